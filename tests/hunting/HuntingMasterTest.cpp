// The hunting controller: shot power, turning and its pitch limit, the pinch zoom, firing and
// the automatic reload with its cooldown, the gun chosen from the owned list, and the stand
// chooser's wrap, latch and empty case.

#include <gtest/gtest.h>

#include "HuntFixture.h"
#include "hunting/AnimalStats.h"
#include "platform/input/Input.h"
#include "platform/physics/SphereCollider.h"

namespace drovan::test {

namespace {

TEST(HuntShotPower, FallsFromOneAndAHalfToAHalfOverTheRange) {
  struct Case {
    float range, distance, factor;
  };
  // With range 60 the rows fit a straight fall from 1.5 at half the range to 0.5 at one and a half
  // times it: at 45 the factor is 1.5 - (45 - 30) / 60 = 1.25. A range of zero or below cannot be
  // divided by, and the rows expect a plain 1.0 for it.
  const Case cases[] = {
      {60, 0, 1.5f},  {60, 30, 1.5f},  {60, 45, 1.25f}, {60, 60, 1.0f},
      {60, 90, 0.5f}, {60, 300, 0.5f}, {0, 10, 1.0f},   {-5, 10, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(huntingMaster::powerFactor(c.range, c.distance), c.factor)
        << "range " << c.range << " at " << c.distance;
}

TEST(HuntShotPower, AHeadHitDealsTwiceABodyHitAtTheSameDistance) {
  HuntScene h;
  h.engine.findObjectOfType<Camera>()->isMain = true;
  // One animal whose body collider faces the eye, then one whose head collider does, each with
  // its near side 18 units ahead on the line of sight.
  auto animal = [&](bool head) -> AnimalStats& {
    GameObject& o = h.engine.createObject(head ? "headAnimal" : "bodyAnimal");
    o.transform().setPosition({0, 1.5f, 20});
    AnimalStats& s = o.addComponent<AnimalStats>();
    s.HP = 100.0f;
    if (head) {
      // The head is a child without stats of its own, so a hit on it has to reach the AnimalStats
      // of the parent, whose HP the test reads.
      GameObject& hd = h.engine.createObject("head", &o.transform());
      hd.tag = "huntableHead";
      // The radius of 2 and the box half-depth of 2 both bring the near side from z 20 to 18. With
      // equal distances the power factor is the same for both shots and drops out of the
      // comparison.
      hd.addComponent<SphereCollider>().radius = 2.0f;
    } else {
      o.tag = "huntable";
      o.addComponent<BoxCollider>().size = {4, 4, 4};
    }
    return s;
  };
  float lost[2] = {0, 0};
  for (int head = 0; head < 2; ++head) {
    AnimalStats& s = animal(head == 1);
    h.frames(30);
    h.drive.click({640, 360});
    h.frames(1);
    lost[head] = 100.0f - s.HP;
    // Both animals use the same spot, so the first must be gone, with a frame for the removal to
    // take effect, before the second is made.
    h.engine.destroy(s.gameObject());
    h.frames(1);
  }
  // Without this check two misses would pass the next line, since 0 equals twice 0.
  EXPECT_GT(lost[0], 0.0f);
  EXPECT_FLOAT_EQ(lost[1], 2.0f * lost[0]);
}

TEST(HuntTurning, ThePitchStaysWithinFiftyDegreesAndTheYawIsFree) {
  HuntScene h;
  // Drag up and right for a second with the right button held: far more than 50 degrees.
  h.drive.mouseMove({640, 360});
  h.drive.mouseDown(1);
  // The pointer ends 59 * 60 = 3540 pixels from its start on both axes. The limit is checked after
  // each frame, because a check at the end would miss an overshoot that was pulled back later.
  for (int i = 0; i < 60; ++i) {
    h.drive.mouseMove(
        {640.0f + 60.0f * static_cast<float>(i), 360.0f + 60.0f * static_cast<float>(i)});
    h.frames(1);
    ASSERT_LE(std::abs(h.hm->_currentAngles.y), 50.0f) << "frame " << i;
  }
  // Landing exactly on 50 proves the drag reached the limit; the loop alone would also pass if the
  // view had hardly turned.
  EXPECT_FLOAT_EQ(std::abs(h.hm->_currentAngles.y), 50.0f);
  EXPECT_GT(std::abs(h.hm->_currentAngles.x), 90.0f);
  // The cursor is locked while the turning button is held and must be free again once it is
  // released, or the menus could not be clicked.
  EXPECT_EQ(h.engine.input().cursorLock, CursorLockMode::Locked);
  h.drive.mouseUp(1);
  h.frames(2);
  EXPECT_EQ(h.engine.input().cursorLock, CursorLockMode::None);
}

TEST(HuntZoom, APinchChangesTheViewOnlyWhenLiftedAndOnlyPastFifteenPixels) {
  struct Case {
    float spread;  // change of the distance between the fingers, pixels
    bool aimAfter;
  };
  // A negative spread brings the fingers together. The first two rows stay one pixel under the
  // limit in both directions; the third closes the gap from 280 to 240 pixels and turns aiming on.
  const Case cases[] = {{-14.0f, false}, {14.0f, false}, {-40.0f, true}};
  for (const Case& c : cases) {
    HuntScene h({.mobile = true});
    h.gs->settings.joystickMode = joystickStyle::ScreenBased;
    h.drive.touchDown(0, {500, 360});
    h.drive.touchDown(1, {780, 360});
    h.frames(2);
    // Each finger takes half of the change: for -40 they go to 520 and 760.
    h.drive.touchMove(0, {500 - c.spread / 2, 360});
    h.drive.touchMove(1, {780 + c.spread / 2, 360});
    h.frames(2);
    // The pinch is judged on lifting, so even the 40 pixel row must show no change while the
    // fingers are down.
    EXPECT_FALSE(h.hm->aimMode) << "spread " << c.spread << " before lifting";
    h.drive.touchUp(0);
    h.drive.touchUp(1);
    h.frames(2);
    EXPECT_EQ(h.hm->aimMode, c.aimAfter) << "spread " << c.spread;
  }
}

TEST(HuntFiring, AShotSpendsACartridgeAndAnEmptyGunDryFires) {
  HuntScene h({.cartridges = 1, .sets = 0});
  h.drive.click({640, 360});
  EXPECT_EQ(h.hm->chosenGun()->ammo, 0);
  h.frames(30);
  h.drive.click({640, 360});
  h.frames(1);
  // The second click must leave the count at 0 and not take it below.
  EXPECT_EQ(h.hm->chosenGun()->ammo, 0);
  EXPECT_TRUE(HuntScene::playing(h.hm->aSource.get(), "misc0"));
  // No spare sets: the gun stays empty.
  h.frames(60);
  // Sixty frames are about three times the wait that the reload test below measures, so a reload
  // that was going to start would have done so.
  EXPECT_FALSE(h.hm->animName("RELOAD"));
}

TEST(HuntReload, WaitsTwentyFramesAfterTheShotAndForTheFadeThenFillsTheGun) {
  HuntScene h({.cartridges = 1, .sets = 2});
  h.drive.click({640, 360});
  ASSERT_EQ(h.hm->chosenGun()->ammo, 0);
  int framesToReload = 0;
  // The cap of 100 ends the loop if the reload never starts; the upper bound below then fails the
  // test instead of letting it hang.
  while (!h.hm->animName("RELOAD") && framesToReload < 100) {
    h.frames(1);
    ++framesToReload;
  }
  // Counting starts when the click returns, so the window is a few frames wide around twenty
  // instead of exact.
  EXPECT_GE(framesToReload, 19);
  EXPECT_LE(framesToReload, 22);
  // The reload's two load events fill two cartridges and "done" uses up a set.
  bool loadHeard = false;
  h.until(
      [&] {
        // The load sound is looked for on each poll and remembered, because it may have ended by
        // the time the reload animation is over.
        loadHeard = loadHeard || HuntScene::playing(h.hm->aSource.get(), "misc3");
        return !h.hm->animName("RELOAD");
      },
      100);
  EXPECT_EQ(h.hm->chosenGun()->ammo, 2);
  EXPECT_EQ(h.hm->chosenGun()->ammoSets, 1);
  EXPECT_TRUE(loadHeard);
}

TEST(HuntReload, DoesNotStartWhileAFadePlays) {
  HuntScene h({.cartridges = 1, .sets = 2});
  h.fader->play("slow", 0, 0.0f);
  h.drive.click({640, 360});
  // Sixty frames would be ample for the twenty-frame wait if the fade did not hold it back.
  h.frames(60);
  EXPECT_FALSE(h.hm->animName("RELOAD")) << "the cooldown must not fall while the fade plays";
  EXPECT_GT(h.hm->cooldown, 0.0f);
  // Once the fade ends the held cooldown runs out and the reload follows, which shows it was
  // delayed and not lost.
  h.until([&] { return h.hm->animName("RELOAD"); }, 200);
  EXPECT_TRUE(h.hm->animName("RELOAD"));
}

TEST(HuntGunChoice, TakesTheOwnedGunAtTheCurrentPositionOrTheFirstForAPositionOutside) {
  struct Case {
    std::vector<std::string> owned;
    int current;
    const char* inHand;
  };
  // Position 7 and position -1 both fall back to the first gun in the list; the third row reverses
  // the list to show that it is the first entry and not a fixed gun. With nothing owned the hunter
  // still gets the rumlow.
  const Case cases[] = {
      {{"rumlow", "mcgrudersRifle"}, 1, "mcgrudersRifle"},
      {{"rumlow", "mcgrudersRifle"}, 7, "rumlow"},
      {{"mcgrudersRifle", "rumlow"}, -1, "mcgrudersRifle"},
      {{}, 3, "rumlow"},
  };
  for (const Case& c : cases) {
    // The hunt is held back so that the owned list and position are in place before startHunt
    // makes the choice.
    HuntScene h({.started = false});
    h.gs->gunsOwned = c.owned;
    h.gs->gun_current = c.current;
    h.startHunt();
    ASSERT_NE(h.hm->chosenGun(), nullptr);
    EXPECT_EQ(h.hm->chosenGun()->gunName, c.inHand) << "at " << c.current;
    EXPECT_EQ(h.gs->gun_current, c.current) << "the saved position is left as it was";
  }
}

TEST(HuntStart, TheGameIsFrozenUntilAStandIsConfirmed) {
  HuntScene h({.started = false});
  h.frames(30);
  EXPECT_FALSE(h.hm->enabled());
  EXPECT_FLOAT_EQ(h.engine.time().timeScale, 0.0f);
  EXPECT_FALSE(h.rig->activeSelf());
  h.startHunt();
  EXPECT_TRUE(h.hm->enabled());
  EXPECT_TRUE(h.rig->activeSelf());
  EXPECT_FLOAT_EQ(h.engine.time().timeScale, 1.0f);
}

TEST(HuntChooser, ArrowsWrapAroundTheStands) {
  HuntScene h({.started = false});
  EXPECT_EQ(h.chooser->setPos, 0);
  h.tap(*h.chooser->backArro);
  // The scene has three stands by default, so stepping back from 0 lands on 2, and the next step
  // forward returns to 0. Keld is moved along with the choice: stand 2 lies at x 20.
  EXPECT_EQ(h.chooser->setPos, 2);
  EXPECT_EQ(h.chooser->posDetailHEADER->text, "type2");
  EXPECT_FLOAT_EQ(h.keld->transform().position().x, 20.0f);
  h.tap(*h.chooser->nextArro);
  EXPECT_EQ(h.chooser->setPos, 0);
  EXPECT_FLOAT_EQ(h.keld->transform().position().x, 0.0f);
}

TEST(HuntChooser, ASecondConfirmStartsTheHuntOnce) {
  HuntScene h({.started = false});
  GameObject& spawn = h.engine.createObject("interest_spawn");
  spawn.tag = "interest";
  h.tap(*h.chooser->confirmBtn);
  h.tap(*h.chooser->confirmBtn);
  // Both taps are already in before this wait, so a second start would have had time to show in
  // the count below.
  h.until([&] { return h.hm->SetLoc; }, 200);
  h.frames(5);
  // The points of interest are collected once: a second start would list the point twice.
  EXPECT_EQ(h.gri->interestsOnMap[getRegionInterests::kSpawn].interestLocations.size(), 1u);
}

TEST(HuntChooser, WithNoStandsKeldStaysWhereHeIsAndTheHuntStillStarts) {
  HuntScene h({.stands = 0, .started = false});
  EXPECT_TRUE(h.engine.log().containsPart("no hunting positions"));
  // Keld is put away from the origin so that a move to a default position would be noticed.
  h.keld->transform().setPosition({3, 0, 4});
  h.tap(*h.chooser->nextArro);
  EXPECT_FLOAT_EQ(h.keld->transform().position().x, 3.0f);
  h.startHunt();
  EXPECT_TRUE(h.hm->SetLoc);
}

TEST(HuntLoadEvents, EachLoadAddsACartridgeAndDoneUsesASetDownToZero) {
  HuntScene h({.cartridges = 0, .sets = 1});
  h.hm->cooldown = 100.0f;  // keep the automatic reload out of the way
  huntingMaster::gunChosen& gun = *h.hm->chosenGun();
  // The events are handed straight to the handler, without an animation. Three different load
  // names add one cartridge each, taking the gun from 0 to 3.
  for (const char* e : {"AB_pistol", "AB_rifle", "AB_sawnoff"}) {
    AnimationEvent evt;
    evt.functionName = "onAnimEvent";
    evt.stringParameter = e;
    h.fpd->onAnimEvent(evt);
  }
  EXPECT_EQ(gun.ammo, 3);
  AnimationEvent done;
  done.stringParameter = "done";
  h.fpd->onAnimEvent(done);
  // The first "done" takes the sets from 1 to 0; the second finds none left and must not make the
  // count negative.
  h.fpd->onAnimEvent(done);
  EXPECT_EQ(gun.ammoSets, 0);
}

}  // namespace

}  // namespace drovan::test
