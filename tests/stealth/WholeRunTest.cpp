// Whole runs: a sheriff's office sneaked through at the keyboard to the results and back to the
// overworld with the sheriff beaten; and a capture that starts the mission again.

#include <gtest/gtest.h>

#include <cmath>

#include "MissionFixture.h"
#include "Sneak.h"
#include "chase/levelResults.h"
#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "overworld/overworldNPC.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace drovan {
namespace {

test::RoutePoint at(float x, float z, bool wait = false, bool crouched = false) {
  return {{x, 0.0f, z}, wait, crouched, false};
}
// Crouched through cover.
test::RoutePoint covered(float x, float z) {
  return {{x, 0.0f, z}, false, true, true};
}

// Peor's office, from the back room to the street door: out of the back room when the deputies'
// room is clear, crouched along behind its long counter, then when the way to the front office's
// door is clear across to it, and crouched from crate to crate to the street door.
std::vector<test::RoutePoint> peorRoute() {
  return {
      at(5.5f, -6.0f),
      at(5.4f, -4.1f, true),
      at(3.5f, -4.0f),
      at(3.5f, -2.4f),
      at(1.4f, -1.9f),
      at(-0.5f, -1.9f, false, true),
      at(-4.3f, -1.9f, true, true),
      at(-4.7f, 0.2f),
      at(-2.5f, 0.1f),
      at(-2.5f, 0.9f),
      covered(-2.5f, 2.0f),
      covered(-2.5f, 4.0f),
      covered(-0.5f, 4.0f),
      covered(-0.5f, 6.0f),
      covered(0.5f, 6.6f),
      covered(0.5f, 7.3f),
  };
}

// From the overworld: Keld beside Peor's sheriff in the sheriffs' chapter, a click on him and
// on CONFRONT; the office sneaked through at the keyboard past the deputies' patrols; the results
// poster with its stars; a key back to the overworld with the sheriff beaten and the notoriety up.
TEST(WholeRun, ConfrontPeorsSheriffSneakToTheDoorAndComeBackWithHimBeaten) {
  test::TempDir dir;
  EngineConfig config;
  config.dataDir = dir.path().string();
  Engine engine(config);
  engine.deviceClock().setHourSource([] { return 11; });
  registerGameAssets(engine);
  registerBuildList(engine);
  test::InputDriver input(engine);
  {
    GlobalSave& g = engine.createObject("GlobalSave").addComponent<GlobalSave>();
    engine.step();
    g.tutorial = g.tutorial2 = true;
    g.tutorial_stealth = true;
    g.chapter = 1;
    g.notoriety = 1;
    for (lootStorage& s : g.UL_sheriff)
      s.amountStored = 1;
    g.saveData();
  }
  engine.start(engine.scenes().indexOf("Overworld"));
  engine.run(2);
  auto scene = [&] { return engine.scenes().activeScene().name; };
  overworld* hub = engine.findObjectOfType<overworld>();
  overworldControl* rider = engine.findObjectOfType<overworldControl>();
  ASSERT_TRUE(hub && rider);
  overworldNPC* sheriff = nullptr;
  for (overworldNPC* n : engine.findObjectsOfType<overworldNPC>())
    if (n->NPCstyle == overworldNPC::npcStyle::sheriff && n->Hometown == owCities::Peor)
      sheriff = n;
  ASSERT_NE(sheriff, nullptr);
  // The town's lawmen are off on their rounds at the far end of town.
  for (overworldNPC* n : engine.findObjectsOfType<overworldNPC>())
    if (n->NPCstyle == overworldNPC::npcStyle::law &&
        (n->transform().position() - sheriff->transform().position()).magnitude() < 40.0f) {
      const Vector3 away = n->transform().position() + Vector3{60, 0, 60};
      n->transform().setPosition(away);
      if (NavMeshAgent* a = n->agent.get()) a->warp(away);
      n->target = away;
    }
  rider->transform().setPosition(sheriff->transform().position() +
                                 sheriff->transform().forward() * 2.0f + Vector3{0, 0.1f, 0});
  input.frames(40);
  // Keld at the sheriff's door: the sheriff is the one he may speak to; a click on him where
  // the camera shows him opens his menu.
  ASSERT_TRUE(hub->focusedNPC);
  ASSERT_EQ(hub->focusedNPC->NPCstyle, overworldNPC::npcStyle::sheriff);
  ASSERT_EQ(hub->focusedNPC->Hometown, owCities::Peor);
  Camera* cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  const Vector3 onScreen = cam->worldToScreenPoint(sheriff->arrowPoint() - Vector3{0, 1.2f, 0});
  ASSERT_GT(onScreen.z, 0.0f) << "the sheriff is in view";
  input.click({onScreen.x, onScreen.y});
  input.frames(20);
  ASSERT_TRUE(hub->actionMenuShown()) << "the sheriff's menu";
  const ActionButton* confront = nullptr;
  for (const ActionButton* b : {&hub->UIA.choice1, &hub->UIA.choice2, &hub->UIA.choice3})
    if (b->rect && b->rect->gameObject().activeInHierarchy() && b->actionID == actions::confront)
      confront = b;
  ASSERT_NE(confront, nullptr);
  input.click(confront->rect->screenPosition());
  for (int f = 0; f < 60 * 20 && scene() != "law_stealth1"; ++f)
    engine.step();
  ASSERT_EQ(scene(), "law_stealth1");
  engine.run(30);

  // Caught, he is back at the back door six seconds later and tries again, as a player would.
  test::Sneak sneak(engine, input);
  int attempts = 0;
  bool made = false;
  while (!made && attempts < 8) {
    ++attempts;
    made = sneak.walk(peorRoute(), 60 * 90);
    if (made) break;
    stealthCC* old = engine.findObjectOfType<stealthCC>();
    for (int f = 0; f < 60 * 8 && engine.findObjectOfType<stealthCC>() == old; ++f)
      engine.step();
    engine.run(30);
    ASSERT_EQ(scene(), "law_stealth1");
  }
  ASSERT_TRUE(made) << "through the office unseen: " << sneak.outcome;
  stealthCC* cc = engine.findObjectOfType<stealthCC>();
  ASSERT_TRUE(cc && cc->victory);
  const int stars = cc->starCount;
  EXPECT_GE(stars, 1);
  levelResults* results = engine.findObjectOfType<levelResults>();
  ASSERT_NE(results, nullptr);
  for (int f = 0; f < 60 * 15 && results->waitInput != 1; ++f)
    engine.step();
  ASSERT_EQ(results->waitInput, 1) << "the poster waits for a press";
  EXPECT_EQ(results->rankLetter->text, levelResults::stealthRank(stars));
  input.keyDown(Key::Return);
  engine.step();
  input.keyUp(Key::Return);
  for (int f = 0; f < 60 * 20 && scene() != "Overworld"; ++f)
    engine.step();
  ASSERT_EQ(scene(), "Overworld");
  engine.run(5);
  GlobalSave* gs = GlobalSave::GSinstance(engine);
  ASSERT_NE(gs, nullptr);
  EXPECT_EQ(gs->UL_sheriff[1].amountStored, 2) << "Peor's sheriff beaten";
  EXPECT_EQ(gs->UL_sheriff[0].amountStored, 1);
  EXPECT_EQ(gs->notoriety, 4);
}

// Walking into a deputy's sight: caught, the capture camera, and six seconds later the office
// again from the back door, with nothing kept.
TEST(WholeRun, ACaptureStartsTheMissionAgainWithNothingKept) {
  test::Mission m("law_stealth1");
  stealthMovement* k = m.keld();
  const Vector3 start = k->transform().position();
  m.cc()->stealthStats = 250;
  // Straight into the deputies' room.
  test::Sneak sneak(m.engine, m.in);
  const bool made = sneak.walk({at(5.5f, -6.0f), at(5.4f, -4.1f), at(3.5f, -4.0f), at(3.5f, 0.0f),
                                at(-5.0f, 0.3f), at(4.0f, 0.6f), at(-5.0f, 0.3f), at(4.0f, 0.6f)},
                               60 * 30, false);
  EXPECT_FALSE(made);
  stealthCC* cc = m.cc();
  ASSERT_TRUE(cc->caught);
  EXPECT_EQ(cc->vcCAUGHT->priority, 120);
  m.seconds(1.2f);
  EXPECT_EQ(cc->prompt->text, "CAPTURED");
  const int notoriety = m.gs()->notoriety;
  for (int f = 0; f < 60 * 8 && m.engine.findObjectOfType<stealthCC>() == cc; ++f)
    m.engine.step();
  m.engine.run(3);
  ASSERT_EQ(m.scene(), "law_stealth1");
  stealthCC* again = m.cc();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->caught);
  EXPECT_EQ(again->stealthStats, 0);
  EXPECT_EQ(again->starCount, 3);
  EXPECT_LT((m.keld()->transform().position() - start).magnitude(), 0.2f);
  EXPECT_EQ(m.gs()->notoriety, notoriety);
  EXPECT_EQ(m.gs()->UL_sheriff[1].amountStored, 0);
}

}  // namespace
}  // namespace drovan
