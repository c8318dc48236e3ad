#pragma once
// pickup: a coin, loot bag or deck pickup lying on the course. It drops onto the ground when
// made; Keld riding through it plays its effect and sound and applies it.

#include "chase/GameControlAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class controlCenter;

class pickup : public Component {
 public:
  pickupType chosen = pickupType::coin;
  AudioClipPtr sound;
  bool magnetAttraction = true;
  Ref<controlCenter> cc;
  float magneticSpeed = 0.0f;
  uint32_t groundLayer = 0;
  /// The pickup's object (the parent of this trigger, or this object).
  Ref<GameObject> root;

  void start() override;
  void onTriggerEnter(Collider& other) override;
  /// Drops the pickup onto the ground below it.
  void enforceGround();
};

}  // namespace drovan
