#pragma once
// The hunting grounds' content: the two landscapes (open prairie with a pond, and woods with a
// creek), the stands and points of interest on them, the first-person rig with one gun per
// catalogue gun, and the hunt's interface. Registered by registerHuntScenes.

#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "state/hRegions.h"

namespace drovan {

class Engine;
class GameObject;
class huntingMaster;
class HuntingUIAdditional;
class HUNTWeaponChange;
class huntingRegion;
class huntPos;

/// The landscape a hunting ground is laid on.
enum class HuntLook { Prairie, Woods };

/// One hunting scene: its name, its region and its landscape.
struct HuntGroundDef {
  std::string scene;
  hRegions region;
  HuntLook look;
};
/// The eleven hunting grounds, in region order.
const std::vector<HuntGroundDef>& huntGrounds();

/// What the landscape builder hands on.
struct HuntPlace {
  /// Where Keld stands before a stand is chosen.
  Vector3 keldStart;
  /// The middle of the hunting field (the camera's first look).
  Vector3 fieldCentre;
  /// The ground's physics layer.
  int groundLayer = 0;
};

/// Lays the landscape: terrain, water, landmarks, stands ("huntingPosition"), points of
/// interest ("interest") and the walkable surface.
HuntPlace layHuntPlace(Engine& engine, HuntLook look);
/// The first-person rig with its guns, cameras and effects, wired into the controller; the
/// rig's object (inactive until a stand is confirmed).
GameObject& buildHuntRig(Engine& engine, huntingMaster& hm, const HuntPlace& place);
/// The interface: buttons, reticle, ammunition, town panel, banner and prompt, notifications,
/// the selector on its wheel (returned), the stand chooser's panel, the fade and (phones) the
/// D-pad.
HUNTWeaponChange& buildHuntHud(Engine& engine, huntingMaster& hm, HuntingUIAdditional& hua,
                               huntingRegion& hr, huntPos& chooser);
/// A whole hunting scene.
void buildHuntScene(Engine& engine, const HuntGroundDef& def);

}  // namespace drovan
