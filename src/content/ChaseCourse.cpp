// A chase course laid from its table: a gallop north through open country, canyons or passes,
// fords and town streets with porch roofs, ramps and drop-offs, in the town's own landscape.
// Riders keep to the course between fence rails ("impactDetection"); canyon walls, buildings and
// boulders are walls ("ground") and obstacles ("riderObstacle") that a rider crashes into.

#include <algorithm>
#include <cmath>

#include "chase/GameControlAction.h"
#include "chase/ObjectPlacerDisplay.h"
#include "chase/RunPathPoints.h"
#include "chase/VeskRider.h"
#include "chase/chaseLayers.h"
#include "chase/chaserControl.h"
#include "chase/controlCenter.h"
#include "chase/crashSoundCustom.h"
#include "chase/destroyProp.h"
#include "chase/obstacle.h"
#include "chase/passAnimationEvent.h"
#include "chase/riderThrown.h"
#include "content/Catalogues.h"
#include "content/ChaseContent.h"
#include "content/ChaseCourseDef.h"
#include "content/KeldOutfits.h"
#include "content/OverworldTunes.h"
#include "content/SceneKit.h"
#include "flow/advertisementScript.h"
#include "frontend/VoiceLines.h"
#include "frontend/fauxShadow.h"
#include "frontend/skydomeSystem.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/nav/NavMeshService.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/TerrainData.h"
#include "state/GlobalSave.h"
#include "store/HorseBreed.h"

