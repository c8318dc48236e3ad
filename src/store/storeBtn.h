#pragma once
// storeBtn: a button of the store's detail panel ("BUY", "SELL", "CANCEL", "OK"). Its text is
// drawn into its label every frame; a tap reports the text to the store and plays the press
// (grey and squeezed, then back to white and full size).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class Image;
class RectTransform;
class Text;
class storeMaster;

class storeBtn : public Component {
 public:
  /// Cool-down given by a press; it falls by 0.25 a frame, the press frame included.
  static constexpr float kPressCool = 1.4f;

  std::string btnText;
  Ref<storeMaster> SM;
  Ref<Text> label;
  Ref<Image> image;
  float cool = 0.0f;
  bool changeColor = true;
  bool interact = true;

  void awake() override;
  void update() override;

 private:
  Sequence press();
};

}  // namespace drovan
