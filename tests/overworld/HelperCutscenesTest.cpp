// The story progression check and the helper cutscenes, on a small stand-in for the overworld:
// the real helper cutscene pieces, a fader, a rider, the first town's waypoints, a final trigger
// and highlight points.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/HelperCutscenes.h"
#include "content/SceneKit.h"
#include "fixtures/Heard.h"
#include "fixtures/InputDriver.h"
#include "frontend/VoiceLines.h"
#include "frontend/standaloneTuts.h"
#include "overworld/helperCutscenes.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Core.h"
#include "platform/media/PlayableDirector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

// The constructor plays a whole arrival: it fills the save, builds the scene and runs both story
// checks before it returns. What a test wants the checks to see must therefore come in as an
// argument. The callbacks given to hc capture this, so a Visit must stay where it was built.
struct Visit {
  // `sheriff`: UL_sheriff amounts, towns LosPuercos..Cadena.
  Visit(int chapter, std::vector<int> sheriff, bool tutorial = true, bool valentino = false) {
    EngineConfig c;
    c.assetDir = std::string(DROVAN_SOURCE_DIR) + "/data";
    engine = std::make_unique<Engine>(c);
    gs = &engine->createObject("GlobalSave").addComponent<GlobalSave>();
    gs->chapter = chapter;
    gs->tutorial = tutorial;
    gs->valentino = valentino;
    // A short list leaves the other towns at their defaults, and amounts beyond the end of
    // UL_sheriff are ignored. An empty list therefore means a save nobody has played.
    for (size_t i = 0; i < sheriff.size() && i < gs->UL_sheriff.size(); ++i)
      gs->UL_sheriff[i].amountStored = sheriff[i];
    fader = &makeFader(*engine);
    rider = &engine->createObject("Keld");
    // The three waypoints differ in x alone (100, 101, 102). A test can check the rider's y and z
    // without knowing which one was picked.
    for (int i = 0; i < 3; ++i) {
      GameObject& wp = engine->createObject("wp" + std::to_string(i));
      wp.transform().setPosition({100.0f + static_cast<float>(i), 2, 50});
      waypoints.push_back(&wp);
    }
    // It starts hidden, so finding it active later proves that the progression check switched it
    // on.
    valTrigger = &engine->createObject("enemyTrigger");
    valTrigger->setActive(false);
    // The tag is what highlights() counts by, so an object made from this template without it
    // would be missed.
    engine->addTemplate("highlight", [](Engine& e) -> GameObject& {
      GameObject& o = e.createObject("highlighted");
      o.tag = "Highlight";
      return o;
    });

    hc = &buildHelperCutscenes(*engine, {0, 0, 10});
    hc->fader = *fader;
    hc->rider = *rider;
    for (GameObject* wp : waypoints)
      hc->firstTownWaypoints.emplace_back(wp);
    hc->valTrigger = *valTrigger;
    hc->highlight = "highlight";
    // Records the town passed for a spawned highlight, so the tests can compare both the number of
    // calls and their order.
    hc->setHometown = [this](GameObject&, int town) { hometowns.push_back(town); };
    hc->startHelperMusic = [this] { ++musicSwitches; };
    for (int i = 0; i < 5; ++i) {
      GameObject& p = engine->createObject("point" + std::to_string(i));
      p.transform().setPosition({static_cast<float>(i) * 10.0f, 0, 0});
      // Point i carries town 4 + i and sheriff i. With sheriff 0 beaten, town 4 drops out and
      // towns 5 to 8 remain.
      hc->HighlightPoints.push_back({p, 4 + i, i});
    }
    engine->step();
    // The order matters: the first call may move the chapter on, and which highlights appear
    // depends on the chapter.
    hc->CheckForAutoCutscenes();
    hc->SpawnHighlights();
  }
  // Runs `seconds` at 1/60 s a frame, noting each helper timeline as it starts.
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      engine->step();
      PlayableDirector& d = *hc->director;
      // A timeline plays for many frames but is noted once, because a name equal to the last one
      // is skipped. The same timeline started twice in a row would also show once.
      if (d.isPlaying() && d.playableAsset &&
          (played.empty() || played.back() != d.playableAsset->name))
        played.push_back(d.playableAsset->name);
    }
  }
  int highlights() const {
    return static_cast<int>(engine->findGameObjectsWithTag("Highlight").size());
  }

  // The engine owns the objects behind the raw pointers below, so they are valid for as long as
  // this Visit lives.
  std::unique_ptr<Engine> engine;
  GlobalSave* gs = nullptr;
  Animator* fader = nullptr;
  GameObject* rider = nullptr;
  std::vector<GameObject*> waypoints;
  GameObject* valTrigger = nullptr;
  helperCutscenes* hc = nullptr;
  std::vector<std::string> played;
  std::vector<int> hometowns;
  int musicSwitches = 0;
};

