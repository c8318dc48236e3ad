#pragma once
// ButtonClickTarget: what a generalBtn reports its presses to. The overworld controller derives
// from it (instead of from Component); its pause-menu dialogs read "Y", "N" and "OK" from
// buttonClicked and clear it once handled.

#include <string>

#include "platform/core/Component.h"

namespace drovan {

class ButtonClickTarget : public Component {
 public:
  /// The id of the last button pressed; "" once the press is handled.
  std::string buttonClicked;
};

}  // namespace drovan
