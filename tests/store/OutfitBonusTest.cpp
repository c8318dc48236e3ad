// The worn outfit in the chase: Keld rides in it, its bonus number is the chase's, and the
// capture sequence dresses its rider as the one caught.

#include <gtest/gtest.h>

#include <string>

#include "chase/ChaseFixture.h"
#include "chase/controlCenter.h"
#include "chase/obstacle.h"
#include "chase/switchSkinnedMesh.h"
#include "content/BuildList.h"
#include "content/KeldOutfits.h"
#include "platform/core/Engine.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"
#include "state/OutfitNames.h"
#include "store/skinEnhance.h"

namespace drovan {
namespace {

// A chase of Ines entered with outfit `worn` on.
struct ChaseInOutfit {
  // Goes in by way of a first scene that only sets up the save state, then loads the chase by
  // name, so the outfit has to carry over from one scene to the next to show up there.
  explicit ChaseInOutfit(int worn) {
    registerBuildList(engine);
    engine.scenes().add("HandOver", [worn](Engine& e) {
      GlobalSave& g = e.createObject("GlobalSave").addComponent<GlobalSave>();
      g.outfit_current = worn;
      g.tutorial2 = true;
      g.loc = "Ines";
    });
    engine.start(engine.scenes().indexOf("HandOver"));
    // HandOver gets a frame to run before it is left, and the chase gets two before cc is looked
    // up, since cc belongs to the new scene.
    engine.step();
    engine.scenes().loadScene("chase_ines");
    engine.step();
    engine.step();
    cc = engine.findObjectOfType<controlCenter>();
  }
  MeshRenderer* rider() {
    GameObject* o = engine.find("KeldRider");
    return o ? o->getComponent<MeshRenderer>() : nullptr;
  }
  Engine engine;
  controlCenter* cc = nullptr;
};

// The bonus is a code for an effect and not an amount: the duster and the snowcoat share 4. Each
// case starts an engine of its own, so nothing carries over from the outfit before. Worn 2, for
// example, must give the poncho mesh and bonus 6.
TEST(OutfitBonus, KeldRidesTheChaseInTheOutfitWornWithItsBonus) {
  struct Case {
    int worn;
    const char* mesh;
    int bonus;
  };
  const Case cases[] = {{0, "figure:rider", 0},
                        {1, "figure:rider-duster", 4},
                        {2, "figure:rider-poncho", 6},
                        {3, "figure:rider-waistcoat", 3},
                        {4, "figure:rider-snowcoat", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worn);
    ChaseInOutfit chase(c.worn);
    ASSERT_NE(chase.cc, nullptr);
    ASSERT_NE(chase.rider(), nullptr);
    EXPECT_EQ(chase.rider()->mesh, c.mesh);
    EXPECT_EQ(chase.cc->skinBonus(), c.bonus);
    // The HUD says what the outfit does, and says nothing of the drifter's shirt.
    GameObject* line = chase.engine.find("outfitBonus");
    EXPECT_EQ(line != nullptr, c.bonus != 0);
    if (line) {
      EXPECT_EQ(line->getComponent<Text>()->text,
                keldOutfits()[static_cast<std::size_t>(c.worn)].name.english + ": " +
                    keldOutfits()[static_cast<std::size_t>(c.worn)].bonus.english);
    }
    EXPECT_EQ(keldOutfits()[static_cast<std::size_t>(c.worn)].key, outfitName(c.worn))
        << "the outfit's save name";
  }
}

// The number is written straight into skinEnhance before the intro is played out, so the test does
// not depend on which outfit grants it. Bonus 3 is among the cases because it has no say over
// obstacles and must end as 0 does.
TEST(OutfitBonus, TheBonusDecidesWhatAnObstacleDoesToKeld) {
  struct Case {
    int bonus;
    bool obstacleStands;
    bool caught;
  };
  // 4 smashes it, 6 rides past it, anything else trips the horse.
  const Case cases[] = {{0, true, true}, {3, true, true}, {4, false, false}, {6, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bonus);
    test::MiniChase mini;
    skinEnhance::id(mini.engine) = c.bonus;
    mini.pastIntro();
    ASSERT_TRUE(mini.rider->grounded);
    // The trigger is a child of the log, and the log is what the test looks for afterwards: with 4
    // the whole obstacle must go, not just its trigger.
    GameObject& log = mini.engine.createObject("log");
    GameObject& trigger = mini.engine.createObject("trigger", &log.transform());
    trigger.tag = "obstacle";
    BoxCollider& box = trigger.addComponent<BoxCollider>();
    box.isTrigger = true;
    trigger.addComponent<obstacle>().laid = true;
    // The handler is called directly, so nothing hangs on two shapes meeting in the physics. The
    // frames after it let a removal put off to the end of a frame take effect before the log is
    // looked for.
    mini.keld->onTriggerEnter(box);
    mini.frames(2);
    EXPECT_EQ(mini.engine.find("log") != nullptr, c.obstacleStands);
    EXPECT_EQ(mini.cc->chaseOver, c.caught);
  }
}

// The capture sequence's four figures and the chase's, in a scene of their own.
struct Capture {
  explicit Capture(int worn) {
    gs = &engine.createObject("GlobalSave").addComponent<GlobalSave>();
    gs->outfit_current = worn;
    sw = &engine.createObject("captureScene").addComponent<switchSkinnedMesh>();
    sw->riderCaught = &figure("riderCaught", "figure:rider", "capturedRider");
    sw->horseCaught = &figure("horseCaught", "figure:horse", "capturedHorse");
    sw->riderCatcher = &figure("riderCatcher", "figure:lawrider", "catcher");
    sw->horseCatcher = &figure("horseCatcher", "figure:horse", "catcherHorse");
    engine.step();
  }
  // The figures that matter to a check get material names of their own, which is how the test
  // tells whose look ended up on whom. The engine owns the object behind the returned reference.
  MeshRenderer& figure(const std::string& name, const std::string& mesh,
                       const std::string& material) {
    MeshRenderer& r = engine.createObject(name).addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.setSharedMaterial(Material::create(material, "Standard"));
    return r;
  }
  Engine engine;
  GlobalSave* gs = nullptr;
  switchSkinnedMesh* sw = nullptr;
};

// The ridden figure is in the poncho both times; only outfit_current differs. With 2, riderCaught
// takes the mesh and material of KeldRider; with 0 it keeps figure:rider and capturedRider. Both
// horses and the lawman take their materials from the chase either way.
TEST(OutfitBonus, TheCaptureTakesKeldsOwnLooksOnlyInAnOutfitOfHisChoosing) {
  for (int worn : {0, 2}) {
    SCOPED_TRACE(worn);
    Capture cap(worn);
    MeshRenderer& rider = cap.figure("KeldRider", "figure:rider-poncho", "keld-poncho");
    MeshRenderer& horse = cap.figure("horseBody", "figure:horse", "coat Appaloosa");
    MeshRenderer& law = cap.figure("lawman", "figure:lawrider", "marshal");
    MeshRenderer& lawHorse = cap.figure("lawHorse", "figure:horse", "coat black");
    cap.sw->SwapOut(&rider, &horse, &law, &lawHorse);
    const bool own = worn > 0;
    EXPECT_EQ(cap.sw->riderCaught->mesh, own ? "figure:rider-poncho" : "figure:rider");
    EXPECT_EQ(cap.sw->riderCaught->sharedMaterial()->name, own ? "keld-poncho" : "capturedRider");
    EXPECT_EQ(cap.sw->riderCatcher->sharedMaterial()->name, "marshal");
    EXPECT_EQ(cap.sw->horseCatcher->sharedMaterial()->name, "coat black");
    EXPECT_EQ(cap.sw->horseCaught->sharedMaterial()->name, "coat Appaloosa")
        << "the coat of the horse ridden";
    EXPECT_EQ(cap.sw->horseCaught->mesh, "figure:horse");
  }
}

}  // namespace
}  // namespace drovan
