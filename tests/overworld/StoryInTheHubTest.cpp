// The story pieces on the real hub: a new player's first visit, the tutorial as a pause, the
// totems' helper scenes and the vocal lines' subtitles from the dialogue script.

#include <gtest/gtest.h>

#include "OwHubFixture.h"
#include "content/OverworldAmbience.h"
#include "frontend/standaloneTuts.h"
#include "overworld/helperCutscenes.h"
#include "overworld/owMusicTrans.h"
#include "platform/media/AudioSource.h"
#include "platform/media/PlayableDirector.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace drovan::test {
namespace {

// The fixture leaves the story out; these tests put it back.
auto withStory = [](Engine& e, OverworldRig& rig) {
  rig.hub->HC = e.findObjectOfType<helperCutscenes>();
};

auto newPlayer = [](GlobalSave& g) {
  g.tutorial = false;
  g.saveData();
};

TEST(StoryInTheHub, ANewPlayerMeetsFrannyThenTheTutorialHoldsTheGame) {
  OverworldScene s(false, joystickStyle::DpadLarge, withStory, newPlayer);
  helperCutscenes* hc = s.hub->HC.get();
  ASSERT_NE(hc, nullptr);
  s.seconds(0.5f);
  EXPECT_TRUE(hc->inCutscene);
  EXPECT_TRUE(s.hub->cutsceneRunning);
  // Franny's introduction plays out (the tutorial freezes game time once it opens).
  for (int i = 0; i < 60 * 60 && !standaloneTuts::showingTutorial(s.engine); ++i)
    s.engine.step();
  ASSERT_TRUE(standaloneTuts::showingTutorial(s.engine));
  EXPECT_TRUE(s.gs->tutorial);
  EXPECT_EQ(s.gs->notoriety, 1);
  EXPECT_FALSE(s.hub->cutsceneRunning);
  s.seconds(0.5f);
  EXPECT_TRUE(s.hub->TimesToPause());
  EXPECT_FLOAT_EQ(s.hub->slomo, 0.0f);
  EXPECT_FLOAT_EQ(s.engine.time().timeScale, 0.0f);
}

// Franny's introduction stops the overworld's music and plays her own tune.
TEST(StoryInTheHub, FrannysIntroductionPlaysHerTune) {
  OverworldScene s(
      false, joystickStyle::DpadLarge,
      [](Engine& e, OverworldRig& rig) {
        rig.hub->HC = e.findObjectOfType<helperCutscenes>();
        buildOverworldAmbience(e, rig.hub);
      },
      newPlayer);
  owMusicTrans* music = s.engine.findObjectOfType<owMusicTrans>();
  ASSERT_NE(music, nullptr);
  s.seconds(2.0f);
  ASSERT_TRUE(s.hub->HC->inCutscene);
  ASSERT_TRUE(music->aSource && music->aSource->clip);
  EXPECT_EQ(music->aSource->clip->name, "tune_helper");
}

TEST(StoryInTheHub, AReturningPlayerRidesOnAndATotemReplaysItsScene) {
  OverworldScene s(false, joystickStyle::DpadLarge, withStory);
  helperCutscenes* hc = s.hub->HC.get();
  ASSERT_NE(hc, nullptr);
  s.seconds(2.0f);
  EXPECT_FALSE(hc->inCutscene);
  EXPECT_FALSE(standaloneTuts::showingTutorial(s.engine));
  EXPECT_FALSE(s.hub->TimesToPause());
  ASSERT_TRUE(s.hub->onStoryCutscene);
  s.hub->onStoryCutscene(2);
  s.engine.step();
  EXPECT_TRUE(hc->inCutscene);
  EXPECT_EQ(hc->director->playableAsset->name, "helper2_sheriffs");
  s.seconds(2.0f);
  EXPECT_NE(hc->cutDialogue->text.find("FRANNY"), std::string::npos);
}

TEST(StoryInTheHub, VocalLinesShowTheirScriptLineForThreeSeconds) {
  OverworldScene s;
  s.hub->SoundFromVocal(3);  // vocal 3: robbery line 14
  EXPECT_EQ(s.hub->HUD.subtitle->text, "KELD: Hands where I can see them. The purse, slow now.");
  s.seconds(2.9f);
  EXPECT_FLOAT_EQ(s.hub->HUD.subtitleCG->alpha, 1.0f);
  s.seconds(0.2f);
  EXPECT_FLOAT_EQ(s.hub->HUD.subtitleCG->alpha, 0.0f);
}

}  // namespace
}  // namespace drovan::test
