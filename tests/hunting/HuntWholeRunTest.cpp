// A hunt played through the mouse from the real overworld: Keld rides up to the plains'
// hunting ground, clicks it and chooses "HUNT"; on "hunt_plains" he confirms a stand, shoots a
// bison dead, and ends the hunt with "END HUNTING" and yes. Back in the overworld, the towns the
// plains feed have lost their share of the points and the stock is in the inventory, and both
// are in the save.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "fixtures/InputDriver.h"
#include "fixtures/ReturningPlayer.h"
#include "hunting/AnimalStats.h"
#include "hunting/HuntingUIAdditional.h"
#include "hunting/birdAI.h"
#include "hunting/huntPos.h"
#include "hunting/huntingMaster.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "overworld/overworldNPC.h"
#include "platform/camera/Camera.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

using Style = overworldNPC::npcStyle;

struct WholeHunt {
  // A double barrel that drops a bison with a shot or two, unless another gun is asked for.
  explicit WholeHunt(const char* gun = "teresa") {
    registerGameAssets(engine);
    registerBuildList(engine);
    GlobalSave& g = test::returningPlayer(engine);
    g.tutorial3 = true;
    g.gunsOwned = {"rumlow", gun};
    g.gun_current = 1;
    g.SkyType = skyTypes::GeneralDay;
    g.saveData();
    engine.start(engine.scenes().indexOf("Overworld"));
    engine.run(2);
    gs = GlobalSave::GSinstance(engine);
  }
  // Keld rides up beside a region's hunting ground, clicks it, picks "HUNT" and, on its hunting
  // scene, confirms the first stand; the hunt's controller.
  huntingMaster* enterPlainsAndTakeAStand() {
    return enterAndTakeAStand(hRegions::plains, "hunt_plains");
  }
  huntingMaster* enterAndTakeAStand(hRegions region, const std::string& huntScene) {
    overworld* hub = engine.findObjectOfType<overworld>();
    overworldControl* rider = engine.findObjectOfType<overworldControl>();
    EXPECT_NE(hub, nullptr);
    EXPECT_NE(rider, nullptr);
    if (!hub || !rider) return nullptr;
    overworldNPC* ground = nullptr;
    for (overworldNPC* n : engine.findObjectsOfType<overworldNPC>())
      if (n->NPCstyle == Style::huntingZone && n->hzone == region) ground = n;
    EXPECT_NE(ground, nullptr);
    if (!ground) return nullptr;
    rider->transform().setPosition(ground->transform().position() + Vector3{3, 0, 0});
    engine.run(30);
    input.click(onScreen(ground->arrowPoint() - Vector3{0, 1.2f, 0}));
    const ActionButton* hunt = nullptr;
    const bool offered = until(
        [&] {
          for (const ActionButton* b : {&hub->UIA.choice1, &hub->UIA.choice2, &hub->UIA.choice3})
            if (b->rect && b->rect->gameObject().activeInHierarchy() &&
                b->actionID == actions::hunt)
              hunt = b;
          return hunt != nullptr;
        },
        120);
    EXPECT_TRUE(offered) << "no HUNT in the hunting ground's menu";
    if (!offered) return nullptr;
    engine.run(20);
    input.click(hunt->rect->screenPosition());
    const bool arrived = until([&] { return scene() == huntScene; }, 600);
    EXPECT_TRUE(arrived) << scene();
    if (!arrived) return nullptr;
    engine.run(3);
    huntPos* chooser = engine.findObjectOfType<huntPos>();
    huntingMaster* hm = engine.findObjectOfType<huntingMaster>();
    EXPECT_NE(chooser, nullptr);
    EXPECT_NE(hm, nullptr);
    if (!chooser || !hm) return nullptr;
    input.click(chooser->confirmBtn->screenPosition());
    EXPECT_TRUE(until([&] { return hm->SetLoc; }, 300));
    return hm;
  }
  std::string scene() { return engine.scenes().activeScene().name; }
  /// P, then the prompt's yes clicked; waits until the overworld is back.
  bool endTheHunt(huntingMaster& hm) {
    input.keyDown(Key::P);
    engine.step();
    input.keyUp(Key::P);
    HuntingUIAdditional* hua = hm.HUA.get();
    if (!until([&] { return hua->UIE.promptButtons->alpha >= 1.0f && hua->cooldown <= 0; }, 120))
      return false;
    input.click(hua->UIE.btn_YES->screenPosition());
    return until([&] { return scene() == "Overworld"; }, 1500);
  }
  template <class F>
  bool until(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.step();
    }
    return done();
  }
  Vector2 onScreen(Vector3 world) {
    const Vector3 s = Camera::main(engine)->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  float stock(const char* name) const {
    for (const lootStorage& s : gs->UL_inventory)
      if (s.name == name) return static_cast<float>(s.amountStored);
    return -1.0f;
  }
  Engine engine{EngineConfig{}};
  test::InputDriver input{engine};
  GlobalSave* gs = nullptr;
};