// Five towns at 2 make ten points, enough for both steps: chapter 0 goes to 1 and then to 2 within
// one visit. The order in played shows that the second announcement waits for the first.
TEST(StoryProgression, TenPointsInChapterZeroPlayBothAnnouncementsInTurn) {
  Visit v(0, {2, 2, 2, 2, 2});
  v.run(60);
  EXPECT_EQ(v.played, (std::vector<std::string>{"helper4_chapter1", "helper5_chapter2"}));
  EXPECT_EQ(v.gs->chapter, 2);
  EXPECT_TRUE(v.valTrigger->activeSelf());
}

TEST(StoryProgression, ChapterOneNeedsTenPoints) {
  {
    // 2+2+2+2+1 is nine, one short of the ten needed.
    Visit v(1, {2, 2, 2, 2, 1});
    v.run(30);
    EXPECT_TRUE(v.played.empty());
    EXPECT_EQ(v.gs->chapter, 1);
    EXPECT_FALSE(v.valTrigger->activeSelf());
  }
  {
    Visit v(1, {2, 2, 2, 2, 2});
    v.run(0.5f);
    EXPECT_TRUE(v.valTrigger->activeSelf());  // before the announcement plays
    v.run(30);
    EXPECT_EQ(v.played, (std::vector<std::string>{"helper5_chapter2"}));
    EXPECT_EQ(v.gs->chapter, 2);
  }
  {
    Visit v(0, {1, 1, 1, 1, 0});  // four points: chapter 0 stays
    v.run(10);
    EXPECT_TRUE(v.played.empty());
    EXPECT_EQ(v.gs->chapter, 0);
  }
}

// Both passes build a new engine from the same save values, so the trigger must come from the
// saved chapter and not from an announcement having just played. With valentino set, the same save
// hides the trigger and moves to chapter 3.
TEST(StoryProgression, TheFinalTriggerShowsOnEveryChapterTwoVisitUntilTheBossIsBeaten) {
  for (int visit = 0; visit < 2; ++visit) {
    Visit v(2, {2, 2, 2, 2, 2});
    v.run(1);
    EXPECT_TRUE(v.valTrigger->activeSelf()) << visit;
    EXPECT_EQ(v.gs->chapter, 2);
  }
  Visit won(2, {2, 2, 2, 2, 2}, true, true);
  won.run(1);
  EXPECT_FALSE(won.valTrigger->activeSelf());
  EXPECT_EQ(won.gs->chapter, 3);
}

