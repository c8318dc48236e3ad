// The weapon wheel (its stops, its slow motion, the "EMPTY" slot, no opening during a reload),
// the reload that fills the gun it started with, the scan's tank and look, the animals' health
// bars, the revolver's cylinder and the pace of the notifications.

#include <gtest/gtest.h>

#include <cmath>

#include "HuntFixture.h"
#include "hunting/AnimalStats.h"
#include "hunting/HUNTSCAN.h"
#include "hunting/animalHPBar.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/input/Input.h"
#include "platform/media/ParticleEffect.h"

namespace drovan::test {

namespace {

// A hunt with the scan's look on the camera and a health-bar template for the animals.
struct ArsenalScene : HuntScene {
  // The scan and the arms UI point at each other and the scan at its volume, so these links are
  // made before the closing frame first runs the new components.
  explicit ArsenalScene(HuntOptions o = {}) : HuntScene(o) {
    engine.findObjectOfType<Camera>()->isMain = true;
    GameObject& s = engine.createObject("HUNTSCAN");
    volume = &s.addComponent<PostProcessVolume>();
    scan = &s.addComponent<HUNTSCAN>();
    scan->volume = *volume;
    scan->HUA = *hua;
    hua->HSCAN = *scan;
    // The bar is registered as a template because each animal gets its own; `nimalBar` below must
    // carry the same name for it to be found.
    engine.addTemplate("testBar", [](Engine& e) -> GameObject& {
      GameObject& b = e.createObject("bar");
      b.addComponent<RectTransform>().sizeDelta = {100, 20};
      animalHPBar& bar = b.addComponent<animalHPBar>();
      bar.cg = b.addComponent<CanvasGroup>();
      bar.bar = b.addComponent<Image>();
      GameObject& n = e.createObject("name", &b.transform());
      n.addComponent<RectTransform>();
      bar.nem = n.addComponent<Text>();
      return b;
    });
    hm->nimalBar = "testBar";
    frames(1);
  }

  // The key is down for exactly one frame. Its release is only queued here and takes effect with
  // the next frame the caller runs.
  void press(Key k) {
    drive.keyDown(k);
    frames(1);
    drive.keyUp(k);
  }

  /// Taps the cycle button and waits for the wheel to open.
  bool openWheel() {
    // A tap made during the cooldown could be lost, so that is waited out first. Only the last
    // wait decides the result, so callers assert on it.
    until([this] { return hm->cooldown <= 0.0f; }, 60);
    tap(*hm->cycleBtn);
    return until([this] { return hm->inCycle; }, 120);
  }

  /// An animal with a bar spot `barHeight` over it, at `at`.
  AnimalStats& animal(Vector3 at, float hp) {
    // Tag, health and bar spot are set before any frame runs, because the bar takes its full mark
    // from the health the animal starts with.
    GameObject& o = engine.createObject("deer");
    o.tag = "huntable";
    o.transform().setPosition(at);
    GameObject& spot = engine.createObject("barSpot", &o.transform());
    spot.transform().setLocalPosition({0, 3, 0});
    AnimalStats& s = o.addComponent<AnimalStats>();
    s._name = "Deer";
    s.HP = hp;
    s.barSpot = spot;
    frames(2);
    return s;
  }

