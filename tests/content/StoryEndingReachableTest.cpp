// The story reaches its end on the real overworld: in the second chapter, with every sheriff
// beaten, the final mission's gate stands open in the snow and riding into it plays the snow
// pass and starts Cadena's boss chase. And while sheriffs still stand, each one still standing
// waits in his town under a highlight.

#include <gtest/gtest.h>

#include <set>

#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "content/OverworldCharacters.h"
#include "fixtures/InputDriver.h"
#include "overworld/OverworldNames.h"
#include "overworld/helperCutscenes.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "overworld/overworldNPC.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Core.h"
#include "platform/media/PlayableDirector.h"
#include "platform/nav/NavMeshService.h"
#include "platform/persist/TempDir.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RectTransform.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

struct StoryWorld {
  explicit StoryWorld(int chapter, std::vector<int> sheriffs) {
    config.dataDir = dir.path().string();
    engine = std::make_unique<Engine>(config);
    registerGameAssets(*engine);
    registerBuildList(*engine);
    GlobalSave& g = engine->createObject("GlobalSave").addComponent<GlobalSave>();
    engine->step();
    g.tutorial = true;
    g.tutorial2 = true;
    g.chapter = chapter;
    g.notoriety = 2;
    g.UL_sheriff.clear();
    for (size_t k = 0; k < sheriffs.size(); ++k)
      g.UL_sheriff.push_back({"sheriff" + std::to_string(k), sheriffs[k]});
    g.saveData();
    engine->start(engine->scenes().indexOf("Overworld"));
    engine->run(2);
  }
  std::string scene() const { return engine->scenes().activeScene().name; }
  test::TempDir dir;
  EngineConfig config;
  std::unique_ptr<Engine> engine;
};

GameObject* finalGate(Engine& e) {
  for (GameObject* o : e.allObjects())
    if (o->compareTag(owtags::enemyTrigger)) return o;
  return nullptr;
}

TEST(StoryEnding, ChapterTwoWithEverySheriffBeatenRidesThroughTheGateIntoTheBossChase) {
  StoryWorld w(2, {2, 2, 2, 2, 2});
  Engine& e = *w.engine;
  GameObject* gate = finalGate(e);
  ASSERT_NE(gate, nullptr);
  helperCutscenes* story = e.findObjectOfType<helperCutscenes>();
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->valTrigger.get(), gate) << "the story holds the final mission's gate";
  e.run(30);
  ASSERT_TRUE(gate->activeInHierarchy()) << "chapter 2 opens the gate on every visit";

  // Gallop at the gate from 25 m south of it, facing it.
  overworldControl* rider = e.findObjectOfType<overworldControl>();
  ASSERT_NE(rider, nullptr);
  for (overworldNPC* n : e.findObjectsOfType<overworldNPC>())
    if (n->NPCstyle == overworldNPC::npcStyle::law) n->gameObject().setActive(false);
  const Vector3 target = gate->transform().position();
  const Vector3 start = target + Vector3{0, 0, -25.0f};
  rider->transform().setPosition(start);
  rider->QuickLookAt(target);
  rider->grav = 0.0f;
  for (int i = 0; i < 60 * 20 && w.scene() == "Overworld"; ++i) {
    rider->anim->setFloat(owanim::speed, 2.0f);
    rider->anim->setFloat(owanim::Turn, 0.0f);
    rider->QuickLookAt(target);
    e.step();
  }
  ASSERT_EQ(w.scene(), "cut_cutscene4")
      << "the gate leads into the snow pass; the rider is "
      << Vector3::distance(rider->transform().position(), target) << " m from it";
  for (int i = 0; i < 60 * 120 && w.scene() == "cut_cutscene4"; ++i)
    e.step();
  EXPECT_EQ(w.scene(), "chase_cadena") << "the snow pass leads into the boss chase";
  GlobalSave* g = GlobalSave::GSinstance(e);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->bossStage);
}

