#pragma once
// generalBtn: a self-contained dialog button (the overworld's pause-menu dialogs). It does its
// own tap test, answers a press with a grey flash that eases back, and reports its buttonID to
// the scene's ButtonClickTarget (the overworld controller) and to onClicked. It reacts only
// while its dialog's group is fully opaque, so a dialog fading in or out takes no presses.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class ButtonClickTarget;
class CanvasGroup;

class generalBtn : public Component {
 public:
  /// Cool-down given by a press; it falls by 0.25 a frame, the press frame included.
  static constexpr float kPressCool = 1.4f;

  /// Where presses are reported (found at creation when not set).
  Ref<ButtonClickTarget> world;
  /// Presses are ignored while this is above 0.
  float cool = 0.0f;
  /// What the button reports ("Y", "N", "OK", ...).
  std::string buttonID;
  /// The dialog's group; the button reacts only while its alpha is 1 (none: always).
  Ref<CanvasGroup> linkedCG;
  /// Also told of every press (screens without a ButtonClickTarget, tests).
  std::function<void(const std::string& buttonID)> onClicked;

  void start() override;
  /// The tap test, then the cool-down.
  void update() override;

 private:
  Sequence press();
};

}  // namespace drovan
