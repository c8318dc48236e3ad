// The simple chaser on a small flat course: oil, its drops and their limit, spikes and
// dynamite, explosions and the way it leaves; its body on a slope; the bare steering's turn;
// and the bottle splash decals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chase/ChaseFixture.h"
#include "chase/RiderAlignment.h"
#include "chase/VeskAI.h"
#include "chase/chaserControl.h"
#include "chase/obstacle.h"
#include "chase/riderControl.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/Collider.h"

namespace drovan {
namespace {

// Runs chasers, a horse on a ramp, bare steering and splashing bottles in a live engine, stepping
// it by frames and then reading back positions, animation states and flags. Most chaser tests
// build a SimpleMini, place a rider with simpleAt and hazards with dropAt, and advance with
// frames(), at 60 frames to the second. Table rows each build their own world, so no drop, score
// or timer leaks from one row into the next. Tests that outlive a destroyed object hold it by Ref
// and check that the Ref has gone empty.
void setLayerDeep(GameObject& o, int layer) {
  o.layer = layer;
  for (Transform* c : o.transform().children())
    setLayerDeep(c->gameObject(), layer);
}

// The small course with Keld standing still at the origin, past the opening banners.
struct SimpleMini : test::MiniChase {
  // Keld is pinned before pastIntro() runs, so he is still at the origin when a test begins. Tests
  // rely on that when they give a chaser's position as its distance from him.
  SimpleMini() {
    keld->gameObject().getComponent<Rigidbody>()->isKinematic = true;
    rider->speedMultiplier = 0.0f;
    rider->jumpRange = 0.0f;
    pastIntro();
  }
  /// A simple chaser galloping north from `at`; it drops every `dropEvery` seconds.
  chaserControl& simpleAt(Vector3 at, float dropEvery = 1000.0f) {
    GameObject* o = engine.instantiate("simpleChaser", at);
    chaserControl& c = *o->getComponent<chaserControl>();
    // Equal ends of the range make the interval exact. The default of 1000 s outlasts the longest
    // run here, about 21 s, so a chaser drops nothing unless a test asks for it.
    c.spawnObstacles.spawnTime = {dropEvery, dropEvery};
    return c;
  }
  /// A drop from the level's templates, settled (it touches riders at once).
  GameObject& dropAt(const char* kind, Vector3 at) {
    GameObject* o = engine.instantiate(kind, at);
    // The whole hierarchy has to change layer, since a drop's parts may sit on children: the blast
    // test finds the obstacle component with a child search.
    setLayerDeep(*o, 0);
    return *o;
  }
  int harmful() { return static_cast<int>(engine.findGameObjectsWithTag("harmful").size()); }
  std::string state(chaserControl& c) {
    for (const char* s : {"MOTION", "TRIP", "CRASH"})
      if (c.rider->animName(s)) return s;
    return "other";
  }
};

// The slick covers x 16 to 24 and z -155 to -105, so the first chaser starts inside it and is
// still inside when measured, while the second gallops 40 units to the side and never touches it.
TEST(SimpleChaser, OilSlowsItToAFifthAndItTakesSixteenSecondsToRecover) {
  SimpleMini mini;
  chaserControl& oiled = mini.simpleAt({20, 0, -150});
  chaserControl& clean = mini.simpleAt({-20, 0, -150});
  GameObject& slick = mini.engine.createObject("slick");
  slick.tag = "oil";
  slick.transform().setPosition({20, 1, -130});
  BoxCollider& pool = slick.addComponent<BoxCollider>();
  pool.isTrigger = true;
  pool.size = {8, 2, 50};
  mini.frames(30);
  // Measuring starts half a second in, so that neither the start of the gallop nor the slowing
  // itself counts in the compared distances.
  const Vector3 a0 = oiled.transform().position(), b0 = clean.transform().position();
  mini.frames(60);
  EXPECT_NEAR(oiled.speedMul, 0.2f, 0.005f);
  const float oiledRun = Vector3::distance(oiled.transform().position(), a0);
  const float cleanRun = Vector3::distance(clean.transform().position(), b0);
  EXPECT_GT(cleanRun, 12.0f) << "a full gallop";
  EXPECT_NEAR(oiledRun / cleanRun, 0.2f, 0.05f) << "the horse itself slows, not just a number";

  // Recovery can only be timed once the oil is gone. From 0.2 to 1 is 0.8, which at 0.05 a second
  // takes 16 s or 960 frames; the cap of 1200 ends the loop if the speed never comes back.
  mini.engine.destroy(slick);
  mini.engine.destroy(clean.gameObject());
  int frames = 0;
  while (oiled.speedMul < 1.0f && frames < 1200) {
    mini.frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0f, 16.0f, 0.1f) << "0.05 a second from 0.2";
}

// The limit looks at what already lies there, so four objects still allow a fifth. In the first
// row the first chance makes five and the second chance is then refused, hence one drop and not
// two.
TEST(SimpleChaser, DropsWhileFarBehindUpToFourHarmfulObjects) {
  const struct {
    const char* what;
    int harmfulAround;
    float fromKeld;
    int drops;
  } cases[] = {
      {"four harmful objects, far behind", 4, 30.0f, 1},
      {"five harmful objects, far behind", 5, 30.0f, 0},
      {"four harmful objects, within 7 units", 4, 6.0f, 0},
  };
  for (const auto& c : cases) {
    SimpleMini mini;
    for (int i = 0; i < c.harmfulAround; ++i)
      mini.engine.createObject("old drop").tag = "harmful";
    chaserControl& ch = mini.simpleAt({c.fromKeld, 0, 0}, 0.5f);
    ch.rider->speed = 0.0f;  // it stands where it is
    mini.frames(100);        // two chances to drop
    // The objects laid beforehand carry the same tag and are taken off the count: in the first row
    // 5 - 4 = 1.
    EXPECT_EQ(mini.harmful() - c.harmfulAround, c.drops) << c.what;
  }
}

TEST(SimpleChaser, SpikesTripOrCrashItByTheSideTheyTouchButDynamiteNeverDoes) {
  const struct {
    const char* what;
    const char* drop;
    float dropZ;  // from the chaser
    const char* state;
    bool outOfPlay;
  } cases[] = {
      {"spikes ahead", "spikes", 10.0f, "CRASH", true},
      {"spikes under its hind legs", "spikes", -1.0f, "TRIP", true},
      {"dynamite ahead", "dynamite", 10.0f, "MOTION", false},
  };
  for (const auto& c : cases) {
    SimpleMini mini;
    const Vector3 start{30, 0, -100};
    // Chasers gallop toward positive z, so a positive dropZ lies ahead and -1 lies beneath the
    // horse, behind its origin. That offset alone decides between CRASH and TRIP.
    mini.dropAt(c.drop, start + Vector3{0, 0, c.dropZ});
    mini.frames(60);  // the drop has fallen into place
    chaserControl& ch = mini.simpleAt(start);
    // The chaser is destroyed before the last checks, so ch must not be used after the five-second
    // wait. The Ref turns empty on destruction and can still be tested.
    Ref<GameObject> body = ch.gameObject();
    // A second and a half of gallop, or until it is out of play.
    for (int f = 0; f < 90 && !ch.outOfPlay(); ++f)
      mini.frames(1);
    EXPECT_EQ(mini.state(ch), c.state) << c.what;
    EXPECT_EQ(ch.outOfPlay(), c.outOfPlay) << c.what;
    EXPECT_EQ(mini.cc->wipeout.score, 0) << c.what << ": it never counts as a wipeout";
    // Dynamite leaves the chaser in play, so the checks on its colliders and removal do not apply
    // to that row.
    if (!c.outOfPlay) continue;
    for (Collider* col : ch.gameObject().getComponentsInChildren<Collider>(true))
      EXPECT_FALSE(col->enabled()) << c.what;
    // Out of play it trips (after 2.5 s when it crashed), and the trip's end removes it.
    mini.frames(60 * 5);
    EXPECT_FALSE(body) << c.what;
    EXPECT_TRUE(mini.engine.log().contains("chaser down.")) << c.what;
  }
}

TEST(SimpleChaser, ItsRiderIsThrownInATripFallsInACrashAndLeavesWithTheHorse) {
  const struct {
    const char* what;
    float dropZ;  // spikes, from the chaser
    const char* state;
    bool thrown;
  } cases[] = {
      {"spikes under its hind legs", -1.0f, "TRIP", true},
      {"spikes ahead", 10.0f, "CRASH", false},
  };
  for (const auto& c : cases) {
    SimpleMini mini;
    const Vector3 start{30, 0, -100};
    mini.dropAt("spikes", start + Vector3{0, 0, c.dropZ});
    mini.frames(60);
    chaserControl& ch = mini.simpleAt(start);
    Ref<GameObject> horse = ch.gameObject();
    Animator* man = horse->transform().find("rider")->gameObject().getComponent<Animator>();
    ASSERT_NE(man, nullptr);
    // A thrown rider is detached from the horse and can no longer be reached through it, so he
    // needs a Ref of his own to show that he is removed too.
    Ref<GameObject> figure = man->gameObject();
    mini.frames(10);
    EXPECT_TRUE(man->getCurrentAnimatorStateInfo().isName("MOTION")) << c.what << ": it gallops";
    for (int f = 0; f < 90 && !ch.outOfPlay(); ++f)
      mini.frames(1);
    ASSERT_EQ(mini.state(ch), c.state) << c.what;
    // Twenty frames are enough for the rider's animator to follow the horse's and for a thrown
    // rider to be well up in the air. After 50 more, a little over a second from the fall, he must
    // be down.
    mini.frames(20);
    EXPECT_TRUE(man->getCurrentAnimatorStateInfo().isName(c.state))
        << c.what << ": the rider goes down with the horse";
    EXPECT_EQ(!figure->transform().isChildOf(horse->transform()), c.thrown) << c.what;
    if (c.thrown) {
      const float ground = horse->transform().position().y;
      EXPECT_GT(figure->transform().position().y, ground + 2.5f)
          << c.what << ": it flies clear of the saddle";
      mini.frames(50);
      ASSERT_TRUE(figure) << c.what;
      EXPECT_NEAR(figure->transform().position().y, ground, 0.05f)
          << c.what << ": and lands on the ground";
    }
    mini.frames(60 * 5);
    EXPECT_FALSE(horse) << c.what;
    EXPECT_FALSE(figure) << c.what << ": no rider is left lying on the course";
  }
}

TEST(SimpleChaser, SettlesInBehindKeldWithoutWeavingAcrossHisTrack) {
  // Keld gallops straight north on a flat, open course; the chaser keeps his pace from a few
  // lengths behind and to the side. Steering at a point that close, a horse that lags its
  // rider's turn swings from side to side behind him.
  const struct { float side, behind; } cases[] = {{2.0f, 5.0f}, {4.0f, 5.0f}, {8.0f, 10.0f}};
  for (const auto& c : cases) {
    // Uses the plain MiniChase because Keld has to gallop here, and SimpleMini pins him.
    test::MiniChase mini;
    mini.engine.createObject("floor").addComponent<NavMeshSource>().addPlane({}, {400, 400});
    mini.pastIntro();
    const Vector3 keldAt = mini.keld->transform().position();
    GameObject* o = mini.engine.instantiate("simpleChaser", keldAt + Vector3{c.side, 0, -c.behind});
    chaserControl& ch = *o->getComponent<chaserControl>();
    ch.spawnObstacles.spawnTime = {1000.0f, 1000.0f};
    // The factor is about 0.85. With the paces matched, the chaser cannot hide poor steering by
    // simply outrunning Keld.
    ch.rider->speed *= 14.0f / 16.5f;  // Keld's pace
    int crossings = 0;
    float lastSide = c.side, lateTurn = 0.0f;
    Vector3 rel;
    for (int f = 0; f < 600; ++f) {
      mini.frames(1);
      // In Keld's own frame x is the offset to his side and z is negative behind him, which is why
      // the distance behind is read as -rel.z.
      rel = mini.keld->transform().inverseTransformPoint(ch.transform().position());
      // Offsets within 0.25 leave lastSide alone, so jitter on the centre line is no crossing.
      // Going 2.0, 0.1, -0.3 counts one; going 2.0, 0.1, -0.1, 0.3 counts none.
      if (std::abs(rel.x) > 0.25f) {
        if (rel.x * lastSide < 0.0f) ++crossings;
        lastSide = rel.x;
      }
      // The first three seconds are left out, as the chaser must turn hard to fall in behind him.
      if (f > 180) lateTurn = std::max(lateTurn, std::abs(ch.rider->anim->getFloat("turn")));
    }
    const std::string what =
        std::to_string(c.side) + " to the side, " + std::to_string(c.behind) + " behind";
    EXPECT_LE(crossings, 1) << what << ": it swings across Keld's track";
    EXPECT_LT(lateTurn, 0.25f) << what << ": its steering has settled";
    EXPECT_LT(std::abs(rel.x), 1.2f) << what << ": it rides in his track";
    EXPECT_LT(-rel.z, c.behind + 3.0f) << what << ": and keeps up with him";
  }
}

TEST(SimpleChaser, ABlastTripsItOutOfPlayForMorePoints) {
  SimpleMini mini;
  chaserControl& ch = mini.simpleAt({30, 0, 0});
  ch.rider->speed = 0.0f;
  mini.frames(10);
  GameObject& stick = mini.dropAt("dynamite", {33, 0, 0});
  mini.frames(30);
  // Moving the timer to the bump fuse sets the stick off within the next ten frames. It lies 3
  // units from the chaser and 33 from Keld, so only the chaser is caught.
  stick.getComponentInChildren<obstacle>()->t = obstacle::kBumpFuse;
  mini.frames(10);
  EXPECT_TRUE(ch.outOfPlay());
  EXPECT_EQ(mini.state(ch), "TRIP");
  // The higher worth is set on the chaser itself, while the wipeout score stays at zero.
  EXPECT_EQ(ch.PointsWorth, 350);
  EXPECT_EQ(mini.cc->wipeout.score, 0);
  EXPECT_FALSE(mini.keld->cc->chaseOver) << "Keld was out of reach";
}

TEST(SimpleChaser, KeldsFreezeEventHaltsEverySimpleChaserAndPausesTheGame) {
  SimpleMini mini;
  chaserControl& a = mini.simpleAt({30, 0, -50});
  chaserControl& b = mini.simpleAt({-30, 0, -50});
  riderControl& keldBody = mini.keld->gameObject().addComponent<riderControl>();
  mini.frames(2);
  // The handler is called directly and no frame is stepped afterwards, so both agents must be off
  // and the pause set by the time it returns.
  keldBody.onAnimEvent({"onAnimEvent", "freeze"});
  EXPECT_FALSE(a.agent->enabled());
  EXPECT_FALSE(b.agent->enabled());
  EXPECT_EQ(mini.cc->pauseTime, 0.0f);
}

TEST(SimpleChaser, ADecoyDrawsItOffForThreeSecondsOnlyWhileItsEffectPlays) {
  const struct {
    const char* what;
    bool trigger, playing;
    bool drawnOff;
  } cases[] = {
      {"sent somewhere", false, false, true},
      {"a decoy's cloud playing", true, true, true},
      {"a decoy's cloud spent", true, false, false},
  };
  for (const auto& c : cases) {
    SimpleMini mini;
    // A chaser that is drawn off targets the world origin. Keld must stand elsewhere, or chasing
    // him would look the same as being drawn off.
    mini.keld->transform().setPosition({50, 0, 50});
    chaserControl& ch = mini.simpleAt({30, 0, -50});
    ch.rider->speed = 0.0f;
    if (c.trigger) {
      GameObject& decoy = mini.engine.createObject("decoy");
      decoy.tag = "illusion";
      decoy.transform().setPosition({30, 1, -50});
      BoxCollider& cloud = decoy.addComponent<BoxCollider>();
      cloud.isTrigger = true;
      cloud.size = {6, 4, 6};
      ParticleEffect& fx = decoy.addComponent<ParticleEffect>();
      if (!c.playing) fx.stop();
      mini.frames(3);
      // The decoy goes after three frames so that lasting contact cannot renew the effect. The
      // checks then fall at about 162 and 192 frames, on either side of the 180 that make three
      // seconds.
      mini.engine.destroy(decoy);
    } else {
      mini.frames(3);
      ch.goSomewhere();
    }
    mini.frames(2);
    const Vector3 keld = mini.keld->transform().position();
    EXPECT_EQ(Vector3::distance(ch.target, Vector3::zero()) < 0.01f, c.drawnOff) << c.what;
    mini.frames(60 * 3 - 20);
    EXPECT_EQ(Vector3::distance(ch.target, Vector3::zero()) < 0.01f, c.drawnOff)
        << c.what << ": still, just under 3 s on";
    mini.frames(30);
    EXPECT_LT(Vector3::distance(ch.target, keld), 0.01f) << c.what << ": back after Keld";
  }
}

// A ramp 12 degrees steep, rising to the north.
struct Slope {
  Slope() {
    engine.scenes().add("slope", [](Engine& e) {
      registerChaseTemplates(e);
      GameObject& ramp = e.createObject("ramp");
      ramp.tag = "ground";
      ramp.layer = chaseLayers::Ground;
      ramp.transform().setRotation(Quaternion::euler(-12, 0, 0));
      ramp.addComponent<BoxCollider>().size = {60, 1, 240};
    });
    engine.start(0);
    engine.step();
  }
  /// The ramp's surface straight below (or above) `p`.
  std::optional<RaycastHit> below(Vector3 p) {
    // Starting 30 above p and reaching 30 below it, the ray finds the ramp whichever side of it p
    // is on. At 50 units along, the surface has risen or sunk by about 10.6, well within reach.
    return engine.service<PhysicsWorld>().raycast(p + Vector3{0, 30, 0}, Vector3::down(), 60.0f,
                                                  chaseLayers::groundMask);
  }
  Engine engine;
};

TEST(SimpleChaserBody, GallopsUpAndDownASlopeOnTheGroundAndTiltedWithIt) {
  for (float yaw : {0.0f, 180.0f}) {
    Slope slope;
    GameObject* o =
        slope.engine.instantiate("simpleChaser", {0, 1, 0}, Quaternion::euler(0, yaw, 0));
    // Alone: no level, no agent.
    o->getComponent<NavMeshAgent>()->setEnabled(false);
    riderControl& body = *o->getComponent<riderControl>();
    float worstGap = 0.0f;
    for (int f = 0; f < 180; ++f) {
      slope.engine.step();
      // The horse starts above the ramp and gets ten frames to settle before its height is judged.
      if (f < 10) continue;
      auto ground = slope.below(o->transform().position());
      ASSERT_TRUE(ground) << "yaw " << yaw << " frame " << f;
      worstGap = std::max(worstGap, std::abs(o->transform().position().y - ground->point.y));
      EXPECT_TRUE(body.grounded) << "yaw " << yaw << " frame " << f;
    }
    const float along = std::abs(o->transform().position().z);
    EXPECT_GT(along, 30.0f) << "yaw " << yaw << ": it galloped along the slope";
    EXPECT_LT(worstGap, 0.15f) << "yaw " << yaw << ": it keeps to the ground";
    const Vector3 normal = slope.below(o->transform().position())->normal;
    // A dot product of 0.99 allows about 8 degrees of error. A horse left upright on this
    // 12-degree ramp would score about 0.978 and fail.
    EXPECT_GT(Vector3::dot(o->transform().up(), normal), 0.99f) << "yaw " << yaw;
  }
}

// Bare steering on a flat nav mesh: the horse's "Turn" leans toward the node it heads for.
TEST(VeskAISteering, TurnsTowardItsNode) {
  const struct {
    const char* what;
    Vector3 node;
    int sign;
  } cases[] = {
      {"node to the right", {30, 0, 10}, 1},
      {"node to the left", {-30, 0, 10}, -1},
      {"node ahead", {0, 0, 40}, 0},
  };
  for (const auto& c : cases) {
    Engine engine;
    GameObject* horse = nullptr;
    GameObject* node = nullptr;
    // The scene builder fills horse and node when the engine starts, so neither pointer may be
    // used before that. From z = -20, the side nodes lie 45 degrees off the horse's heading.
    engine.scenes().add("flat", [&](Engine& e) {
      e.createObject("floor").addComponent<NavMeshSource>().addPlane({}, {120, 120});
      node = &e.createObject("node");
      node->transform().setPosition(c.node);
      horse = &e.createObject("horse");
      horse->transform().setPosition({0, 0, -20});
      NavMeshAgent& agent = horse->addComponent<NavMeshAgent>();
      agent.updateRotation = false;
      horse->addComponent<Animator>(chaseAnim::horse(14.0f));
      horse->addComponent<VeskAI>().target = *node;
    });
    engine.start(0);
    engine.run(20);
    const float turn = horse->getComponent<Animator>()->getFloat("Turn");
    // Multiplying by the sign lets left and right share one threshold; straight ahead has no sign
    // and needs its own bound near zero.
    if (c.sign == 0)
      EXPECT_LT(std::abs(turn), 0.1f) << c.what;
    else
      EXPECT_GT(turn * static_cast<float>(c.sign), 0.3f) << c.what;
  }
}

// Bottles over a tilted dirt tile, a lawman and a snow tile, their splash particles falling.
TEST(BottleSplash, MarksDirtAndLawmenOnceEachAndNothingElse) {
  Engine engine;
  GameObject *dirt = nullptr, *law = nullptr;
  engine.scenes().add("splash", [&](Engine& e) {
    e.addTemplate("splashDecal", [](Engine& en) -> GameObject& {
      GameObject& d = en.createObject("splashDecal");
      d.tag = "decal";
      return d;
    });
    auto solid = [&](const char* tag, Vector3 at, Vector3 size, float roll) -> GameObject& {
      GameObject& o = e.createObject(tag);
      o.tag = tag;
      o.transform().setPosition(at);
      o.transform().setRotation(Quaternion::euler(0, 0, roll));
      o.addComponent<BoxCollider>().size = size;
      return o;
    };
    // The roll gives the slope check its meaning: a decal laid level on a 20-degree tile would
    // score about 0.94 against the normal, below the 0.99 asked for.
    dirt = &solid("GROUND_DIRT", {0, 0, 0}, {8, 1, 8}, 20.0f);
    law = &solid("overworldLaw", {20, 1, 0}, {1, 2, 1}, 0.0f);
    solid("GROUND_SNOW", {-20, 0, 0}, {8, 1, 8}, 0.0f);
    for (float x : {0.0f, 20.0f, -20.0f}) {
      GameObject& bottle = e.createObject("bottle");
      bottle.transform().setPosition({x, 5, 0});
      bottle.transform().setRotation(Quaternion::euler(90, 0, 0));  // emitting straight down
      ParticleEffect& fx = bottle.addComponent<ParticleEffect>();
      fx.looping = false;
      fx.duration = 0.2f;
      fx.rateOverTime = 0.0f;
      // Six drops leave together with no spread and strike the same spot, so two decals in all
      // proves one mark per surface struck rather than one per drop. At 12 units a second they
      // land well within the 40 frames run.
      fx.bursts = {{0.0f, 6}};
      fx.shapeAngle = 0.0f;
      fx.shapeRadius = 0.0f;
      fx.startSpeed = 12.0f;
      fx.simulationSpace = ParticleSimulationSpace::World;
      fx.collisionLayers = LayerMask::kDefaultRaycastLayers;
      RiderAlignment& align = bottle.addComponent<RiderAlignment>();
      align.forBottleParticle = true;
      align.particleSplash = "splashDecal";
    }
  });
  engine.start(0);
  engine.run(40);
  std::vector<GameObject*> decals = engine.findGameObjectsWithTag("decal");
  ASSERT_EQ(decals.size(), 2u) << "one on the dirt, one on the lawman, none on snow";
  const Vector3 normal = dirt->transform().up();
  for (GameObject* d : decals) {
    const Vector3 p = d->transform().position();
    if (std::abs(p.x) < 1.0f) {
      // On the dirt, just above where the drops met it, lying on its slope.
      auto surface = engine.service<PhysicsWorld>().raycast({0, 5, 0}, Vector3::down(), 10.0f);
      ASSERT_TRUE(surface);
      EXPECT_NEAR(p.y, surface->point.y + 0.05f, 0.02f);
      EXPECT_GT(Vector3::dot(d->transform().up(), normal), 0.99f);
    } else {
      // On the lawman: where he stands, laid flat.
      EXPECT_NEAR(Vector3::distance(p, law->transform().position() + Vector3{0, 0.05f, 0}), 0.0f,
                  1e-3f);
      // On the lawman the decal's forward axis points to the sky, whereas on dirt its up axis
      // follows the slope.
      EXPECT_GT(Vector3::dot(d->transform().forward(), Vector3::up()), 0.99f);
    }
  }
}

}  // namespace
}  // namespace drovan
