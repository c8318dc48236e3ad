#pragma once
// The hunter's first-person arms: an articulated pair of arms in a coat's sleeves holding one
// of three guns (revolver, rifle, sawn-off shotgun), with their clips and their animation
// controller, drawn over the world by a FirstPersonCamera.
//
// The rig's space: its origin is the eye, looking down +z, y up, in metres. The arms hang from
// the shoulders below and behind the eye; the gun in hand points along +z in front of it.
//
// The animator (on the rig's root object, so an onAnimEvent component goes there too):
//   float "hold"  0 revolver, 1 rifle, 2 sawn-off shotgun: the hold pose of every state;
//   float "breakOpen" 0 or 1: 1 for a long gun that breaks open (a double-barrelled shotgun):
//                 its reload opens the breech and loads two shells instead of a rifle's five;
//   float "aim"   0 or 1: 1 lifts the gun's sights onto the eye line (the aiming view: keep
//                 the camera at the rig's origin and narrow the world camera's field of view);
//   states "down" (the gun comes up into the hands; play it on every change of gun; the
//   default state), "IDLE", "AIM", "FIRE" (recoil), "RELOAD", "DEFENSE" (arms up before the
//   face; holds at its end). FIRE, RELOAD and "down" go back to IDLE or AIM by themselves.
//   RELOAD's events (functionName "onAnimEvent", the name in stringParameter), by hold:
//     revolver  "hatch", "emptyWheel", "emptyRevolver", six "AB_pistol", "spin", "done";
//     rifle     five "AB_rifle", "done";
//     sawn-off  "hatch", "emptyShotgun", two "AB_sawnoff", "done";
//     shotgun   (a long gun with "breakOpen" 1) the same as the sawn-off.
//   Revolver and shotguns send "hatch" again with each load, holding the gate or breech open.
//   So one reload loads six cartridges into the revolver, five into the rifle, two into the
//   shotguns.
//
// How a hunt uses it:
//   FirstPersonCamera& fp = FirstPersonCamera::create(mainCamera);
//   HunterArms arms = buildHunterArms(engine, &pivot.transform());  // pivot: turns to aim
//   fp.adopt(*arms.root);
//   arms.animator->setFloat("hold", 1);  arms.animator->play("down");
//   show one of arms.guns[i].object (tagged "FPGun"); its `barrel` is the muzzle point.

#include <array>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/media/Skeleton.h"

namespace drovan {

class AnimationClipLibrary;
class AnimatorController;
class Animator;
class Engine;
class GameObject;
class MeshCatalog;
class ParticleEffect;
class SkinnedMeshRenderer;
class Transform;

/// One gun model in the hunter's hands.
struct HunterGun {
  /// The model (tagged "FPGun"; only the revolver is active when built).
  GameObject* object = nullptr;
  /// The muzzle, where the smoke comes out.
  Transform* barrel = nullptr;
  /// The rear sight, on the eye line in the aiming pose.
  Transform* sights = nullptr;
  /// The revolver's cylinder (turns about its local y, which runs along the barrel); null for
  /// the long guns.
  Transform* wheel = nullptr;
  /// The revolver's loading gate ("figure:revolverGate"): its first blend shape, "open",
  /// swings it open (weight 0..100); null for the long guns.
  SkinnedMeshRenderer* gate = nullptr;
  /// The spent shells falling out of the gun, played on "emptyRevolver" or "emptyShotgun"
  /// (not playing until then); null for the rifle.
  ParticleEffect* shells = nullptr;
};

struct HunterArms {
  /// "HunterArms": Animator, Skeleton and the parts.
  GameObject* root = nullptr;
  Animator* animator = nullptr;
  /// By hold: 0 revolver, 1 rifle, 2 sawn-off shotgun.
  std::array<HunterGun, 3> guns;
};

/// How one gun looks in the hunter's hand, so that each gun of the catalogue reads as its own:
/// a revolver's barrel long or short, a rifle with or without its lever, a double barrel that
/// breaks open at the breech, and the finish of its metal, wood and trim.
struct HunterGunLook {
  /// The model's object name; a break-open gun's barrels are the mesh "figure:breech_<name>".
  std::string name;
  /// 0 revolver, 1 long gun, 2 sawn-off shotgun (the hold pose).
  int hold = 0;
  /// A double barrel that breaks open to load (the shotguns).
  bool breakOpen = false;
  /// A loading lever under the receiver (a lever-action rifle).
  bool lever = false;
  /// Barrel length, metres.
  float barrel = 0.18f;
  Color metal{0.22f, 0.23f, 0.25f, 1};
  Color barrelColor{0.12f, 0.13f, 0.16f, 1};
  Color wood{0.45f, 0.25f, 0.10f, 1};
  Color trim{0.85f, 0.68f, 0.25f, 1};
};

/// Builds a gun of that look in the arms' right hand (inactive, tagged "FPGun"), with its
/// muzzle, sights, and by kind its cylinder ("wheel") and gate, or its breaking barrels (a
/// skinned mesh whose first blend shape, "open", drops them), and its shells ("shells").
/// Its sights sit where the hold's pose lines them up with the eye.
HunterGun buildHunterGun(Engine& engine, HunterArms& arms, const HunterGunLook& look);

/// The rig "arms" of the arms' clips.
inline constexpr const char* kHunterArmsRig = "arms";

/// The arms' bones: "Root" (at the eye; the recoil moves it), then per side "RightUpperArm",
/// "RightLowerArm", "RightHand" (the guns sit on it), and the same on the left.
SkeletonDefPtr hunterArmsSkeleton();
/// The arms' clips (idle, aim, down, fire, reload per hold; defense) in the rig "arms";
/// registerGameAssets (content/GameAssets.h) defines them in every engine the game runs.
void defineHunterArmsClips(AnimationClipLibrary& library);
/// The guns' meshes of their own (the revolver's loading gate and its blend shape "open").
void defineHunterArmsMeshes(MeshCatalog& catalog);
/// The arms' animation controller (shared, made once).
std::shared_ptr<const AnimatorController> hunterArmsController();
/// Builds the rig under `parent` (at its origin); defines the clips and meshes first in an
/// engine that lacks them.
HunterArms buildHunterArms(Engine& engine, Transform* parent = nullptr);

}  // namespace drovan
