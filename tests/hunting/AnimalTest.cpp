// The hunted animals on a small field: flight from shots and from Keld, the charge of a
// predator and the kill, packs and their alphas, damage, deaths, rewards, and the templates'
// contract with the behaviour.

#include <gtest/gtest.h>

#include <cmath>

#include "AnimalField.h"
#include "fixtures/Heard.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/camera/Camera.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/core/Log.h"
#include "platform/media/Renderer.h"
#include "platform/media/Skeleton.h"
#include "platform/physics/Collider.h"

namespace drovan::test {
namespace {

// Each test sets up an AnimalField with Keld at the origin, places animals and in most cases calls
// startHunt, which needs them already standing there to form the packs. The hunt is then driven
// through sendScare, takeDMG or animation events, and the outcome is read from the animal, its
// stats and the hunting controller. Decisions such as fear, charging and rewards are often checked
// with no frame in between, while movement and animation are given time to run.
constexpr const char* kKinds[] = {"bear",  "bison",  "deer",   "frog", "lamb",
                                  "moose", "rabbit", "turkey", "wolf"};

float flatDistance(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(Animals, EveryTemplateCarriesWhatTheHuntReads) {
  AnimalField f;
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    animalAI& a = f.spawn(kind, {0, 0, 60});
    f.engine.step();
    GameObject& o = a.gameObject();
    EXPECT_EQ(o.tag, "huntable");
    EXPECT_NE(o.getComponent<Collider>(), nullptr);
    AnimalStats& s = AnimalField::stats(a);
    EXPECT_FALSE(s._name.empty());
    EXPECT_GT(s.HP, 0.0f);
    EXPECT_GT(s.pointsWorth, 0);
    EXPECT_FALSE(s._huntRewardsData.empty());
    EXPECT_NE(s.barSpot.get(), nullptr);
    EXPECT_NE(s.AnimalAudio.bulletImpact, nullptr);
    EXPECT_FALSE(s.AnimalAudio.animalDeathCry.empty());
    // The head's collider below the animal, finding the animal above it.
    bool head = false;
    for (Collider* c : o.getComponentsInChildren<Collider>())
      if (c->gameObject().tag == "huntableHead") {
        head = true;
        // A hit on the head has to reach the same stats as a hit on the body, so the search upward
        // from the head must end at this very object.
        EXPECT_EQ(c->gameObject().getComponentInParent<AnimalStats>(), &s);
      }
    EXPECT_TRUE(head);
    // The animator's contract, and a clip of the kind's own for every state.
    Animator& anim = *a.anim;
    for (const char* p :
         {"threatened", "turn", "fear", "distTo", "idleTemp", "dest", "grounded", "alert"})
      EXPECT_TRUE(anim.hasParameter(p)) << p;
    for (const char* st : {"MOTION", "ATTACK", "DIE FAST", "DIE SLOW", "HEADSHOT", "IDLE", "GRAZE",
                           "DRINK", "ALERT"}) {
      EXPECT_TRUE(anim.hasState(0, st)) << st;
      EXPECT_NE(anim.stateClip(0, st), nullptr) << st;
    }
    // Both deaths share the tag "dead" and the three idle states share "rest", so the behaviour
    // can ask for the tag without knowing which state was chosen.
    for (const char* st : {"DIE FAST", "DIE SLOW"}) {
      anim.play(st, 0, 0.0f);
      f.engine.step();
      EXPECT_TRUE(a.animTag("dead")) << st;
    }
    for (const char* st : {"IDLE", "GRAZE", "DRINK"}) {
      anim.play(st, 0, 0.0f);
      f.engine.step();
      EXPECT_TRUE(a.animTag("rest")) << st;
    }
    // The field is shared by all nine kinds, so each animal is cleared away before the next one is
    // placed on the same spot.
    f.engine.destroy(o);
    f.engine.step();
  }
}

TEST(Animals, AShotLandingWithinReachMakesPreyFleeStraightAwayByItsRunDistance) {
  struct Case {
    float spread;    // the surface's scare factor
    float distance;  // of the impact from the deer
    bool flees;
  };
  // The deer's awareness is 110 and it runs 140.
  const Case cases[] = {{1.0f, 100.0f, true}, {1.0f, 120.0f, false}, {1.5f, 160.0f, true}};
  // The reach is the awareness times the spread: 110 x 1.0 covers an impact at 100 but not one at
  // 120, and 110 x 1.5 = 165 covers one at 160.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    AnimalField f;
    // Far from Keld, so that only the shot scares it.
    animalAI& deer = f.spawn("deer", {0, 0, 250}, 90.0f);
    f.startHunt();
    const Vector3 impact = AnimalField::at(deer) + Vector3{c.distance, 0, 0};
    f.hm->sendScare(impact, c.spread, nullptr);
    if (!c.flees) {
      EXPECT_LE(deer.fear, 0.0f);
      continue;
    }
    EXPECT_GE(deer.fear, deer.fearCooldown);
    // The impact lies toward +x, so the flight goes toward -x: from x = 0 by 140 to -140, with z
    // unchanged at 250. The target is set by sendScare itself, before any frame runs.
    EXPECT_NEAR(deer.fearTarget.x, -140.0f, 0.5f);
    EXPECT_NEAR(deer.fearTarget.z, 250.0f, 0.5f);
    EXPECT_NEAR(deer.fearTarget.y, 0.0f, 0.1f);  // on the ground
    const float before = AnimalField::at(deer).x;
    f.seconds(4.0f);
    EXPECT_TRUE(deer.animName("MOTION"));
    EXPECT_NEAR(deer.anim->getFloat("threatened"), 1.0f, 0.01f);
    // It has turned away from the impact and is running, far faster than a walk.
    EXPECT_LT(AnimalField::at(deer).x, before - 25.0f);
    // The deer starts out facing the impact and has to turn right round, so some sideways drift is
    // allowed.
    EXPECT_NEAR(AnimalField::at(deer).z, 250.0f, 6.0f);
  }
}

TEST(Animals, PreySeeingKeldAheadBoltsBackwardsAndIgnoresHimForTwoSeconds) {
  AnimalField f;
  // Facing Keld (at the origin) from 60 units.
  animalAI& deer = f.spawn("deer", {0, 0, 60}, 180.0f);
  f.startHunt();
  f.engine.step();
  EXPECT_GT(deer.fear, 0.0f);
  // The time during which Keld is ignored counts down from two seconds; a frame or two after the
  // start it is still above 1.9.
  EXPECT_GT(deer.hunterScaredYou, 1.9f);
  // Straight back, away from Keld, by its run distance.
  EXPECT_NEAR(deer.fearTarget.z, 200.0f, 1.0f);
  EXPECT_NEAR(deer.fearTarget.x, 0.0f, 1.0f);
  const Vector3 flight = deer.fearTarget;
  f.seconds(1.0f);
  // Exact equality is meant: with about a second left on that timer the target must not be worked
  // out again, although the deer has moved since.
  EXPECT_EQ(deer.fearTarget, flight);  // not noticed again yet
}

TEST(Animals, APredatorFacingKeldChargesAndKillsHimOnce) {
  AnimalField f;
  animalAI& wolf = f.spawn("wolf", {0, 0, 50}, 180.0f);
  animalAI& second = f.spawn("wolf", {8, 0, 55}, 180.0f);
  // With packs off, neither wolf follows the other as its alpha, and each decides to charge by
  // itself. This has to be set before startHunt forms the packs.
  AnimalField::stats(wolf).Family.moveInPack = false;
  AnimalField::stats(second).Family.moveInPack = false;
  f.startHunt();
  f.engine.step();
  EXPECT_TRUE(wolf.attackMode);
  EXPECT_TRUE(second.attackMode);
  // At most ten seconds, ending on the frame Keld dies, so the killer is looked up only once there
  // is one.
  for (int i = 0; i < 600 && !f.hm->dead; ++i)
    f.engine.step();
  ASSERT_TRUE(f.hm->dead);
  // Exactly one of them closed in and attacks; the other does not start a second kill.
  EXPECT_NE(wolf.killedHunter(), second.killedHunter());
  animalAI& killer = wolf.killedHunter() ? wolf : second;
  animalAI& other = wolf.killedHunter() ? second : wolf;
  EXPECT_TRUE(killer.animName("ATTACK"));
  EXPECT_TRUE(f.hm->FirstPersonRef.arms->getCurrentAnimatorStateInfo(0).isName("DEFENSE"));
  EXPECT_LE(flatDistance(AnimalField::at(killer), {0, 0, 0}), 21.0f);
  f.seconds(2.0f);
  EXPECT_EQ(f.hua->pauseTime, 0.0f);
  EXPECT_EQ(f.gs->loc, "DIED");
  // The other's "attacked" event does nothing.
  f.gs->loc = "HUNT_plains";
  AnimationEvent attacked;
  attacked.stringParameter = "attacked";
  // The location was put back to the hunt first, so a second death would show as a change. The
  // wait afterwards also catches one that comes with a delay.
  other.onAnimEvent(attacked);
  f.seconds(1.0f);
  EXPECT_EQ(f.gs->loc, "HUNT_plains");
}

TEST(Animals, AShotFromWithinItsReachMakesAPredatorChargeInsteadOfFleeing) {
  AnimalField f;
  // Turned away from Keld, so it has not noticed him.
  animalAI& bear = f.spawn("bear", {0, 0, 50}, 0.0f);
  f.startHunt();
  f.engine.step();
  EXPECT_FALSE(bear.attackMode);
  // The bear faces away from the origin, so the hit alone sets off the charge. takeDMG decides it
  // directly, and the result is read before the next frame.
  AnimalField::stats(bear).takeDMG(1.0f, false);
  EXPECT_TRUE(bear.attackMode);
  EXPECT_LE(bear.fear, 0.0f);
}

TEST(Animals, ADeadPredatorNextToKeldDoesNotKillHim) {
  AnimalField f;
  animalAI& bear = f.spawn("bear", {0, 0, 15}, 0.0f);
  f.startHunt();
  AnimalField::stats(bear).takeDMG(1000.0f, false);
  // Set after the death, so the corpse still counts as charging. It lies 15 units from Keld,
  // inside the 21 allowed to the killer in the charge test, so only being dead can hold it back.
  bear.attackMode = true;  // it had been charging
  f.seconds(1.0f);
  EXPECT_FALSE(f.hm->dead);
  EXPECT_FALSE(bear.killedHunter());
}

TEST(Animals, APackFollowsItsAlphaAndElectsANewOneWhenItDies) {
  AnimalField f({{"interest_plant", {60, 0, 120}},
                 {"interest_plant", {-60, 0, 120}},
                 {"interest_water", {0, 0, 150}}});
  std::vector<animalAI*> herd;
  for (int i = 0; i < 3; ++i)
    herd.push_back(&f.spawn("bison", {static_cast<float>(i) * 4.0f, 0, 120}));
  f.startHunt();
  // Three animals of one kind make a single family, not one each.
  ASSERT_EQ(f.hm->AnimalFamilies.size(), 1u);
  EXPECT_EQ(f.hm->AnimalFamilies[0].allMembers.size(), 3u);
  animalAI* alpha = f.hm->AnimalFamilies[0].Alpha.get();
  ASSERT_NE(alpha, nullptr);
  EXPECT_TRUE(alpha->ImTheAlpha);
  f.seconds(2.0f);
  for (animalAI* b : herd)
    if (b != alpha) {
      EXPECT_EQ(b->alphaKeepPos.get(), &alpha->gameObject());
    }

  AnimalField::stats(*alpha).takeDMG(1000.0f, false);
  // The dead alpha leaves the member list within takeDMG, three down to two, with no frame needed.
  EXPECT_EQ(f.hm->AnimalFamilies[0].allMembers.size(), 2u);
  GameObject* next = f.hm->GetPackAlpha("bison");
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, &alpha->gameObject());
  EXPECT_TRUE(next->getComponent<animalAI>()->ImTheAlpha);
  // Asking again must not elect again, or the followers would keep changing their leader.
  EXPECT_EQ(f.hm->GetPackAlpha("bison"), next);  // stays elected

