#pragma once
// firstPersonDynamics: the first-person rig's moving parts. It receives the arms' animation
// events (each load event puts one cartridge into the gun the reload started with, "done" uses
// up a set), turns the revolver's cylinders (60 degrees a cartridge, a whole turn back when
// emptied), opens the loading gates through their first blend shape, plays the ejected shells
// and the reload's own sounds.
//
// The parts follow the gun in hand: when it changes, the cylinder ("wheel"), the gate (the
// first skinned mesh with a blend shape) and the shells ("shells") under its model take the
// places of the revolver's or the shotgun's parts. Parts the scene sets are kept for guns
// that have none of their own.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace drovan {

class GameObject;
class HUNTWeaponChange;
class ParticleEffect;
class SkinnedMeshRenderer;
class huntingMaster;

class firstPersonDynamics : public Component {
 public:
  Ref<huntingMaster> HM;
  Ref<HUNTWeaponChange> HWC;
  /// The two revolver cylinders (optional).
  Ref<GameObject> revolverWheel, revolverWheel2;
  /// The loading gates: meshes whose first blend shape opens them (optional).
  Ref<SkinnedMeshRenderer> revolverHatch, revolverHatch2;
  /// Wanted and shown cylinder angles, degrees.
  Vector3 wheelSpin;
  Vector3 wheelRot;
  /// Loading gate opening 0..100.
  float hatchPos = 0.0f;
  Ref<ParticleEffect> shotgunBullets, revolverBullets;

  void start() override;
  void lateUpdate() override;
  void onAnimEvent(const AnimationEvent& evt) override;

 private:
  /// Takes the moving parts of the gun model `gun` (nothing changes for a model without them).
  void fitTo(GameObject* gun);
  Ref<GameObject> fitted_;
  bool everFitted_ = false;
};

}  // namespace drovan
