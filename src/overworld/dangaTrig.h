#pragma once
// dangaTrig: a short-lived fright where something alarming happened (a townsman run over, a
// robbery). While armed it makes the citizens inside it flee and sets the lawmen inside it on
// their guard, then removes itself after `dieInSeconds`. An "illusion" fright instead turns the
// lawmen inside it aside.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class GameObject;

class dangaTrig : public Component {
 public:
  enum class Kind { danger, illusion };
  Kind kind = Kind::danger;
  /// Seconds left before it removes itself (counted by the frame duration).
  float dieInSeconds = 2.0f;
  /// Armed: only an armed fright frightens.
  bool ready = true;
  /// The character it was raised by, which it leaves alone.
  Ref<GameObject> ignore;

  void update() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;

 private:
  void touch(Collider& other);
  bool gone_ = false;
};

}  // namespace drovan
