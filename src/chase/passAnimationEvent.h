#pragma once
// passAnimationEvent: forwards the animation events of its object to the chase controller (the
// banner's "captured"), and to Keld's controls when set (the rider figure's "Toss").

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class controlCenter;
class GameControlAction;

class passAnimationEvent : public Component {
 public:
  Ref<controlCenter> cc;
  Ref<GameControlAction> rider;

  void onAnimEvent(const AnimationEvent& evt) override;
};

}  // namespace drovan