  // The dead alpha's body goes while a follower still keeps it: the follower keeps its goal.
  animalAI* follower = nullptr;
  for (animalAI* b : herd)
    if (b != alpha && &b->gameObject() != next) follower = b;
  ASSERT_NE(follower, nullptr);
  // Set by hand, since by now the follower might already be keeping to the new alpha.
  follower->alphaKeepPos = &alpha->gameObject();
  const Vector3 goal = follower->target;
  f.engine.destroy(alpha->gameObject());
  f.engine.step();
  // Once the body is destroyed the follower's reference is empty. Its target must then stay
  // exactly as it was, not be taken from an object that is gone.
  EXPECT_EQ(follower->target, goal);
}

TEST(Animals, APackWithNoMemberLeftHasNoAlphaAndItsFollowersKeepTheirGoal) {
  AnimalField f;
  animalAI& a = f.spawn("lamb", {0, 0, 90});
  animalAI& b = f.spawn("lamb", {3, 0, 90});
  f.startHunt();
  AnimalField::stats(a).takeDMG(1000.0f, false);
  AnimalField::stats(b).takeDMG(1000.0f, false);
  // Whoever asks for an alpha has to be ready for null: the pack may have lost its last member.
  EXPECT_EQ(f.hm->GetPackAlpha("lamb"), nullptr);
  // No packs at all: none either.
  f.hm->AnimalFamilies.clear();
  EXPECT_EQ(f.hm->GetPackAlpha("lamb"), nullptr);
}

