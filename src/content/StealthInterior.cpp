// A stealth mission from its plan: the building or yard laid out cell by cell, its day and night
// look, Keld on foot, the lawmen with their patrols, the peek spots, the cameras, the music, and
// the controller that runs it all.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/KeldOutfits.h"
#include "content/SceneKit.h"
#include "content/StealthContent.h"
#include "content/TutorialOverlay.h"
#include "flow/advertisementScript.h"
#include "frontend/fauxShadow.h"
#include "frontend/lawIntSwitcher.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshService.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Light.h"
#include "platform/scene/LightmapBaker.h"
#include "state/GlobalSave.h"
#include "stealth/LawmanStealthWP.h"
#include "stealth/lawmanStealth.h"
#include "stealth/peekAroundCut.h"
#include "stealth/peekSpot.h"
#include "stealth/stealthCC.h"
#include "stealth/stealthCutscenes.h"
#include "stealth/stealthMovement.h"

namespace drovan {

namespace {

// Layer numbers, not masks: where a mask is wanted they are shifted, as in 1u << kWallLayer.
// buildStealthMission gives the same three numbers their names in the physics world.
constexpr int kWallLayer = 8;
constexpr int kPlayerLayer = 9;
constexpr int kLawLayer = 10;
constexpr float kWallHeight = 2.0f;
constexpr float kLowHeight = 0.95f;
// Shared by the porch block, the stairs' ramp and the exit beside a porch, so that their surfaces
// meet; change it here and the three stay in step.
constexpr float kPorchHeight = 0.8f;
// The lightmaps' levels (0.5 leaves the lit colour as it is) and how far light reaches.
constexpr float kDayLight = 0.47f;
constexpr float kMoonlight = 0.34f;
constexpr float kLampReach = 5.0f;
constexpr float kWindowReach = 4.0f;

// The working state of one build, passed from step to step. It keeps references to the engine, the
// plan, the switcher and the navigation sources, so it must not outlive them; buildStealthMission
// holds it as a local. Width, height and materials have to be filled in before a laying step runs,
// because at() and cell() compute from the size and the steps draw with the materials.
struct Interior {
  Interior(Engine& engine, const StealthPlan& p, Transform& r, NavMeshSource& w, NavMeshSource& b,
           lawIntSwitcher& l)
      : e(engine), plan(p), root(r), walk(w), block(b), lis(l) {}
  Engine& e;
  const StealthPlan& plan;
  Transform& root;
  NavMeshSource& walk;
  NavMeshSource& block;
  lawIntSwitcher& lis;
  int width = 0;
  int height = 0;
  /// The lamps' flames and the windows' panes, for the lightmaps.
  std::vector<Vector3> lamps;
  // Filled by window() while the cells are laid and read by bakeLightmaps, which therefore has to
  // come later.
  std::vector<Vector3> windows;
  MaterialPtr wall, floor, trim, beam, iron, crate, glass, dayPane, nightPane, glow, pool, marker,
      snow;

  // Anything outside the plan, or past the end of a row shorter than the widest, reads as a blank.
  // Callers can look at neighbours without checking bounds, and the scans along walls and stairs
  // stop at the edge because of it.
  char at(int c, int r) const {
    if (r < 0 || r >= height) return ' ';
    const std::string& row = plan.rows[static_cast<size_t>(r)];
    return c >= 0 && c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : ' ';
  }
  // The centre of a cell, with the middle of the plan at the origin. Row 0 is the north side, so z
  // falls as r grows: in a plan 10 wide and 8 high, cell (0, 0) lies at x -4.5, z 3.5. Fractions
  // are allowed, which is how a run of several cells gets its midpoint.
  Vector3 cell(float c, float r, float y = 0.0f) const {
    return {c - width * 0.5f + 0.5f, y, height * 0.5f - r - 0.5f};
  }
  // Takes grid lines rather than cells, hence no half-cell shift: in the same 10 by 8 plan (0, 0)
  // is the outer corner at x -5, z 4.
  Vector3 corner(Vector2 p) const { return {p.x - width * 0.5f, 0.0f, height * 0.5f - p.y}; }

