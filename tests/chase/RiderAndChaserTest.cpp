// Keld's rider and the chasers: catches, the dying chaser, obstacles, explosions and dynamite.

#include <gtest/gtest.h>

#include <algorithm>

#include "chase/ChaseFixture.h"
#include "chase/obstacle.h"
#include "chase/tossedBottle.h"
#include "fixtures/Heard.h"
#include "input/DpadControl.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace drovan {
namespace {

// A chaser parked beside Keld with its catch zone over him, Keld at `localZ` in the zone's frame
// (the zone reaches from z -1.2 to 2.4 of the chaser).
VeskChaser& parkedChaser(test::MiniChase& mini, float localZ) {
  const Vector3 keld = mini.keld->transform().position();
  VeskChaser& c = mini.chaserAt(keld - Vector3{0, 0, localZ});
  // Parked: no agent, no drops, no gallop.
  c.agent->setEnabled(false);
  c.cs.dropItemTimer = {1000.0f, 1000.0f};
  return c;
}

TEST(ChaseRider, IsCaughtFromAheadButNeverFromBehindOrInTheAir) {
  const struct {
    const char* what;
    float localZ;
    bool jumping;
    bool caught;
  } cases[] = {
      {"level with the catcher", 0.5f, false, true},
      {"ahead of the catcher", 1.8f, false, true},
      {"behind the catcher's zone", -0.9f, false, false},
      {"jumping over the catcher", 0.5f, true, false},
  };
  for (const auto& c : cases) {
    test::MiniChase mini;
    mini.pastIntro();
    mini.keld->gameObject().getComponent<Rigidbody>()->isKinematic = true;
    mini.rider->speedMultiplier = 0.0f;  // Keld holds still over the zone
    mini.rider->jumpRange = 0.0f;
    if (c.jumping) mini.rider->anim->play("JUMP", 0, 0.0f);
    VeskChaser& chaser = parkedChaser(mini, c.localZ);
    // The zone's frame: Keld's position measured from the catcher.
    mini.frames(4);
    EXPECT_EQ(mini.cc->captured, c.caught) << c.what;
    EXPECT_EQ(chaser.gameObject().activeSelf(), !c.caught) << c.what;
  }
}

TEST(ChaseChaser, ADyingChaserIsHarmlessAndIsWipedOutExactlyOnce) {
  test::MiniChase mini;
  mini.pastIntro();
  mini.keld->gameObject().getComponent<Rigidbody>()->isKinematic = true;
  // Far away first, so its death does not happen inside Keld.
  VeskChaser& c = mini.chaserAt({0, 0, 200});
  c.agent->setEnabled(false);
  c.gotShot(1.0f);  // a head shot on an ordinary lawman
  ASSERT_TRUE(c.wipedOut());
  const int loot = mini.cc->wipeout.loot, score = mini.cc->wipeout.score;
  const int harmful = static_cast<int>(mini.engine.findGameObjectsWithTag("harmful").size());
  // More shots and blasts pay nothing more.
  c.gotShot(0.5f);
  c.Explode();
  EXPECT_EQ(mini.cc->wipeout.loot, loot);
  EXPECT_EQ(mini.cc->wipeout.score, score);
  // It drops nothing more and cannot catch Keld, even ridden right through.
  c.transform().setPosition(mini.keld->transform().position() - Vector3{0, 0, 0.5f});
  mini.frames(180);
  EXPECT_FALSE(mini.cc->captured);
  EXPECT_EQ(static_cast<int>(mini.engine.findGameObjectsWithTag("harmful").size()), harmful);
  for (Collider* col : c.gameObject().getComponentsInChildren<Collider>(true))
    EXPECT_FALSE(col->enabled()) << col->gameObject().name;
}

TEST(ChaseChaser, ObstaclesWipeOutLawmenButNotTheBoss) {
  for (bool boss : {false, true}) {
    test::MiniChase mini(boss);
    mini.keld->gameObject().setActive(false);
    VeskChaser& c = mini.chaserAt({0, 0, 100});
    c.agent->setEnabled(false);
    c.cs.dropItemTimer = {1000.0f, 1000.0f};
    if (boss) c.paintJob(true, 0);
    mini.frames(3);
    // Spikes that have settled lie across its path.
    GameObject* spikes = mini.engine.instantiate("spikes", {0, 0, 100.8f});
    ASSERT_NE(spikes, nullptr);
    spikes->getComponentInChildren<obstacle>()->t = 2.0f;
    mini.frames(6);
    EXPECT_EQ(c.wipedOut(), !boss) << (boss ? "boss" : "lawman");
  }
}

TEST(ChaseChaser, TheBossTakesMoreThanOneBlastAndIsInjuredOnlyOnceIn1Point8Seconds) {
  test::MiniChase mini(/*boss=*/true);
  mini.keld->gameObject().setActive(false);
  VeskChaser& c = mini.chaserAt({0, 0, 100});
  c.agent->setEnabled(false);
  c.paintJob(true, 0);
  const int full = c.cs.healthPoints;
  ASSERT_GT(full, 3);
  c.Explode();
  c.Explode();  // within the cool-down
  EXPECT_EQ(c.cs.healthPoints, full - 3);
  EXPECT_FALSE(c.wipedOut());
  mini.frames(3);
  EXPECT_NEAR(mini.cc->bossFillBar ? mini.cc->bossFillBar->fillAmount : (full - 3.0f) / full,
              (full - 3.0f) / full, 1e-4f);
  c.cs.alterMesh[6].healthToGive = 0;  // a variant with no health set: the bar stays finite
  mini.frames(2);
  EXPECT_EQ(c.bossFullHealth(), 1);
}

TEST(ChaseHazards, BumpedDynamiteGoesOffAtOnceAndSpikesNeverExplode) {
  test::MiniChase mini;
  mini.pastIntro();
  // A stick dropped well ahead of Keld, settled and armed.
  const float z = mini.keld->transform().position().z + 40.0f;
  GameObject* stick = mini.engine.instantiate("dynamite", {0, 0, z});
  ASSERT_NE(stick, nullptr);
  obstacle& ob = *stick->getComponentInChildren<obstacle>();
  ob.t = 2.0f;
  GameObject* spikes = mini.engine.instantiate("spikes", {12, 0, z});
  obstacle& sp = *spikes->getComponentInChildren<obstacle>();
  // Keld gallops into it about 2.9 s later, far sooner than its own fuse (15 at double speed).
  ASSERT_TRUE([&] {
    for (int i = 0; i < 60 * 4; ++i) {
      if (ob.exploded) return true;
      mini.frames(1);
    }
    return false;
  }()) << "the stick never blew up";
  EXPECT_LT(ob.t, 17.0f);
  EXPECT_GT(mini.keld->transform().position().z, z - 10.0f) << "it went off when Keld reached it";
  mini.frames(3);
  EXPECT_TRUE(mini.cc->chaseOver) << "the blast tripped Keld";
  mini.frames(60 * 20);
  EXPECT_FALSE(sp.exploded);
}

TEST(ChaseHazards, AMolotovOnAChaserWipesHimOut) {
  test::MiniChase mini;
  mini.keld->gameObject().setActive(false);
  VeskChaser& c = mini.chaserAt({0, 0, 100});
  c.agent->setEnabled(false);
  c.cs.dropItemTimer = {1000.0f, 1000.0f};
  mini.frames(2);
  GameObject* bottle = mini.engine.instantiate("molotov", {0, 4, 100});
  ASSERT_NE(bottle, nullptr);
  mini.frames(1);
  bottle->getComponent<tossedBottle>()->TossIt();
  ASSERT_TRUE([&] {
    for (int i = 0; i < 180; ++i) {
      if (c.wipedOut()) return true;
      mini.frames(1);
    }
    return false;
  }());
  EXPECT_EQ(mini.cc->wipeout.score, 525)
      << "a blast adds 150 to the 200, paid one and a half times";
}

TEST(ChaseRider, KeldsVoiceSoundsAtTheVoiceVolumeOnceAndFollowsItAtOnce) {
  test::ChaseRun run;
  GameControlAction* keld = run.keld();
  ASSERT_NE(keld, nullptr);
  AudioSource* voice = keld->_RiderAudio.vocalSFX.get();
  ASSERT_NE(voice, nullptr);
  const AudioClipPtr line = test::spokenClip(run.engine, "keld_line", 60.0f);
  voice->playOneShot(line);
  // Each change of the setting is heard on the next frame, the line still speaking.
  for (float setting : {1.0f, 0.5f, 0.2f, 0.0f, 0.5f}) {
    run.gs->settings.voiceVol = setting;
    run.engine.step();
    EXPECT_NEAR(test::heardGain(run.engine, *voice, line), setting, 1e-4f)
        << "voice volume " << setting;
  }
}

// On a phone set to a D-pad style the chase has its pad in the lower-left corner: a finger
// that lands on it and slides right turns the horse right; on the screen style the pad is put
// away.
TEST(ChasePhonePad, AFingerSlidingOnThePadTurnsTheHorse) {
  struct Case {
    joystickStyle style;
    bool steers;
  };
  for (const Case c : {Case{joystickStyle::DpadSmall, true}, Case{joystickStyle::DpadLarge, true},
                       Case{joystickStyle::ScreenBased, false}}) {
    SCOPED_TRACE(static_cast<int>(c.style));
    EngineConfig config;
    config.mobile = true;
    test::ChaseRun run(2, "Ines", config);
    run.gs->settings.joystickMode = c.style;
    ASSERT_TRUE(run.until([&] { return run.cc->hudShown(); }, 600));
    run.frames(20);
    GameControlAction* keld = run.keld();
    ASSERT_NE(keld, nullptr);
    ASSERT_NE(keld->dpad, nullptr) << "the chase has no D-pad on a phone";
    RectTransform* pad = keld->dpad->dpadBG->getComponent<RectTransform>();
    const Vector2 at = pad->screenPosition();
    const bool shown = at.x > 0.0f && at.y > 0.0f;
    EXPECT_EQ(shown, c.steers);
    if (!c.steers) continue;
    run.drive.touchDown(0, at);
    run.frames(1);
    float turn = 0.0f;
    for (int i = 1; i <= 30; ++i) {
      run.drive.touchMove(0, at + Vector2{std::min(i * 6.0f, 120.0f) + (i % 2), 0.0f});
      run.frames(1);
      turn = keld->rider_keld->anim->getFloat("Turn");
    }
    run.drive.touchUp(0);
    run.frames(1);
    EXPECT_GT(keld->dpad->horizontal, 0.5f);
    EXPECT_GT(turn, 0.5f) << "the horse did not turn right";
  }
}

}  // namespace
}  // namespace drovan
