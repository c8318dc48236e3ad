// Aiming and shooting: sight keeping, the shot bands, cancelled aims and vanished targets.

#include <gtest/gtest.h>

#include "ChaseFixture.h"
#include "chase/ChaseNames.h"
#include "chase/aimDynamics.h"
#include "chase/cardDeck.h"
#include "chase/cardDetails.h"
#include "content/Catalogues.h"
#include "content/ChaseContent.h"
#include "content/SceneKit.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Skeleton.h"
#include "store/GunSpecifics.h"

namespace drovan::test {
namespace {

/// The small chase with Keld's rider figure, gun and aim, one chaser 25 units behind him and
/// a hit effect and notification to watch.
struct AimChase : MiniChase {
  explicit AimChase(EngineConfig config = {}) : MiniChase(false, config) {
    MeshRenderer& man =
        makeProp(engine, "KeldRider", "figure:rider", {}, Vector3::one(), Color::white(), 0.0f);
    man.transform().setParent(&keld->transform(), false);
    man.gameObject().addComponent<Animator>(chaseAnim::rider());
    rider->RiderAnim = *man.gameObject().getComponent<Animator>();
    aim = buildKeldAiming(engine, *cc, *keld);
    GameObject& n = createElement(cc->UIE.HUD->gameObject(), "notif").gameObject();
    cc->UIE.notif = n;
    cc->UIE.notifText = makeLabel(n, "notifText", "", 20, {0, 0}, {300, 40});
    hit = &engine.createObject("fxHit").addComponent<ParticleEffect>();
    hit->playOnAwake = false;
    hit->looping = false;
    hit->stop();
    cc->spfxParticles = {nullptr, nullptr, nullptr, nullptr, *hit};
    chaser = &chaserAt({0, 0, -25});
    frames(3);
  }
  /// Aims and waits until Keld holds the aim pose.
  void aimAtChaser() {
    ASSERT_TRUE(aim->NowAim());
    ASSERT_TRUE(until([&] { return keld->readyToShoot; }, 10));
  }
  /// Steps until `done` or `limit` frames; true when done.
  template <class F>
  bool until(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.step();
    }
    return done();
  }
  aimDynamics* aim = nullptr;
  ParticleEffect* hit = nullptr;
  VeskChaser* chaser = nullptr;
};

TEST(Aiming, SightGreysAboutFiveFramesAfterTheLineIsBlocked) {
  AimChase t;
  EXPECT_TRUE(t.chaser->inSight);
  EXPECT_FLOAT_EQ(t.aim->sightKeeping, 1.0f);
  // A wall between Keld and the chaser.
  GameObject& wall = t.engine.createObject("wall");
  wall.transform().setPosition({0, 2, -10});
  // 400 wide and 20 high, so Keld's and the chaser's small movements can't reopen the line of
  // sight around or over it.
  wall.addComponent<BoxCollider>().size = {400, 20, 1};
  t.frames(1);
  int frames = 0;
  // The frame stepped above is not counted, so 4 to 6 here means 5 to 7 since the wall went up.
  // The cap of 20 turns a sight that does not fade into a failed check instead of an endless loop.
  while (t.aim->sightKeeping > 0.0f && frames < 20) {
    t.frames(1);
    ++frames;
  }
  EXPECT_GE(frames, 4);
  EXPECT_LE(frames, 6);
  // Seen once, still the nearest chaser that has been in sight.
  EXPECT_EQ(t.aim->FindClosetChaser(), &t.chaser->gameObject());
}

TEST(Aiming, NoChaserInSightStartsNothing) {
  MiniChase m;
  // Built by hand because AimChase brings a chaser along. With none in the level, NowAim()
  // refuses, the game speed is untouched and the distance search answers 200.
  MeshRenderer& man =
      makeProp(m.engine, "KeldRider", "figure:rider", {}, Vector3::one(), Color::white(), 0.0f);
  man.transform().setParent(&m.keld->transform(), false);
  man.gameObject().addComponent<Animator>(chaseAnim::rider());
  aimDynamics* aim = buildKeldAiming(m.engine, *m.cc, *m.keld);
  m.frames(3);
  EXPECT_FALSE(aim->NowAim());
  EXPECT_FALSE(aim->Aiming);
  EXPECT_FLOAT_EQ(m.cc->aimSlowTime, 1.0f);
  EXPECT_FLOAT_EQ(aim->FindClosetChaserDistance(), 200.0f);
}

// On a phone, in the screen and the D-pad schemes alike, a touch anywhere fires while Keld
// aims (not only the SHOOT button).
TEST(Aiming, OnAPhoneATouchAnywhereFiresWhileAiming) {
  for (joystickStyle style : {joystickStyle::ScreenBased, joystickStyle::DpadLarge}) {
    SCOPED_TRACE(static_cast<int>(style));
    EngineConfig phone;
    phone.mobile = true;
    AimChase t(phone);
    t.gs->settings.joystickMode = style;
    t.aimAtChaser();
    t.drive.touchDown(0, {640, 620});  // high up the screen, far from every button
    t.frames(2);
    t.drive.touchUp(0);
    EXPECT_TRUE(t.aim->shooting() || t.aim->targetTime <= 0.0f) << "the touch did not fire";
  }
}

TEST(Aiming, AimingSlowsTheGameAndSwingsThePointInRealTime) {
  AimChase t;
  AudioSource& music = t.engine.createObject("music").addComponent<AudioSource>();
  t.aim->_sfxAim.music = music;
  t.aim->_sfxAim.originalMusicVolume = 0.8f;
  t.aimAtChaser();
  t.frames(2);
  EXPECT_FLOAT_EQ(t.cc->aimSlowTime, 0.1f);
  EXPECT_NEAR(t.engine.time().timeScale, 0.1f, 1e-4f);
  // With the first gun (precision 1.2) the point runs a full swing in 2*pi/(8*1.2) s.
  const float period = 6.2831853f / (8.0f * 1.2f);
  const float dt = t.engine.time().unscaledDeltaTime();
  // The period is about 0.654 s, so at 60 steps a second n is 39: 19 frames to the opposite
  // height, then 20 back to the start. The unscaled step matters, since on game time slowed to a
  // tenth the swing would take ten times as long.
  const int n = static_cast<int>(period / dt + 0.5f);
  const float h0 = t.aim->pointHeight;
  t.frames(n / 2);
  EXPECT_NEAR(t.aim->pointHeight, -h0, 25.0f);
  t.frames(n - n / 2);
  EXPECT_NEAR(t.aim->pointHeight, h0, 15.0f);
  // The music drops to a tenth while Keld aims.
  EXPECT_NEAR(music.volume, 0.08f * t.gs->settings.musicVol, 0.01f);
}

// The sharpshooter turns the horse halfway toward its target, but never side-on at a gallop.
TEST(Aiming, TheSharpshooterTurnsKeldHalfwayButNoMoreThanThirtyDegrees) {
  struct Case {
    Vector3 chaser;
    float turn;
  };
  // Straight behind is 180 degrees off, half is 90, cut to 30. Behind to the side is 135, half is
  // 67.5, cut to 30 as well. The last lies about 20 degrees off the nose, so its half, 10, stays
  // under the limit.
  for (const Case& c :
       {Case{{0, 0, -25}, 30.0f}, Case{{25, 0, -25}, 30.0f}, Case{{10, 0, 27.47f}, 10.0f}}) {
    AimChase t;
    t.chaser->transform().setPosition(t.keld->transform().position() + c.chaser);
    const Vector3 before = t.keld->transform().forward();
    t.keld->turnToAim(t.chaser->transform().position());
    EXPECT_NEAR(Vector3::angle(before, t.keld->transform().forward()), c.turn, 0.5f)
        << c.chaser.x << " " << c.chaser.z;
  }
}

TEST(Aiming, ShotBands) {
  struct Case {
    // Fraction of the point's 90-unit reach: 0.9 puts pointHeight at 81, -0.5 at -45. The hit
    // heights are measured from the chaser's own position.
    float loc;
    int healthLeft;
    bool bonus;
    float minHitHeight, maxHitHeight;
  };
  const Case cases[] = {
      {0.9f, 0, true, 2.0f, 5.0f},     // head shot: out at once
      {0.7f, 2, true, 2.0f, 5.0f},     // head bonus band: shown, one health
      {0.2f, 2, false, 1.2f, 3.5f},    // body
      {-0.5f, 2, false, -1.0f, 1.6f},  // feet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loc);
    AimChase t;
    // With three health points, a head shot that takes all of them can be told from a hit that
    // takes one.
    t.chaser->cs.healthPoints = 3;
    t.aimAtChaser();
    // Set right before the shot with no step between, because the swing would move the point away
    // from the band under test.
    t.aim->pointHeight = c.loc * 90.0f;
    t.aim->ShootNow();
    t.until([&] { return t.hit->isPlaying(); }, 60);
    EXPECT_EQ(t.chaser->cs.healthPoints, c.healthLeft);
    EXPECT_EQ(t.cc->UIE.notifText->text == "HEADSHOT BONUS", c.bonus);
    const float y = t.hit->transform().position().y - t.chaser->transform().position().y;
    EXPECT_GE(y, c.minHitHeight);
    EXPECT_LE(y, c.maxHitHeight);
    // Compared exactly, so the cooldown must not have begun to run down by the time the hit shows.
    EXPECT_FLOAT_EQ(t.aim->finishedShootingCooldown, 1.6f);
    // The aim ends after the shot and the game is back at full speed.
    EXPECT_TRUE(t.until([&] { return !t.aim->Aiming; }, 200));
    EXPECT_FLOAT_EQ(t.cc->aimSlowTime, 1.0f);
  }
}

TEST(Aiming, TargetCrashingIntoAnObstacleCancelsTheAim) {
  AimChase t;
  t.aimAtChaser();
  t.chaser->aimInterrupted = true;  // what a trip or a crash on an obstacle sets
  t.frames(1);
  EXPECT_FALSE(t.aim->Aiming);
  EXPECT_EQ(t.aim->sceneTarget.get(), nullptr);
  EXPECT_FLOAT_EQ(t.cc->aimSlowTime, 1.0f);
  // timeScale is checked one step later than aimSlowTime, which leaves the engine a frame to take
  // the new speed over.
  t.frames(1);
  EXPECT_NEAR(t.engine.time().timeScale, 1.0f, 1e-4f);
}

TEST(Aiming, TargetGoneMidShotMissesAndAGoneCardIsSkipped) {
  AimChase t;
  t.chaser->cs.healthPoints = 3;
  GameObject& card = t.engine.createObject("card");
  t.aim->usedCard = card.addComponent<Animator>(chaseAnim::notify());
  t.aimAtChaser();
  // Height 0 lies between the body and feet shots that both strike in ShotBands, so the miss has
  // to come from the lost target.
  t.aim->pointHeight = 0.0f;
  t.aim->ShootNow();
  t.frames(1);
  t.chaser->aimInterrupted = true;  // cancelled while the point flashes
  t.engine.destroy(card);
  // The shot sequence must still run to its end with its target cancelled and its card destroyed.
  // Otherwise shooting() would stay true.
  EXPECT_TRUE(t.until([&] { return !t.aim->shooting(); }, 400));
  EXPECT_EQ(t.chaser->cs.healthPoints, 3);
  EXPECT_FALSE(t.hit->isPlaying());
  EXPECT_FALSE(t.aim->Aiming);
  EXPECT_FLOAT_EQ(t.cc->aimSlowTime, 1.0f);
}

TEST(Aiming, TheLeftArmPointsAtTheTarget) {
  AimChase t;
  t.aimAtChaser();
  t.frames(1);
  ASSERT_NE(t.aim->leftArm.get(), nullptr);
  const Skeleton* bones = t.engine.find("KeldRider")->getComponent<Skeleton>();
  ASSERT_NE(bones, nullptr) << "the rider figure brings its own bones";
  EXPECT_EQ(t.aim->leftArm.get(), &bones->bone("LeftUpperArm")->gameObject());
  const Transform& arm = t.aim->leftArm->transform();
  const Vector3 want =
      (t.chaser->transform().position() + Vector3::up() - arm.position()).normalized();
  // The arm's length runs along its local down axis. A dot product above 0.95 allows about 18
  // degrees off the line to a point one unit above the chaser's origin.
  EXPECT_GT(Vector3::dot(arm.rotation() * Vector3::down(), want), 0.95f);
}

TEST(Aiming, EveryGunOfTheCatalogueIsCarried) {
  AimChase t;
  const GunSpecifics* guns = t.aim->gunS.get();
  ASSERT_NE(guns, nullptr);
  EXPECT_EQ(guns->GunList.size(), gunCatalogue().size());
  t.gs->gunsOwned = {"rumlow", "sawedOff"};
  // An index into gunsOwned counted from 0, so 1 is "sawedOff". It is set before aiming because
  // the mesh checked below is the one shown during the aim.
  t.gs->gun_current = 1;
  t.aimAtChaser();
  EXPECT_EQ(guns->GunMesh->mesh, guns->find("sawedOff")->gunSwapped);
  EXPECT_TRUE(guns->GunMesh->enabled());
}

}  // namespace
}  // namespace drovan::test

