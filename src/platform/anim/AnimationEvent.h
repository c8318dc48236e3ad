#pragma once
// AnimationEvent: what a state's event carries to the onAnimEvent hook of the components on the
// animator's object. Content places events at normalized times of a state; the game reads the
// names and parameters, which are a contract with the content.

#include <string>

namespace drovan {

struct AnimationEvent {
  /// Name of the operation the event stands for ("GoSnitch", "tutSTOP", or a handler name).
  std::string functionName;
  /// The event's text ("foot", "captured", "Toss"); empty when unused.
  std::string stringParameter;
  int intParameter = 0;
  float floatParameter = 0.0f;
};

}  // namespace drovan