TEST(StoryProgression, TheFirstVisitIntroducesFrannyThenOpensTheTutorial) {
  Visit v(0, {}, /*tutorial=*/false);
  v.run(0.5f);
  EXPECT_TRUE(v.hc->inCutscene);
  EXPECT_TRUE(v.hc->franny->activeSelf());
  // The introduction raises the aiming camera to 999 and leaves the free one at 0; the totem
  // replays do the reverse. Both must be back at 0 afterwards, or the helper's camera would keep
  // the view.
  EXPECT_EQ(v.hc->helperCamAim->priority, 999);
  EXPECT_EQ(v.hc->helperCamFree->priority, 0);
  EXPECT_EQ(v.musicSwitches, 1);
  EXPECT_FALSE(v.gs->tutorial);
  // Franny's lines show under the picture.
  v.run(1.5f);
  EXPECT_NE(v.hc->cutDialogue->text.find("FRANNY"), std::string::npos);
  v.run(40);
  EXPECT_EQ(v.played, (std::vector<std::string>{"helper0_introduction"}));
  EXPECT_TRUE(v.gs->tutorial);
  EXPECT_EQ(v.gs->notoriety, 1);
  EXPECT_FALSE(v.hc->inCutscene);
  EXPECT_FALSE(v.hc->franny->activeSelf());
  EXPECT_EQ(v.hc->helperCamAim->priority, 0);
  EXPECT_TRUE(standaloneTuts::showingTutorial(*v.engine));
  // The tutorial freezes game time while it is open, so a scale of 0 shows that it really took
  // over.
  EXPECT_FLOAT_EQ(v.engine->time().timeScale, 0.0f);
  // The rider is set 0.03 above a waypoint: 2 + 0.03 = 2.03. His x is left unchecked, since it
  // depends on which waypoint was chosen.
  EXPECT_NEAR(v.rider->transform().position().y, 2.03f, 1e-4f);
  EXPECT_NEAR(v.rider->transform().position().z, 50.0f, 1e-4f);
  EXPECT_TRUE(v.engine->log().contains("franCut done, now a written word..."));
}

// Franny's introduction is skipped as the story's cutscenes are: a short press does nothing, a
// second of holding any key or button jumps to its end, and the tutorial still follows.
struct HoldRow {
  const char* what;
  // Press and release come as a pair, so one test body can hold and let go of a key or a mouse
  // button alike.
  std::function<void(test::InputDriver&)> press, release;
};

class SkipTheIntroduction : public ::testing::TestWithParam<HoldRow> {};

TEST_P(SkipTheIntroduction, AHeldSecondSkipsItAndTheTutorialStillOpens) {
  Visit v(0, {}, false);
  v.run(2);
  test::InputDriver drive(*v.engine);
  ASSERT_TRUE(v.hc->skipLabel->gameObject().activeSelf());
  EXPECT_EQ(v.hc->skipLabel->text, "Hold to skip");
  GetParam().press(drive);
  v.run(0.5f);
  GetParam().release(drive);
  v.run(0.5f);
  EXPECT_TRUE(v.hc->inCutscene) << "half a second skipped it";
  // About three seconds have played by now (2 + 0.5 + 0.5). A skip would have jumped to the end of
  // the timeline, past this limit.
  EXPECT_LT(v.hc->director->time(), 4.0);
  GetParam().press(drive);
  v.run(0.6f);
  EXPECT_EQ(v.hc->skipLabel->text, "Skipping");
  EXPECT_GT(v.hc->skipFill->fillAmount, 0.4f);
  // Together with the 0.6 s before, the hold lasts 1.2 s, which is past the one second needed.
  v.run(0.6f);
  GetParam().release(drive);
  v.run(5);
  EXPECT_FALSE(v.hc->skipLabel->gameObject().activeSelf());
  EXPECT_TRUE(v.gs->tutorial);
  EXPECT_TRUE(standaloneTuts::showingTutorial(*v.engine));
  EXPECT_TRUE(v.engine->log().contains("helper cutscene skipped"));
}

INSTANTIATE_TEST_SUITE_P(
    Holds, SkipTheIntroduction,
    ::testing::Values(HoldRow{"key", [](test::InputDriver& d) { d.keyDown(Key::S); },
                              [](test::InputDriver& d) { d.keyUp(Key::S); }},
                      HoldRow{"mouse", [](test::InputDriver& d) { d.mouseDown(); },
                              [](test::InputDriver& d) { d.mouseUp(); }}),
    [](const ::testing::TestParamInfo<HoldRow>& row) { return std::string(row.param.what); });

