#pragma once
// IconScroller: slides its element's children sideways through their parent, wrapping round,
// so a masked strip shows icons entering and leaving at its edges (demo scene).

#include "platform/core/Component.h"

namespace drovan {

class IconScroller : public Component {
 public:
  /// Canvas units per second (unscaled time).
  float speed = 40.0f;
  /// The children wrap within [-span / 2, span / 2] of anchored x.
  float span = 560.0f;
  void update() override;
};

}  // namespace drovan
