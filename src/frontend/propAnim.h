#pragma once
// propAnim: a prop that moves by itself. A fan (a windmill's wheel) turns by `rotDir` degrees a
// second about its own axes; a UFO stands still.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace drovan {

class propAnim : public Component {
 public:
  enum class propStyle : std::int32_t { Fan = 0, UFO = 1 };

  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
  propStyle ps = propStyle::Fan;
  /// Degrees a second about each local axis.
  Vector3 rotDir;

  void update() override;
};

}  // namespace drovan