TEST(HelperCutscenes, TotemReplaysUseTheFreeCameraAndAnnouncementsNone) {
  Visit v(1, {1, 1, 1, 1, 1});
  // The replays are started one on top of another with no frames between, so each must set up its
  // cameras whatever the last one left behind.
  for (int id : {1, 2, 3}) {
    v.hc->startHelpCutscene(id);
    EXPECT_EQ(v.hc->helperCamFree->priority, 999) << id;
    EXPECT_EQ(v.hc->helperCamAim->priority, 0) << id;
    EXPECT_TRUE(v.hc->inCutscene);
  }
  v.run(20);
  EXPECT_FALSE(v.hc->inCutscene);
  EXPECT_EQ(v.hc->helperCamFree->priority, 0);
  EXPECT_EQ(v.fader->currentStateName(), "fade_in");
  v.hc->startHelpCutscene(4);
  EXPECT_FALSE(v.hc->franny->activeSelf());
  // The priorities in use are 0 and 999, so a sum of 0 means neither helper camera is raised.
  EXPECT_EQ(v.hc->helperCamFree->priority + v.hc->helperCamAim->priority, 0);
  v.hc->startHelpCutscene(17);  // no such cutscene: a warning, nothing else
  EXPECT_TRUE(v.engine->log().containsPart("helper cutscene 17 does not exist"));
}

TEST(Highlights, MarkTheSheriffsStillStandingInChaptersZeroAndOne) {
  struct Case {
    int chapter;
    std::vector<int> sheriff;
    int spawned;
  };
  const Case cases[] = {
      {1, {2, 1, 1, 0, 1}, 4},  // the beaten sheriff of LosPuercos gets none
      {0, {1, 1, 1, 1, 1}, 5}, {0, {1, 1, 1, 1, 0}, 0},  // four points
      {2, {2, 2, 2, 2, 2}, 0}, {2, {1, 1, 1, 1, 1}, 0},  // chapter 2: never
  };
  for (const Case& c : cases) {
    Visit v(c.chapter, c.sheriff);
    EXPECT_EQ(v.highlights(), c.spawned) << c.chapter;
    EXPECT_EQ(static_cast<int>(v.hometowns.size()), c.spawned);
  }
  Visit v(1, {2, 1, 1, 0, 1});
  // Town 4 belongs to the beaten sheriff at index 0 and is missing; the others follow in point
  // order.
  EXPECT_EQ(v.hometowns, (std::vector<int>{5, 6, 7, 8}));
}

TEST(HelperCutscenes, FrannySpeaksAtTheVoiceVolumeOnceAndFollowsItAtOnce) {
  Visit v(1, {1, 1, 1, 1, 1});
  // The spoken voice of the replay's first line (line 63, from half a second in).
  const AudioClipPtr line = test::spokenClip(*v.engine, voiceClipName(Lang::English, 63), 60.0f);
  v.hc->startHelpCutscene(1);
  v.run(1.0f);
  // A negative gain would mean the clip is not being heard at all, and the comparisons below would
  // then say nothing about volume.
  ASSERT_GE(test::heardGain(*v.engine, *v.hc->aSource, line), 0.0f) << "the line speaks";
  // The step from 0 back to 0.5 checks that silence does not stop the line: it must be heard again
  // without being restarted.
  for (float setting : {1.0f, 0.5f, 0.2f, 0.0f, 0.5f}) {
    v.gs->settings.voiceVol = setting;
    v.engine->step();
    EXPECT_NEAR(test::heardGain(*v.engine, *v.hc->aSource, line), setting, 1e-4f)
        << "voice volume " << setting;
  }
}

}  // namespace
}  // namespace drovan
