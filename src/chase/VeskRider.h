#pragma once
// VeskRider: the body of Keld's horse and rider. It turns the horse animation's root motion
// into the physics body's velocity (scaled by the breed's speed), aligns the horse to the
// ground, mirrors the horse's states onto the rider figure, throws the rider clear in a trip,
// and lifts the weather emitter while Keld rides under a roof.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "store/HorseSpeedTaker.h"

namespace drovan {

class Animator;
class Rigidbody;
class skydomeSystem;
class HorseBreed;

class VeskRider : public Component, public HorseSpeedTaker {
 public:
  /// Layers counted as ground (bits).
  uint32_t groundLayer = 0;
  /// Root-motion scale: the breed's speed.
  float speedMultiplier = 1.0f;
  /// Root-motion scale of the breed outside the gallop (jumps, trips).
  float jumpRange = 1.0f;
  Ref<Animator> anim;
  Ref<Rigidbody> rg;
  bool grounded = false;
  Ref<Animator> RiderAnim;
  /// Horse states the rider mirrors.
  std::vector<std::string> animNameSync{"MOTION", "JUMP",    "TRIP",   "CRASH",
                                        "SHIFT",  "INJURED", "FALLING"};
  std::string lastAnimName;
  bool landRecoil = false;
  Ref<skydomeSystem> SKYS;
  /// Layers that keep the rain off (bits).
  uint32_t topRain = 0;
  /// The horse catalogue on the horse (null: the scene's speed stands).
  Ref<HorseBreed> breed;
  /// Whether a thrown item is in Keld's hand (the rider holds "THROW").
  bool holdingItem = false;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onAnimatorMove() override;
  /// The ridden breed's speed becomes the root-motion scale.
  void takeBreedSpeed(float generalSpeed) override { speedMultiplier = generalSpeed; }

  /// Whether the horse's current state has that name (false without a controller).
  bool animName(std::string_view name) const;
  bool animTag(std::string_view tag) const;

 private:
  void syncRider(const std::string& state);
  Quaternion targetRotation_;
  bool thrown_ = false;
};

}  // namespace drovan
