// Every town's chase course: what it must hold for the chase to run, and a whole gallop on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "chase/GameControlAction.h"
#include "chase/RunPathPoints.h"
#include "chase/VeskChaser.h"
#include "chase/VeskRider.h"
#include "chase/controlCenter.h"
#include "chase/obstacle.h"
#include "content/BuildList.h"
#include "content/ChaseCourseDef.h"
#include "content/CourseRider.h"
#include "frontend/skydomeSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

const char* const kCourses[] = {"chase_ines",     "chase_pau",        "chase_ismael",
                                "chase_losmarti", "chase_lospuercos", "chase_peor",
                                "chase_cazador",  "chase_montero",    "chase_cadena"};

// Starts a course with a game state handed over, as the overworld does.
void startCourse(Engine& engine, const std::string& scene) {
  registerBuildList(engine);
  engine.scenes().add("HandOver", [](Engine& e) {
    GlobalSave& g = e.createObject("GlobalSave").addComponent<GlobalSave>();
    g.notoriety = 3;
    g.tutorial2 = true;
  });
  engine.start(engine.scenes().indexOf("HandOver"));
  engine.step();
  engine.scenes().loadScene(scene);
  engine.step();
  engine.step();
}

TEST(ChaseCourses, EveryTownHasItsOwnCourseWithWhatTheChaseNeeds) {
  std::set<uint32_t> seeds;
  std::set<std::string> layouts;
  for (const char* name : kCourses) {
    SCOPED_TRACE(name);
    const auto& all = chaseCourses();
    auto def = std::find_if(all.begin(), all.end(),
                            [&](const ChaseCourseDef& s) { return s.scene == name; });
    ASSERT_NE(def, all.end()) << "a table of its own";
    seeds.insert(def->seed);
    std::string layout;
    for (const CourseSection& s : def->sections)
      layout += char('0' + int(s.kind));
    layouts.insert(layout + std::to_string(int(def->style.propKind)));

    Engine engine;
    startCourse(engine, name);
    ASSERT_EQ(engine.scenes().activeScene().name, name);
    controlCenter* cc = engine.findObjectOfType<controlCenter>();
    ASSERT_NE(cc, nullptr);
    ASSERT_TRUE(cc->drovanRider);
    ASSERT_TRUE(cc->drovanRider->rpp) << "the run-in path";
    EXPECT_GE(cc->drovanRider->rpp->points.size(), 2u);
    EXPECT_TRUE(engine.service<NavMeshService>().hasMesh()) << "the chasers' nav mesh";
    // A chaser placed behind Keld finds the mesh under him.
    EXPECT_TRUE(engine.service<NavMeshService>()
                    .samplePosition(courseSpine(*def).at(100.0f, 0.0f), 4.0f)
                    .has_value());
    EXPECT_GE(engine.findGameObjectsWithTag("impactDetection").size(), 4u) << "rails";
    EXPECT_GE(engine.findGameObjectsWithTag("riderObstacle").size(), 8u) << "hazards";
    EXPECT_GE(engine.findGameObjectsWithTag("interest").size(), 3u);
    EXPECT_FALSE(engine.findGameObjectsWithTag("GROUND_WATER").empty()) << "water to ford";
    EXPECT_FALSE(engine.findGameObjectsWithTag("fauxGround").empty()) << "ramps and platforms";
    int coins = 0, decks = 0, bags = 0;
    for (const GameObject* o : engine.allObjects()) {
      if (o->name.starts_with("coin")) ++coins;
      if (o->name.starts_with("deck")) ++decks;
      if (o->name.starts_with("lootBag")) ++bags;
    }
    EXPECT_GE(coins, 40);
    EXPECT_GE(decks, 4);
    EXPECT_GE(bags, 4);
    skydomeSystem* sky = engine.findObjectOfType<skydomeSystem>();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->forceSnow, def->forceSnow);
    ASSERT_TRUE(cc->drovanRider->cardBtn);
    Text* label = cc->drovanRider->cardBtn->gameObject().getComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "CARD") << "the button plays a card of any kind";
  }
  EXPECT_EQ(seeds.size(), std::size(kCourses));
  EXPECT_EQ(layouts.size(), std::size(kCourses)) << "each its own layout";
}

