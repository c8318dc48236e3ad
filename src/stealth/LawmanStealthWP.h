#pragma once
// LawmanStealthWP: marks a patrol point object in a stealth scene (no behaviour of its own).

#include "platform/core/Component.h"

namespace drovan {

class LawmanStealthWP : public Component {
 public:
  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
};

}  // namespace drovan
