// The law on the real overworld, played through the input path as a player does with the mouse:
// Keld clicks a townsman of Peor behind the barn and robs him, and sees his loot, a star and a
// wanted poster go up; the town's lawman blows his whistle and rides after him, a blip of his own
// beating on the minimap; Keld rides to the barn, clicks it and hides, and after three passes of
// the hide the lawman gives up without catching him.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "fixtures/InputDriver.h"
#include "fixtures/ReturningPlayer.h"
#include "overworld/OverworldNames.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "overworld/overworldNPC.h"
#include "overworld/owMinimap.h"
#include "overworld/owNotoriety.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Core.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshService.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

using Style = overworldNPC::npcStyle;

struct LawScript {
  explicit LawScript(int notoriety = 0) {
    registerGameAssets(engine);
    registerBuildList(engine);
    // A player past the first visit's introduction and tutorial, with clean hands.
    test::returningPlayer(engine, notoriety);
    engine.start(engine.scenes().indexOf("Overworld"));
    engine.run(2);
    hub = engine.findObjectOfType<overworld>();
    rider = engine.findObjectOfType<overworldControl>();
    board = engine.findObjectOfType<owNotoriety>();
    map = engine.findObjectOfType<owMinimap>();
    gs = GlobalSave::GSinstance(engine);
  }
  overworldNPC* place(Style s, owCities town) {
    for (overworldNPC* n : engine.findObjectsOfType<overworldNPC>())
      if (n->NPCstyle == s && n->Hometown == town) return n;
    return nullptr;
  }
  // Puts a walking character at the walkable point nearest `p` (a scene's starting pose).
  void stand(overworldNPC& who, Vector3 p) {
    if (auto hit = engine.service<NavMeshService>().samplePosition(p, 10.0f, NavArea::AllAreas))
      p = hit->position;
    who.transform().setPosition(p);
    if (NavMeshAgent* a = who.agent.get()) a->warp(p);
    who.target = p;
  }
  Vector2 onScreen(Vector3 world) {
    Camera* cam = Camera::main(engine);
    const Vector3 s = cam ? cam->worldToScreenPoint(world) : Vector3{};
    return {s.x, s.y};
  }
  // A click on a character where the camera shows him this frame.
  void clickOn(const overworldNPC& who) {
    input.click(onScreen(who.arrowPoint() - Vector3{0, 1.2f, 0}));
  }
  void clickOn(const ActionButton& b) { input.click(b.rect->screenPosition()); }
  const ActionButton* choice(actions a) {
    for (const ActionButton* b : {&hub->UIA.choice1, &hub->UIA.choice2, &hub->UIA.choice3})
      if (b->rect && b->rect->gameObject().activeInHierarchy() && b->actionID == a) return b;
    return nullptr;
  }
  bool played(int slot) const {
    const AudioSource* s = hub->smSource.get();
    if (!s || slot >= static_cast<int>(hub->smClips.size())) return false;
    for (const auto& shot : s->oneShots())
      if (shot.clip == hub->smClips[static_cast<size_t>(slot)]) return true;
    return false;
  }
  Engine engine{EngineConfig{}};
  test::InputDriver input{engine};
  overworld* hub = nullptr;
  overworldControl* rider = nullptr;
  owNotoriety* board = nullptr;
  owMinimap* map = nullptr;
  GlobalSave* gs = nullptr;
};

