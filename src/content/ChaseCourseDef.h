#pragma once
// A chase course as a table: the stretches it runs through north from the start, the look of
// its landscape, the sky it forces and what lies on the way. buildChaseCourse lays any of them.

#include <cstdint>
#include <string>
#include <vector>

#include "content/CourseSpine.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace drovan {

class Engine;

/// What a stretch of the course is.
enum class CourseStretch {
  Open,    ///< Open country between fence rails.
  Canyon,  ///< Between cliff walls (a canyon, a mountain pass).
  Ford,    ///< Open country crossed by a band of shallow water (a ford, a bog, a creek).
  Street,  ///< A town street between false-front buildings, with ramps and platforms.
};

/// What stands scattered beside the course.
enum class CourseProp { Cactus, Grass, Pine, DeadTree, Palm, SnowPine };
/// What stands far off on both sides.
enum class CourseSkyline { Mesa, Hill, Peak, None };
/// What the hazards on the riding line look like.
enum class CourseHazard { Boulder, Stump, IceRock };

/// A ramp from `z` rising to `height` over `length`, or a raised platform from `z` for `length`
/// `height` tall; both span x from `x0` to `x1`.
struct CourseFeature {
  enum Kind { Ramp, Platform } kind = Ramp;
  std::string name;
  float z = 0.0f, length = 0.0f, height = 0.0f, x0 = 0.0f, x1 = 0.0f;
};

/// A fixed obstacle a rider crashes into ("riderObstacle"): a trough, a wagon, a fallen tree.
struct CourseBlock {
  std::string name;
  Vector3 center;
  Vector3 size;
};

/// One stretch of the course, z0 to z1 (north is +z).
struct CourseSection {
  CourseStretch kind = CourseStretch::Open;
  float z0 = 0.0f, z1 = 0.0f;
  /// The riding width: between the rails, the cliff feet or the storefronts.
  float width = 50.0f;
  /// Hazards on the riding line every `hazardEvery` from `hazardFrom` while below `hazardTo`,
  /// sized `hazardLo`..`hazardHi`, within `hazardHalfWidth` of the middle (0: none).
  float hazardFrom = 0.0f, hazardTo = 0.0f, hazardEvery = 0.0f, hazardHalfWidth = 0.0f;
  float hazardLo = 1.5f, hazardHi = 2.5f;
  /// Hazards keep this far either side of the middle: a riding line to hold.
  float hazardLane = 0.0f;
  /// Low hazards across part of the riding line that trip a rider (fallen logs, rock ledges),
  /// every `tripEvery` from `tripFrom` while below `tripTo`, each from one edge (sides in turn)
  /// over `tripSpan` of the width: ride round them or jump them (0: none).
  float tripFrom = 0.0f, tripTo = 0.0f, tripEvery = 0.0f, tripSpan = 0.4f;
  /// A wall across the course's end just past z1.
  bool endCap = false;
  /// Props scattered beside the course, between `propFrom` and `propTo`, out to `propFar`.
  int props = 0;
  float propFrom = 0.0f, propTo = 0.0f, propFar = 80.0f;
  /// Skyline pieces far off, between `farFrom` and `farTo`.
  int farProps = 0;
  float farFrom = 0.0f, farTo = 0.0f;
  /// Ford: the band of water; `waterWidth` across (the whole view when wide), `reeds` at its banks.
  float waterZ0 = 0.0f, waterZ1 = 0.0f, waterWidth = 200.0f;
  int reeds = 0;
  /// Street: ramps and platforms in order, crates and barrels every `breakableEvery`, blocks.
  std::vector<CourseFeature> features;
  float breakableEvery = 0.0f;
  std::vector<CourseBlock> blocks;
};

/// The look of a course's landscape.
struct CourseStyle {
  Color open, trail, street, cliff, rock, water, prop, propAccent;
  CourseProp propKind = CourseProp::Cactus;
  CourseSkyline skyline = CourseSkyline::Mesa;
  CourseHazard hazard = CourseHazard::Boulder;
  /// Surface names the riders' dust reads ("sand", "dirt", "road", "snow"...).
  std::string openSurface = "sand", trailSurface = "dirt";
  /// Open sea beyond the east rail (the coast).
  bool seaEast = false;
  /// Building paints along a street.
  std::vector<Color> paints;
};

/// A whole course.
struct ChaseCourseDef {
  std::string scene;
  uint32_t seed = 1234u;
  CourseStyle style;
  std::vector<CourseSection> sections;
  /// Where the course turns; the stretches are laid along the bent line.
  std::vector<CourseBend> bends;
  /// The high country: only snow skies.
  bool forceSnow = false;
  /// Coins every `coinEvery` from z 40 to `coinTo`, weaving `coinWeave` either side.
  float coinEvery = 24.0f, coinWeave = 12.0f, coinTo = 1780.0f;
  /// Deck pickups on the riding line and loot bags off to the sides, at these z.
  std::vector<float> decks;
  std::vector<float> lootBags;
  /// Simple chasers riding in behind Keld with the lawmen: where each starts (world x, z),
  /// dropping dynamite and spikes in turn.
  std::vector<Vector3> simpleChasers;
};

/// The line the course follows.
inline CourseSpine courseSpine(const ChaseCourseDef& def) {
  return CourseSpine(def.bends);
}

/// The reference course, "chase_ines": desert, canyon, river ford, town street, flats.
const ChaseCourseDef& inesCourse();
/// Every course, "chase_ines" first.
const std::vector<ChaseCourseDef>& chaseCourses();
/// Lays a course: the ground, rails, walls, hazards, pickups, Keld, chasers' setup, HUD.
void buildChaseCourse(Engine& engine, const ChaseCourseDef& def);

}  // namespace drovan
