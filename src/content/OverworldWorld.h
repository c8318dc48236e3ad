#pragma once
// Builds the overworld's world into a scene: the terrain (physics, drawing and navigation),
// water, the nine towns from the layout, roads' furniture, nature by biome, distant scenery and
// the trigger areas the rider reacts to. What the hub and its characters hang on the world
// (storefronts, banks, sheriffs, hunting camps, hideouts, totems) comes back as place records
// for the scene builder to turn into characters.

#include <string>
#include <vector>

#include "content/WorldGround.h"
#include "content/WorldLayout.h"
#include "overworld/overworldNPC.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "state/hRegions.h"

namespace drovan {

class Engine;
class GameObject;
class VirtualCamera;

namespace world {

/// The kinds of selectable place the world holds: the style of the character (or the place)
/// that stands there.
using PlaceKind = overworldNPC::npcStyle;

/// One selectable place for the hub: where it stands and what it needs.
struct PlaceRecord {
  PlaceKind kind = PlaceKind::market;
  /// Its town (town index), or -1 in the wild.
  int town = -1;
  Vector3 position;
  float yaw = 0.0f;
  /// The box a click or tap selects, metres.
  Vector3 boxSize{4.0f, 3.0f, 4.0f};
  /// The figure standing there ("" for a place without anyone).
  std::string figure;
  std::string header;
  std::string desc;
  /// Hunting zones: the region.
  hRegions region = hRegions::plains;
  /// Totems: the cutscene number.
  int cutscene = 0;
  /// Hideouts: where the rider goes (its placement) and the place's own camera (disabled).
  GameObject* hideDestination = nullptr;
  VirtualCamera* hideCamera = nullptr;
};

/// A town as built: its trigger and its points (objects placed on the ground).
struct TownSite {
  GameObject* trigger = nullptr;
  GameObject* spawnPoint = nullptr;
  GameObject* signPoint = nullptr;
  std::vector<GameObject*> waypoints;
  std::vector<GameObject*> outskirts;
};

struct BuiltWorld {
  WorldGround ground;
  /// By town index.
  std::vector<TownSite> towns;
  std::vector<PlaceRecord> places;
  GameObject* undertaker = nullptr;
  /// The last mission's trigger (inactive).
  GameObject* finalGate = nullptr;
  /// Oil pickups: trigger objects tagged "oil" with their idle effect.
  std::vector<GameObject*> oil;
  /// Where a fresh rider may stand before the hub places him.
  Vector3 start;
};

/// Builds the world. `groundLayer` is the physics layer of everything the horse stands on.
BuiltWorld buildWorld(Engine& engine, int groundLayer);

}  // namespace world
}  // namespace drovan