TEST(CourseSpine, CarriesCoursePointsAroundItsBends) {
  const CourseSpine spine({{100.0f, 200.0f, 90.0f}});
  struct Case {
    float s, heading;
  };
  for (const Case& c : {Case{0.0f, 0.0f}, Case{150.0f, 45.0f}, Case{300.0f, 90.0f}})
    EXPECT_NEAR(spine.heading(c.s), c.heading, 1e-3f) << c.s;
  // Straight north to 100, a quarter circle of radius 200/pi, then due east.
  const float r = 200.0f / 3.14159265f;
  EXPECT_NEAR(Vector3::distance(spine.centre(100.0f), {0, 0, 100}), 0.0f, 0.05f);
  EXPECT_NEAR(Vector3::distance(spine.centre(200.0f), {r, 0, 100 + r}), 0.0f, 0.2f);
  EXPECT_NEAR(Vector3::distance(spine.centre(300.0f), {r + 100, 0, 100 + r}), 0.0f, 0.3f);
  // Across is to the rider's right: south of the east-running stretch.
  EXPECT_NEAR(spine.at(300.0f, 5.0f).z, 100 + r - 5.0f, 0.3f);
  // And back: a world point to its course point.
  for (Vector3 local : {Vector3{3, 0, 40}, Vector3{-6, 0, 160}, Vector3{8, 0, 260}}) {
    const Vector3 back = spine.local(spine.at(local));
    EXPECT_NEAR(back.x, local.x, 0.05f);
    EXPECT_NEAR(back.z, local.z, 0.05f);
  }
}

// Several courses bend, and on every bend the ground, the chasers' mesh, the rails and the
// pickups follow the course's line.
TEST(ChaseCourses, CoursesBendAndTheirGroundRailsMeshAndPickupsFollow) {
  int bending = 0;
  for (const ChaseCourseDef& def : chaseCourses()) {
    SCOPED_TRACE(def.scene);
    const CourseSpine spine = courseSpine(def);
    float most = 0.0f;
    for (float z = 0.0f; z < 1700.0f; z += 10.0f)
      most = std::max(most, std::fabs(spine.heading(z)));
    if (most >= 20.0f) ++bending;
    if (def.bends.empty()) continue;
    Engine engine;
    startCourse(engine, def.scene);
    PhysicsWorld& physics = engine.service<PhysicsWorld>();
    for (const CourseBend& b : def.bends) {
      const float mid = (b.from + b.to) * 0.5f;
      const Vector3 on = spine.at(mid, 0.0f);
      EXPECT_TRUE(engine.service<NavMeshService>().samplePosition(on, 1.5f).has_value()) << mid;
      EXPECT_TRUE(physics.raycast(on + Vector3{0, 5, 0}, Vector3::down(), 10.0f).has_value());
      // Sideways from the middle of the course a rider meets a rail or a wall, not open country.
      for (float side : {-1.0f, 1.0f}) {
        bool railed = false;
        for (float y : {0.4f, 0.9f})
          for (const RaycastHit& h :
               physics.raycastAll(on + Vector3{0, y, 0}, spine.right(mid) * side, 40.0f,
                                  LayerMask::kAllLayers, QueryTriggerInteraction::Ignore)) {
            const GameObject& o = h.collider->gameObject();
            railed =
                railed || o.tag == "impactDetection" || (o.tag == "ground" && o.name != "land");
          }
        EXPECT_TRUE(railed) << mid << " side " << side;
      }
    }
    // The coins lie along the bent line, within their weave of it.
    int coins = 0;
    for (const GameObject* o : engine.allObjects())
      if (o->name.starts_with("coin")) {
        ++coins;
        EXPECT_LT(std::fabs(spine.local(o->transform().position()).x), def.coinWeave + 2.0f);
      }
    EXPECT_GT(coins, 20);
  }
  EXPECT_GE(bending, 6) << "most courses turn at least 20 degrees somewhere";
}

const ChaseCourseDef& courseNamed(const std::string& scene);

// Presses Space on one frame: the jump.
struct JumpAt final : InputSource {
  int frame = -1;
  void poll(int f, std::vector<InputEvent>& out) override {
    if (f != frame && f != frame + 2) return;
    InputEvent e;
    e.type = f == frame ? InputEventType::KeyDown : InputEventType::KeyUp;
    e.key = Key::Space;
    e.hasPosition = false;
    out.push_back(e);
  }
};