namespace drovan {

namespace {

using namespace chaseLayers;

// Longest collider piece along the course, units.
constexpr float kPiece = 40.0f;

// A fixed little generator, so the course looks the same every run whatever the game's draws.
struct Scatter {
  // Seeded from the course definition. A call moves it on by one step, so what a number is used
  // for depends on how many were drawn before it.
  uint32_t state;
  float operator()(float lo, float hi) {
    // The multiplication wraps at 32 bits by design. The low 8 bits, the least random ones in such
    // a generator, are dropped, and the other 24 fit a float exactly. A middle value of 8388608
    // gives 0.5, so a draw between 6 and 9 returns 7.5.
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

struct Course {
  Engine& e;
  NavMeshSource& nav;
  NavMeshService& navs;
  const CourseStyle& style;
  // The course's line: every position below is a course point (x across, z along).
  const CourseSpine& sp;
  MaterialPtr sand = flatMaterial("courseSand", style.open, style.openSurface);
  MaterialPtr dirt = flatMaterial("courseDirt", style.trail, style.trailSurface);
  MaterialPtr road = flatMaterial("courseRoad", style.street, "road");
  MaterialPtr cliff = flatMaterial("canyonCliff", style.cliff, "cliff");
  MaterialPtr rail = flatMaterial("fenceRail", palette::darkWood, "wood");
  MaterialPtr plank = flatMaterial("plank", palette::leather, "plank");
  MaterialPtr roof = flatMaterial("roof", palette::rust * 0.7f, "wood");
  MaterialPtr water = flatMaterial("river", style.water, "water");
  MaterialPtr rock = flatMaterial("boulder", style.rock, "rock");
  // Holds the colour of whatever prop the course uses: grass tufts, pine boughs, dead trees and
  // palm fronds are drawn with it as well as cacti.
  MaterialPtr cactus = flatMaterial("cactus", style.prop);
  MaterialPtr accent = flatMaterial("propAccent", style.propAccent);
  MaterialPtr bark = flatMaterial("bark", palette::darkWood, "wood");

  // True when the course runs straight from z0 to z1.
  bool straight(float z0, float z1) const {
    // Comparing the two ends is not enough: a stretch that bends one way and back again ends on
    // the heading it began with. The look at the middle catches that case.
    return std::fabs(sp.heading(z1) - sp.heading(z0)) < 1e-4f &&
           std::fabs(sp.heading((z0 + z1) * 0.5f) - sp.heading(z0)) < 1e-4f;
  }

  // A drawn object at a course point, turned with the course (and by `yaw` more).
  MeshRenderer& prop(const std::string& name, const std::string& mesh, Vector3 at, Vector3 size,
                     MaterialPtr mat, float yaw = 0.0f) {
    // Turns a course point into a world position and adds the course's heading there. Callers can
    // therefore place things as if the course ran dead straight.
    return makeProp(e, name, mesh, sp.at(at), size, std::move(mat), nullptr,
                    sp.heading(at.z) + yaw);
  }

  // A solid box: drawn, collided with, tagged and layered.
  // Long blocks collide in short lengths along the course; on a straight run they are drawn
  // whole, on a bend each length is drawn too, a little longer on the outside of the turn.
  GameObject& block(const std::string& name, Vector3 center, Vector3 size, MaterialPtr mat,
                    const std::string& tag, int layer = Ground, float yaw = 0.0f) {
    // There are three cases. A block up to kPiece long is one drawn box with its own collider. A
    // longer one on a straight run is drawn whole, and undrawn pieces collide for it. A longer one
    // on a bend is made of pieces that are both drawn and collided with.
    const float z0 = center.z - size.z * 0.5f, z1 = center.z + size.z * 0.5f;
    const bool bent = !straight(z0, z1);
    // The object handed back is the first one made. For a long straight block that is the drawn
    // box, which has no collider, so a caller that wants the collider must keep its block within
    // kPiece.
    GameObject* first = nullptr;
    if (!bent || size.z <= kPiece) {
      MeshRenderer& r = prop(name, "box", center, size, mat, yaw);
      first = &r.gameObject();
      first->tag = tag;
      first->layer = layer;
      if (size.z <= kPiece) {
        first->addComponent<BoxCollider>();
        return *first;
      }
    }
    // Distance from the course's line to the block's far side. On a bend that side has the longer
    // way to go, by this distance times the turn in radians.
    const float outer = std::fabs(center.x) + size.x * 0.5f;
    for (const auto& [a, b] : sp.pieces(z0, z1, kPiece)) {
      const float len = b - a, mid = (a + b) * 0.5f;
      const float turn = std::fabs(sp.heading(b) - sp.heading(a)) * Mathf::Deg2Rad;
      // With the far side 30 out and a turn of 0.1 radians, a 40-unit piece grows by 3, plus 0.1
      // of overlap to hide the joint. The same length is used on the inside of the bend, where the
      // pieces simply overlap.
      const float drawn = len + outer * turn + (bent ? 0.1f : 0.0f);
      if (bent) prop(name, "box", {center.x, center.y, mid}, {size.x, size.y, drawn}, mat, yaw);
      GameObject* piece = &e.createObject(name + "Piece");
      piece->transform().setPosition(sp.at(mid, center.x, center.y));
      piece->transform().setRotation(sp.rotation(mid, yaw));
      piece->tag = tag;
      piece->layer = layer;
      // The piece's object is left unscaled, so the collider has to carry the full size itself,
      // unlike the short block above.
      piece->addComponent<BoxCollider>().size = {size.x, size.y, bent ? drawn : len};
      if (!first) first = piece;
    }
    return *first;
  }

  // A long drawn strip (sea, surf) along the course from z0 to z1, `x` across.
  void strip(const std::string& name, float x, float y, float z0, float z1, Vector3 size,
             const MaterialPtr& mat) {
    // The z of `size` is not used; the length comes from the pieces. For something as far out as
    // the sea the stretching matters: with its outer edge at 340, a turn of 0.05 radians adds 17
    // units to a piece.
    const float outer = std::fabs(x) + size.x * 0.5f;
    for (const auto& [a, b] : sp.pieces(z0, z1, 200.0f)) {
      const float turn = std::fabs(sp.heading(b) - sp.heading(a)) * Mathf::Deg2Rad;
      prop(name, "box", {x, y, (a + b) * 0.5f}, {size.x, size.y, b - a + outer * turn + 0.1f}, mat);
    }
  }

  // Ground from z0 to z1, `width` wide about x = cx, drawn in 20-unit tiles (textures do not
  // repeat by themselves), with one walkable strip; the course's one flat terrain collides.
  void ground(float z0, float z1, float width, float cx, const MaterialPtr& look, float y = 0.0f) {
    // Tiles are laid whole, so when the length is no multiple of 20 the last row runs on past z1.
    for (float z = z0; z < z1; z += 20.0f) {
      // On a bend the tiles widen a little so the outside of the turn has no gaps.
      const float turn = std::fabs(sp.heading(z + 20.0f) - sp.heading(z)) * Mathf::Deg2Rad;
      // Covers 20 units beyond both edges. A width of 60 about zero gives five tiles across, from
      // -50 to 50.
      for (float x = cx - width * 0.5f - 20.0f; x < cx + width * 0.5f + 20.0f; x += 20.0f) {
        // Adds the extra length needed at the tile's outer edge. For a tile from x = 30 to 50 and
        // a turn of 0.04 radians that is 50 * 0.04 / 20 = 0.1, so it is drawn 22 long instead of
        // 20.
        const float grow = 1.0f + (std::fabs(x + 10.0f) + 10.0f) * turn / 20.0f;
        prop("tile", "plane", {x + 10.0f, y, z + 10.0f}, {2.0f, 1.0f, 2.0f * grow}, look);
      }
    }
    // The walkable strip follows the course's line.
    std::vector<Vector3> verts;
    std::vector<int> tris;
    // Adds one cross-line of the strip, left point first and right point second. The triangle
    // indices below count on that order.
    auto edge = [&](float z) {
      verts.push_back(sp.at(z, cx - width * 0.5f, y));
      verts.push_back(sp.at(z, cx + width * 0.5f, y));
    };
    edge(z0);
    // One line at the start and one at the end of each piece, so neighbouring pieces share their
    // points and the strip has no gaps.
    for (const auto& [a, b] : sp.pieces(z0, z1, 40.0f, 4.0f)) {
      (void)a;
      edge(b);
      // First of the last four points. The first piece gets i = 0 and triangles 0,2,3 and 0,3,1;
      // the second gets i = 2 and 2,4,5 and 2,5,3.
      const int i = static_cast<int>(verts.size()) - 4;
      // Left-back, left-front, right-front and left-back, right-front, right-back: clockwise
      // seen from above.
      tris.insert(tris.end(), {i, i + 2, i + 3, i, i + 3, i + 1});
    }
    nav.addTriangles(std::move(verts), std::move(tris));
  }

  // Fence rails along both edges of a stretch.
  void rails(float z0, float z1, float halfWidth, float cx) {
    for (float side : {-1.0f, 1.0f}) {
      const float x = cx + side * halfWidth;
      GameObject& r = block("rail", {x, 0.9f, (z0 + z1) * 0.5f}, {0.3f, 0.25f, z1 - z0}, rail,
                            "impactDetection");
      (void)r;
      block("railLow", {x, 0.4f, (z0 + z1) * 0.5f}, {0.25f, 0.2f, z1 - z0}, rail,
            "impactDetection");
      for (float z = z0; z <= z1; z += 6.0f)
        prop("post", "box", {x, 0.7f, z}, {0.35f, 1.4f, 0.35f}, rail);
      // Unseen above the top rail, up past the highest leap: a jump clears a log, never the
      // fence, and a horse that leaps beside it stays on the course.
      guard({x, 2.0f, (z0 + z1) * 0.5f}, {0.3f, 2.0f, z1 - z0});
    }
  }

  // An unseen wall, tagged as the rails are, in short lengths along the course.
  void guard(Vector3 center, Vector3 size) {
    const float z0 = center.z - size.z * 0.5f, z1 = center.z + size.z * 0.5f;
    for (const auto& [a, b] : sp.pieces(z0, z1, kPiece)) {
      const float mid = (a + b) * 0.5f;
      GameObject& g = e.createObject("railGuard");
      g.transform().setPosition(sp.at(mid, center.x, center.y));
      g.transform().setRotation(sp.rotation(mid));
      g.tag = "impactDetection";
      g.layer = Ground;
      g.addComponent<BoxCollider>().size = {size.x, size.y, b - a + 0.2f};
    }
  }

  void boulder(Vector3 at, float size) {
    // The centre sits at 0.45 of the size, not half, which sinks the stone a little into the
    // ground: at size 2 its collider reaches 0.1 below.
    GameObject& b = block("boulder", at + Vector3{0, size * 0.45f, 0}, {size * 1.3f, size, size},
                          rock, "riderObstacle", 0);
    // block has drawn a box and put a box collider on it. Swapping the mesh changes the look
    // alone, and riders still hit the box.
    b.getComponent<MeshRenderer>()->mesh =
        style.hazard == CourseHazard::Stump ? "cylinder" : "sphere";
    b.addComponent<crashSoundCustom>().CrashSound = soundClip(e, "slam");
    // Physics does not tell the navigation anything, so the boulder is registered there as well
    // for the lawmen to steer round it.
    navs.addObstacle(b.transform().position(), {size * 1.3f, size, size}, b.transform().rotation());
  }

  // A low hazard lying across the course from x0 to x1 at z: it trips a rider who gallops into
  // it ("obstacle", laid for good) and the lawmen steer round it.
  void tripHazard(float z, float x0, float x1) {
    const float len = x1 - x0;
    const Vector3 at{(x0 + x1) * 0.5f, 0.0f, z};
    GameObject& o =
        e.createObject(style.hazard == CourseHazard::Boulder ? "rockLedge" : "fallenLog");
    o.tag = "obstacle";
    o.transform().setPosition(sp.at(at));
    o.transform().setRotation(sp.rotation(z));
    if (style.hazard == CourseHazard::Boulder) {
      // Stones are 1.4 wide and 1.3 apart, so they overlap into one ledge. A length of 5 starts at
      // -1.9 and gets four of them.
      for (float x = -len * 0.5f + 0.6f; x < len * 0.5f; x += 1.3f)
        makeProp(e, "ledgeStone", "sphere", {x, 0.3f, 0}, {1.4f, 0.6f, 1.1f}, rock, &o.transform());
    } else {
      MeshRenderer& log =
          makeProp(e, "log", "cylinder", {0, 0.35f, 0}, {0.7f, len * 0.5f, 0.7f},
                   style.hazard == CourseHazard::IceRock ? rock : bark, &o.transform());
      // The cylinder stands upright by default; a quarter turn lays it across the course.
      log.transform().setLocalRotation(Quaternion::euler(0, 0, 90));
    }
    BoxCollider& box = o.addComponent<BoxCollider>();
    // A trigger does not stop the horse; the rider passes through it and the obstacle component
    // deals with the contact.
    box.isTrigger = true;
    box.size = {len, 0.8f, 1.2f};
    box.center = {0, 0.4f, 0};
    obstacle& ob = o.addComponent<obstacle>();
    // Uses the same obstacle type as the spikes that chasers drop.
    ob.ObstacleType = ObType::Spikes;
    ob.laid = true;
    ob.groundLayer = groundMask;
    // The object's origin is on the ground, so the centre is raised by 0.4 to match the trigger
    // box.
    navs.addObstacle(o.transform().position() + Vector3{0, 0.4f, 0}, {len, 0.8f, 1.2f},
                     o.transform().rotation());
  }

  // Takes a world position, as do propAt and skylineAt, unlike the methods that take course
  // points. The caller has to run the point through the spine first.
  void cactusAt(Vector3 p, float h) {
    makeProp(e, "cactus", "cylinder", p + Vector3{0, h * 0.5f, 0}, {0.5f, h, 0.5f}, cactus);
    makeProp(e, "cactusArm", "cylinder", p + Vector3{0.5f, h * 0.6f, 0}, {0.28f, h * 0.35f, 0.28f},
             cactus);
  }

  // One scattered prop of the course's kind, `h` tall.
  void propAt(Vector3 p, float h) {
    // These props have no colliders and are not registered as obstacles, so they belong outside
    // the riding line.
    switch (style.propKind) {
      case CourseProp::Cactus:
        cactusAt(p, h);
        break;
      case CourseProp::Grass:
        makeProp(e, "tuft", "sphere", p + Vector3{0, h * 0.15f, 0}, {h * 0.9f, h * 0.3f, h * 0.9f},
                 cactus);
        break;
      case CourseProp::Pine:
      case CourseProp::SnowPine:
        // Makes a pine taller than the drawn height says: 2 becomes 3.2, with the boughs centred
        // at about 4.2 and the crown at 6.7. Pines and snowy pines share the shapes and differ
        // through the style's colours.
        h *= 1.6f;
        makeProp(e, "trunk", "cylinder", p + Vector3{0, h * 0.5f, 0}, {0.5f, h * 0.5f, 0.5f}, bark);
        makeProp(e, "boughs", "sphere", p + Vector3{0, h * 1.3f, 0}, {h * 0.9f, h * 1.6f, h * 0.9f},
                 cactus);
        makeProp(e, "crown", "sphere", p + Vector3{0, h * 2.1f, 0}, {h * 0.5f, h * 0.9f, h * 0.5f},
                 accent);
        break;
      case CourseProp::DeadTree:
        // Swamp trees stand in their own black pools.
        h *= 1.8f;
        // A flat disc just above the ground, wide enough to show all round the trunk, in the
        // course's water material.
        makeProp(e, "pool", "cylinder", p + Vector3{0, 0.04f, 0}, {h * 2.2f, 0.03f, h * 1.6f},
                 water);
        makeProp(e, "snag", "cylinder", p + Vector3{0, h * 0.5f, 0}, {0.45f, h * 0.5f, 0.45f},
                 cactus);
        makeProp(e, "branch", "cylinder", p + Vector3{0.6f, h * 0.75f, 0}, {0.2f, h * 0.25f, 0.2f},
                 cactus);
        makeProp(e, "moss", "sphere", p + Vector3{0, h * 0.9f, 0}, {h * 0.5f, h * 0.35f, h * 0.5f},
                 accent);
        break;
      case CourseProp::Palm:
        makeProp(e, "palm", "cylinder", p + Vector3{0, h * 1.2f, 0}, {0.4f, h * 1.2f, 0.4f}, bark);
        makeProp(e, "fronds", "sphere", p + Vector3{0, h * 2.4f, 0}, {h * 1.4f, h * 0.3f, h * 1.4f},
                 cactus);
        break;
    }
  }

  // One far-off piece of skyline, `s` its scale.
  void skylineAt(Vector3 p, float s) {
    // Drawn in the cliff material and without colliders, as riders do not get this far out. Hills
    // and peaks are spheres centred on the ground, so the upper half is what shows.
    switch (style.skyline) {
      case CourseSkyline::Mesa:
        makeProp(e, "mesa", "box", p + Vector3{0, s * 1.5f, 0}, {s * 3, s * 3, s * 2.5f}, cliff);
        break;
      case CourseSkyline::Hill:
        makeProp(e, "hill", "sphere", p, {s * 6, s * 2.2f, s * 5}, cliff);
        break;
      case CourseSkyline::Peak:
        makeProp(e, "peak", "sphere", p, {s * 4, s * 7, s * 4}, cliff);
        // The cap reaches a little above the peak so that it covers the tip: at scale 4 the peak
        // ends at 14 and the cap at 14.4.
        makeProp(e, "cap", "sphere", p + Vector3{0, s * 2.6f, 0}, {s * 2.2f, s * 2.0f, s * 2.2f},
                 accent);
        break;
      case CourseSkyline::None:
        break;
    }
  }

  // A breakable crate or barrel that bursts when a rider goes through it.
  void breakable(Vector3 at, bool barrel) {
    // The root holds the drawn shape, the burst and the trigger as children. The trigger's
    // component gets the root and the burst, so a touch can act on the whole prop.
    GameObject& root = e.createObject(barrel ? "barrel" : "crate");
    root.transform().setPosition(sp.at(at));
    root.transform().setRotation(sp.rotation(at.z));
    makeProp(e, "look", barrel ? "cylinder" : "box", {0, 0.6f, 0},
             barrel ? Vector3{1.0f, 0.6f, 1.0f} : Vector3{1.2f, 1.2f, 1.2f}, plank,
             &root.transform());
    GameObject& burst = e.createObject("burst", &root.transform());
    burst.transform().setLocalPosition({0, 0.8f, 0});
    ParticleEffect& fx = burst.addComponent<ParticleEffect>();
    fx.playOnAwake = false;
    fx.looping = false;
    fx.duration = 0.3f;
    fx.rateOverTime = 0.0f;
    fx.bursts = {{0.0f, 24}};
    fx.startColor = palette::leather;
    fx.endColor = palette::leather.withAlpha(0.0f);
    fx.startSize = 0.4f;
    fx.startSpeed = 6.0f;
    fx.gravityModifier = 1.5f;
    fx.shapeAngle = 80.0f;
    fx.simulationSpace = ParticleSimulationSpace::World;
    AudioSource& snd = burst.addComponent<AudioSource>();
    snd.clip = soundClip(e, "slam");
    snd.playOnAwake = false;
    GameObject& trigger = e.createObject("trigger", &root.transform());
    BoxCollider& box = trigger.addComponent<BoxCollider>();
    // A trigger lets the rider go through instead of stopping him. At 1.6 across it is a little
    // larger than the crate, so the contact comes just before the horse reaches the wood.
    box.isTrigger = true;
    box.size = {1.6f, 1.6f, 1.6f};
    box.center = {0, 0.8f, 0};
    destroyProp& dp = trigger.addComponent<destroyProp>();
    dp.prntKill = root;
    dp.psBurst = fx;
  }

  // A false-front building on one side of the street, with a porch roof over the boardwalk.
  void building(float z, float length, float side, float streetHalf, Color paint, float height) {
    const float depth = 12.0f;
    // `side` is -1 or 1 and mirrors the layout. The 4 leaves room for the boardwalk: with a half
    // street of 15, the boardwalk fills 15 to 19 and the house front begins at 19, its centre
    // lying at 25.
    const float x = side * (streetHalf + 4.0f + depth * 0.5f);
    MaterialPtr wall = flatMaterial("wall", paint, "plank");
    block("building", {x, height * 0.5f, z}, {depth, height, length}, wall, "ground");
    // Stands on the street face from the wall's top to 2.4 above it, which hides the flat box
    // behind.
    prop("falseFront", "box", {x - side * depth * 0.5f, height + 1.2f, z},
         {0.4f, 2.4f, length * 0.9f}, wall);
    prop("sign", "box", {x - side * (depth * 0.5f + 0.3f), height - 1.0f, z},
         {0.2f, 1.2f, length * 0.6f}, flatMaterial("sign", palette::paper));
    // The boardwalk and its roof on posts; the roof keeps the rain off ("Finish").
    const float bx = side * (streetHalf + 2.0f);
    prop("boardwalk", "box", {bx, 0.15f, z}, {4.0f, 0.3f, length}, plank);
    GameObject& r = block("porchRoof", {bx, 4.2f, z}, {4.4f, 0.25f, length}, roof, "Finish", Roof);
    // As a trigger the roof holds nobody up or back, yet can still be detected on its own layer;
    // Keld's topRain mask looks for that layer. The collider is found here because the street's
    // 26-unit houses stay within kPiece.
    r.getComponent<BoxCollider>()->isTrigger = true;
    for (float pz = z - length * 0.5f + 1.0f; pz < z + length * 0.5f; pz += 5.0f)
      prop("porchPost", "box", {side * (streetHalf + 0.3f), 2.1f, pz}, {0.25f, 4.2f, 0.25f}, plank);
  }

  // A ramp rising from `z0` to height `h` over `len`, on the x band [x0, x1].
  void ramp(float z0, float len, float h, float x0, float x1) {
    // The slab is as long as the slope, not the ground it covers: a length of 4 and a height of 3
    // give a 5-unit slab tilted by about 37 degrees.
    const float angle = std::atan2(h, len) * Mathf::Rad2Deg;
    const float slope = std::sqrt(len * len + h * h);
    // Lowered by half the slab's thickness, so that its upper face and not its middle runs from
    // the ground to height h.
    const Vector3 at{(x0 + x1) * 0.5f, h * 0.5f - 0.25f, z0 + len * 0.5f};
    MeshRenderer& r = prop("ramp", "box", at, {x1 - x0, 0.5f, slope}, plank);
    // Replaces the rotation that prop has set, so the course's heading is given again. The
    // negative pitch lifts the far end, the one riders reach last.
    r.transform().setRotation(Quaternion::euler(-angle, sp.heading(at.z), 0));
    GameObject& o = r.gameObject();
    o.tag = "fauxGround";
    o.layer = Ground;
    o.addComponent<BoxCollider>();
  }
};

// The scattered props draw their numbers in a fixed order (size first), whatever order the
// compiler evaluates arguments in, so every build lays the same course.
// With a `lane`, the hazard keeps out of the middle that wide either side.
void scatteredBoulder(Course& c, Scatter& rnd, float z, float halfWidth, float lo, float hi,
                      float lane = 0.0f) {
  // Two draws, size and then x, whether or not there is a lane, so switching a lane on leaves the
  // later props where they were.
  const float size = rnd(lo, hi);
  float x = rnd(-halfWidth, halfWidth);
  // Squeezes the position into the two outer bands. With a half width of 10 and a lane of 4, x = 5
  // becomes 7, x = 0 becomes 4 and the edges stay at 10. It is the centre that keeps out of the
  // lane; a large boulder still reaches into it. The lane has to be smaller than the half width.
  if (lane > 0.0f) x = x * (halfWidth - lane) / halfWidth + (x < 0.0f ? -lane : lane);
  c.boulder({x, 0, z}, size);
}

void scatteredProp(Course& c, Scatter& rnd, float side, float z0, float z1, float nearX,
                   float farX) {
  // Height, x and z go into named values because the order in which function arguments are
  // evaluated is not fixed in C++. propAt wants a world position, hence the call to the spine.
  const float h = rnd(1.5f, 3.6f);
  const float x = side * rnd(nearX, farX);
  const float z = rnd(z0, z1);
  c.propAt(c.sp.at(z, x), h);
}

// Sits low behind the horse, turned to blow backwards and slightly up. World space lets the dust
// hang where it was kicked up instead of being dragged along.
ParticleEffect& trail(Engine& e, GameObject& parent, const std::string& name, Color c) {
  GameObject& o = e.createObject(name, &parent.transform());
  o.transform().setLocalPosition({0, 0.3f, -1.2f});
  o.transform().setLocalRotation(Quaternion::euler(-20, 180, 0));
  ParticleEffect& fx = o.addComponent<ParticleEffect>();
  fx.playOnAwake = false;
  fx.startColor = c;
  fx.endColor = c.withAlpha(0.0f);
  fx.startSize = 1.4f;
  fx.startSpeed = 2.0f;
  fx.startLifetime = 1.0f;
  fx.rateOverTime = 24.0f;
  fx.simulationSpace = ParticleSimulationSpace::World;
  fx.texture = "smoke";
  return fx;
}

// Sources are silent until code plays them; the chase music switches playOnAwake back on
// afterwards. The clip may be null for a source that gets its clip later, such as the voice.
AudioSource& sourceOn(GameObject& o, AudioClipPtr clip, bool loop, AudioCategory cat) {
  AudioSource& s = o.addComponent<AudioSource>();
  s.clip = std::move(clip);
  s.loop = loop;
  s.playOnAwake = false;
  s.category = cat;
  return s;
}

GameControlAction& buildKeld(Engine& e, controlCenter& cc) {
  Rigidbody& body = makeChaseHorseBody(e, "Keld", "Player", "keldHorse", palette::leather, 2.0f,
                                       false, {0, 0, -30});
  GameObject& k = body.gameObject();
  MeshRenderer& horse = *k.getComponent<MeshRenderer>();
  Animator& anim = k.addComponent<Animator>(chaseAnim::horse(chaseAnim::kGallop));
  VeskRider& vr = k.addComponent<VeskRider>();
  vr.groundLayer = groundMask;
  vr.topRain = LayerMask::bit(Roof);
  vr.anim = anim;
  vr.rg = body;
  GameControlAction& g = k.addComponent<GameControlAction>();
  g.rider_keld = vr;
  g.cc = cc;
  HorseBreed& breed = k.addComponent<HorseBreed>();
  breed.HorseBreeds = horseCatalogue();
  breed.body = horse;
  vr.breed = breed;
  fauxShadow& shadow = k.addComponent<fauxShadow>();
  shadow.ground = groundMask;
  shadow.size = 3.2f;

  MeshRenderer& man = makeProp(e, "KeldRider", "figure:rider", {}, Vector3::one(),
                               flatMaterial("keld", palette::rust), &k.transform());
  dressAsKeld(man).GCA = g;
  Animator& riderAnim = man.gameObject().addComponent<Animator>(chaseAnim::rider());
  man.gameObject().addComponent<riderThrown>();
  man.gameObject().addComponent<passAnimationEvent>().rider = g;
  vr.RiderAnim = riderAnim;
  GameObject& hand = e.createObject("hand", &k.transform());
  hand.transform().setLocalPosition({0.6f, 2.3f, -0.4f});
  g._RiderEffects.bottleThrower = hand;

  g._RiderEffects.debris = {trail(e, k, "dustSand", palette::sand.withAlpha(0.7f)),
                            trail(e, k, "dustDirt", palette::paperDark.withAlpha(0.7f)),
                            trail(e, k, "spray", Color{0.8f, 0.9f, 1.0f, 0.7f})};
  g._RiderEffects.crashSkid = {trail(e, k, "skidSand", palette::sand.withAlpha(0.9f)),
                               trail(e, k, "skidDirt", palette::paperDark.withAlpha(0.9f)),
                               trail(e, k, "skidWater", Color{0.8f, 0.9f, 1.0f, 0.9f})};
  g._RiderAudio.gallopSFX = sourceOn(k, soundClip(e, "hoof"), true, AudioCategory::Effects);
  g._RiderAudio.vocalSFX = sourceOn(k, nullptr, false, AudioCategory::Voice);
  g._RiderAudio.grind = sourceOn(k, soundClip(e, "whoosh"), true, AudioCategory::Effects);
  for (Transform* c : k.transform().children())
    c->gameObject().layer = Rider;
  k.layer = Rider;
  return g;
}

void buildSky(Engine& e, controlCenter& cc, GameControlAction& keld) {
  skydomeSystem& sky = makeSkydome(e, keld.gameObject());
  sky.inChase = true;
  Ref<controlCenter> ref(cc);
  sky.chaseOver = [ref] { return ref && ref->chaseOver; };
  Ref<GameControlAction> rider(keld);
  sky.setTrailSet = [rider](int set) {
    if (rider) rider->_RiderEffects.set = rider->initEnvironmentSet = set;
  };
}

void setUpLayers(PhysicsWorld& physics) {
  physics.layers().setName(Ground, "Ground");
  physics.layers().setName(Platform, "Platform");
  physics.layers().setName(Rider, "Rider");
  physics.layers().setName(Chaser, "Chaser");
  physics.layers().setName(FreshDrop, "FreshDrop");
  physics.layers().setName(Roof, "Roof");
  // Turns off the pairs that should pass through each other: a fresh drop and the riders around
  // it, parts or members of the same group, and lawmen under a porch roof. Keld's layer keeps its
  // contact with the roofs.
  physics.setLayerCollision(FreshDrop, Rider, false);
  physics.setLayerCollision(FreshDrop, Chaser, false);
  physics.setLayerCollision(Rider, Rider, false);
  physics.setLayerCollision(Roof, Chaser, false);
  physics.setLayerCollision(Chaser, Chaser, false);
}

void tripHazards(Course& c, const CourseSection& s) {
  // Besides meaning "none", this guard keeps the loop below from running forever on a step of
  // zero.
  if (s.tripEvery <= 0.0f) return;
  const float half = s.width * 0.5f;
  int i = 0;
  for (float z = s.tripFrom; z < s.tripTo; z += s.tripEvery, ++i) {
    // The hazards alternate between the left and right rail, beginning on the left. At a width of
    // 40 and a span of 0.6 the left one covers -20 to 4 and the next -4 to 20, leaving 16 units
    // free. The span must stay below 1 for a way past to remain.
    const float side = i % 2 ? 1.0f : -1.0f, reach = s.width * s.tripSpan;
    const float a = side * half, b = side * (half - reach);
    // On the right side a is the larger of the two, so they are sorted before the hazard measures
    // its length.
    c.tripHazard(z, std::min(a, b), std::max(a, b));
  }
}

void hazards(Course& c, Scatter& rnd, const CourseSection& s) {
  // Trip hazards draw no random numbers, so adding or removing them does not move anything that is
  // scattered.
  tripHazards(c, s);
  if (s.hazardEvery <= 0.0f) return;
  for (float z = s.hazardFrom; z < s.hazardTo; z += s.hazardEvery)
    scatteredBoulder(c, rnd, z, s.hazardHalfWidth, s.hazardLo, s.hazardHi, s.hazardLane);
}

void sideProps(Course& c, Scatter& rnd, const CourseSection& s) {
  // Sides alternate, and the props begin 4 units beyond the course's edge, clear of the rails.
  for (int i = 0; i < s.props; ++i)
    scatteredProp(c, rnd, i % 2 ? 1.0f : -1.0f, s.propFrom, s.propTo, s.width * 0.5f + 4.0f,
                  s.propFar);
}

void skyline(Course& c, Scatter& rnd, const CourseSection& s) {
  for (int i = 0; i < s.farProps; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    // Three draws in a fixed order, as for the scattered props. The distance of 70 to 160 keeps
    // the pieces well off the riding line.
    const float size = rnd(2.0f, 9.0f);
    const float x = side * rnd(70.0f, 160.0f);
    const float z = rnd(s.farFrom, s.farTo);
    c.skylineAt(c.sp.at(z, x), size);
  }
}

void endCap(Course& c, const CourseSection& s) {
  // The bluff's near face stands exactly on the section's end: it is 30 deep and its centre lies
  // 15 further on.
  if (s.endCap)
    c.block("bluff", {0, 15.0f, s.z1 + 15.0f}, {160.0f, 30.0f, 30.0f}, c.cliff, "ground");
}

void openStretch(Course& c, Scatter& rnd, const CourseSection& s) {
  // The steps share one generator, so their order is part of the course: swapping two of them
  // would move the boulders and props of this stretch and everything after it.
  c.ground(s.z0, s.z1, s.width, 0.0f, c.sand);
  c.rails(s.z0, s.z1, s.width * 0.5f, 0.0f);
  hazards(c, rnd, s);
  endCap(c, s);
  sideProps(c, rnd, s);
  skyline(c, rnd, s);
}

void canyonStretch(Course& c, Scatter& rnd, const CourseSection& s) {
  c.ground(s.z0, s.z1, s.width, 0.0f, c.dirt);
  const float mid = (s.z0 + s.z1) * 0.5f, len = s.z1 - s.z0;
  for (float side : {-1.0f, 1.0f}) {
    // The wall is 18 thick and centred 9 beyond the edge, so its inner face lies on the edge
    // itself. It takes the place of rails, which a canyon does not have.
    c.block("canyonWall", {side * (s.width * 0.5f + 9.0f), 14.0f, mid}, {18.0f, 28.0f, len},
            c.cliff, "ground");
    // Buttresses break up the walls' line.
    for (float z = s.z0 + 20.0f; z < s.z1; z += 45.0f) {
      // Several variables in one declaration are set from left to right, so the draws keep their
      // order here too. The buttresses stand half a unit out from the wall and are drawn without a
      // collider.
      const float tall = rnd(12.0f, 22.0f), wide = rnd(6.0f, 12.0f), y = rnd(6.0f, 11.0f);
      c.prop("buttress", "box", {side * (s.width * 0.5f + 0.5f), y, z}, {2.0f, tall, wide},
             c.cliff);
    }
  }
  hazards(c, rnd, s);
  endCap(c, s);
  skyline(c, rnd, s);
}

void fordStretch(Course& c, Scatter& rnd, const CourseSection& s) {
  c.ground(s.z0, s.z1, s.width, 0.0f, c.dirt);
  c.rails(s.z0, s.z1, s.width * 0.5f, 0.0f);
  const float wz = (s.waterZ0 + s.waterZ1) * 0.5f, wl = s.waterZ1 - s.waterZ0;
  c.prop("river", "box", {0, 0.15f, wz}, {s.waterWidth, 0.3f, wl}, c.water);
  // The drawn river has no collider. This trigger marks the wet stretch by its tag, from just
  // below the ground to 1.3 above it, across the full width of the course.
  GameObject& ford = c.e.createObject("ford");
  ford.tag = "GROUND_WATER";
  ford.transform().setPosition(c.sp.at(wz, 0.0f, 0.5f));
  ford.transform().setRotation(c.sp.rotation(wz));
  BoxCollider& wet = ford.addComponent<BoxCollider>();
  wet.isTrigger = true;
  wet.size = {s.width, 1.6f, wl};
  for (int i = 0; i < s.reeds; ++i) {
    // Reeds grow on alternate sides, from one unit beyond the edge outwards, and within 2 units of
    // the water's ends.
    const float x = (i % 2 ? 1.0f : -1.0f) * rnd(s.width * 0.5f + 1.0f, 60.0f);
    const float z = rnd(s.waterZ0 - 2.0f, s.waterZ1 + 2.0f);
    makeProp(c.e, "reeds", "cylinder", c.sp.at(z, x, 0.6f), {0.3f, 1.2f, 0.3f},
             c.style.prop * 0.8f);
  }
  hazards(c, rnd, s);
  endCap(c, s);
  sideProps(c, rnd, s);
  skyline(c, rnd, s);
}

void streetStretch(Course& c, Scatter& rnd, const CourseSection& s, int& k) {
  c.ground(s.z0, s.z1, s.width, 0.0f, c.road);
  const std::vector<Color>& paints = c.style.paints;
  const float half = s.width * 0.5f;
  // Houses are 26 long and 30 apart, which leaves gaps of 4. A street from 0 to 100 gets them at
  // 15, 45 and 75. k is the caller's counter and runs on into the next street, so the paints do
  // not start over.
  for (float z = s.z0 + 15.0f; z < s.z1 - 10.0f; z += 30.0f, ++k)
    for (float side : {-1.0f, 1.0f}) {
      // The right side is two paints ahead of the left, so facing houses differ when there are at
      // least three: with four paints, k = 3 gives 3 on the left and 5 % 4 = 1 on the right. The
      // empty check also avoids a remainder by zero.
      const Color paint = paints.empty()
                              ? palette::leather
                              : paints[static_cast<size_t>(k + (side > 0 ? 2 : 0)) % paints.size()];
      c.building(z, 26.0f, side, half, paint, rnd(6.0f, 9.0f));
    }
  for (const CourseFeature& f : s.features) {
    if (f.kind == CourseFeature::Ramp) {
      c.ramp(f.z, f.length, f.height, f.x0, f.x1);
      continue;
    }
    // A feature's z is its near end, while block wants the centre, so half the length is added.
    const Vector3 centre{(f.x0 + f.x1) * 0.5f, f.height * 0.5f, f.z + f.length * 0.5f};
    const Vector3 size{f.x1 - f.x0, f.height, f.length};
    c.block(f.name, centre, size, c.plank, "fauxGround", Platform);
    // Lawmen go round a raised platform. Ramps are left out of the navigation's obstacles.
    c.navs.addObstacle(c.sp.at(centre), size, c.sp.rotation(centre.z));
  }
  if (s.breakableEvery > 0.0f)
    for (float z = s.z0 + 30.0f; z < s.z1 - 20.0f; z += s.breakableEvery)
      c.breakable({rnd(-(half - 3.0f), half - 3.0f), 0, z}, k++ % 2 == 0);
  for (const CourseBlock& b : s.blocks) {
    c.block(b.name, b.center, b.size, c.plank, "riderObstacle", 0);
    c.navs.addObstacle(c.sp.at(b.center), b.size, c.sp.rotation(b.center.z));
  }
  hazards(c, rnd, s);
  endCap(c, s);
}

void layCourse(Engine& e, const ChaseCourseDef& def, const CourseSpine& sp) {
  // Comes first, so the layers are named and their rules set before any collider is made.
  setUpLayers(e.service<PhysicsWorld>());

  // One flat terrain under the whole course, however it bends: no seams for a galloping horse
  // to trip on.
  Vector3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
  // Samples the course's line every 25 units to find how far it strays. For a straight course
  // along x = 0, the margin of 300 gives land from -300 to 300 across and -500 to 2200 along. A
  // course reaching far beyond 1900 needs a larger range here.
  for (float z = -200.0f; z <= 1900.0f; z += 25.0f) {
    const Vector3 p = sp.centre(z);
    lo = {std::min(lo.x, p.x), 0, std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), 0, std::max(hi.z, p.z)};
  }
  lo = lo - Vector3{300.0f, 0, 300.0f};
  hi = hi + Vector3{300.0f, 0, 300.0f};
  GameObject& land = e.createObject("land");
  land.tag = "ground";
  land.layer = Ground;
  // The terrain spreads from its corner and not its centre, hence the low corner as position.
  land.transform().setPosition({lo.x, 0.0f, lo.z});
  land.addComponent<TerrainCollider>().terrainData =
      std::make_shared<TerrainData>(TerrainData::flat(2, 2, hi.x - lo.x, hi.z - lo.z));

  GameObject& navHolder = e.createObject("courseNav");
  NavMeshSource& nav = navHolder.addComponent<NavMeshSource>();
  NavMeshService& navs = e.service<NavMeshService>();
  navs.settings.agentRadius = 1.0f;
  navs.settings.placementExtents = {6.0f, 6.0f, 6.0f};
  Course c{e, nav, navs, def.style, sp};
  Scatter rnd{def.seed};

  // Counts houses and breakables over all street sections together.
  int k = 0;
  // Sections are laid in table order from one generator, so a change to an early section also
  // shifts the scattered things in those after it.
  for (const CourseSection& s : def.sections) {
    switch (s.kind) {
      case CourseStretch::Open:
        openStretch(c, rnd, s);
        break;
      case CourseStretch::Canyon:
        canyonStretch(c, rnd, s);
        break;
      case CourseStretch::Ford:
        fordStretch(c, rnd, s);
        break;
      case CourseStretch::Street:
        streetStretch(c, rnd, s, k);
        break;
    }
  }
  if (def.style.seaEast && !def.sections.empty()) {
    // The sea beyond the east rail, with a line of surf at the beach.
    const float z0 = def.sections.front().z0, z1 = def.sections.back().z1;
    // With its centre at 190 and a width of 300 the sea begins at x = 40, and the surf lies on
    // that edge, slightly higher so that it shows. Both run 200 past the course's ends so that no
    // edge comes into view.
    c.strip("sea", 190.0f, 0.1f, z0 - 200.0f, z1 + 200.0f, {300.0f, 0.2f, 1.0f},
            flatMaterial("sea", def.style.water));
    c.strip("surf", 41.0f, 0.22f, z0 - 200.0f, z1 + 200.0f, {2.0f, 0.1f, 1.0f},
            flatMaterial("surf", palette::dust));
  }

  // What lies on the way: coins along a weaving line, deck pickups on the riding line, loot
  // bags off to the sides; the decks deal three, four and two cards in turn.
  ObjectPlacerDisplay& placer = makePickupPlacer(e, nullptr);
  // The coins swing from side to side about once in 314 units. The step has to be above zero for
  // the loop to end.
  for (float z = 40.0f; z < def.coinTo; z += def.coinEvery)
    placer._objects[0]._markedPos.push_back(sp.at(z, std::sin(z * 0.02f) * def.coinWeave));
  int deal = 0;
  for (float z : def.decks)
    placer._objects[1 + (1 + deal++) % 3]._markedPos.push_back(sp.at(z, 0.0f));
  for (float z : def.lootBags)
    placer._objects[4]._markedPos.push_back(sp.at(z, rnd(-14.0f, 14.0f)));
}

}  // namespace

void buildChaseCourse(Engine& engine) {
  buildChaseCourse(engine, inesCourse());
}

void buildChaseCourse(Engine& engine, const ChaseCourseDef& def) {
  registerChaseTemplates(engine);
  // A chase started on its own (--scene) still has a game state; the one handed over wins.
  makeGameState(engine);
  engine.createObject("advertisementScript").addComponent<advertisementScript>();

  Camera& cam = makeCamera(engine, {0, 6, -45}, {0, 1, -20}, palette::sky);
  cam.clearFlags = CameraClearFlags::Skybox;
  cam.farClipPlane = 500.0f;
  CameraDirector& brain = cam.gameObject().addComponent<CameraDirector>();
  brain.defaultBlendTime = 1.2f;

  const CourseSpine spine = courseSpine(def);
  layCourse(engine, def, spine);

  GameObject& ccObj = engine.createObject("controlCenter");
  controlCenter& cc = ccObj.addComponent<controlCenter>();
  cc.chasersLeft = 4;
  cc.spawnTemplates = {"",    "spikes",       "dynamite", "molotov",
                       "oil", "chaserMarker", "beartrap", "chaser"};
  cc.captureCutscenes = {"capture"};
  cc.aSource = sourceOn(ccObj, nullptr, false, AudioCategory::Effects);
  cc.musicSource = sourceOn(ccObj, soundClip(engine, "theme_chase"), true, AudioCategory::Music);
  cc.musicSource->playOnAwake = true;
  cc.bossMusic = soundClip(engine, "theme_boss", 9.6f);
  auto clips = [&](std::initializer_list<const char*> names) {
    std::vector<AudioClipPtr> v;
    for (const char* n : names)
      v.push_back(*n ? soundClip(engine, n) : nullptr);
    return v;
  };
  cc.soundFX.sounds =
      clips({"slam",  "click", "click",  "click", "click", "click", "whoosh", "coin",
             "click", "slam",  "notice", "click", "slam",  "click", "click",  "whoosh",
             "chime", "chime", "click",  "click", "click", "click"});
  // Keld's voice: each slot speaks its dialogue line where the run has the spoken voice (in the
  // language of the settings), else a silent stand-in of a line's length.
  {
    const GlobalSave* g = GlobalSave::GSinstance(engine);
    const Lang lang = g ? g->settings.language : Lang::English;
    cc.soundFX.vocals.clear();
    cc.vocalLines.clear();
    for (int slot = 0; slot < kKeldChaseLineCount; ++slot) {
      const int line = kKeldChaseLines + slot;
      AudioClipPtr spoken = voiceClip(engine, lang, line);
      cc.soundFX.vocals.push_back(spoken ? spoken : soundClip(engine, "vocal_standin", 1.5f));
      cc.vocalLines.push_back(line);
    }
  }
  // The game over and the victory have their own short pieces of music.
  const ChaseTuneClips endings = registerChaseTunes(engine);
  cc.soundFX.Music = {soundClip(engine, "theme_chase"), endings.gameOver, endings.victory};
  cc.spfxParticles = {
      makeBurstEffect(engine, "fxCrash", palette::sand, palette::sand.withAlpha(0), 40, 1.4f, 7.0f,
                      1.2f, 0.5f),
      makeBurstEffect(engine, "fxExplosion", Color{1.0f, 0.6f, 0.15f, 1},
                      Color{0.2f, 0.15f, 0.1f, 0}, 70, 3.0f, 12.0f, 1.4f, -0.3f, "glow"),
      makeBurstEffect(engine, "fxUnused", Color::white(), Color::white(), 1, 0.1f, 0.0f, 0.1f),
      makeBurstEffect(engine, "fxPickup", Color{1.0f, 0.9f, 0.4f, 1}, Color{1.0f, 0.9f, 0.4f, 0},
                      20, 0.5f, 4.0f, 0.6f, 0.0f, "spark"),
      makeBurstEffect(engine, "fxHit", Color{0.9f, 0.2f, 0.1f, 1}, Color{0.5f, 0.1f, 0.1f, 0}, 16,
                      0.4f, 5.0f, 0.4f),
      makeBurstEffect(engine, "fxRespawn", Color{0.6f, 0.9f, 1.0f, 1}, Color{0.6f, 0.9f, 1.0f, 0},
                      30, 0.6f, 3.0f, 0.8f, 0.0f, "spark"),
      makeBurstEffect(engine, "fxSplash", Color{0.85f, 0.93f, 1.0f, 0.9f},
                      Color{0.85f, 0.93f, 1.0f, 0}, 40, 0.9f, 8.0f, 0.9f, 1.5f),
  };
  ParticleEffect& sparks =
      makeBurstEffect(engine, "borda", Color{1.0f, 0.85f, 0.4f, 1}, Color{1.0f, 0.5f, 0.1f, 0}, 0,
                      0.3f, 6.0f, 0.4f, 1.0f, "spark");
  sparks.looping = true;
  sparks.rateOverTime = 40.0f;
  cc.borda = sparks;

  GameControlAction& keld = buildKeld(engine, cc);
  cc.drovanRider = keld;
  // The lawmen ride in from behind Keld, out of sight ("interest" points that ride with him).
  for (Vector3 p : {Vector3{-6, 0, -55}, Vector3{6, 0, -62}, Vector3{0, 0, -70}}) {
    GameObject& i = engine.createObject("interest", &keld.transform());
    i.tag = "interest";
    i.transform().setLocalPosition(p);
  }
  // Simple chasers ride in with them, dropping dynamite and spikes in turn.
  for (size_t i = 0; i < def.simpleChasers.size(); ++i)
    if (GameObject* s = engine.instantiate("simpleChaser", def.simpleChasers[i]))
      if (chaserControl* ch = s->getComponent<chaserControl>())
        ch->spawnObstacles.spawnObstacle = i % 2 ? ObType::Spikes : ObType::Dynamite;
  RunPathPoints& path = engine.createObject("runInPath").addComponent<RunPathPoints>();
  path.points = {spine.at(-10.0f, 0.0f), spine.at(20.0f, 0.0f), spine.at(40.0f, 0.0f)};
  keld.rpp = path;

  // Cameras: the close intro view in front of Keld, the action view behind him, and the
  // capture view.
  auto vcam = [&](const char* name, int priority, Vector3 offset) -> VirtualCamera& {
    VirtualCamera& v = engine.createObject(name).addComponent<VirtualCamera>();
    v.priority = priority;
    v.follow = keld.gameObject();
    v.lookAt = keld.gameObject();
    v.followOffset = offset;
    v.lookAtOffset = {0, 1.8f, 0};
    v.farClipPlane = 500.0f;
    return v;
  };
  cc.vcams.dramaticCloseCam = vcam("dramaticCloseCam", 15, {3.0f, 2.4f, 8.0f});
  VirtualCamera& action = vcam("actionCam", 10, {0, 8.5f, -18.0f});
  action.positionDamping = {0.2f, 0.2f, 0.1f};
  action.lookAtOffset = {0, 2.5f, 0};
  cc.vcams.actionCam = action;
  VirtualCamera& captured = vcam("capturedCam", 1, {-5.0f, 3.0f, 6.0f});
  cc.vcams.capturedCam = captured;
  cc.vcams.vcBrain = brain;

  buildSky(engine, cc, keld);
  if (skydomeSystem* sky = engine.findObjectOfType<skydomeSystem>()) sky->forceSnow = def.forceSnow;
  buildChaseHud(engine, cc);
  buildKeldAiming(engine, cc, keld);
}

}  // namespace drovan
