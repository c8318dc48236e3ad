#pragma once
// owPopup: a notice that slides in from the screen's edge with a number bubble, counts to the
// new number and slides away: the wanted-sign notice (from the right, the signs posted) and the
// labor notice (from below, the labors left).

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace drovan {

class RectTransform;
class Text;
class overworld;
class owNotoriety;

class owPopup : public Component {
 public:
  enum class popupType : std::int32_t { labor = 0, wanted = 1 };
  popupType _popupType = popupType::labor;
  /// Where the pop-up's rectangle is heading.
  Vector2 endPoint;
  /// The number bubble and its text.
  Ref<RectTransform> notifChild;
  Ref<Text> notifNumber;
  /// The bubble's target scale.
  float sizeMultiplier = 0.0f;
  Ref<overworld> hub;
  Ref<owNotoriety> board;

  void start() override;
  void update() override;
  /// Runs the notice (a second call while one runs is ignored).
  void SHOW();
  bool showing() const { return running_; }
  /// The parked and the shown positions.
  Vector2 parked() const;
  Vector2 shownAt() const;

 private:
  Sequence run();
  int newNumber() const;
  Vector2 home_;
  bool running_ = false;
};

}  // namespace drovan