TEST(OverworldLawScript, RobSeeItPaidGetPursuedHideAndLoseTheLawman) {
  LawScript w;
  ASSERT_NE(w.hub, nullptr);
  ASSERT_NE(w.rider, nullptr);
  ASSERT_NE(w.board, nullptr);
  ASSERT_NE(w.map, nullptr);
  overworldNPC* barn = w.place(Style::Hidezone, owCities::Peor);
  overworldNPC* victim = w.place(Style::citizen, owCities::Peor);
  ASSERT_NE(barn, nullptr);
  ASSERT_NE(victim, nullptr);
  ASSERT_FALSE(w.hub->CityWP[5].cityLawmen.empty());
  overworldNPC& law = *w.hub->CityWP[5].cityLawmen.front();
  ASSERT_NE(barn->HidePosDestination.get(), nullptr);

  // The scene: a townsman loafs in the open ground behind the barn with Keld beside him, and
  // the town's lawman patrols the back lots just within sight.
  const Transform& spot = barn->HidePosDestination->transform();
  const Vector3 nook = barn->transform().position();
  // Keld hides facing the backs of the houses with the barn behind him; the open ground runs
  // along the barn's front and out past its far side.
  const Vector3 out = -spot.forward();
  const Vector3 side = spot.right();
  const Vector3 keldAt = nook + side * 8.0f;
  w.stand(*victim, keldAt + side * 2.0f);
  w.rider->transform().setPosition(keldAt + Vector3{0, 0.1f, 0});
  w.stand(law, keldAt + (out * 4.0f + side * 24.0f).normalized() * (law.distToAlert - 1.5f));
  w.input.frames(40);
  const int signsBefore = w.board->signCount();
  ASSERT_EQ(w.hub->focusedNPC.get(), victim) << "Keld stands beside the townsman";

  // A click on the townsman opens his menu; a click on ROB robs him.
  w.clickOn(*victim);
  ASSERT_TRUE(w.hub->actionMenuShown());
  w.input.frames(20);  // the menu's cool-down
  const ActionButton* rob = w.choice(actions::rob);
  ASSERT_NE(rob, nullptr);
  w.clickOn(*rob);
  EXPECT_FALSE(w.hub->actionMenuShown());
  EXPECT_TRUE(victim->robbed);
  EXPECT_GT(w.gs->_loot, 0);
  EXPECT_EQ(w.board->signCount(), signsBefore + 1) << "a wanted poster went up";
  bool alarm = w.played(11);

  // Keld rides for the barn, the button held on the ground short of it; the lawman, who saw
  // the robbery, whistles and gives chase, and his own blip beats on the minimap.
  const Ref<overworld> hubRef(w.hub);
  const Vector2 shortOfBarn = w.onScreen(nook + out * 3.0f);
  w.input.mouseMove(shortOfBarn);
  w.input.mouseDown();
  bool pursuerBlip = false;
  for (int i = 0; i < 300 && hubRef && w.hub->focusedNPC.get() != barn; ++i) {
    w.input.mouseMove(w.onScreen(nook + out * 3.0f));
    w.engine.step();
    alarm = alarm || w.played(11);
    for (const Ref<GameObject>& b : w.map->pursuitBlips())
      pursuerBlip = pursuerBlip || (law.inPursuit && b && b->activeInHierarchy());
  }
  w.input.mouseUp();
  w.engine.step();
  ASSERT_TRUE(hubRef) << "caught before reaching the barn";
  EXPECT_EQ(w.gs->notoriety, 1) << "the robbery's star, once the menu had gone";
  EXPECT_TRUE(alarm) << "the lawman's whistle";
  EXPECT_TRUE(law.inPursuit);
  EXPECT_GE(w.hub->pursuitCount, 0.5f);
  EXPECT_TRUE(pursuerBlip);
  ASSERT_EQ(w.hub->focusedNPC.get(), barn);

  // What he robbed shows on the display: the loot and the first star.
  EXPECT_EQ(w.hub->HUD.lootLabel->text, "$" + std::to_string(w.gs->_loot));
  EXPECT_EQ(w.board->shownNotoriety(), 1);
  ASSERT_EQ(w.hub->HUD.notorietyStars.size(), 6u);
  EXPECT_EQ(w.hub->HUD.notorietyStars[0]->color, w.board->hudStarLit);
  EXPECT_EQ(w.hub->HUD.notorietyStars[1]->color, w.board->hudStarDark);

  // During the pursuit the barn still answers: click it, then HIDE.
  w.clickOn(*barn);
  ASSERT_TRUE(w.hub->actionMenuShown());
  w.input.frames(20);
  const ActionButton* hide = w.choice(actions::hide);
  ASSERT_NE(hide, nullptr);
  w.clickOn(*hide);
  ASSERT_TRUE(w.rider->animTag(owanim::tagHiding));
  ASSERT_NE(barn->hideCam.get(), nullptr);
  EXPECT_TRUE(barn->hideCam->enabled()) << "the view from behind the barn";

  // He stays hidden while the lawman rides by; after three passes of the hide he gives up.
  int framesHidden = 0;  // about three passes of the hide
  for (; framesHidden < 60 * 10 && hubRef && law.inPursuit; ++framesHidden) {
    w.engine.step();
    ASSERT_TRUE(w.rider->animTag(owanim::tagHiding)) << "out of hiding at " << framesHidden;
  }
  ASSERT_TRUE(hubRef) << "caught in hiding";
  EXPECT_FALSE(law.inPursuit);
  EXPECT_GE(w.rider->anim->getCurrentAnimatorStateInfo(0).normalizedTime, 3.0f)
      << "not before the third pass of the hide";
  w.input.frames(30);
  EXPECT_LT(w.hub->pursuitCount, 0.1f);
  EXPECT_FALSE(w.hub->leavingOverworld);
  for (const Ref<GameObject>& b : w.map->pursuitBlips())
    EXPECT_FALSE(b && b->activeInHierarchy()) << "the pursuer's blip is gone";

  // Riding out of hiding (the ground near the bottom of the hiding view) gives the riding
  // view back.
  w.input.mouseMove({640, 150});
  w.input.mouseDown();
  w.input.frames(60);
  w.input.mouseUp();
  w.engine.step();
  EXPECT_FALSE(w.rider->animTag(owanim::tagHiding));
  EXPECT_FALSE(barn->hideCam->enabled());
}