TEST(Animals, AFollowerFarFromItsAlphaRunsBackToItForFiveSeconds) {
  AnimalField f;
  animalAI& a = f.spawn("lamb", {0, 0, 60});
  animalAI& b = f.spawn("lamb", {0, 0, 300});
  f.startHunt();
  // Either lamb may have been elected, so the roles are read from the flag and not from the order
  // of spawning. They stand 240 units apart both ways.
  animalAI& alpha = a.ImTheAlpha ? a : b;
  animalAI& stray = a.ImTheAlpha ? b : a;
  stray.alphaKeepPos = &alpha.gameObject();
  f.engine.step();
  // The run back is timed from five seconds; one frame takes off about 0.017, leaving it just
  // above 4.9.
  EXPECT_GT(stray.losingFamily, 4.9f);
  EXPECT_EQ(stray.target, AnimalField::at(alpha));
  f.seconds(1.0f);
  EXPECT_GT(stray.anim->getFloat("threatened"), 0.9f);
}

TEST(Animals, AChoiceOfInterestIsNeverTheLastOneAndKeepsTheGoalWhenThereIsNoOther) {
  AnimalField f;
  animalAI& deer = f.spawn("deer", {0, 0, 80});
  const Vector3 goal{5, 0, 5};
  const Vector3 p{10, 0, 10}, q{-10, 0, 10};
  struct Case {
    std::vector<Vector3> list;
    Vector3 last;
    Vector3 expected;
  };
  const Case cases[] = {
      {{}, p, goal},      // nothing to choose from
      {{p}, p, goal},     // only the last one
      {{p, p}, p, goal},  // only the last one, twice
      {{p, q}, p, q},     // the other one
      {{q}, p, q},        // a single new one
  };
  for (const Case& c : cases) {
    // Both fields are set again for each case, because findInterestRandom reads the last choice
    // and records the new one. The lists leave at most one allowed point, so the random pick has a
    // fixed result.
    deer.target = goal;
    deer.lastTarget = c.last;
    EXPECT_EQ(deer.findInterestRandom(c.list), c.expected);
    // The last choice is recorded only when one was made. From {p, q} after p it becomes q; from
    // {p} alone the goal comes back and it stays p.
    EXPECT_EQ(deer.lastTarget, c.expected == goal ? c.last : c.expected);
  }
}