TEST(HuntWholeRun, FromTheHuntingGroundToABisonAndBackWithTheTownsAndStockSaved) {
  WholeHunt w;
  huntingMaster* hm = w.enterPlainsAndTakeAStand();
  ASSERT_NE(hm, nullptr);
  w.engine.run(90);

  // Keld looks down (the right button held and the mouse drawn back) until the reticle rests on
  // the grass a stone's throw ahead; a bison grazes there, and he shoots until it drops.
  w.input.mouseMove({900, 360});
  w.input.mouseDown(1);
  float y = 360;
  ASSERT_TRUE(w.until(
      [&] {
        const bool near = hm->hit.collider &&
                          hm->hit.collider->gameObject().compareTag("GROUND_DIRT") &&
                          hm->hit.distance < 28.0f;
        if (!near) w.input.mouseMove({900, y -= 6});
        return near;
      },
      240));
  w.input.mouseUp(1);
  w.engine.run(2);
  // The bison stands where the line of sight passes at the height of its flank.
  const Transform& eye = Camera::main(w.engine)->transform();
  Vector3 ahead = eye.position() + eye.forward() * (hm->hit.distance * 0.4f);
  if (auto g = w.engine.service<PhysicsWorld>().raycast(ahead + Vector3{0, 20, 0}, Vector3::down(),
                                                        Mathf::Infinity, LayerMask::bit(8)))
    ahead = g->point;
  GameObject* bison = w.engine.instantiate("animal_bison", ahead);
  ASSERT_NE(bison, nullptr);
  AnimalStats* stats = bison->getComponent<AnimalStats>();
  ASSERT_NE(stats, nullptr);
  w.engine.run(2);
  const float hidesBefore = w.stock("bisonhide");
  for (int shot = 0; shot < 12 && !stats->dead; ++shot) {
    // It bolts when hit; it is led back into the sights for the next shot.
    bison->transform().setPosition(ahead);
    w.engine.run(1);
    w.input.click({640, 360 - 40});
    w.engine.run(40);
  }
  ASSERT_TRUE(stats->dead) << "the bison took twelve shots and stands";
  EXPECT_GT(hm->pointsAccumulated, 0);
  EXPECT_EQ(w.stock("bisonhide"), hidesBefore + 1);

  // END HUNTING, yes.
  const int points = std::min(hm->pointsAccumulated, 100);
  const float ismael = w.gs->cityHealth[2];
  w.input.keyDown(Key::P);
  w.engine.step();
  w.input.keyUp(Key::P);
  HuntingUIAdditional* hua = hm->HUA.get();
  ASSERT_TRUE(
      w.until([&] { return hua->UIE.promptButtons->alpha >= 1.0f && hua->cooldown <= 0; }, 120));
  w.input.click(hua->UIE.btn_YES->screenPosition());
  ASSERT_TRUE(w.until([&] { return w.scene() == "Overworld"; }, 1500)) << w.scene();
  w.engine.run(3);

  GlobalSave* gs = GlobalSave::GSinstance(w.engine);
  const float expected = ismael - std::nearbyint(0.35f * static_cast<float>(points));
  EXPECT_FLOAT_EQ(gs->cityHealth[2], expected);
  EXPECT_EQ(w.stock("bisonhide"), hidesBefore + 1);
  // Both are in the save: what is in memory is scribbled over and loaded back.
  w.gs = gs;
  gs->cityHealth[2] = -7.0f;
  for (lootStorage& l : gs->UL_inventory)
    if (l.name == "bisonhide") l.amountStored = 0;
  gs->loadData();
  EXPECT_FLOAT_EQ(gs->cityHealth[2], expected);
  EXPECT_EQ(w.stock("bisonhide"), hidesBefore + 1);
  EXPECT_EQ(gs->loc, "HUNT_plains");
}

TEST(HuntWholeRun, AWolfThatSeesKeldChargesKillsHimAndTheGameOverFollows) {
  WholeHunt w;
  const float ismael = w.gs->cityHealth[2];
  huntingMaster* hm = w.enterPlainsAndTakeAStand();
  ASSERT_NE(hm, nullptr);
  w.engine.run(30);
  // A wolf comes out of the grass fifty paces ahead, facing Keld.
  const Vector3 keld = hm->hunter()->transform().position();
  Vector3 ahead = hm->hunter()->transform().forward();
  ahead.y = 0;
  ahead = ahead.normalized();
  Vector3 at = keld + ahead * 50.0f;
  if (auto g = w.engine.service<PhysicsWorld>().raycast(at + Vector3{0, 40, 0}, Vector3::down(),
                                                        Mathf::Infinity, LayerMask::bit(8)))
    at = g->point;
  const float yaw = std::atan2(-ahead.x, -ahead.z) * Mathf::Rad2Deg;
  GameObject* wolf = w.engine.instantiate("animal_wolf", at, Quaternion::euler(0, yaw, 0));
  ASSERT_NE(wolf, nullptr);
  HuntingUIAdditional* hua = hm->HUA.get();
  ASSERT_TRUE(w.until([&] { return hm->dead; }, 900)) << "the wolf never reached Keld";
  ASSERT_TRUE(w.until([&] { return w.gs->loc == "DIED"; }, 600));
  EXPECT_EQ(hua->UIE.transitionTitle->text, "CAPTURED");
  ASSERT_TRUE(w.until([&] { return w.scene() == "Gameover"; }, 1200)) << w.scene();
  w.engine.run(3);
  GlobalSave* gs = GlobalSave::GSinstance(w.engine);
  ASSERT_NE(gs, nullptr);
  EXPECT_EQ(gs->loc, "DIED");
  EXPECT_FLOAT_EQ(gs->cityHealth[2], ismael) << "a death costs the towns nothing";
}

