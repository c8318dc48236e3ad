// The real overworld with its people: every town spawns its citizens and lawmen on the
// characters' ground, they walk, and a robbery pays, raises notoriety, posts a sign and brings
// the law after Keld until he hides.

#include <gtest/gtest.h>

#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "fixtures/ReturningPlayer.h"
#include "overworld/OverworldNames.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "overworld/overworldNPC.h"
#include "overworld/owNotoriety.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

using Style = overworldNPC::npcStyle;

struct LiveOverworld {
  LiveOverworld() {
    registerGameAssets(engine);
    registerBuildList(engine);
    // A player who has had the first visit's introduction and tutorial.
    test::returningPlayer(engine);
    engine.start(engine.scenes().indexOf("Overworld"));
    engine.run(2);
    hub = engine.findObjectOfType<overworld>();
    rider = engine.findObjectOfType<overworldControl>();
    board = engine.findObjectOfType<owNotoriety>();
    gs = GlobalSave::GSinstance(engine);
  }
  std::vector<overworldNPC*> people(Style s, owCities town) {
    std::vector<overworldNPC*> out;
    for (overworldNPC* n : engine.findObjectsOfType<overworldNPC>())
      if (n->NPCstyle == s && n->Hometown == town) out.push_back(n);
    return out;
  }
  void seconds(float s) { engine.run(static_cast<int>(s * 60.0f + 0.5f)); }
  Engine engine{EngineConfig{}};
  overworld* hub = nullptr;
  overworldControl* rider = nullptr;
  owNotoriety* board = nullptr;
  GlobalSave* gs = nullptr;
};

TEST(OverworldLife, EveryTownSpawnsItsPeopleOnTheCharactersGroundAndTheyWalk) {
  LiveOverworld w;
  ASSERT_NE(w.hub, nullptr);
  ASSERT_NE(w.board, nullptr);
  NavMeshService& nav = w.engine.service<NavMeshService>();
  PhysicsWorld& physics = w.engine.service<PhysicsWorld>();
  std::vector<std::pair<overworldNPC*, Vector3>> starts;
  for (const CityWaypoints& town : w.hub->CityWP) {
    const auto citizens = w.people(Style::citizen, town.cityID);
    EXPECT_EQ(static_cast<int>(citizens.size()), town.maxCitizenCount) << town.cityName;
    EXPECT_EQ(static_cast<int>(town.cityLawmen.size()), town.maxLawmanCount) << town.cityName;
    // A lawman's horse is solid and known as the law ("overworldLaw"), flank and rider alike.
    for (const Ref<overworldNPC>& law : town.cityLawmen) {
      ASSERT_TRUE(law);
      const Transform& t = law->transform();
      for (Vector3 at : {t.position() + t.forward() * 1.0f + Vector3{0, 1.2f, 0},
                         t.position() - t.forward() * 0.9f + Vector3{0, 1.2f, 0}}) {
        bool found = false;
        for (Collider* c : physics.overlapSphere(at, 0.2f, ~0u, QueryTriggerInteraction::Ignore))
          found = found || (c->gameObject().compareTag(owtags::overworldLaw) &&
                            c->gameObject().getComponentInParent<overworldNPC>() == law.get());
        EXPECT_TRUE(found) << town.cityName;
      }
    }
    for (overworldNPC* c : citizens) {
      EXPECT_TRUE(nav.samplePosition(c->transform().position(), 1.0f, NavArea::CharacterMask))
          << town.cityName;
      starts.emplace_back(c, c->transform().position());
    }
  }
  ASSERT_FALSE(starts.empty());
  auto walkers = [&](float metres) {
    int n = 0;
    for (auto& [c, p] : starts)
      n += Vector3::distance(c->transform().position(), p) > metres ? 1 : 0;
    return n;
  };
  // Some are out walking from the first seconds, not all standing about until later.
  w.seconds(3.0f);
  EXPECT_GE(walkers(1.0f), static_cast<int>(starts.size()) / 5) << "walking at once";
  EXPECT_LT(walkers(1.0f), static_cast<int>(starts.size())) << "some are busy";
  w.seconds(22.0f);
  EXPECT_GT(walkers(2.0f), 0) << "after the first busy seconds someone walks";
}

TEST(OverworldLife, ARobberyPaysRaisesNotorietyPostsASignAndTheLawPursuesUntilKeldHides) {
  LiveOverworld w;
  ASSERT_NE(w.gs, nullptr);
  w.seconds(0.5f);
  w.gs->notoriety = 0;
  w.gs->_loot = 0;
  const auto citizens = w.people(Style::citizen, owCities::Peor);
  ASSERT_FALSE(citizens.empty());
  overworldNPC& victim = *citizens.front();
  w.rider->transform().setPosition(victim.transform().position() + Vector3{3, 0.1f, 0});
  const int signs = w.board->signCount();
  victim.inRange = 3.0f;
  w.hub->clickedNPC(victim);
  w.engine.step();
  ASSERT_TRUE(w.hub->actionMenuShown());
  w.hub->act = actions::rob;
  w.seconds(1.5f);
  EXPECT_GT(w.gs->_loot, 0);
  EXPECT_EQ(w.gs->notoriety, 1);
  EXPECT_EQ(w.board->signCount(), signs + 1);
  EXPECT_TRUE(victim.robbed);

  // A lawman of the town sees him, fresh from the robbery, and gives chase.
  ASSERT_FALSE(w.hub->CityWP[5].cityLawmen.empty());
  overworldNPC& law = *w.hub->CityWP[5].cityLawmen.front();
  w.hub->FRESHRobbery = 3.0f;
  w.rider->transform().setPosition(law.transform().position() + Vector3{12, 0.1f, 0});
  for (int i = 0; i < 120 && !law.inPursuit; ++i)
    w.engine.step();
  EXPECT_TRUE(law.inPursuit);
  EXPECT_GE(w.hub->pursuitCount, 0.5f);

  // Keld hides: after three passes of the hide the lawman gives up.
  w.rider->transform().setPosition(law.transform().position() + Vector3{200, 0.1f, 200});
  w.rider->anim->play(owanim::HIDE, 0, 0.0f);
  for (int i = 0; i < 60 * 10 && law.inPursuit; ++i)
    w.engine.step();
  EXPECT_FALSE(law.inPursuit);
  w.seconds(0.5f);
  EXPECT_LT(w.hub->pursuitCount, 0.1f);
  EXPECT_FALSE(w.hub->leavingOverworld);
}

}  // namespace
}  // namespace drovan