namespace drovan::test {
namespace {

TEST(AimingCourse, TheSharpshooterCardAimsAtALawmanAndTheShotLands) {
  ChaseRun run;
  aimDynamics* aim = run.engine.findObjectOfType<aimDynamics>();
  ASSERT_NE(aim, nullptr);
  cardDeck* deck = run.keld()->cd.get();
  ASSERT_NE(deck, nullptr);
  run.frames(300);
  deck->DrawCards(2);
  ASSERT_TRUE(run.until([&] { return deck->currentCard && !deck->alreadyRunning; }, 600));
  Ref<cardDetails> card = deck->currentCard;
  card->card = cardType::SharpShooter;
  card->FLIPPED();
  ASSERT_TRUE(run.until([&] { return aim->sightKeeping > 0.0f && deck->playable(); }, 300));
  // The card face up: a lawman in its sights shows as shootable and rides 0.3 slower.
  run.frames(2);
  VeskChaser* sighted = nullptr;
  for (VeskChaser* c : run.chasers())
    if (c->aimReady) sighted = c;
  ASSERT_NE(sighted, nullptr) << "no lawman is shootable";
  EXPECT_FLOAT_EQ(sighted->alteredSpd, -0.3f);
  ASSERT_TRUE(sighted->indicatorAnim);
  EXPECT_TRUE(sighted->indicatorAnim->getBool(chaseanim::shootable));
  ASSERT_TRUE(run.keld()->playHeldItem());
  ASSERT_TRUE(aim->Aiming);
  VeskChaser* target = aim->sceneTarget->getComponent<VeskChaser>();
  ASSERT_TRUE(run.keld()->btnIMG0 && run.keld()->btnIMG1);
  auto shootFaceShown = [&] {
    return run.keld()->btnIMG1->gameObject().activeSelf() &&
           !run.keld()->btnIMG0->gameObject().activeSelf();
  };
  EXPECT_FALSE(shootFaceShown());
  ASSERT_TRUE(run.until([&] { return run.keld()->readyToShoot; }, 20));
  run.frames(1);
  EXPECT_TRUE(shootFaceShown()) << "the main button shows the shot while Keld aims";
  const int before = target->cs.healthPoints;
  aim->pointHeight = 0.2f * 90.0f;
  aim->ShootNow();
  ASSERT_TRUE(run.until([&] { return !aim->shooting(); }, 400));
  EXPECT_LT(target->cs.healthPoints, before);
  EXPECT_TRUE(!card || card->animName("USED"));
  EXPECT_FLOAT_EQ(run.cc->aimSlowTime, 1.0f);
  run.frames(1);
  EXPECT_FALSE(shootFaceShown()) << "and the jump again once the shot is done";
}

}  // namespace
}  // namespace drovan::test