TEST(Animals, AKillPaysEachRewardIntoTheStockAndTheHuntsPoints) {
  AnimalField f;
  animalAI& bear = f.spawn("bear", {0, 0, 90});
  animalAI& deer = f.spawn("deer", {20, 0, 90});
  f.startHunt();
  EXPECT_EQ(AnimalField::stats(deer)._huntRewards,
            (std::vector<std::string>{"Killed Deer", "Stock: Deer Hide", "Stock: Deer Meat",
                                      "Stock: Deer Antlers"}));
  // Amounts are taken before the kill and compared as differences, so the test holds whatever the
  // save starts with.
  const int tooth = f.stock("beartooth"), hide = f.stock("bearhide");
  AnimalField::stats(bear).takeDMG(1000.0f, false);
  EXPECT_EQ(f.stock("beartooth"), tooth + 2);  // listed twice, paid twice
  EXPECT_EQ(f.stock("bearhide"), hide + 1);
  EXPECT_EQ(f.hm->pointsAccumulated, AnimalField::stats(bear).pointsWorth);
  // Health stops at 0, and a shot at the body pays nothing more.
  EXPECT_EQ(AnimalField::stats(bear).HP, 0.0f);
  AnimalField::stats(bear).takeDMG(10.0f, false);
  EXPECT_EQ(f.stock("beartooth"), tooth + 2);
  EXPECT_EQ(f.hm->pointsAccumulated, AnimalField::stats(bear).pointsWorth);
  f.seconds(1.5f);
  EXPECT_TRUE(bear.animTag("dead"));
}

