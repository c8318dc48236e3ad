#pragma once
// The stealth missions' content: the sheriffs' buildings and yards as ASCII plans, the interior
// builder that lays them out, Keld on foot and the lawmen with their animation controllers, the
// peek rig, and the mission's interface. Registered by registerStealthScenes.
//
// A plan is a grid of one-metre cells, row 0 at the back (north, +z) and column 0 at the west;
// the builder centres it on the origin.
//   #  wall (the wall layer; blocks sight)        w  wall with a window
//   =  chest-high wall or counter (cover)         c  crate (cover)      b  barrel (cover)
//   h  hay bale (cover)                           f  fence, chest high (cover)
//   t  table       j  cell bars (seen through)    L  lamp (lit at night)
//   ^  snowy stairs ("GROUND_SNOW")               T  tree (a yard's)
//   K  where Keld starts                          E  the exit ("Respawn")
//   .  floor       (space) nothing

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/media/TimelineAsset.h"

namespace drovan {

class AnimatorController;
class Engine;
class stealthCC;

/// A lawman: his cell (column, row; fractions allowed), the way he faces (degrees, 0 = north),
/// his patrol points as offsets in cells (east, north), and whether he is the sheriff.
struct StealthGuard {
  Vector2 cell;
  float yaw = 0.0f;
  std::vector<Vector2> patrol;
  bool sheriff = false;
};

/// A peek spot at a wall's corner: the corner's cell point (column, row, on the cell grid's
/// lines), the way Keld looks round it (degrees, 0 = north) and the side he leans to.
struct StealthPeek {
  Vector2 corner;
  float yaw = 0.0f;
  bool right = false;
};

struct StealthPlan {
  std::string scene;
  /// The town (member name) and its sheriff record.
  std::string town;
  int stealthCityID = 0;
  std::vector<std::string> rows;
  std::vector<StealthGuard> guards;
  std::vector<StealthPeek> peeks;
  /// Keld's facing at the start, degrees.
  float keldYaw = 0.0f;
  /// An open yard (dirt ground, no ceiling beams) rather than a building.
  bool yard = false;
  Color wall{0.86f, 0.68f, 0.46f, 1.0f};
  Color floor{0.7f, 0.52f, 0.34f, 1.0f};
  Color trim{0.36f, 0.22f, 0.13f, 1.0f};
  /// "wood", "dirt", "snow", "stone" ...
  std::string floorTexture = "wood";
  std::string wallTexture = "plank";
  /// Snow on the ground (the yard) and on its stairs.
  bool snow = false;
};

/// The five missions, "law_stealth1" .. "law_stealth5".
const std::vector<StealthPlan>& stealthPlans();
/// Builds a mission scene from its plan.
void buildStealthMission(Engine& engine, const StealthPlan& plan);
/// The mission's interface (buttons for phones and desktops, the turn slider, the D-pad, the
/// banner and its prompt, the results poster, the fade), wired into the controller.
void buildStealthHud(Engine& engine, stealthCC& cc, const StealthPlan& plan);
/// The peek camera rig's template name; registered by registerStealthTemplates.
inline constexpr const char* kPeekRig = "peekRig";
/// The takedown's template name.
inline constexpr const char* kTakedown = "stealthTakedown";
/// The peek rig and the takedown templates.
void registerStealthTemplates(Engine& engine);
/// The takedown's template: the cutscene object, its stage (where Keld starts for each style,
/// three cameras per style, the blow) and the four sequences.
void registerTakedownTemplate(Engine& engine);
/// The four takedown sequences by style (FromBack, FromBackAlt, FromLeft, FromRight): the tracks
/// "KELD" and "LAW", three camera cuts "<style> cam1..3" and the blow's signal "NOWCHANGE".
const std::array<TimelineAssetPtr, 4>& takedownSequences();
/// The stage's object the blow's signal track drives.
inline constexpr const char* kTakedownBlow = "blow";

namespace stealthAnim {
/// Walking speed of Keld's stride on foot and of a patrolling lawman, metres a second.
inline constexpr float kKeldWalk = 1.5f;
inline constexpr float kLawWalk = 1.3f;
/// Keld on foot: "IDLE", "WALK", "RUN", "CROUCH", "SNEAK", "PEEK" (tag "peeking"), "back up",
/// "HANDS UP", the takedowns "TD_CHOKE", "TD_BUTT", "TD_LEFT", "TD_RIGHT"; floats "vec",
/// "rotDir", "YMov", "XMov", "dashMov", "crouch", "PeekSide".
std::shared_ptr<const AnimatorController> keld();
/// A lawman: "STAND0".."STAND2" by "stopType", "WALK" (bool "walk"), "SURPRISE", "DED" then
/// "LIE0".."LIE3" by "deathPose", the takedowns "TD_CHOKED", "TD_CLUBBED", "TD_SPUN_R",
/// "TD_SPUN_L".
std::shared_ptr<const AnimatorController> lawman();
/// The turn slider's indicator: "LAF_grow" (scrubbed by hold progress), bool "grown".
std::shared_ptr<const AnimatorController> lookSlider();
}  // namespace stealthAnim

}  // namespace drovan
