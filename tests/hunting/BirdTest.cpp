// The hunt's birds on a small field: the flock led by its first live bird (and the next one at
// once when the leader is shot), followers, a lone follower flying straight on, the height
// between the flock's limits, the fall of a shot bird and its landing on dirt, snow or water, a
// fall with no ground beneath it held at the floor and removed, the fallen mesh near the
// hunter's height, the kill's rewards, and frozen time and a target right on a bird.

#include <gtest/gtest.h>

#include <cmath>

#include "AnimalField.h"
#include "hunting/birdAI.h"
#include "platform/camera/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/Rigidbody.h"

namespace drovan::test {
namespace {

struct Flock : AnimalField {
  Flock() { withEffectsAndSounds(); }
  birdAI& bird(const char* kind, Vector3 at) {
    GameObject* o = engine.instantiate(std::string("animal_") + kind, at);
    EXPECT_NE(o, nullptr) << kind;
    return *o->getComponent<birdAI>();
  }
  static AnimalStats& stats(birdAI& b) { return *b.gameObject().getComponent<AnimalStats>(); }
  /// A camera on the hunter looking at `at`, so what lies there is seen.
  Camera& watch(Vector3 at) {
    GameObject& o = engine.createObject("eye");
    o.transform().setPosition({0, 2, 0});
    o.transform().lookAt(at);
    Camera& c = o.addComponent<Camera>();
    c.isMain = true;
    return c;
  }
  static bool finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  }
};

TEST(Birds, TheFirstLiveBirdLeadsAndTheNextLeadsAtOnceWhenItIsShot) {
  Flock f;
  birdAI& a = f.bird("pigeon", {0, 50, 60});
  birdAI& b = f.bird("quail", {10, 50, 60});
  birdAI& c = f.bird("pigeon", {20, 50, 60});
  f.engine.step();
  f.hm->scanAllBirds();
  ASSERT_EQ(f.hm->bs.birds.size(), 3u);
  EXPECT_EQ(f.hm->bs.birdLeader.get(), &a);
  EXPECT_TRUE(a.ImTheLeader);
  EXPECT_FALSE(b.ImTheLeader);
  Flock::stats(a).takeDMG(100.0f, false);
  EXPECT_EQ(f.hm->bs.birdLeader.get(), &b) << "the next live bird leads at once";
  EXPECT_TRUE(b.ImTheLeader);
  EXPECT_FALSE(a.ImTheLeader);
  EXPECT_EQ(f.hm->bs.birds.size(), 2u);
  // The followers close on their leader; it flies for its target.
  f.hm->bs.birdTargets = {Vector3{-150, 40, 60}, Vector3{-150, 40, 60}};
  const float before = (c.transform().position() - b.transform().position()).magnitude();
  f.seconds(3.0f);
  EXPECT_LT(b.transform().position().x, 10.0f) << "the leader turned for its target";
  EXPECT_TRUE(Flock::finite(c.transform().position()));
  EXPECT_LT((c.transform().position() - b.transform().position()).magnitude(), before + 30.0f);
}

TEST(Birds, ALoneFollowerFliesStraightOnBetweenTheFlocksHeights) {
  Flock f;
  birdAI& lone = f.bird("pigeon", {0, 50, 60});
  f.engine.step();
  // Registered, but not the leader: with fewer than two birds it steers for nobody.
  f.hm->bs.birds = {Ref<birdAI>(lone)};
  f.hm->bs.birdLeader = nullptr;
  lone.ImTheLeader = false;
  const Vector3 heading = lone.transform().forward();
  for (int i = 0; i < 240; ++i) {
    f.engine.step();
    const float y = lone.transform().position().y;
    ASSERT_GE(y, f.hm->bs.heightLimits.x - 0.01f) << "frame " << i;
    ASSERT_LE(y, f.hm->bs.heightLimits.y + 0.01f) << "frame " << i;
  }
  EXPECT_GT(Vector3::dot(lone.transform().forward(), heading), 0.999f);
  EXPECT_GT(lone.transform().position().z, 75.0f) << "it flew on";
}

TEST(Birds, AKillPaysTheBirdAndItsPointsAndItFallsAndLandsWithItsGroundsEffect) {
  struct Case {
    const char* tag;
    int slot;
  };
  for (const Case& c : {Case{"GROUND_DIRT", 3}, Case{"GROUND_SNOW", 4}}) {
    SCOPED_TRACE(c.tag);
    Flock f;
    for (GameObject* g : f.engine.findGameObjectsWithTag("GROUND_DIRT"))
      g->tag = c.tag;
    Camera& eye = f.watch({0, 0, 60});
    birdAI& q = f.bird("quail", {0, 45, 60});
    f.engine.step();
    f.hm->scanAllBirds();
    const int quails = f.stock("wholequail");
    AnimalStats& s = Flock::stats(q);
    s.takeDMG(100.0f, false);
    EXPECT_TRUE(s.dead);
    EXPECT_EQ(f.stock("wholequail"), quails + 1);
    EXPECT_EQ(f.hm->pointsAccumulated, s.pointsWorth);
    f.engine.step();
    EXPECT_TRUE(q.anim->getCurrentAnimatorStateInfo(0).isName("SHOT"));
    // (Landed, it goes as soon as no camera sees it: the field has none.)
    const Ref<birdAI> bird = q;
    for (int i = 0; i < 900 && bird && !bird->donzo; ++i) {
      f.engine.step();
    }
    ASSERT_TRUE(bird && bird->donzo) << "the bird never landed";
    EXPECT_NEAR(q.transform().position().y, 1.0f, 0.6f) << "a unit above the ground it struck";
    EXPECT_TRUE(q.rg->isKinematic);
    EXPECT_TRUE(q.anim->getBool("grounded"));
    EXPECT_TRUE(f.hm->gunsmoke[static_cast<size_t>(c.slot)]->isPlaying());
    // Seen, it lies there; once no camera sees it, it goes.
    f.engine.run(30);
    EXPECT_TRUE(bird);
    eye.transform().lookAt({0, 2, -60});
    f.engine.run(3);
    EXPECT_FALSE(bird);
  }
}

TEST(Birds, AFallWithNoGroundBelowStopsAtTheFloorAndIsRemovedOutOfSight) {
  Flock f;
  // Far beyond the field's ground.
  birdAI& p = f.bird("pigeon", {2000, 50, 2000});
  f.engine.step();
  f.hm->scanAllBirds();
  Flock::stats(p).takeDMG(100.0f, false);
  f.engine.step();
  p.transform().setPosition({2000, -200, 2000});
  const Ref<birdAI> bird = p;
  for (int i = 0; i < 600 && bird && !bird->donzo; ++i)
    f.engine.step();
  ASSERT_TRUE(bird);
  EXPECT_TRUE(bird->donzo);
  EXPECT_FLOAT_EQ(bird->transform().position().y, birdAI::kFloor);
  // No camera sees it: gone, and the registry holds no bird.
  f.engine.run(3);
  EXPECT_FALSE(bird);
  EXPECT_TRUE(f.hm->bs.birds.empty());
}

TEST(Birds, ABirdHitNearTheHuntersHeightShowsItsFallenMeshAndFarAboveKeepsItsOwn) {
  struct Case {
    float height;
    bool fallen;
  };
  for (const Case& c : {Case{60.0f, true}, Case{91.5f, true}, Case{130.0f, false}}) {
    Flock f;
    birdAI& b = f.bird("pigeon", {0, c.height, 40});
    f.engine.step();
    b.transform().setPosition({0, c.height, 40});
    const std::string own = b.currentRenderer->mesh;
    Flock::stats(b).takeDMG(1.0f, false);
    EXPECT_EQ(b.currentRenderer->mesh == b.fallenBirdMesh, c.fallen) << "at " << c.height;
    if (!c.fallen) {
      EXPECT_EQ(b.currentRenderer->mesh, own);
    }
  }
}

TEST(Birds, FrozenTimeAndATargetRightOnTheLeaderLeaveItWhereItIsAndHowItFaces) {
  Flock f;
  birdAI& b = f.bird("pigeon", {0, 50, 60});
  f.engine.step();
  f.hm->scanAllBirds();
  ASSERT_TRUE(b.ImTheLeader);
  // Its target right on it: no direction to steer by, so it keeps its heading.
  f.hm->bs.birdTargets = {b.transform().position(), b.transform().position()};
  const Quaternion facing = b.transform().rotation();
  f.engine.step();
  EXPECT_TRUE(Flock::finite(b.transform().position()));
  EXPECT_GT(std::fabs(Quaternion::dot(b.transform().rotation(), facing)), 0.9999f);
  // The hunt paused, time stopped: the flight clips give no motion to divide by the frame's
  // time.
  f.hua->pauseTime = 0.0f;
  f.engine.step();
  const Vector3 at = b.transform().position();
  f.hua->pauseTime = 0.0f;
  f.engine.run(10);
  EXPECT_TRUE(Flock::finite(b.rg->velocity()));
  EXPECT_TRUE(Flock::finite(b.transform().position()));
  EXPECT_LT((b.transform().position() - at).magnitude(), 0.01f);
}

}  // namespace
}  // namespace drovan::test
