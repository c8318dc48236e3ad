// The hunt's guns as the player meets them on a hunting ground: every catalogue gun has a record
// with a model of its own in the hand, its own shot, its own muzzle smoke and a silhouette, and
// its reload loads as many cartridges as the gun holds.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/BuildList.h"
#include "content/Catalogues.h"
#include "content/GameAssets.h"
#include "hunting/HUNTWeaponChange.h"
#include "hunting/huntingMaster.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/media/AudioClip.h"

namespace drovan {
namespace {

TEST(HuntGuns, EachCatalogueGunHasItsOwnModelShotSmokeAndAFullReload) {
  Engine engine;
  registerGameAssets(engine);
  registerBuildList(engine);
  engine.start(engine.scenes().indexOf("hunt_plains"));
  engine.run(2);
  huntingMaster* hm = engine.findObjectOfType<huntingMaster>();
  ASSERT_NE(hm, nullptr);
  HUNTWeaponChange* hwc = hm->HWC.get();
  ASSERT_NE(hwc, nullptr);
  Animator& arms = *hm->FirstPersonRef.arms;
  arms.gameObject().setActive(true);
  // The ground waits for a stand; the arms play on at full speed meanwhile.
  engine.time().timeScale = 1.0f;

  std::set<const GameObject*> models;
  std::set<std::string> shots;
  std::set<int> smokes;
  for (const auto& c : gunCatalogue()) {
    SCOPED_TRACE(c.gunName);
    hwc->setGunDetails(c.gunName);
    huntingMaster::gunChosen* g = hm->chosenGun();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->gunName, c.gunName);
    ASSERT_TRUE(g->gunObject);
    EXPECT_EQ(g->gunObject->tag, "FPGun");
    EXPECT_TRUE(models.insert(g->gunObject.get()).second) << "a model of its own";
    ASSERT_TRUE(g->shotSound);
    EXPECT_TRUE(shots.insert(g->shotSound->name).second) << "a shot of its own";
    EXPECT_GE(g->gunsmokeID, 9) << "past the impact slots";
    ASSERT_LT(g->gunsmokeID, static_cast<int>(hm->gunsmoke.size()));
    EXPECT_TRUE(smokes.insert(g->gunsmokeID).second) << "a smoke of its own";
    EXPECT_TRUE(g->barrel);
    EXPECT_FALSE(g->gunSil.empty());

    // Equipped and emptied, one reload fills it to what it holds.
    hm->setGunToCurrent();
    EXPECT_TRUE(g->gunObject->activeSelf());
    const int holds = g->displaySubtext == "Revolver" ? 6 : g->displaySubtext == "Rifle" ? 5 : 2;
    EXPECT_EQ(g->ammo, holds) << "it starts loaded";
    g->ammo = 0;
    const int sets = g->ammoSets;
    for (int i = 0; i < 30; ++i)
      engine.step(1.0f / 30.0f);  // drawn
    arms.play("RELOAD", 0, 0.0f);
    for (int i = 0; i < 100; ++i)
      engine.step(1.0f / 30.0f);
    EXPECT_EQ(g->ammo, holds);
    EXPECT_EQ(g->ammoSets, sets - 1);
  }
}

}  // namespace
}  // namespace drovan
