#pragma once
// Everything of the overworld scene that is not the world itself: the hub controller, the
// player's horse and rider, the cameras, the post-process volume, the fader, the heads-up
// display with the D-pad, the shared particles and sounds. The world builder calls
// buildOverworldRig once, then fills the hub's towns (CityWP) and places the world's tagged
// objects and characters (makeOverworldNPC).

#include <memory>
#include <string>

#include "overworld/overworldNPC.h"
#include "overworld/owCities.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace drovan {

class Engine;
class AnimatorController;
class Camera;
class Transform;
class overworld;
class overworldControl;

struct OverworldRig {
  overworld* hub = nullptr;
  overworldControl* rider = nullptr;
  /// The main camera (Camera::main finds it only once the scene is built).
  Camera* camera = nullptr;
};

/// Names the overworld's physics layers ("Ground", "Interact"); buildOverworldRig does it too,
/// call it first when the world's colliders are made before the rig.
void nameOverworldLayers(Engine& engine);

/// Builds the rig, the rider standing at `riderStart` (the arrival moves him where `loc` says
/// once the scene starts).
OverworldRig buildOverworldRig(Engine& engine, Vector3 riderStart = Vector3::zero());

/// The horse-and-rider animation controller: "IDLE", "WALK", "GALLOP" by "speed", "JUMP"
/// (tag "jump"), "STUN", "INTRO", "ROB", "BRIBE", "HIDE" (tag "hiding"); root motion by
/// "speed" and "Turn"; "gallop" follows the gait.
std::shared_ptr<const AnimatorController> overworldRiderController();

/// A character or place to select.
struct NpcPlacement {
  overworldNPC::npcStyle style = overworldNPC::npcStyle::citizen;
  Vector3 position;
  float yawDegrees = 0.0f;
  owCities hometown = owCities::Ines;
  std::string header;
  std::string desc;
  Vector2 wealthRange{5.0f, 20.0f};
  /// "figure:townsfolk", "figure:lawman", "figure:lawrider" ... or "" for a place (a shop
  /// door, a bank counter, a zone marker) that has only its selection box.
  std::string figure;
  Color tint = Color::white();
  /// Size of a place's selection box (characters get a standing capsule).
  Vector3 boxSize{3.0f, 3.0f, 3.0f};
  Transform* parent = nullptr;
  /// A character's animation controller; a standing character's (overworldNPCController) when
  /// unset.
  std::shared_ptr<const AnimatorController> controller;
};

/// An object tagged "overworldNPC" on the "Interact" layer with an overworldNPC of that style:
/// characters stand on a kinematic body with a capsule (the horse can run into them) and an
/// animator; places get a trigger box. Returns the component to set further fields on
/// (hzone, HidePosDestination, hideCam, bribeProbability...).
overworldNPC& makeOverworldNPC(Engine& engine, const NpcPlacement& p);

}  // namespace drovan