  HUNTSCAN* scan = nullptr;
  PostProcessVolume* volume = nullptr;
};

TEST(HuntWheel, StopsAtEachSlotSlowsTimeAndWrapsBothWays) {
  ArsenalScene h;
  // Two owned guns leave the third slot without one, which is why the stop at 0.77 reads "EMPTY"
  // below.
  h.gs->gunsOwned = {"rumlow", "mcgrudersRifle"};
  ASSERT_TRUE(h.openWheel());
  h.frames(3);
  EXPECT_NEAR(h.engine.time().timeScale, 0.14f, 1e-4f) << "time runs slow while the wheel is open";
  struct Step {
    const RectTransform* button;
    float stop;
    const char* shown;
  };
  // The steps build on each other: from 0 the wheel goes to 0.44, 0.77, round to 0, then back up
  // to 0.77. Reordering the rows changes the expected stops.
  const Step steps[] = {
      {h.hwc->downSelect.get(), 0.44f, "McGruders Rifle"},
      {h.hwc->downSelect.get(), 0.77f, "EMPTY"},
      {h.hwc->downSelect.get(), 0.0f, "Rumlow"},  // past the third slot the wheel runs round
      {h.hwc->upSelect.get(), 0.77f, "EMPTY"},    // and back before the first
  };
  for (const Step& s : steps) {
    h.tap(*s.button);
    h.frames(150);
    EXPECT_NEAR(h.hwc->animPercent, s.stop, 0.01f) << s.shown;
    EXPECT_EQ(h.hwc->gunUI[0]->text, s.shown);
  }
}

TEST(HuntWheel, AnEmptySlotCannotBeTakenAndTheGunInHandStays) {
  ArsenalScene h;
  h.gs->gunsOwned = {"rumlow"};
  ASSERT_TRUE(h.openWheel());
  h.tap(*h.hwc->upSelect);  // round to the third slot, which holds no gun
  h.frames(150);
  ASSERT_EQ(h.hwc->gunUI[0]->text, "EMPTY");
  EXPECT_EQ(h.hwc->gunUI[1]->text, "N/A");
  h.tap(*h.hwc->gunSelect);
  EXPECT_TRUE(HuntScene::playing(h.hm->aSource.get(), "misc17"));
  // Half a second of frames gives a wrongly accepted choice time to close the wheel before the
  // checks.
  h.frames(30);
  EXPECT_TRUE(h.hm->inCycle) << "the wheel stays open";
  ASSERT_NE(h.hm->chosenGun(), nullptr);
  EXPECT_EQ(h.hm->chosenGun()->gunName, "rumlow");
  EXPECT_TRUE(h.hm->chosenGun()->gunObject->activeSelf());
  // Back on the first slot the revolver is taken and the hunt runs at full speed again.
  h.tap(*h.hwc->downSelect);
  // One step down from the third slot wraps to the first, the reverse of the step up that led
  // here.
  h.frames(150);
  ASSERT_EQ(h.hwc->gunUI[0]->text, "Rumlow");
  h.tap(*h.hwc->gunSelect);
  h.frames(3);
  EXPECT_FALSE(h.hm->inCycle);
  EXPECT_FLOAT_EQ(h.engine.time().timeScale, 1.0f);
}

TEST(HuntWheel, DoesNotOpenDuringAReloadAndTheReloadFillsTheGunItStartedWith) {
  // An empty revolver with two spare sets makes the hunt start a reload by itself, with no key
  // pressed.
  ArsenalScene h({.cartridges = 0, .sets = 2});
  h.gs->gunsOwned = {"rumlow", "mcgrudersRifle"};
  ASSERT_TRUE(h.until([&] { return h.hm->animName("RELOAD"); }, 100));
  // With the cooldown cleared, the reload is the only thing left that can refuse the tap.
  h.hm->cooldown = 0.0f;
  h.tap(*h.hm->cycleBtn);
  // Something turns the selector to the rifle in the middle of the reload.
  huntingMaster::gunChosen& revolver = h.hm->FirstPersonRef.guns[0];
  // Both guns are held by reference to their slots, so the checks still read the right gun after
  // the selection changes.
  huntingMaster::gunChosen& rifle = h.hm->FirstPersonRef.guns[1];
  rifle.ammo = 3;
  const int rifleCartridges = rifle.ammo;
  h.hwc->setGunDetails("mcgrudersRifle");
  h.until([&] { return !h.hm->animName("RELOAD"); }, 200);
  h.frames(60);
  EXPECT_FALSE(h.hm->inCycle) << "a tap during the reload is ignored";
  // The revolver went in with 0 cartridges and 2 sets and comes out with 2 and 1: one set was
  // spent, and on this gun alone.
  EXPECT_EQ(revolver.ammo, 2);
  EXPECT_EQ(revolver.ammoSets, 1);
  EXPECT_EQ(rifle.ammo, rifleCartridges);
  EXPECT_EQ(rifle.ammoSets, 2);
}

TEST(HuntScan, StartsOnlyFromAFullTankAndDrainsOnlyWhileItShows) {
  ArsenalScene h;
  h.hua->scanFuel = 4.9f;
  h.press(Key::M);
  EXPECT_FALSE(h.hua->scanActive) << "a tank short of full does not start";
  h.until([&] { return h.hua->scanFuel >= 5.0f; }, 60);
  h.frames(1);
  h.press(Key::M);
  ASSERT_TRUE(h.hua->scanActive);
  h.frames(60);
  // Sixty frames are one second, so the scan uses 0.7 of the 5 units a second. The tolerance
  // covers the frame that `press` itself runs.
  EXPECT_NEAR(h.hua->scanFuel, 5.0f - 0.7f, 0.05f);
  // No drain while the arms reload.
  h.arms->play("RELOAD", 0, 0.0f);
  const float before = h.hua->scanFuel;
  h.frames(5);
  EXPECT_FLOAT_EQ(h.hua->scanFuel, before);
  EXPECT_FALSE(h.scan->scan()) << "the look is off during the reload";
  // The last drop runs out at zero exactly and the scan stops; a press then does nothing.
  h.until([&] { return !h.hm->animName("RELOAD"); }, 200);
  // One frame drains about 0.7 / 60 = 0.012, more than the 0.005 left, so the tank has to stop at
  // zero instead of going negative. A frame's refill is 0.4 / 60 = 0.007, hence the upper bound of
  // 0.01.
  h.hua->scanFuel = 0.005f;
  h.frames(1);
  EXPECT_GE(h.hua->scanFuel, 0.0f);
  EXPECT_LT(h.hua->scanFuel, 0.01f) << "only this frame's refill";
  EXPECT_FALSE(h.hua->scanActive);
  h.frames(1);
  h.press(Key::M);
  EXPECT_FALSE(h.hua->scanActive);
  // From empty the tank refills in 12.5 s.
  h.hua->scanFuel = 0.0f;
  // At 0.4 a second, 720 frames give 4.8, still short of full. The next 40 would bring it to about
  // 5.07, so the exact 5 that follows also shows the cap.
  h.frames(12 * 60);
  EXPECT_LT(h.hua->scanFuel, 5.0f);
  h.frames(40);
  EXPECT_FLOAT_EQ(h.hua->scanFuel, 5.0f);
}

TEST(HuntScan, SlowsTimeAndWeighsInTheVolumeWhileScanning) {
  ArsenalScene h;
  h.press(Key::M);
  // The look fades in over several frames; 40 are enough for the weight to reach exactly 1.
  h.frames(40);
  EXPECT_TRUE(h.scan->scanOn);
  EXPECT_FLOAT_EQ(h.volume->weight, 1.0f);
  EXPECT_NEAR(h.engine.time().timeScale, h.scan->slowest, 1e-4f);
  EXPECT_EQ(h.scan->transform().parent(), &Camera::main(h.engine)->transform())
      << "the look rides the main camera";
  // Leaving almost nothing in the tank ends the scan at once, without waiting some seven seconds
  // for a full one to drain.
  h.hua->scanFuel = 0.001f;
  h.frames(40);
  EXPECT_FALSE(h.scan->scanOn);
  EXPECT_FLOAT_EQ(h.volume->weight, 0.0f);
  EXPECT_FLOAT_EQ(h.engine.time().timeScale, 1.0f);
}

TEST(HuntHealthBar, NamesTheAnimalsStateAndShowsOnlyInViewWhileScanning) {
  struct Case {
    float hp;
    float hit;
    const char* text;
    float fill;
  };
  // The fill is the remaining health over the starting health, with the latter raised to at least
  // 1. So 10 - 6 gives 0.4, and 0.3 - 0.1 gives 0.2 / 1 = 0.2, not 0.67.
  const Case cases[] = {
      {10, 0, "Deer", 1.0f},
      {10, 6, "Deer (HURT)", 0.4f},
      {10, 10, "Deer (DEAD)", 0.0f},
      {0.3f, 0.1f, "Deer (HURT)", 0.2f},  // less than one point of health counts as one
  };
  for (const Case& c : cases) {
    ArsenalScene h;
    AnimalStats& deer = h.animal({0, 0, 20}, c.hp);
    GameObject* barObj = deer.healthBar();
    ASSERT_NE(barObj, nullptr);
    animalHPBar& bar = *barObj->getComponent<animalHPBar>();
    EXPECT_EQ(bar.linked.get(), &deer);
    EXPECT_GE(bar.maxHP, 1);
    // Health is lowered directly, without a shot, so the bar must pick up the change by itself on
    // the next frame.
    deer.HP -= c.hit;
    h.frames(1);
    EXPECT_EQ(bar.nem->text, c.text);
    EXPECT_NEAR(bar.bar->fillAmount, c.fill, 1e-4f);
  }
  ArsenalScene h;
  AnimalStats& ahead = h.animal({0, 0, 20}, 10);
  // A point behind a perspective camera can still project to coordinates within the screen, so the
  // bar needs more than a screen position to know that it should hide.
  AnimalStats& behind = h.animal({0, 0, -20}, 10);
  animalHPBar& front = *ahead.healthBar()->getComponent<animalHPBar>();
  animalHPBar& back = *behind.healthBar()->getComponent<animalHPBar>();
  EXPECT_FLOAT_EQ(front.cg->alpha, 0.0f) << "hidden until the scan";
  h.press(Key::M);
  h.frames(40);
  EXPECT_FLOAT_EQ(front.cg->alpha, 1.0f);
  EXPECT_FLOAT_EQ(back.cg->alpha, 0.0f) << "an animal behind the hunter shows no bar";
  const Vector2 onScreen = front.getComponent<RectTransform>()->screenPosition();
  EXPECT_NEAR(onScreen.x, 640.0f, 2.0f);
  EXPECT_GT(onScreen.y, 360.0f) << "the bar hangs over the animal's back";
  // A `Ref` turns false once its object is gone, where a plain pointer would dangle. `front`
  // belongs to the same bar and must not be used after the destroy.
  const Ref<GameObject> barObj = *ahead.healthBar();
  h.engine.destroy(ahead.gameObject());
  h.frames(2);
  EXPECT_FALSE(barObj) << "the bar goes with its animal";
  EXPECT_TRUE(behind.healthBar()) << "the others keep theirs";
}

TEST(HuntRevolver, TheCylinderTurnsSixtyDegreesACartridgeAndBackAWholeTurnWhenEmptied) {
  // The hunt is held back so that the cylinder and the shells are already under the gun model when
  // `startHunt` runs.
  HuntScene h({.started = false, .cartridges = 0, .sets = 1});
  GameObject& model = *h.hm->FirstPersonRef.guns[0].gunObject;
  GameObject& wheel = h.engine.createObject("wheel", &model.transform());
  GameObject& shells = h.engine.createObject("shells", &model.transform());
  ParticleEffect& fx = shells.addComponent<ParticleEffect>();
  // With play on awake off, the effect can only be playing later because the event started it.
  fx.playOnAwake = false;
  fx.looping = false;
  h.startHunt();
  h.hm->cooldown = 100.0f;  // keep the automatic reload out of the way
  // Stands in for the animation clips: it hands `onAnimEvent` the event they would send, with the
  // string choosing the action and the number used by "custom".
  auto fire = [&](const char* e, int param = 0) {
    AnimationEvent evt;
    evt.functionName = "onAnimEvent";
    evt.stringParameter = e;
    evt.intParameter = param;
    h.fpd->onAnimEvent(evt);
  };
  const float start = wheel.transform().localEulerAngles().y;
  fire("emptyRevolver");
  EXPECT_TRUE(fx.isPlaying()) << "the spent shells drop out";
  fire("emptyWheel");
  EXPECT_TRUE(HuntScene::playing(h.hm->aSource.get(), "misc2"));
  // `wheelSpin` is the angle aimed for and jumps at once, while `wheelRot` follows over the coming
  // frames. That is why the later checks on the shown angle wait 60 frames first.
  EXPECT_FLOAT_EQ(h.fpd->wheelSpin.y, start - 360.0f);
  for (int i = 1; i <= 6; ++i) {
    fire("AB_pistol");
    EXPECT_FLOAT_EQ(h.fpd->wheelSpin.y, start - 360.0f + 60.0f * static_cast<float>(i));
  }
  h.frames(60);
  EXPECT_NEAR(h.fpd->wheelRot.y, start, 0.01f) << "six cartridges bring it round to where it was";
  fire("AB_pistol");
  h.frames(60);
  // Euler angles may wrap, so the difference is shifted to be positive before the remainder is
  // taken: from 330 to 30 gives 30 - 330 + 720 = 420, which is 60.
  const float shown = std::fmod(wheel.transform().localEulerAngles().y - start + 720.0f, 360.0f);
  EXPECT_NEAR(shown, 60.0f, 0.1f);
  fire("custom", 12);
  EXPECT_TRUE(HuntScene::playing(h.hm->aSource.get(), "misc12"));
}

TEST(HuntNotifications, ComeAtLeastATenthAndAHalfOfASecondApart) {
  HuntScene h;
  h.hua->notificationSquad({"Killed Deer", "Stock: Deer Hide", "Stock: Deer Antlers"});
  std::vector<float> shownAt;
  size_t seen = 0;
  // A time is noted whenever the count grows. Two notifications arriving in one frame would leave
  // a single entry, and the size check below would fail. Unscaled time keeps slow motion out of
  // the gaps.
  for (int i = 0; i < 120; ++i) {
    h.frames(1);
    const size_t now = h.engine.findGameObjectsWithTag("notif").size();
    if (now > seen) shownAt.push_back(h.engine.time().unscaledTime());
    seen = now;
  }
  ASSERT_EQ(shownAt.size(), 3u);
  EXPECT_GE(shownAt[1] - shownAt[0], 0.15f);
  EXPECT_GE(shownAt[2] - shownAt[1], 0.15f);
}

}  // namespace

}  // namespace drovan::test