// The gate can be ridden to, not only entered from beside it: from every town's spawn point a
// whole path over the navigation mesh leads up the hills below the snow to the gate.
TEST(StoryEnding, EveryTownHasARideUpToTheFinalGate) {
  StoryWorld w(2, {2, 2, 2, 2, 2});
  Engine& e = *w.engine;
  GameObject* gate = finalGate(e);
  ASSERT_NE(gate, nullptr);
  const Vector3 target = gate->transform().position();
  overworld* hub = e.findObjectOfType<overworld>();
  ASSERT_NE(hub, nullptr);
  ASSERT_EQ(hub->CityWP.size(), 9u);
  NavMeshService& nav = e.service<NavMeshService>();
  for (const CityWaypoints& town : hub->CityWP) {
    SCOPED_TRACE(town.cityName);
    ASSERT_TRUE(town.spawnPoint);
    const NavMeshPath path = nav.calculatePath(town.spawnPoint->transform().position(), target);
    ASSERT_FALSE(path.corners.empty());
    const Vector3 end = path.corners.back();
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete)
        << "the ride stops at " << end.x << ", " << end.y << ", " << end.z;
    EXPECT_LT(Vector2::distance({end.x, end.z}, {target.x, target.z}), 3.0f);
  }
}

// Chapter 1 with sheriffs beaten in two towns and three to go: a highlight waits in each town
// whose sheriff still stands, carrying that town; none once the chapter has passed.
TEST(StoryEnding, HighlightsMarkTheSheriffsStillStandingOnlyBeforeTheFinalChapter) {
  struct Case {
    int chapter;
    std::vector<int> sheriffs;
    std::set<owCities> expected;
  };
  const Case cases[] = {
      {1, {2, 1, 2, 1, 1}, {owCities::Peor, owCities::Montero, owCities::Cadena}},
      {2, {1, 1, 1, 1, 1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chapter);
    StoryWorld w(c.chapter, c.sheriffs);
    std::set<owCities> found;
    for (overworldNPC* n : w.engine->findObjectsOfType<overworldNPC>())
      if (n->gameObject().name == "sheriffHighlight") {
        EXPECT_EQ(n->NPCstyle, overworldNPC::npcStyle::sheriff);
        found.insert(n->Hometown);
      }
    EXPECT_EQ(found, c.expected);
  }
}

// A highlighted sheriff is still the sheriff: a click on him where the camera shows him opens
// his menu with the confrontation, the beacon over him taking nothing of the click.
TEST(StoryEnding, AClickOnAHighlightedSheriffOffersTheConfrontation) {
  StoryWorld w(1, {2, 1, 2, 1, 1});
  Engine& e = *w.engine;
  overworldNPC* sheriff = nullptr;
  for (overworldNPC* n : e.findObjectsOfType<overworldNPC>()) {
    if (n->NPCstyle != overworldNPC::npcStyle::sheriff) n->gameObject().setActive(false);
    if (n->NPCstyle == overworldNPC::npcStyle::sheriff && n->Hometown == owCities::Peor &&
        n->gameObject().name != "sheriffHighlight")
      sheriff = n;
  }
  ASSERT_NE(sheriff, nullptr);
  overworldControl* rider = e.findObjectOfType<overworldControl>();
  overworld* hub = e.findObjectOfType<overworld>();
  ASSERT_NE(rider, nullptr);
  ASSERT_NE(hub, nullptr);
  Vector3 near = sheriff->transform().position() + sheriff->transform().forward() * 6.0f;
  if (auto hit = e.service<NavMeshService>().samplePosition(near, 10.0f, NavArea::AllAreas))
    near = hit->position;
  rider->transform().setPosition(near);
  rider->QuickLookAt(sheriff->transform().position());
  e.run(60);
  Camera* cam = Camera::main(e);
  ASSERT_NE(cam, nullptr);
  const Vector3 s = cam->worldToScreenPoint(sheriff->arrowPoint() - Vector3{0, 1.2f, 0});
  test::InputDriver input{e};
  input.click({s.x, s.y});
  input.frames(20);
  ASSERT_TRUE(hub->actionMenuShown())
      << "focus: " << (hub->focusedNPC ? hub->focusedNPC->gameObject().name : "none") << " at "
      << (hub->focusedNPC ? Vector3::distance(hub->focusedNPC->transform().position(),
                                              rider->transform().position())
                          : -1.0f)
      << " m; click at " << s.x << "," << s.y << "," << s.z;
  bool confront = false;
  for (const ActionButton* b : {&hub->UIA.choice1, &hub->UIA.choice2, &hub->UIA.choice3})
    confront = confront || (b->rect && b->rect->gameObject().activeInHierarchy() &&
                            b->actionID == actions::confront);
  EXPECT_TRUE(confront);
}

}  // namespace
}  // namespace drovan