// The logs and rock ledges laid across the courses trip a rider who gallops into them; one who
// jumps them rides on.
TEST(ChaseCourses, ALogOrLedgeAcrossTheTrailTripsKeldUnlessHeJumpsIt) {
  struct Case {
    const char* scene;
    const char* hazard;
    bool jump;
  };
  for (const Case& c :
       {Case{"chase_ismael", "fallenLog", false}, Case{"chase_ismael", "fallenLog", true},
        Case{"chase_ines", "rockLedge", false}, Case{"chase_ines", "rockLedge", true}}) {
    SCOPED_TRACE(std::string(c.scene) + (c.jump ? " jumping" : " galloping"));
    Engine engine;
    JumpAt jump;
    engine.setInputSource(&jump);
    startCourse(engine, c.scene);
    engine.run(300);  // past the start: the controls are live
    controlCenter* cc = engine.findObjectOfType<controlCenter>();
    ASSERT_NE(cc, nullptr);
    const CourseSpine spine = courseSpine(courseNamed(c.scene));
    GameObject* log = nullptr;
    for (GameObject* o : engine.findGameObjectsWithTag("obstacle"))
      if (o->name == c.hazard) log = o;
    ASSERT_NE(log, nullptr) << "the course lays them";
    ASSERT_NE(log->getComponent<obstacle>(), nullptr);
    // Keld on the log's line, 9 units short of it, galloping along the course.
    const Vector3 at = spine.local(log->transform().position());
    GameControlAction* keld = cc->drovanRider.get();
    keld->transform().setPosition(spine.at(at.z - 9.0f, at.x));
    keld->transform().setRotation(spine.rotation(at.z - 9.0f));
    if (c.jump) jump.frame = engine.time().frameCount() + 4;
    for (int f = 0; f < 150 && !cc->captured; ++f)
      engine.step();
    EXPECT_EQ(cc->captured, !c.jump);
    if (!c.jump) {
      EXPECT_TRUE(keld->rider_keld->animName("TRIP")) << "he trips, not crashes";
    } else {
      EXPECT_GT(spine.distanceAlong(keld->transform().position()), at.z + 12.0f) << "he rides on";
    }
    // The log lies for good: still there after its drop-like lifetime.
    EXPECT_TRUE(log->activeInHierarchy());
  }
}

// Presses Space on one frame while holding a steering key from the start.
struct SteerAndJump final : InputSource {
  int frame = -1;
  Key steer = Key::None;
  void poll(int f, std::vector<InputEvent>& out) override {
    auto press = [&](InputEventType type, Key k) {
      InputEvent e;
      e.type = type;
      e.key = k;
      e.hasPosition = false;
      out.push_back(e);
    };
    if (f == frame && steer != Key::None) press(InputEventType::KeyDown, steer);
    if (f == frame) press(InputEventType::KeyDown, Key::Space);
    if (f == frame + 2) press(InputEventType::KeyUp, Key::Space);
  }
};

// A jump lifts Keld over a log, a metre or so, and sets him down before the leap is over (a
// horse still in the air is a jumping one, out of the lawmen's reach). Leaping at the fence,
// steering into it, he stays on the course.
TEST(ChaseCourses, AJumpClearsALogButNotTheRails) {
  struct Case {
    const char* name;
    float across;  // where he leaps from, across the course (the rails at half the width)
    float yaw;     // his heading off the course's
    Key steer;
  };
  const ChaseCourseDef& def = courseNamed("chase_pau");
  const CourseSpine spine = courseSpine(def);
  const float rail = def.sections.front().width * 0.5f;
  for (const Case& c : {Case{"straight on", 0.0f, 0.0f, Key::None},
                        Case{"at the right rail", rail - 2.5f, 40.0f, Key::D},
                        Case{"at the left rail", -rail + 2.5f, -40.0f, Key::A}}) {
    SCOPED_TRACE(c.name);
    Engine engine;
    SteerAndJump jump;
    jump.steer = c.steer;
    engine.setInputSource(&jump);
    startCourse(engine, "chase_pau");
    engine.run(300);
    controlCenter* cc = engine.findObjectOfType<controlCenter>();
    ASSERT_NE(cc, nullptr);
    GameControlAction* keld = cc->drovanRider.get();
    ASSERT_NE(keld, nullptr);
    keld->invinceCooldown = 10.0f;
    const float along = spine.distanceAlong(keld->transform().position()) + 10.0f;
    keld->transform().setPosition(spine.at(along, c.across));
    keld->transform().setRotation(spine.rotation(along, c.yaw));
    engine.step();
    PhysicsWorld& physics = engine.service<PhysicsWorld>();
    auto clearance = [&] {
      const Vector3 p = keld->transform().position();
      for (const RaycastHit& h :
           physics.raycastAll(p + Vector3{0, 0.5f, 0}, Vector3::down(), 30.0f,
                              LayerMask::kAllLayers, QueryTriggerInteraction::Ignore))
        if (h.collider && h.collider->gameObject().tag == "ground") return p.y - h.point.y;
      return -1.0f;
    };
    jump.frame = engine.time().frameCount() + 1;
    float peak = 0.0f, offCourse = 0.0f, onLeaving = -1.0f;
    bool jumped = false;
    for (int f = 0; f < 150; ++f) {
      engine.step();
      peak = std::max(peak, clearance());
      offCourse = std::max(offCourse, std::fabs(spine.local(keld->transform().position()).x));
      const bool inJump = keld->rider_keld->animName("JUMP");
      if (inJump) jumped = true;
      if (jumped && !inJump && onLeaving < 0.0f) onLeaving = clearance();
    }
    ASSERT_TRUE(jumped);
    EXPECT_LT(peak, 1.6f) << "a leap, not a flight";
    EXPECT_LT(offCourse, rail) << "he stays between the rails";
    if (c.steer == Key::None) {
      // In the open (scraping along the fence holds a horse down).
      EXPECT_GT(peak, 0.95f) << "it clears a log";
      EXPECT_GE(onLeaving, 0.0f) << "the leap ends";
      EXPECT_LT(onLeaving, 0.15f) << "he is down when the leap ends";
    }
  }
}

