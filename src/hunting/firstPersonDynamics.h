#pragma once
// firstPersonDynamics: the first-person rig's moving parts. It receives the arms' animation
// events (each load event puts one cartridge into the gun in hand, "done" uses up a set),
// turns the revolver's cylinders and opens the loading gates, plays the ejected shells, and
// gives the arms the animation set of the gun's hold pose.

#include <array>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace drovan {

class AnimatorController;
class BlendShapes;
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
  /// The arms' animation set for each hold pose (0 revolver, 1 rifle, 2 sawn-off); an empty one
  /// keeps the arms' current set.
  std::array<std::shared_ptr<const AnimatorController>, 3> holdSets{};

  void start() override;
  void lateUpdate() override;
  void onAnimEvent(const AnimationEvent& evt) override;

 private:
  int shownHold_ = -1;
};

}  // namespace drovan