TEST(Animals, TheQuickDeathNeedsAHardEnoughHitForItsSize) {
  struct Case {
    const char* kind;
    float hit;
    bool quick;
  };
  const Case cases[] = {{"frog", 4.9f, false}, {"frog", 5.0f, true},    {"deer", 29.0f, false},
                        {"deer", 30.0f, true}, {"bison", 49.0f, false}, {"bison", 50.0f, true}};
  AnimalField f;
  // Each pair sits on either side of a limit that itself counts as hard enough: 5 for the frog, 30
  // for the deer, 50 for the bison.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.hit));
    animalAI& a = f.spawn(c.kind, {0, 0, 100}, 90.0f);
    f.engine.step();
    // Written by hand and used before another frame runs, so the animal's own update cannot
    // replace it.
    a.distanceToTarget = 10.0f;
    EXPECT_EQ(AnimalField::stats(a).dieQuick(c.hit), c.quick);
    // Far from its goal it dies slowly; in full flight quickly.
    a.distanceToTarget = 150.0f;
    // The distance outweighs the hit: at 150 units even 1000 points of damage give the slow death.
    EXPECT_FALSE(AnimalField::stats(a).dieQuick(1000.0f));
    a.anim->play("MOTION", 0, 0.0f);
    a.anim->setFloat("threatened", 1.0f);
    // Full flight outweighs both: the goal is still 150 away and the hit is 0, yet the death is
    // quick.
    EXPECT_TRUE(AnimalField::stats(a).dieQuick(0.0f));
    f.engine.destroy(a.gameObject());
    f.engine.step();
  }
}

TEST(Animals, AHeadshotThatDoesNotKillShowsTheBonusOnceAndStaggers) {
  AnimalField f;
  animalAI& wolf = f.spawn("wolf", {0, 0, 100}, 0.0f);
  f.startHunt();
  AnimalStats& s = AnimalField::stats(wolf);
  const int points = f.hm->pointsAccumulated;
  s.takeDMG(2.0f, true);
  EXPECT_TRUE(s.gotBonus);
  EXPECT_FALSE(s.dead);
  f.seconds(0.1f);
  EXPECT_TRUE(wolf.animName("HEADSHOT"));
  // Points are paid on the kill, so a headshot the wolf survives sets the bonus flag and leaves
  // the total alone.
  EXPECT_EQ(f.hm->pointsAccumulated, points);
}

TEST(Animals, ACorpseNoCameraSeesIsRemovedOnceItHasLainFourLengths) {
  AnimalField f;
  animalAI& frog = f.spawn("frog", {0, 0, 40});
  f.startHunt();
  // The plain reference to the frog is not usable once the body is gone; a Ref turns empty instead
  // and can be tested. The field has no camera, so nothing sees the corpse.
  Ref<GameObject> body = &frog.gameObject();
  AnimalField::stats(frog).takeDMG(100.0f, false);
  f.seconds(2.0f);
  EXPECT_TRUE(body);
  f.seconds(12.0f);
  EXPECT_FALSE(body);
}

TEST(Animals, AFallRaisesDustOrASplashByTheAnimalsSizeAndTheGroundBeneathIt) {
  struct Case {
    const char* kind;
    bool inWater;
    int effect;  // slot played, -1 none
    int sound;   // controller sound heard on the animal, -1 none
  };
  const Case cases[] = {{"bison", false, 7, 10},
                        {"bison", true, 8, -1},
                        {"rabbit", true, 6, -1},
                        {"rabbit", false, -1, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.inWater ? " in water" : " on land"));
    // A new field for each case, so that an effect still playing from the last fall is not
    // mistaken for this one's.
    AnimalField f;
    f.withEffectsAndSounds();
    f.withPond();
    animalAI& a = f.spawn(c.kind, c.inWater ? Vector3{120, 0, 20} : Vector3{-120, 0, 20});
    f.startHunt();
    // A few frames let the animal find out what it stands on before the crash event picks dust or
    // splash.
    f.seconds(0.1f);
    EXPECT_EQ(a.inWater, c.inWater);
    AnimationEvent crash;
    crash.stringParameter = "crash";
    a.onAnimEvent(crash);
    for (int slot = 6; slot <= 8; ++slot)
      EXPECT_EQ(f.hm->gunsmoke[static_cast<size_t>(slot)]->isPlaying(), slot == c.effect) << slot;
    // Sounds come from the animal's own source, mostly spatial, so the fall is heard from where it
    // happened.
    AudioSource& voice = *AnimalField::stats(a).aSource;
    EXPECT_NEAR(voice.spatialBlend, 0.94f, 1e-4f);
    for (int sound : {10, 11})
      EXPECT_EQ(heardGain(f.engine, voice, f.hm->miscSounds[static_cast<size_t>(sound)]) >= 0.0f,
                sound == c.sound)
          << sound;
  }
}