const ChaseCourseDef& courseNamed(const std::string& scene) {
  const auto& all = chaseCourses();
  return *std::find_if(all.begin(), all.end(),
                       [&](const ChaseCourseDef& s) { return s.scene == scene; });
}

// A rider who plays as a player would (he steers by the course, rides round or jumps what lies
// ahead and plays his cards at the lawmen behind him, with no help from the game) gallops each
// course for 30 s or until he has wiped the lawmen out: he is neither caught nor crashed, he
// keeps a full gallop, neither he nor a lawman drops through the world, and the lawmen ride
// after him and close in.
class ChaseCourseRun : public ::testing::TestWithParam<const char*> {};

TEST_P(ChaseCourseRun, ThirtySecondsOfGallopStayOnTheGroundAndTheLawmenFollow) {
  Engine engine;
  const ChaseCourseDef& def = courseNamed(GetParam());
  const CourseSpine spine = courseSpine(def);
  testing::CourseRider rider(engine, spine);
  engine.setInputSource(&rider);
  startCourse(engine, GetParam());

  const int frames = 30 * 60;  // frames of 1/60 s
  float lowest = 1e9f, startS = 0.0f, furthest = -1e9f, closest = 1e9f, chaserFurthest = -1e9f;
  int seen = 0, ridden = 0;
  float gameSeconds = 0.0f;  // aiming slows the game
  for (int frame = 1; frame <= frames; ++frame) {
    engine.step();
    controlCenter* cc = engine.findObjectOfType<controlCenter>();
    ASSERT_NE(cc, nullptr) << "frame " << frame;
    if (cc->victory) break;  // won: the results take over
    ridden = frame;
    gameSeconds += engine.time().deltaTime();
    ASSERT_FALSE(cc->captured) << "caught or crashed at frame " << frame << ", "
                               << furthest - startS << " units in";
    GameControlAction* keld = cc->drovanRider.get();
    ASSERT_NE(keld, nullptr);
    const Vector3 k = keld->transform().position();
    const float s = spine.distanceAlong(k);
    if (frame == 1) startS = s;
    furthest = std::max(furthest, s);
    lowest = std::min(lowest, k.y);
    std::vector<VeskChaser*> chasers = engine.findObjectsOfType<VeskChaser>();
    seen = std::max(seen, static_cast<int>(chasers.size()));
    for (VeskChaser* c : chasers) {
      if (!c->gameObject().activeInHierarchy()) continue;
      const Vector3 p = c->transform().position();
      lowest = std::min(lowest, p.y);
      chaserFurthest = std::max(chaserFurthest, spine.distanceAlong(p));
      if (frame > 400) closest = std::min(closest, Vector3::distance(p, k));
    }
  }
  EXPECT_GT(lowest, -1.0f) << "nothing falls through the world";
  EXPECT_GT(furthest - startS, 12.5f * gameSeconds)
      << "Keld keeps a full gallop (14 a second) for " << ridden << " frames";
  EXPECT_GE(seen, 2) << "the lawmen ride in";
  EXPECT_GT(chaserFurthest, 40.0f) << "they ride the course after him from 90 behind";
  EXPECT_LT(closest, 60.0f) << "and close in from 70 behind";
}

INSTANTIATE_TEST_SUITE_P(EveryTown, ChaseCourseRun, ::testing::ValuesIn(kCourses),
                         [](const auto& course) { return std::string(course.param).substr(6); });

}  // namespace
}  // namespace drovan