TEST(OverworldLawScript, BribeATownsmanAndTearDownAPosterWithTheMouse) {
  LawScript w(1);  // one star: one poster up somewhere
  ASSERT_NE(w.hub, nullptr);
  w.gs->_loot = 50;
  overworldNPC* sign = nullptr;
  for (overworldNPC* n : w.engine.findObjectsOfType<overworldNPC>())
    if (n->NPCstyle == Style::wantedSign) sign = n;
  ASSERT_NE(sign, nullptr);
  ASSERT_EQ(w.board->signCount(), 1);
  const owCities town = sign->cityIDSign;
  overworldNPC* citizen = w.place(Style::citizen, town);
  ASSERT_NE(citizen, nullptr);

  // A townsman in the street before the poster, Keld beside him; the lawman is up the street.
  const Vector3 before = sign->transform().position() + sign->transform().forward() * 10.0f;
  w.stand(*citizen, before);
  for (const Ref<overworldNPC>& law : w.hub->CityWP[static_cast<size_t>(town)].cityLawmen)
    if (law) w.stand(*law, before - sign->transform().right() * 40.0f);
  w.rider->transform().setPosition(citizen->transform().position() +
                                   sign->transform().forward() * 2.0f + Vector3{0, 0.1f, 0});
  w.input.frames(40);
  ASSERT_EQ(w.hub->focusedNPC.get(), citizen)
      << "in focus: " << (w.hub->focusedNPC ? w.hub->focusedNPC->ActionHeader : std::string("-"));
  w.clickOn(*citizen);
  ASSERT_TRUE(w.hub->actionMenuShown());
  w.input.frames(20);
  const ActionButton* bribe = w.choice(actions::bribe);
  ASSERT_NE(bribe, nullptr);
  w.clickOn(*bribe);
  EXPECT_TRUE(w.hub->midBribe) << "the camera moves in on the deal";
  w.input.frames(60 * 7);
  EXPECT_FALSE(w.hub->midBribe);
  EXPECT_GT(citizen->bribed, 0.0f);
  // Either he took the five dollars and the star went, or he runs to tell the law.
  const bool deal = w.gs->_loot == 45;
  EXPECT_TRUE(deal ? w.gs->notoriety == 0 : (w.gs->_loot == 50 && citizen->snitching))
      << "loot " << w.gs->_loot << " notoriety " << w.gs->notoriety;

  // Keld walks up to the poster (the townsman gone about his business) and tears it down.
  w.stand(*citizen, before + sign->transform().right() * 30.0f);
  w.rider->transform().setPosition(sign->transform().position() +
                                   sign->transform().forward() * 3.0f + Vector3{0, 0.1f, 0});
  w.gs->notoriety = 1;
  w.input.frames(30);
  ASSERT_EQ(w.hub->focusedNPC.get(), sign);
  w.clickOn(*sign);
  ASSERT_TRUE(w.hub->actionMenuShown());
  w.input.frames(20);
  const ActionButton* destroy = w.choice(actions::destroy);
  ASSERT_NE(destroy, nullptr);
  w.clickOn(*destroy);
  w.input.frames(60);
  EXPECT_EQ(w.board->signCount(), 0);
  EXPECT_FALSE(w.hub->CityWP[static_cast<size_t>(town)].hasSign);
  EXPECT_EQ(w.gs->notoriety, 0);
}

TEST(OverworldLawScript, TheOilBottlesSplashMarksALawmanStandingBy) {
  LawScript w;
  ASSERT_NE(w.hub, nullptr);
  ASSERT_FALSE(w.hub->CityWP[5].cityLawmen.empty());
  overworldNPC& law = *w.hub->CityWP[5].cityLawmen.front();
  // The lawman stands at ease (the first seconds) just beside Keld, who throws his oil.
  w.stand(law, w.rider->transform().position() + w.rider->transform().right() * 2.5f);
  w.hub->oil.oilTubes = 1;
  w.input.frames(60);
  const Vector3 lawAt = law.transform().position();
  w.input.keyDown(Key::M);
  w.engine.step();
  w.input.keyUp(Key::M);
  w.input.frames(150);
  int onLaw = 0;
  for (const MeshRenderer* r : w.engine.findObjectsOfType<MeshRenderer>())
    if (r->gameObject().name == "pool")
      if (const Transform* stain = r->transform().parent())
        onLaw += Vector3::distance(stain->position(), lawAt + Vector3{0, 0.05f, 0}) < 0.3f ? 1 : 0;
  EXPECT_EQ(onLaw, 1) << "one stain on the lawman, where he stands";
}

}  // namespace
}  // namespace drovan
