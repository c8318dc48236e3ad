#pragma once
// The overworld's layout as data: where the nine towns stand and what each holds, the roads
// between them, the river, the lakes and the coast, the wilderness and its hunting grounds, and
// the odd places (hideouts, totems, oil, ledges, the undertaker, the last mission's gate). The
// terrain and scene builders read these tables; nothing here touches an engine.
//
// World space: x east, z north, y up, metres. The ground spans kWorldHalf either side of the
// origin on x and z.

#include <cstdint>
#include <string>
#include <vector>

#include "overworld/overworldNPC.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "state/hRegions.h"

namespace drovan::world {

inline constexpr float kWorldSize = 1500.0f;
inline constexpr float kWorldHalf = kWorldSize * 0.5f;
/// Height of the sea's surface.
inline constexpr float kSeaLevel = 0.0f;

/// What the ground is like in a place: its colour, its plants and its rocks.
enum class Biome : uint8_t {
  Plains,     // dry golden grass, sage, the odd cactus
  Desert,     // sand and red rock, saguaros, mesas
  Grassland,  // green rolling pasture, oaks, fences
  Forest,     // pines and firs on dark ground
  Swamp,      // murky olive flats, dead trees, reeds, pools
  Beach,      // pale sand along the sea
  Mountain,   // grey-brown rock and scree, scattered pines
  Snow,       // the high country
  Badlands,   // rust-red banded ground at the rim
};

/// The look of a town: its wall colours, its props and its surroundings.
enum class TownStyle : uint8_t { Coastal, Timber, Mining, Prairie, River, Desert, Ranch, Capital };

/// A shop kind offered at a storefront: the style of the character that keeps it (a stable, a
/// gun shop, a market, a horse or gun sale).
using ShopKind = overworldNPC::npcStyle;

struct TownPlan {
  /// The town's key ("Ines" ... "Cadena"), in town order.
  std::string member;
  /// Shown on the title card and in the pause menu.
  std::string cityName;
  /// The title card's upper line.
  std::string subtext;
  /// Centre of the main street (x, z) and the street's heading, degrees from north.
  Vector2 center;
  float yaw = 0.0f;
  TownStyle style = TownStyle::Prairie;
  /// Seed of the town's own layout draws (houses, props).
  uint32_t seed = 1;
  /// Length of the main street, metres.
  float streetLength = 90.0f;
  /// Loot range of the town's citizens.
  Vector2 wealthRange;
  int maxCitizenCount = 4;
  int maxLawmanCount = 1;
  int rainProbability = 3;
  /// The town theme's clip name.
  std::string theme;
  /// A sheriff's office (the five stealth-mission towns).
  bool sheriff = false;
  /// The storefronts besides the saloon and the bank, in street order.
  std::vector<ShopKind> shops;
};

/// The nine towns in town order (Ines 0 .. Cadena 8).
const std::vector<TownPlan>& towns();

/// A road between two towns, by town index, through optional points (x, z).
struct RoadPlan {
  int from = 0;
  int to = 0;
  std::vector<Vector2> via;
};
const std::vector<RoadPlan>& roads();

/// The river's course (x, z) from its spring lake to the sea, with its water level at each point.
struct RiverPoint {
  Vector2 at;
  float waterLevel = 0.0f;
  float halfWidth = 8.0f;
};
const std::vector<RiverPoint>& river();

/// Still water: a lake or a swamp pool, round, with its surface height.
struct PoolPlan {
  Vector2 center;
  float radius = 20.0f;
  float level = 2.0f;
};
const std::vector<PoolPlan>& pools();

/// A biome's heart; the ground takes the biome of the nearest heart (with a wobble).
struct BiomeSeed {
  Biome biome;
  Vector2 at;
};
const std::vector<BiomeSeed>& biomeSeeds();

/// Where the coast runs: the sea lies west of this x.
float coastX(float z);

/// A flat-topped mesa: centre, top radius, height above the ground around it.
struct MesaPlan {
  Vector2 center;
  float radius = 40.0f;
  float height = 30.0f;
};
const std::vector<MesaPlan>& mesas();

/// A hunting ground's marker: its region, where the camp stands and the way the rider faces
/// when he comes back from the hunt.
struct ZonePlan {
  hRegions region = hRegions::plains;
  Vector2 at;
  float yaw = 0.0f;
  std::string header;
  std::string desc;
};
/// The eleven hunting grounds, in region order.
const std::vector<ZonePlan>& huntingZones();

/// A hideout in the wild: the nook the rider hides in, the way it opens (degrees from north).
struct HideoutPlan {
  std::string name;
  Vector2 nook;
  float yaw = 0.0f;
  std::string header;
  std::string desc;
};
const std::vector<HideoutPlan>& wildHideouts();

/// A story totem: where it stands and the helper cutscene it replays.
struct TotemPlan {
  Vector2 at;
  int cutscene = 0;
  std::string header;
  std::string desc;
};
const std::vector<TotemPlan>& totems();

/// Oil seeps where the rider picks up pieces of oil.
const std::vector<Vector2>& oilSeeps();

/// A rock ledge: the top edge's middle, the way the drop faces (degrees from north), the
/// ledge's width and how far down the drop goes.
struct LedgePlan {
  Vector2 edge;
  float yaw = 0.0f;
  float width = 24.0f;
  float drop = 4.0f;
};
const std::vector<LedgePlan>& ledges();

/// The undertaker's yard (where a hunter killed in the wild wakes up).
Vector2 undertakerSpot();
/// The last mission's gate, high in the snow.
Vector2 finalGate();
/// The high country: north of this line the ground is snow.
float snowLineZ(float x);

}  // namespace drovan::world