TEST(Animals, FootstepsCycleThroughTheThreeSoundsOfTheAnimalsSize) {
  AnimalField f;
  f.withEffectsAndSounds();
  animalAI& bear = f.spawn("bear", {0, 0, 100});
  animalAI& frog = f.spawn("frog", {20, 0, 100});
  f.startHunt();
  AnimationEvent foot;
  foot.stringParameter = "foot";
  // Four steps for three sounds: the bear goes through 4, 5, 6 and back to 4, the frog through 7,
  // 8, 9 and back to 7. The two step in turn, so a count shared between them would fail.
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    bear.onAnimEvent(foot);
    frog.onAnimEvent(foot);
    const size_t k = static_cast<size_t>(step % 3);
    EXPECT_GE(heardGain(f.engine, *AnimalField::stats(bear).aSource, f.hm->miscSounds[4 + k]),
              0.0f);
    EXPECT_GE(heardGain(f.engine, *AnimalField::stats(frog).aSource, f.hm->miscSounds[7 + k]),
              0.0f);
  }
}

TEST(Animals, OnASlopeTheAnimalStandsOnTheGroundAndItsBodyLeansWithIt) {
  AnimalField f;
  GameObject& ramp = f.engine.createObject("ramp");
  ramp.tag = "GROUND_DIRT";
  ramp.transform().setPosition({0, 0, 200});
  ramp.transform().setEulerAngles({-15, 0, 0});  // rising toward +z
  ramp.addComponent<BoxCollider>().size = {40, 1, 60};
  f.engine.step();  // the ground is there before the animals, as in a hunt
  // Height of the ramp's top face at z = 205, five units up the slope from its centre. Half the
  // box's thickness measured upright is 0.5 / cos 15 = 0.52, and the rise is 5 x tan 15 = 1.34,
  // about 1.86 together.
  const float top =
      0.5f / std::cos(15.0f * Mathf::Deg2Rad) + 5.0f * std::tan(15.0f * Mathf::Deg2Rad);
  animalAI& deer = f.spawn("deer", {0, top + 0.5f, 205});
  f.startHunt();
  f.seconds(1.5f);
  // Standing on the ramp's top face.
  EXPECT_NEAR(AnimalField::at(deer).y, top - 0.06f, 0.1f);
  EXPECT_TRUE(deer.grounded);
  // The body leans nose up along the slope.
  Transform* hips = deer.gameObject().getComponent<Skeleton>()->bone("Hips");
  const Vector3 back = hips->rotation() * Vector3::forward();
  // The y of a unit forward vector is the sine of its pitch, so this asks for more than 8 degrees
  // of lean on a slope of 15.
  EXPECT_GT(back.y, std::sin(8.0f * Mathf::Deg2Rad));
}

TEST(Animals, TheScanLightsEveryAnimalByTheWeightOfTheCamerasVolume) {
  AnimalField f;
  GameObject& cam = f.engine.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.addComponent<Camera>();
  GameObject& scan = f.engine.createObject("scan", &cam.transform());
  PostProcessVolume& volume = scan.addComponent<PostProcessVolume>();
  volume.weight = 0.0f;
  animalAI& moose = f.spawn("moose", {0, 0, 100});
  f.startHunt();
  // The weight goes up and then back to 0, so the glow has to follow it down as well. The fallback
  // of -1 differs from every weight used, so a material that was never written to fails even at 0.
  for (float w : {0.6f, 1.0f, 0.0f}) {
    volume.weight = w;
    f.engine.step();
    for (Renderer* r : moose.gameObject().getComponentsInChildren<Renderer>())
      for (const MaterialPtr& m : r->materials())
        EXPECT_FLOAT_EQ(m->getFloat("_stealthM", -1.0f), w);
  }
}

}  // namespace
}  // namespace drovan::test
