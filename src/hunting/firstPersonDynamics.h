#pragma once
// firstPersonDynamics: the first-person rig's moving parts. It receives the arms' animation
// events (each load event puts one cartridge into the gun in hand, "done" uses up a set),
// turns the revolver's cylinders and opens the loading gates, and plays the ejected shells.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace drovan {

class GameObject;
class HUNTWeaponChange;
class ParticleEffect;
class huntingMaster;

class firstPersonDynamics : public Component {
 public:
  Ref<huntingMaster> HM;
  Ref<HUNTWeaponChange> HWC;
  /// The revolver's two cylinders (optional).
  Ref<GameObject> revolverWheel, revolverWheel2;
  /// Wanted and shown cylinder angles, degrees.
  Vector3 wheelSpin;
  Vector3 wheelRot;
  /// Loading gate opening 0..100 (drives the gates' first blend shape when they have one).
  float hatchPos = 0.0f;
  Ref<ParticleEffect> shotgunBullets, revolverBullets;

  void start() override;
  void lateUpdate() override;
  void onAnimEvent(const AnimationEvent& evt) override;
};

}  // namespace drovan
