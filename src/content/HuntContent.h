#pragma once
// The hunting grounds' content: the eleven places (prairie, desert, meadow, woods, swamp, coast,
// river, mountain, snowfield, peaks and cave), the stands and points of interest on them, the
// first-person rig with one gun per catalogue gun, and the hunt's interface. Registered by
// registerHuntScenes.

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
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

/// The landscape a hunting ground is laid on, one for each region.
enum class HuntLook {
  Prairie,
  Desert,
  Meadow,
  Woods,
  Swamp,
  Coast,
  River,
  Mountain,
  Snowfield,
  Peaks,
  Cave,
};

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
  /// The ground's physics layer and its tag ("GROUND_DIRT", or "GROUND_SNOW" in the snow).
  int groundLayer = 0;
  std::string groundTag = "GROUND_DIRT";
  /// The height the birds fly from, where a roof keeps them low (the cave).
  std::optional<Vector3> skyMarker;
  /// Radius of the circle the flock's leader flies to (round the middle of the ground), and the
  /// heights the flock keeps between (a sky marker sets them where there is one).
  float flockRadius = 75.0f;
  Vector2 flockHeights{18.0f, 40.0f};
  /// Only snow falls here, whatever the overworld's weather.
  bool forceSnow = false;
  /// The place's own looped sound (wind, water, birds).
  std::string ambience;
};

/// Lays the landscape: terrain, water, landmarks, stands ("huntingPosition"), points of
/// interest ("interest") and the walkable surface. The stands look over the field from its
/// south side; the animals' spawn points, grazing and drinking places lie more than a hundred
/// units from every stand.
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