  // Hangs the piece under the building's root, the object bakeLightmaps hands to the baker. It
  // adds no collider and no navigation block; a piece that should stop people needs solid() or its
  // own.
  MeshRenderer& prop(const std::string& name, const std::string& mesh, Vector3 pos, Vector3 scale,
                     const MaterialPtr& m, float yaw = 0.0f) {
    return makeProp(e, name, mesh, pos, scale, m, &root, yaw);
  }
  // A solid piece: drawn, collided with, kept off the walking ground; on the wall layer when it
  // blocks sight.
  GameObject& solid(const std::string& name, const std::string& mesh, Vector3 pos, Vector3 size,
                    const MaterialPtr& m, bool blocksSight) {
    MeshRenderer& r = prop(name, mesh, pos, size, m);
    GameObject& o = r.gameObject();
    o.layer = blocksSight ? kWallLayer : 0;
    BoxCollider& box = o.addComponent<BoxCollider>();
    // The object is already scaled to the piece's size, so a unit box grows to fit it. That holds
    // for the box mesh; the barrel and trunk cylinders set their own colliders instead.
    box.size = Vector3::one();
    block.addBox(pos, size);
    return o;
  }
  // The cover zone round a low piece: crouching inside it hides Keld.
  void cover(Vector3 center, Vector3 size) {
    // The zone reaches 0.7 past the piece on each side and from the floor to 1.2, whatever the
    // piece's height: a 1.0 by 0.7 counter gets 2.4 by 2.1. Zones of neighbouring cells overlap,
    // so Keld can be in several at once and leaving one does not mean he has left cover.
    GameObject& z = e.createObject("cover", &root);
    z.tag = "illusion";
    z.transform().setPosition({center.x, 0.6f, center.z});
    BoxCollider& box = z.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {size.x + 1.4f, 1.2f, size.z + 1.4f};
  }
};

void layFloor(Interior& in) {
  const float w = static_cast<float>(in.width), d = static_cast<float>(in.height);
  const float margin = 30.0f;
  GameObject& ground = in.e.createObject("floor", &in.root);
  ground.tag = "ground";
  // Centred 0.1 down and 0.2 thick, so the surface people stand on is exactly y 0. This one box
  // carries the whole ground, 30 m past the plan on each side; the boards above it are drawn only.
  ground.transform().setPosition({0, -0.1f, 0});
  BoxCollider& box = ground.addComponent<BoxCollider>();
  box.size = {w + margin * 2.0f, 0.2f, d + margin * 2.0f};
  // The boards in squares of a few metres, each with its own lightmap tile, so the lamps'
  // pools fall on them sharply.
  constexpr float kSquare = 3.0f;
  for (float x0 = 0.0f; x0 < w; x0 += kSquare)
    for (float z0 = 0.0f; z0 < d; z0 += kSquare) {
      // The last square of a row or column is cut to what is left: a floor 10 wide is laid as 3,
      // 3, 3 and 1.
      const float sx = std::min(kSquare, w - x0), sz = std::min(kSquare, d - z0);
      in.prop("floorBoards", "box", {x0 + sx * 0.5f - w * 0.5f, -0.05f, z0 + sz * 0.5f - d * 0.5f},
              {sx, 0.1f, sz}, in.floor);
    }
  if (in.plan.yard) {
    // Its top is at -0.07, below the boards' top at 0, so the two surfaces never share a depth and
    // flicker.
    in.prop("yardGround", "box", {0, -0.12f, 0}, {w + margin * 2.0f, 0.1f, d + margin * 2.0f},
            in.plan.snow
                ? in.snow
                : flatMaterial("yardDirt", (in.plan.floor * 0.85f).withAlpha(1.0f), "dirt"));
  } else {
    // The street outside the walls, and the beams that frame the cutaway.
    in.prop("street", "box", {0, -0.14f, 0}, {w + margin * 2.0f, 0.1f, d + margin * 2.0f},
            flatMaterial("street", (palette::sand * 0.8f).withAlpha(1.0f), "dirt"));
  }
  // Only the plan's own rectangle is walkable for navigation, though the ground's collider goes on
  // beyond it, so agents are not routed out into the margin.
  in.walk.addBox({0, -0.05f, 0}, {w, 0.1f, d});
}

// Runs of full wall along each row, each one solid piece (no seams for a body to catch on or
// a glance to slip through), drawn a few metres at a time so each stretch has its own
// lightmap tile; windows break them.
void layWalls(Interior& in) {
  constexpr int kDrawnCells = 4;
  // Runs are gathered along a row, so a wall going north to south becomes one solid per row, each
  // a cell long and touching the next.
  for (int r = 0; r < in.height; ++r) {
    int c = 0;
    while (c < in.width) {
      if (in.at(c, r) != '#') {
        ++c;
        continue;
      }
      int end = c;
      // Stops at the plan's edge without a bounds check, because at() gives a blank there.
      while (in.at(end + 1, r) == '#')
        ++end;
      const float row = static_cast<float>(r);
      const float mid = (c + end) * 0.5f;
      const float len = static_cast<float>(end - c + 1);
      const Vector3 center = in.cell(mid, row, kWallHeight * 0.5f);
      const Vector3 size{len, kWallHeight, 1.0f};
      // This object is never scaled, so its collider takes the size in metres, unlike the unit box
      // in solid(). It has no mesh of its own; the pieces below are what is seen.
      GameObject& wall = in.e.createObject("wall", &in.root);
      wall.layer = kWallLayer;
      wall.transform().setPosition(center);
      wall.addComponent<BoxCollider>().size = size;
      in.block.addBox(center, size);
      // A run of ten cells from 0 to 9 is drawn as 0 to 3, 4 to 7 and 8 to 9, while the collider
      // above stays whole.
      for (int from = c; from <= end; from += kDrawnCells) {
        const int to = std::min(end, from + kDrawnCells - 1);
        const float pieceMid = (from + to) * 0.5f;
        const float pieceLen = static_cast<float>(to - from + 1);
        in.prop("wallPiece", "box", in.cell(pieceMid, row, kWallHeight * 0.5f),
                {pieceLen, kWallHeight, 1.0f}, in.wall);
        // A darker skirting board and a top beam keep the walls from reading as boxes.
        in.prop("beam", "box", in.cell(pieceMid, row, kWallHeight + 0.05f),
                {pieceLen + 0.04f, 0.1f, 1.04f}, in.beam);
        // Wider than the wall by 0.02, so its faces stand a centimetre proud and are not lost in
        // the wall's own surface.
        in.prop("skirt", "box", in.cell(pieceMid, row, 0.1f), {pieceLen + 0.02f, 0.2f, 1.02f},
                in.trim);
      }
      c = end + 1;
    }
  }
}

// Fills the cell like a piece of wall, in three solids stacked without gaps: wall from 0 to 1.0,
// pane to 1.9, head to 2.4. All three are on the wall layer, glass included, so lawmen do not see
// through a window.
void window(Interior& in, int c, int r) {
  const Vector3 p = in.cell(static_cast<float>(c), static_cast<float>(r));
  // A wall or another window to the east or west means the wall runs along x. Otherwise the panes
  // and sill turn a quarter, so that their deep side still goes through the wall.
  const bool alongX = in.at(c - 1, r) == '#' || in.at(c + 1, r) == '#' || in.at(c - 1, r) == 'w' ||
                      in.at(c + 1, r) == 'w';
  const float yaw = alongX ? 0.0f : 90.0f;
  const Vector3 size = alongX ? Vector3{1, kWallHeight, 1} : Vector3{1, kWallHeight, 1};
  // Below and above the pane, and its frame.
  in.solid("windowWall", "box", p + Vector3{0, 0.5f, 0}, {size.x, 1.0f, size.z}, in.wall, true);
  in.solid("windowHead", "box", p + Vector3{0, 2.15f, 0}, {size.x, 0.5f, size.z}, in.wall, true);
  in.solid("windowPane", "box", p + Vector3{0, 1.45f, 0}, {0.9f, 0.9f, 0.9f}, in.glass, true);
  // At 1.04 deep it pokes 2 cm out of the metre-thick wall on both faces, so it covers the glass
  // block and shows from inside and outside.
  MeshRenderer& day =
      in.prop("paneDay", "box", p + Vector3{0, 1.45f, 0}, {0.82f, 0.82f, 1.04f}, in.dayPane, yaw);
  MeshRenderer& night = in.prop("paneNight", "box", p + Vector3{0, 1.45f, 0}, {0.82f, 0.82f, 1.04f},
                                in.nightPane, yaw);
  in.prop("sill", "box", p + Vector3{0, 0.98f, 0}, {1.04f, 0.06f, 1.1f}, in.trim, yaw);
  // The two panes fill the same box, so just one may be shown at a time; these lists are how the
  // switcher tells them apart.
  in.lis.dayOnly.emplace_back(day.gameObject());
  in.lis.nightOnly.emplace_back(night.gameObject());
  in.windows.push_back(p + Vector3{0, 1.45f, 0});
}

// The table stops bodies and agents but is off the wall layer, so it does not block sight, and it
// gets no cover zone.
void lamp(Interior& in, Vector3 p) {
  in.solid("lampTable", "box", p + Vector3{0, 0.4f, 0}, {0.5f, 0.8f, 0.5f}, in.trim, false);
  in.prop("lampBase", "cylinder", p + Vector3{0, 0.86f, 0}, {0.16f, 0.06f, 0.16f}, in.iron);
  in.prop("lampGlass", "sphere", p + Vector3{0, 1.02f, 0}, {0.2f, 0.26f, 0.2f}, in.glass);
  MeshRenderer& flame =
      in.prop("lampFlame", "sphere", p + Vector3{0, 1.0f, 0}, {0.12f, 0.17f, 0.12f}, in.glow);
  // A thin disc 2 cm above the floor, high enough not to flicker against the boards.
  MeshRenderer& pool =
      in.prop("lampPool", "cylinder", p + Vector3{0, 0.02f, 0}, {4.5f, 0.005f, 4.5f}, in.pool);
  MeshRenderer& halo =
      in.prop("lampHalo", "sphere", p + Vector3{0, 1.02f, 0}, {0.7f, 0.7f, 0.7f}, in.pool);
  // Table, base and glass stay by day; the flame, its pool and its halo go by night alone.
  for (MeshRenderer* m : {&flame, &pool, &halo})
    in.lis.nightOnly.emplace_back(m->gameObject());
  in.lamps.push_back(p + Vector3{0, 1.0f, 0});
}

// Called for each stair cell on its own, so it first finds where this cell stands in its flight by
// counting the stair cells south and north of it.
void stairs(Interior& in, int c, int r) {
  // Steps rise northward, each a fifth of the porch height; the last reaches the porch.
  int below = 0;
  while (in.at(c, r + below + 1) == '^')
    ++below;
  int above = 0;
  while (in.at(c, r - above - 1) == '^')
    ++above;
  const int steps = below + above + 1;
  // Dividing by steps + 1 leaves one last rise for the porch itself. A flight of three has tops at
  // 0.2, 0.4 and 0.6, then the porch at 0.8.
  const float top = kPorchHeight * static_cast<float>(below + 1) / static_cast<float>(steps + 1);
  const Vector3 p = in.cell(static_cast<float>(c), static_cast<float>(r));
  // Drawn without a collider, since the ramp does the carrying; a body would catch on the steps'
  // edges.
  in.prop("step", "box", p + Vector3{0, top * 0.5f, 0}, {1.0f, top, 1.0f}, in.snow);
  // Marks the steps as not walkable for navigation, so lawmen's routes keep off the stairs.
  in.block.addBox(p + Vector3{0, top * 0.5f, 0}, {1.0f, top, 1.0f});
  // True for the southernmost cell alone, so each column of stairs gets one ramp, however long the
  // flight.
  if (below == 0) {
    // One snowy ramp under the whole flight carries him up and down it.
    const float len = static_cast<float>(steps);
    const float angle = std::atan2(kPorchHeight, len);
    const float southEdge = p.z - 0.5f;
    const float northEdge = southEdge + len;
    GameObject& ramp = in.e.createObject("snowStairs", &in.root);
    ramp.tag = "GROUND_SNOW";
    // Lowered by half the 0.1 thickness divided by the slope's cosine, so that the ramp's top
    // surface, not its middle, runs from the floor at the south edge to porch height at the north
    // edge.
    ramp.transform().setPosition(
        {p.x, kPorchHeight * 0.5f - 0.05f / std::cos(angle), (southEdge + northEdge) * 0.5f});
    // The minus sign lifts the north end; a flight of three slopes by about 15 degrees.
    ramp.transform().setRotation(Quaternion::euler(-angle * Mathf::Rad2Deg, 0, 0));
    BoxCollider& box = ramp.addComponent<BoxCollider>();
    // As long as the slope, not the floor under it: about 3.1 for a flight of three cells.
    box.size = {1.0f, 0.1f, std::sqrt(len * len + kPorchHeight * kPorchHeight)};
  }
}

// Turns each remaining character into its piece. Wall cells fall to the default, as layWalls has
// done them, and so does any unknown character, which simply leaves bare floor. keldAt is written
// when a 'K' is met: with several the last one read wins, and with none the caller's value stays.
void cells(Interior& in, Vector3& keldAt) {
  for (int r = 0; r < in.height; ++r)
    for (int c = 0; c < in.width; ++c) {
      const char ch = in.at(c, r);
      const Vector3 p = in.cell(static_cast<float>(c), static_cast<float>(r));
      switch (ch) {
        case 'w':
          window(in, c, r);
          break;
        case '=': {
          // On the wall layer despite being low, so a sight line that meets it is stopped; the
          // cover zone is what reaches beyond the counter itself.
          in.solid("counter", "box", p + Vector3{0, kLowHeight * 0.5f, 0}, {1.0f, kLowHeight, 0.7f},
                   in.trim, true);
          in.prop("counterTop", "box", p + Vector3{0, kLowHeight + 0.02f, 0}, {1.06f, 0.05f, 0.8f},
                  in.crate);
          in.cover(p, {1.0f, kLowHeight, 0.7f});
          break;
        }
        case 'f': {
          in.solid("fence", "box", p + Vector3{0, kLowHeight * 0.5f, 0}, {1.0f, kLowHeight, 0.25f},
                   in.trim, true);
          in.prop("fenceRail", "box", p + Vector3{0, kLowHeight - 0.05f, 0}, {1.04f, 0.08f, 0.32f},
                  in.crate);
          in.cover(p, {1.0f, kLowHeight, 0.25f});
          break;
        }
        case 'c':
          // The crate is 0.9 wide in a 1.0 cell, so two side by side leave a gap of 0.1, far too
          // narrow for Keld or a lawman.
          in.solid("crate", "box", p + Vector3{0, 0.45f, 0}, {0.9f, 0.9f, 0.9f}, in.crate, true);
          in.prop("crateBand", "box", p + Vector3{0, 0.45f, 0}, {0.94f, 0.12f, 0.94f}, in.trim);
          in.cover(p, {0.9f, 0.9f, 0.9f});
          break;
        case 'b': {
          // Not made with solid(), as the cylinder mesh is 2 units tall before scaling: a height
          // scale of 0.48 makes a barrel 0.96 high, and a unit box would reach only half of that.
          MeshRenderer& barrel = in.prop("barrel", "cylinder", p + Vector3{0, 0.48f, 0},
                                         {0.7f, 0.48f, 0.7f}, in.crate);
          barrel.gameObject().layer = kWallLayer;
          // Given before scaling: 0.8 by 2.0 by 0.8 becomes 0.56 by 0.96 by 0.56, a little slimmer
          // than the barrel, so bodies slide round it easily.
          barrel.gameObject().addComponent<BoxCollider>().size = {0.8f, 2.0f, 0.8f};
          in.block.addBox(p + Vector3{0, 0.48f, 0}, {0.7f, 0.96f, 0.7f});
          in.prop("barrelHoop", "cylinder", p + Vector3{0, 0.62f, 0}, {0.74f, 0.03f, 0.74f},
                  in.iron);
          in.cover(p, {0.7f, 0.96f, 0.7f});
          break;
        }
        case 'h':
          in.solid("hay", "box", p + Vector3{0, 0.4f, 0}, {1.0f, 0.8f, 0.9f},
                   flatMaterial("hay", {0.85f, 0.72f, 0.38f, 1}, "noise"), true);
          in.cover(p, {1.0f, 0.8f, 0.9f});
          break;
        case 't':
          // Off the wall layer and without a cover zone, so a table neither blocks a lawman's view
          // nor hides Keld. The top is solid from 0.71 to 0.79, which a standing body cannot pass
          // under.
          in.solid("table", "box", p + Vector3{0, 0.75f, 0}, {1.1f, 0.08f, 0.8f}, in.crate, false);
          for (float sx : {-0.45f, 0.45f})
            for (float sz : {-0.3f, 0.3f})
              in.prop("tableLeg", "box", p + Vector3{sx, 0.36f, sz}, {0.07f, 0.72f, 0.07f},
                      in.trim);
          break;
        case 'j': {
          // One collider spans the whole cell, gaps included, so nobody slips between the bars.
          // The layer is left alone, so a sight check against the walls passes through them.
          GameObject& bars = in.e.createObject("cellBars", &in.root);
          bars.transform().setPosition(p + Vector3{0, kWallHeight * 0.5f, 0});
          bars.addComponent<BoxCollider>().size = {1.0f, kWallHeight, 0.2f};
          in.block.addBox(p + Vector3{0, kWallHeight * 0.5f, 0}, {1.0f, kWallHeight, 0.2f});
          // Five bars, from -0.4 to 0.4. The limit of 0.41 leaves room for rounding in the
          // repeated 0.2 steps, which could otherwise drop the last bar.
          for (float x = -0.4f; x <= 0.41f; x += 0.2f)
            in.prop("bar", "cylinder", p + Vector3{x, kWallHeight * 0.5f, 0},
                    {0.05f, kWallHeight * 0.5f, 0.05f}, in.iron);
          in.prop("barRail", "box", p + Vector3{0, 2.0f, 0}, {1.0f, 0.06f, 0.08f}, in.iron);
          break;
        }
        case 'L':
          lamp(in, p);
          break;
        case 'T': {
          MeshRenderer& trunk =
              in.prop("trunk", "cylinder", p + Vector3{0, 1.2f, 0}, {0.35f, 1.2f, 0.35f}, in.trim);
          trunk.gameObject().layer = kWallLayer;
          // Scaled with the trunk to 0.42 by 2.4 by 0.42. The block for navigation below is wider,
          // at 0.5, and the crown has no collider at all.
          trunk.gameObject().addComponent<BoxCollider>().size = {1.2f, 2.0f, 1.2f};
          in.block.addBox(p + Vector3{0, 1.2f, 0}, {0.5f, 2.4f, 0.5f});
          in.prop("crown", "sphere", p + Vector3{0, 2.7f, 0}, {1.8f, 1.5f, 1.8f},
                  in.plan.snow ? flatMaterial("pine", {0.2f, 0.32f, 0.24f, 1})
                               : flatMaterial("cottonwood", {0.36f, 0.5f, 0.24f, 1}));
          break;
        }
        case '^':
          stairs(in, c, r);
          break;
        case '_':
          // Its top meets the ramp's upper end at 0.8, so Keld walks straight on. It is blocked
          // for navigation like other solids, which keeps lawmen off the porch.
          in.solid("porch", "box", p + Vector3{0, kPorchHeight * 0.5f, 0},
                   {1.0f, kPorchHeight, 1.0f}, in.plan.snow ? in.snow : in.crate, false);
          break;
        case 'E': {
          GameObject& exit = in.e.createObject("exit", &in.root);
          exit.tag = "Respawn";
          // An exit directly north or south of a porch cell is raised to the porch's level; a
          // porch to the east or west is not looked at. The trigger, the ring and the light all
          // follow this y.
          const float y = in.at(c, r + 1) == '_' || in.at(c, r - 1) == '_' ? kPorchHeight : 0.0f;
          exit.transform().setPosition(p + Vector3{0, y + 1.0f, 0});
          BoxCollider& box = exit.addComponent<BoxCollider>();
          box.isTrigger = true;
          box.size = {1.0f, 2.0f, 1.0f};
          in.prop("exitGlow", "cylinder", p + Vector3{0, y + 0.02f, 0}, {1.3f, 0.01f, 1.3f},
                  in.marker);
          in.prop(
              "exitDoorLight", "box", p + Vector3{0, y + 1.1f, 0}, {0.9f, 2.1f, 0.9f},
              flatMaterial("daylightDoor", Color{1.0f, 0.93f, 0.7f, 0.35f}, "glow", "Particle"));
          break;
        }
        case 'K':
          keldAt = p;
          break;
        default:
          break;
      }
    }
}

// Each spot stands on a wall corner, turned by the plan's yaw, and everything else is placed
// relative to it, so the mark, trigger and ring turn along.
void peekSpots(Interior& in) {
  for (const StealthPeek& pk : in.plan.peeks) {
    GameObject& spot = in.e.createObject(pk.right ? "peekSpotRight" : "peekSpotLeft", &in.root);
    spot.tag = "notif";
    spot.transform().setPosition(in.corner(pk.corner));
    spot.transform().setRotation(Quaternion::euler(0, pk.yaw, 0));
    peekSpot& ps = spot.addComponent<peekSpot>();
    ps.whichSide = pk.right ? peekSpot::sidey::right : peekSpot::sidey::left;
    // The right side is the left mark mirrored across x, so both sides are tuned by the one
    // constant.
    const Vector3 mark =
        pk.right ? Vector3{-peekSpot::kLeftMark.x, 0, peekSpot::kLeftMark.z} : peekSpot::kLeftMark;
    GameObject& m = in.e.createObject("peekMark", &spot.transform());
    m.transform().setLocalPosition(mark);
    BoxCollider& box = spot.addComponent<BoxCollider>();
    box.isTrigger = true;
    // Centred on the mark where Keld stands, not on the corner, and lifted by 1 so that the 2 m
    // box starts at the floor.
    box.center = mark + Vector3{0, 1.0f, 0};
    box.size = {1.3f, 2.0f, 1.5f};
    // A faint ring on the floor where Keld can peek.
    makeProp(in.e, "peekRing", "quad", mark + Vector3{0, 0.03f, 0}, {1.1f, 1.1f, 1.0f}, in.marker,
             &spot.transform())
        .transform()
        .setLocalRotation(Quaternion::euler(90, 0, 0));
  }
}

// Sets cc.keld, which the HUD reads, so it has to run before buildStealthHud. He has no parent,
// which keeps him out of the building whose light is baked.
stealthMovement& buildKeld(Engine& e, stealthCC& cc, Vector3 at, float yaw) {
  MeshRenderer& fig = makeProp(e, "Keld", "figure:keld", at, Vector3::one(),
                               flatMaterial("keldShirt", palette::rust), nullptr, yaw);
  dressAsKeld(fig);
  GameObject& k = fig.gameObject();
  k.tag = "Player";
  k.layer = kPlayerLayer;
  Rigidbody& body = k.addComponent<Rigidbody>();
  body.mass = 70.0f;
  // Without this a bump against a wall could tip the capsule over.
  body.constraints = RigidbodyConstraints::FreezeRotation;
  CapsuleCollider& cap = k.addComponent<CapsuleCollider>();
  cap.radius = 0.28f;
  cap.height = 1.8f;
  // Half the capsule's height, so its foot is at the figure's origin and he stands on the floor
  // instead of sinking into it.
  cap.center = {0, 0.9f, 0};
  Animator& anim = k.addComponent<Animator>(stealthAnim::keld());
  stealthMovement& sm = k.addComponent<stealthMovement>();
  sm.anim = anim;
  sm.rg = body;
  sm.scc = cc;
  fauxShadow& shadow = k.addComponent<fauxShadow>();
  shadow.size = 0.9f;
  // Every layer but the player's and the lawmen's, so the shadow falls on the ground and not on a
  // body.
  shadow.ground = ~(1u << kPlayerLayer) & ~(1u << kLawLayer);
  cc.keld = k;
  return sm;
}

// i is the guard's place in the plan and serves for the deputies' names. The sheriff uses up a
// number too: if he comes first, the first deputy is Deputy1.
void buildLawman(Engine& e, stealthCC& cc, const Interior& in, const StealthGuard& g, int i) {
  const Color shirt = g.sheriff ? Color{0.46f, 0.14f, 0.12f, 1} : Color{0.3f, 0.3f, 0.36f, 1};
  MeshRenderer& fig =
      makeProp(e, g.sheriff ? "Sheriff" : "Deputy" + std::to_string(i), "figure:lawman",
               in.cell(g.cell.x, g.cell.y), Vector3::one(),
               flatMaterial(g.sheriff ? "sheriffShirt" : "deputyShirt", shirt), nullptr, g.yaw);
  GameObject& o = fig.gameObject();
  o.tag = "chaser";
  o.layer = kLawLayer;
  Rigidbody& body = o.addComponent<Rigidbody>();
  // Moved by script and agent, not by forces, so Keld cannot shove him off his patrol.
  body.isKinematic = true;
  CapsuleCollider& cap = o.addComponent<CapsuleCollider>();
  cap.radius = 0.3f;
  cap.height = 1.8f;
  cap.center = {0, 0.9f, 0};
  // The takedown zone: round him, reaching furthest behind.
  BoxCollider& zone = o.addComponent<BoxCollider>();
  zone.isTrigger = true;
  // In his own space, so it turns with him: from 0.7 in front to 1.4 behind, and 0.95 to each
  // side.
  zone.center = {0, 1.0f, -0.35f};
  zone.size = {1.9f, 2.0f, 2.1f};
  NavMeshAgent& agent = o.addComponent<NavMeshAgent>();
  agent.speed = stealthAnim::kLawWalk;
  agent.acceleration = 6.0f;
  agent.angularSpeed = 220.0f;
  agent.radius = 0.3f;
  agent.stoppingDistance = 0.2f;
  // The agent moves him but leaves his facing alone.
  agent.updateRotation = false;
  agent.areaMask = NavArea::CharacterMask;
  agent.avoidance = NavAvoidance::Low;
  Animator& anim = o.addComponent<Animator>(stealthAnim::lawman());
  lawmanStealth& l = o.addComponent<lawmanStealth>();
  l.anim = anim;
  l.rg = body;
  l.agent = agent;
  l.scc = cc;
  // Holds the walls' layer alone. Windows, counters, fences, crates, barrels, hay and trunks are
  // on it; tables, lamps, cell bars and porches are not.
  l.wallLayer = 1u << kWallLayer;
  // Kept as offsets in metres from his own cell, with the plan's y as z. A positive y therefore
  // goes north, the opposite of the row numbers.
  for (Vector2 p : g.patrol)
    l.waypoints.push_back({p.x, 0.0f, p.y});
  fauxShadow& shadow = o.addComponent<fauxShadow>();
  shadow.size = 0.9f;
  shadow.ground = ~(1u << kPlayerLayer) & ~(1u << kLawLayer);
  // His patrol points, marked for the level's makers.
  for (Vector2 p : g.patrol) {
    GameObject& wp = e.createObject("patrolPoint", &in.root);
    wp.transform().setPosition(in.cell(g.cell.x, g.cell.y) + Vector3{p.x, 0, p.y});
    wp.addComponent<LawmanStealthWP>();
  }
}

// Reads Keld's position, so he must already be in place. The cameras are ranked by priority:
// follow at 10, the peek rig at 50 when it is there, and the caught camera waiting at 1 until it
// is raised.
void buildCameras(Engine& e, stealthCC& cc, GameObject& keld) {
  Camera& cam = makeCamera(e, keld.transform().position() + Vector3{0, 9, -6},
                           keld.transform().position(), palette::night);
  cam.farClipPlane = 200.0f;
  CameraDirector& brain = cam.gameObject().addComponent<CameraDirector>();
  brain.defaultBlendTime = 0.6f;
  GameObject& look = e.createObject("stealthLook", &cam.transform());
  PostProcessVolume& vol = look.addComponent<PostProcessVolume>();
  vol.weight = 0.35f;
  VirtualCamera& follow = e.createObject("followCam").addComponent<VirtualCamera>();
  follow.priority = 10;
  follow.follow = keld;
  follow.lookAt = keld;
  // The offset keeps to the world's axes, so the view does not swing round when Keld turns. High
  // and a little to the south, it looks steeply down over the 2 m walls, with north at the top.
  follow.followSpace = FollowSpace::World;
  follow.followOffset = {0.0f, 12.5f, -3.6f};
  follow.lookAtOffset = {0, 0.6f, 0.6f};
  follow.positionDamping = {0.35f, 0.35f, 0.35f};
  follow.fieldOfView = 55.0f;
  // An empty object the caught camera both follows and looks at. The controller holds it, so
  // placing it is enough to frame the scene.
  GameObject& mid = e.createObject("midPoint");
  cc.midPoint = mid;
  VirtualCamera& caught = e.createObject("vcCAUGHT").addComponent<VirtualCamera>();
  caught.priority = 1;
  caught.follow = mid;
  caught.lookAt = mid;
  caught.followSpace = FollowSpace::World;
  caught.followOffset = {1.5f, 6.5f, -3.5f};
  caught.fieldOfView = 45.0f;
  cc.vcCAUGHT = caught;
}

// Night: moonlight dim enough to feel the dark, still enough to read the room by, and warm
// pools round the lamps; the windows stay dark. Day: the plain light, brighter round the
// windows.
void bakeLightmaps(Interior& in, GameObject& building) {
  BuildingLightmapOptions o;
  o.windowWallHeight = 0.0f;
  o.facePixels = 16;
  o.dayLevel = kDayLight;
  o.nightLevel = kMoonlight;
  for (Vector3 p : in.lamps)
    o.lamps.push_back({p, kLampReach, Color{1.0f, 0.68f, 0.34f, 1.0f}});
  for (Vector3 p : in.windows)
    o.windows.push_back({p, kWindowReach, Color{0.32f, 0.3f, 0.26f, 1.0f}});
  // Has to come after the cells are laid, when the lamps and windows are listed.
  const BuildingLightmaps maps =
      bakeBuildingLightmaps(in.e, building, "stealth:" + in.plan.scene, o);
  in.lis.dayLightmap = maps.day;
  in.lis.nightLightmap = maps.night;
}

// Both lights are made here, and the switcher's lists separate them; left out of the lists, sun
// and moon would shine together. Each carries its own ambient colour, so that changes along with
// it.
void buildLights(Engine& e, lawIntSwitcher& lis) {
  GameObject& sun = e.createObject("daySun");
  sun.transform().setRotation(Quaternion::euler(55, -35, 0));
  Light& day = sun.addComponent<Light>();
  day.color = {1.0f, 0.93f, 0.8f, 1};
  day.intensity = 1.0f;
  day.ambientColor = {0.5f, 0.46f, 0.42f, 1};
  GameObject& moon = e.createObject("nightMoon");
  moon.transform().setRotation(Quaternion::euler(60, 30, 0));
  Light& night = moon.addComponent<Light>();
  night.color = {0.6f, 0.68f, 0.95f, 1};
  night.intensity = 0.6f;
  night.ambientColor = {0.24f, 0.25f, 0.36f, 1};
  lis.dayOnly.emplace_back(sun);
  lis.nightOnly.emplace_back(moon);
}

}  // namespace

void registerStealthTemplates(Engine& engine) {
  // Registers a recipe, not a rig: the function runs when a rig is asked for. It captures nothing,
  // so it can be kept after this call returns.
  engine.addTemplate(kPeekRig, [](Engine& e) -> GameObject& {
    GameObject& rig = e.createObject("peekRig");
    GameObject& keldPos = e.createObject("keldPos", &rig.transform());
    keldPos.transform().setLocalPosition({0.287f, -0.71f, 0.3f});
    GameObject& pivot = e.createObject("pivot", &rig.transform());
    pivot.transform().setLocalPosition({0, 1.55f, 0});
    // The pivot's children are placed in quarter metres because of this scale: the camera's (-1.2,
    // 0.2, 6.2) is really 0.3 to the left, 0.05 up and 1.55 ahead of the pivot.
    pivot.transform().setLocalScale({0.25f, 0.25f, 0.25f});
    GameObject& lookP = e.createObject("lookP", &pivot.transform());
    lookP.transform().setLocalPosition({-12.0f, -1.6f, 10.0f});
    GameObject& camObj = e.createObject("peekCam", &pivot.transform());
    camObj.transform().setLocalPosition({-1.2f, 0.2f, 6.2f});
    VirtualCamera& cam = camObj.addComponent<VirtualCamera>();
    // Above the follow camera's 10, so the peek takes over the view while the rig exists and gives
    // it back when it goes.
    cam.priority = 50;
    cam.lookAt = lookP;
    cam.fieldOfView = 62.0f;
    peekAroundCut& p = rig.addComponent<peekAroundCut>();
    p.keldPosRef = keldPos;
    p.lookP = lookP;
    p.pivot = pivot;
    p.cam = cam;
    return rig;
  });
  registerTakedownTemplate(engine);
}

// The order matters: templates and settings first, then the room, then the light baked on the
// finished room, then the controller. Keld follows, as lawmen, cameras and HUD need the controller
// and the last two need him.
void buildStealthMission(Engine& engine, const StealthPlan& plan) {
  registerTutorialTemplates(engine);
  registerStealthTemplates(engine);
  // A mission started on its own (--scene) still has a game state; the one handed over wins.
  engine.createObject("GlobalSave").addComponent<GlobalSave>();
  engine.createObject("advertisementScript").addComponent<advertisementScript>();

  PhysicsWorld& physics = engine.service<PhysicsWorld>();
  physics.layers().setName(kWallLayer, "Walls");
  physics.layers().setName(kPlayerLayer, "Player");
  physics.layers().setName(kLawLayer, "Lawmen");
  NavMeshService& navs = engine.service<NavMeshService>();
  // The same radius as the lawmen's agents and capsules. If theirs grows, this has to grow too, or
  // their routes will brush the walls.
  navs.settings.agentRadius = 0.3f;
  navs.settings.agentHeight = 1.8f;
  navs.settings.cellSize = 0.15f;

  GameObject& building = engine.createObject(plan.yard ? "yard" : "building");
  lawIntSwitcher& lis = building.addComponent<lawIntSwitcher>();
  GameObject& walkObj = engine.createObject("walkableNav", &building.transform());
  NavMeshSource& walk = walkObj.addComponent<NavMeshSource>();
  walk.area = NavArea::Character;
  GameObject& blockObj = engine.createObject("blockedNav", &building.transform());
  NavMeshSource& block = blockObj.addComponent<NavMeshSource>();
  // Laid over the walkable sheet: the floor is added once as a whole, and each solid piece takes
  // its own footprint out of it.
  block.area = NavArea::NotWalkable;

  Interior in{engine, plan, building.transform(), walk, block, lis};
  in.height = static_cast<int>(plan.rows.size());
  // The widest row sets the width, so rows may be of unequal length; the missing ends count as
  // blanks.
  for (const std::string& r : plan.rows)
    in.width = std::max(in.width, static_cast<int>(r.size()));
  in.wall = flatMaterial("wall", plan.wall, plan.wallTexture);
  in.floor = flatMaterial("floor", plan.floor, plan.floorTexture);
  in.trim = flatMaterial("trim", plan.trim, "wood");
  in.beam = flatMaterial("beam", (plan.wall * 0.8f).withAlpha(1.0f), plan.wallTexture);
  in.iron = flatMaterial("iron", {0.18f, 0.18f, 0.2f, 1});
  in.crate = flatMaterial("crate", {0.62f, 0.45f, 0.27f, 1}, "plank");
  in.glass = flatMaterial("glass", {0.55f, 0.62f, 0.6f, 1});
  // Unlit, like the night pane and the flame, so these keep their colour whatever the light in the
  // room.
  in.dayPane = flatMaterial("paneDay", {0.95f, 0.9f, 0.72f, 1}, {}, "Unlit");
  in.nightPane = flatMaterial("paneNight", {0.1f, 0.14f, 0.28f, 1}, {}, "Unlit");
  in.glow = flatMaterial("flame", {1.0f, 0.78f, 0.35f, 1}, {}, "Unlit");
  in.pool = flatMaterial("lampLight", {1.0f, 0.72f, 0.3f, 0.45f}, "glow", "Particle");
  in.marker = flatMaterial("marker", {0.95f, 0.85f, 0.45f, 0.5f}, "ring", "Particle");
  in.snow = flatMaterial("snow", {0.92f, 0.94f, 0.98f, 1}, "snow");

  layFloor(in);
  layWalls(in);
  Vector3 keldAt;
  cells(in, keldAt);
  peekSpots(in);
  buildLights(engine, lis);
  bakeLightmaps(in, building);

  GameObject& ccObj = engine.createObject("stealthCC");
  stealthCC& cc = ccObj.addComponent<stealthCC>();
  // The controller gets template names, not objects; both were registered at the top of this
  // function.
  cc.peekCutscene = kPeekRig;
  cc.stealthCutscene = kTakedown;
  cc.tutorialCanvas = std::string(kStealthTutorial);
  cc.DayNnite_darkness = {0.0f, 0.5f};
  cc.darkness = 0.0f;
  cc.LIS = lis;
  AudioSource& fx = ccObj.addComponent<AudioSource>();
  fx.playOnAwake = false;
  cc.aSource = fx;
  GameObject& musicObj = engine.createObject("music");
  AudioSource& music = musicObj.addComponent<AudioSource>();
  music.clip = soundClip(engine, "theme_stealth", 12.0f);
  music.loop = true;
  music.playOnAwake = true;
  music.category = AudioCategory::Music;
  cc.musicSource = music;
  // The null holds the fifth place, so the entries after it keep their positions; add new sounds
  // at the end to leave the others where they are.
  cc.sfx = {soundClip(engine, "click"),
            soundClip(engine, "whoosh"),
            soundClip(engine, "chime"),
            soundClip(engine, "notice"),
            nullptr,
            soundClip(engine, "alarm"),
            soundClip(engine, "chime")};

  stealthMovement& keld = buildKeld(engine, cc, keldAt, plan.keldYaw);
  for (size_t i = 0; i < plan.guards.size(); ++i)
    buildLawman(engine, cc, in, plan.guards[i], static_cast<int>(i));
  buildCameras(engine, cc, keld.gameObject());
  // Last, because it looks up the movement script through cc.keld to tie the turn slider to it.
  buildStealthHud(engine, cc, plan);
}

}  // namespace drovan