// One hunt of each family of grounds, open, snow and cave: in from the overworld, a stand
// confirmed, a bird of the flock shot out of the sky, the hunt ended, back in the overworld with
// the bird in the stock and the save.
struct Family {
  hRegions region;
  const char* scene;
};

class HuntWholeRunFamily : public ::testing::TestWithParam<Family> {};

TEST_P(HuntWholeRunFamily, InFromTheOverworldABirdShotOutOfTheSkyAndBack) {
  const Family& fam = GetParam();
  // A rifle: true enough to hit a bird against the open sky.
  WholeHunt w("mcgrudersRifle");
  huntingMaster* hm = w.enterAndTakeAStand(fam.region, fam.scene);
  ASSERT_NE(hm, nullptr);
  w.engine.run(60);
  // Keld looks up into the sky, the right button held and the mouse pushed forward.
  w.input.mouseMove({640, 360});
  w.input.mouseDown(1);
  float y = 360;
  ASSERT_TRUE(w.until(
      [&] {
        const bool up = Camera::main(w.engine)->transform().forward().y > 0.3f;
        if (!up) w.input.mouseMove({640, y += 6});
        return up;
      },
      240))
      << "the view did not rise";
  w.input.mouseUp(1);
  w.engine.run(2);
  const Transform& eye = Camera::main(w.engine)->transform();
  hm->scanAllBirds();
  if (hm->bs.birds.empty()) {
    // No flock came out this hunt (the draws): one pigeon flies in.
    ASSERT_NE(w.engine.instantiate("animal_pigeon", eye.position() + eye.forward() * 40.0f),
              nullptr);
    w.engine.step();
    hm->scanAllBirds();
  }
  ASSERT_FALSE(hm->bs.birds.empty());
  birdAI* bird = hm->bs.birds.back().get();
  std::map<std::string, float> before;
  for (const char* reward : {"wholepigeon", "wholequail"})
    before[reward] = w.stock(reward);
  // It flies across the sights (the flock's heights brought to the line of sight), and Keld
  // shoots until a bird drops (the one led in, or one of the flock flying beside it).
  auto shotDown = [&]() -> birdAI* {
    for (birdAI* b : w.engine.findObjectsOfType<birdAI>())
      if (b->gameObject().getComponent<AnimalStats>()->dead) return b;
    return nullptr;
  };
  for (int shot = 0; shot < 6 && !shotDown(); ++shot) {
    const Vector3 at = eye.position() + eye.forward() * 30.0f;
    hm->bs.heightLimits = {at.y, at.y};
    bird->transform().setPosition(at);
    w.engine.step();
    bird->transform().setPosition(at);
    w.input.click({640, 360});
    w.engine.run(30);
  }
  bird = shotDown();
  ASSERT_NE(bird, nullptr) << "six shots and every bird flies on";
  AnimalStats* stats = bird->gameObject().getComponent<AnimalStats>();
  const std::string reward = std::string(AnimalStats::rewardName(stats->_huntRewardsData[0]));
  EXPECT_EQ(w.stock(reward.c_str()), before[reward] + 1);
  const Ref<birdAI> falling = *bird;
  ASSERT_TRUE(w.until([&] { return !falling || falling->donzo; }, 900)) << "it never came down";
  EXPECT_EQ(std::count_if(hm->bs.birds.begin(), hm->bs.birds.end(),
                          [&](const Ref<birdAI>& b) { return b.get() == falling.get(); }),
            0);

  ASSERT_TRUE(w.endTheHunt(*hm)) << w.scene();
  w.engine.run(3);
  GlobalSave* gs = GlobalSave::GSinstance(w.engine);
  w.gs = gs;
  EXPECT_EQ(w.stock(reward.c_str()), before[reward] + 1);
  for (lootStorage& l : gs->UL_inventory)
    if (l.name == reward) l.amountStored = 0;
  gs->loadData();
  EXPECT_EQ(w.stock(reward.c_str()), before[reward] + 1) << "the bird is in the save";
}

INSTANTIATE_TEST_SUITE_P(OpenSnowAndCave, HuntWholeRunFamily,
                         ::testing::Values(Family{hRegions::grasslands, "hunt_grasslands"},
                                           Family{hRegions::snowcap, "hunt_snowcap"},
                                           Family{hRegions::caves, "hunt_cave"}),
                         [](const ::testing::TestParamInfo<Family>& i) {
                           return std::string(i.param.scene);
                         });

}  // namespace
}  // namespace drovan
