/*
 * Drives the game's scene changes on a real Engine, frame by frame, and checks where the player
 * ends up and what state survives. The flow tests write GlobalSave fields such as nextScene or
 * loc, enter a scene by name, step the engine, then read back the active scene, those fields and
 * the log. nextScene has to be written before the loading scene runs, because that scene saves and
 * picks its destination from it. Waiting loops have a frame limit, so a change that does not come
 * fails an expectation instead of hanging. Seconds are counted as 60 frames each.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "content/BuildList.h"
#include "content/FlowScenes.h"
#include "content/SceneKit.h"
#include "flow/LevelMusic.h"
#include "flow/SceneHandOver.h"
#include "flow/SceneMap.h"
#include "flow/advertisementScript.h"
#include "flow/sceneJumpa.h"
#include "flow/transitionScene.h"
#include "frontend/SaveNotice.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ClipLibrary.h"
#include "platform/media/MediaService.h"
#include "platform/persist/FaultInjectingFileSystem.h"
#include "platform/persist/RealFileSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

TEST(SceneMap, ChaseStealthAndHuntTables) {
  struct Case {
    const char* loc;
    const char* chase;
  };
  // CadenaOutskirts and Cadena share one chase, but a bare "Outskirts" names no town and gets
  // chase_ines, as do the empty string, HUNT_plains and ESCAPED. The chase lookup therefore gives
  // a playable scene even for a loc that is not a town.
  const Case cases[] = {
      {"CadenaOutskirts", "chase_cadena"},
      {"Cadena", "chase_cadena"},
      {"", "chase_ines"},
      {"HUNT_plains", "chase_ines"},
      {"LosMarti", "chase_losmarti"},
      {"PauOutskirts", "chase_pau"},
      {"ESCAPED", "chase_ines"},
      {"Outskirts", "chase_ines"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chaseSceneFor(c.loc), c.chase) << c.loc;
  EXPECT_EQ(stealthSceneFor("Peor"), "law_stealth1");
  EXPECT_EQ(stealthSceneFor("LosPuercos"), "law_stealth2");
  EXPECT_EQ(stealthSceneFor("Cadena"), "law_stealth5");
  // Unlike the chase lookup there is no default here: a town without a stealth mission gives an
  // empty name.
  EXPECT_EQ(stealthSceneFor("Ines"), "");
  EXPECT_EQ(huntSceneFor(hRegions::swampforest), "hunt_swamp");
  EXPECT_EQ(huntSceneFor(hRegions::caves), "hunt_cave");
  EXPECT_EQ(huntSceneFor(hRegions::plains), "hunt_plains");
}

TEST(SceneMap, BuildListHoldsEverySceneInAFixedOrder) {
  Engine engine;
  registerBuildList(engine);
  // The first two positions matter because the splash test starts index 0 directly. The names in
  // the loop below are only checked for being present, at whatever index.
  EXPECT_EQ(engine.scenes().nameAt(0), "Splash");
  EXPECT_EQ(engine.scenes().nameAt(1), "TitleScreen");
  for (const char* name : {"LoadingScreen", "cut_cutscene1", "cut_cutscene5", "Overworld",
                           "OverworldLOAD", "chase_ines", "chase_cadena", "hunt_plains",
                           "hunt_cave", "law_stealth1", "law_stealth5", "Gameover"})
    EXPECT_GE(engine.scenes().indexOf(name), 0) << name;
  // An exact count, so adding or removing a scene name means changing this number too.
  EXPECT_EQ(sceneNames().size(), 36u);
}

// A run of the real build list with the game state in place, entering the loading scene.
struct Flow {
  // The GlobalSave object is made before a scene is started, and the step lets it come up before a
  // test writes to it. Tests keep using gs after scene changes, so they depend on it outliving
  // them.
  Flow() {
    registerBuildList(engine);
    gs = &engine.createObject("GlobalSave").addComponent<GlobalSave>();
    engine.step();
  }
  void enter(const std::string& scene) {
    // ASSERT_TRUE returns from enter only; the calling test goes on with the failure recorded.
    ASSERT_TRUE(engine.start(engine.scenes().indexOf(scene)));
  }
  // Runs until the active scene is no longer `from` (at most `frames` frames).
  int runUntilLeaving(const std::string& from, int frames = 2000) {
    for (int i = 0; i < frames; ++i) {
      engine.step();
      // Looked at after the step, so a change in the very first frame returns 1. Callers test for
      // more than 0, which makes the -1 of a timeout a failure.
      if (engine.scenes().activeScene().name != from) return i + 1;
    }
    return -1;
  }
  Engine engine;
  GlobalSave* gs = nullptr;
};

TEST(LoadingScene, SavesOnlyForTheOverworldAndTheLastCutscene) {
  struct Case {
    const char* next;
    bool saves;
  };
  // OverworldLOAD begins with the same letters as Overworld but must not save, so the rule has to
  // compare the whole name.
  for (const Case& c : {Case{"Overworld", true}, Case{"cut_cutscene5", true},
                        Case{"OverworldLOAD", false}, Case{"hunt_plains", false}}) {
    // A new Flow for each case keeps the log lines of an earlier save from satisfying a later one.
    Flow f;
    f.gs->nextScene = c.next;
    f.enter("LoadingScreen");
    f.engine.step();
    // Either line counts as a save, since the second appears when the directory had to be made
    // first. The comparison with saves also makes the false cases fail if either line is logged.
    EXPECT_EQ(f.engine.log().contains("saved data!") ||
                  f.engine.log().contains("The directory did not exist so we created it!"),
              c.saves)
        << c.next;
    EXPECT_GT(f.runUntilLeaving("LoadingScreen"), 0) << c.next;
    EXPECT_EQ(f.engine.scenes().activeScene().name, c.next);
  }
}

// A disk that fills up on the way back from a won chase: the loading scene's save fails, the
// overworld keeps the progress in memory instead of reloading the older save, and says so on
// its screen; the next save point that works writes everything.
TEST(LoadingScene, AFullDiskOnTheWayToTheOverworldKeepsTheProgressAndSaysSoThere) {
  const std::filesystem::path dir =
      std::filesystem::path(DROVAN_BINARY_DIR) / "test_flow_data" / "full_disk";
  // Starts without a save from an earlier run, because the end of the test reads this directory
  // again.
  std::filesystem::remove_all(dir);
  EngineConfig config;
  config.dataDir = dir.string();
  {
    // The inner block destroys this engine before the second one opens the same directory.
    Engine engine(config);
    registerBuildList(engine);
    GlobalSave& gs = makeGameState(engine);
    engine.step();
    gs._loot = 100;
    // Puts an older save of 100 on disk. Without it the overworld would have nothing to reload,
    // and the check for 2500 would prove nothing.
    ASSERT_TRUE(gs.saveData());

    RealFileSystem real;
    auto full = std::make_unique<FaultInjectingFileSystem>(
        real, 1, FaultInjectingFileSystem::Mode::diskFull);
    // Taken before the move, which leaves full empty; the test needs the pointer later to free the
    // space.
    FaultInjectingFileSystem* disk = full.get();
    engine.setFileSystem(std::move(full));
    gs._loot = 2500;  // what the chase paid
    gs.nextScene = "Overworld";
    ASSERT_TRUE(engine.start(engine.scenes().indexOf("LoadingScreen")));
    for (int i = 0; i < 2000 && engine.scenes().activeScene().name != "Overworld"; ++i)
      engine.step();
    ASSERT_EQ(engine.scenes().activeScene().name, "Overworld");
    // Gives the overworld 30 frames in which a reload of the old save would show up.
    engine.run(30);
    EXPECT_EQ(gs._loot, 2500) << "the overworld did not reload the older save";
    SaveNotice* notice = gs.getComponent<SaveNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->shown());
    // rfind with position 0 matches only at the start, so this is a prefix test and the rest of
    // the notice is free to change.
    EXPECT_EQ(notice->label()->text.rfind("Could not save: disk full", 0), 0u);

    disk->freeSpace();
    EXPECT_TRUE(gs.saveData());
    // The notice reacts on a frame, not inside saveData, so it needs this step before it is gone.
    engine.step();
    EXPECT_FALSE(notice->shown());
    // real is declared after engine and so is destroyed first. Swapping the wrapper out here keeps
    // the engine from using real while it shuts down; disk must not be used after this.
    engine.setFileSystem(std::make_unique<RealFileSystem>());
  }
  // A second engine shares no memory with the first, so the 2500 has to come from the file written
  // after space was freed.
  Engine later(config);
  GlobalSave& gs = later.createObject("GlobalSave").addComponent<GlobalSave>();
  later.step();
  gs.loadData();
  EXPECT_EQ(gs._loot, 2500);
}

// The bar fills without stepping back and stays full through the fade; the screen is black only
// for a moment (under 0.3 s) before the new scene comes in, which starts fading in at once.
TEST(LoadingScene, BarNeverGoesBackAndShowsFullForTheLastSecond) {
  Flow f;
  f.gs->nextScene = "Overworld";
  f.enter("LoadingScreen");
  std::vector<float> fills;
  int blackFrames = 0;
  for (int i = 0; i < 2000 && f.engine.scenes().activeScene().name == "LoadingScreen"; ++i) {
    Image* bar = f.engine.find("bar")->getComponent<Image>();
    // Recorded before the step, so the last entry is the fill on the final frame of the loading
    // scene.
    fills.push_back(bar->fillAmount);
    const CanvasGroup* fade = f.engine.find("fader")->getComponent<CanvasGroup>();
    // Counts the current unbroken run of black frames and drops to 0 when the fader clears. After
    // the loop it holds only the run just before the switch, and 18 frames are 0.3 s.
    blackFrames = fade->alpha >= 0.99f ? blackFrames + 1 : 0;
    f.engine.step();
  }
  EXPECT_LT(blackFrames, 18) << "black for " << blackFrames << " frames before the switch";
  f.engine.run(18);
  const GameObject* arrived = f.engine.find("fader");
  ASSERT_NE(arrived, nullptr);
  EXPECT_LT(arrived->getComponent<CanvasGroup>()->alpha, 0.95f) << "the overworld is still black";
  ASSERT_EQ(f.engine.scenes().activeScene().name, "Overworld");
  // Also guards the unsigned subtraction below, which would wrap for a short list. With 71 entries
  // the full-bar loop starts at index 12.
  ASSERT_GT(fills.size(), 70u);
  for (size_t i = 1; i < fills.size(); ++i)
    ASSERT_GE(fills[i], fills[i - 1]) << "frame " << i;
  // The last second (60 frames) before the switch shows a full bar.
  for (size_t i = fills.size() - 59; i < fills.size(); ++i)
    EXPECT_EQ(fills[i], 1.0f) << i;
}

// A nextScene that names no scene must not strand the player on the loading screen.
TEST(LoadingScene, AnUnknownNextSceneIsLoggedAndFallsBackToTheOverworldOrTheTitle) {
  for (bool saved : {true, false}) {
    SCOPED_TRACE(saved ? "with a save" : "without a save");
    Flow f;
    // Whether a save exists is what decides between the two fallbacks.
    if (saved) f.gs->saveData();
    f.gs->nextScene = "NoSuchPlace";
    f.enter("LoadingScreen");
    EXPECT_GT(f.runUntilLeaving("LoadingScreen", 600), 0) << "the loading screen is left";
    EXPECT_EQ(f.engine.scenes().activeScene().name, saved ? "Overworld" : "TitleScreen");
    bool named = false;
    // The line must be at error level and contain the name; a plain message that mentions the
    // scene does not count.
    for (const LogLine& line : f.engine.log().lines())
      named |= line.level == LogLevel::Error && line.text.find("NoSuchPlace") != std::string::npos;
    EXPECT_TRUE(named) << "an error names the scene";
  }
}

TEST(Splash, PlaysOnceTheTitleIsNearlyLoadedThenLetsItIn) {
  Engine engine;
  registerBuildList(engine);
  engine.start(0);
  auto* jump = engine.findObjectOfType<sceneJumpa>();
  ASSERT_NE(jump, nullptr);
  // The scene is built by start itself, so its state can be read before the first step: the
  // animation waits for the load.
  EXPECT_FALSE(jump->anim->enabled());
  int frames = 0;
  // The music starting marks the moment the splash begins to play, and the count of further frames
  // runs from there.
  while (!jump->moosic->isPlaying() && frames < 200) {
    engine.step();
    ++frames;
  }
  EXPECT_TRUE(jump->anim->enabled());
  EXPECT_GE(jump->async->progress, 0.8f);
  ASSERT_NE(GlobalSave::GSinstance(engine), nullptr);
  int more = 0;
  while (engine.scenes().activeScene().name == "Splash" && more < 2000) {
    engine.step();
    ++more;
  }
  // 8.4 s is 504 frames, so with two frames of tolerance a count from 502 to 506 passes.
  EXPECT_NEAR(more / 60.0f, 8.4f, 2.0f / 60.0f);
  EXPECT_NE(LevelMusic::musicInstance(engine), nullptr) << "the splash music lives on";
  EXPECT_NE(GlobalSave::GSinstance(engine), nullptr) << "and so does the game state";
}

TEST(LevelMusic, OnePersistentPlayerAndItsStartingVolume) {
  Engine engine;
  engine.scenes().add("a", [](Engine& e) {
    GameObject& o = e.createObject("music");
    o.addComponent<AudioSource>().volume = 0.6f;
    o.addComponent<LevelMusic>().DontDestroy = true;
  });
  engine.start(0);
  engine.step();
  LevelMusic* first = LevelMusic::musicInstance(engine);
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->initVol, 0.6f);
  // Runs the builder again and so makes a second LevelMusic. The checks below want the first one
  // kept, by pointer, and the newcomer gone.
  engine.scenes().reloadActiveScene();
  engine.run(2);
  EXPECT_EQ(LevelMusic::musicInstance(engine), first);
  EXPECT_EQ(engine.findObjectsOfType<LevelMusic>().size(), 1u);
}

TEST(LevelMusic, PlaysAtItsStartingVolumeScaledByTheMusicSetting) {
  Engine engine;
  GlobalSave& gs = engine.createObject("GlobalSave").addComponent<GlobalSave>();
  GameObject& o = engine.createObject("music");
  AudioSource& source = o.addComponent<AudioSource>();
  source.clip = engine.service<MediaService>().clips().add("tune", 20);
  source.loop = true;
  source.volume = 0.6f;
  source.category = AudioCategory::Music;
  LevelMusic& player = o.addComponent<LevelMusic>();
  engine.step();
  source.play();
  for (float setting : {1.0f, 0.5f, 0.0f}) {
    gs.settings.musicVol = setting;
    engine.step();
    EXPECT_FLOAT_EQ(player.initVol, 0.6f);
    // Stays at -1 when the source has no active voice. That makes setting 0 a real check: the
    // muted tune must still be playing, at volume 0, rather than have stopped. At 0.5 the expected
    // volume is 0.3.
    float heard = -1.0f;
    for (const AudioVoice& v : engine.service<MediaService>().activeVoices())
      if (v.source == &source) heard = v.volume;
    EXPECT_NEAR(heard, 0.6f * setting, 1e-4f) << "music volume " << setting;
  }
}

// Counts "scene loaded" lines naming `scene`.
int loads(Engine& e, const std::string& scene) {
  return e.log().count("scene loaded: " + scene);
}

TEST(Continuation, StealthLossReloadsTheSameMissionDirectly) {
  Flow f;
  f.enter("law_stealth1");
  f.engine.step();
  f.gs->loc = "PeorOutskirts";
  f.gs->notoriety = 4;
  f.gs->lives = 2;
  advertisementScript* as = advertisementScript::ASinstance(f.engine);
  ASSERT_NE(as, nullptr);
  as->adLoad(advertisementScript::NextPref::RestartScene);
  // Five seconds, long enough for an unwanted second reload to appear. The expected count of 2 is
  // the first entry plus one reload.
  f.engine.run(300);
  EXPECT_EQ(loads(f.engine, "law_stealth1"), 2) << "exactly one reload";
  EXPECT_EQ(loads(f.engine, "LoadingScreen"), 0);
  EXPECT_EQ(f.gs->loc, "PeorOutskirts");
  EXPECT_EQ(f.gs->notoriety, 4);
  EXPECT_EQ(f.gs->lives, 2);
  EXPECT_EQ(f.engine.findObjectsOfType<advertisementScript>().size(), 1u)
      << "the reloaded scene's duplicate destroyed itself";
}

TEST(Continuation, LossesEndInGameOverWithTheirCause) {
  struct Case {
    advertisementScript::NextPref request;
    const char* loc;
  };
  // Both requests lead to the same scene; only loc tells the two endings apart.
  for (const Case& c : {Case{advertisementScript::NextPref::Hunted, "DIED"},
                        Case{advertisementScript::NextPref::Gameover, "ESCAPED"}}) {
    Flow f;
    f.enter("hunt_plains");
    f.engine.step();
    // Set to something other than 0 so that the clearing can be seen. It is read back before a
    // step, so adLoad itself must reset it.
    f.engine.setGlobalFloat("_dark", 0.7f);
    f.gs->notoriety = 5;
    advertisementScript::ASinstance(f.engine)->adLoad(c.request);
    EXPECT_EQ(f.engine.globalFloat("_dark"), 0.0f);
    f.engine.run(600);
    EXPECT_EQ(f.engine.scenes().activeScene().name, "Gameover");
    EXPECT_EQ(f.gs->loc, c.loc);
    EXPECT_EQ(f.gs->notoriety, 0);
    EXPECT_EQ(loads(f.engine, "LoadingScreen"), 1);
    EXPECT_EQ(loads(f.engine, "Gameover"), 1) << "one request, one scene change";
  }
}

TEST(StandInScenes, EachOffersTheSceneMapsWayOn) {
  struct Case {
    const char* scene;
    const char* next;
  };
  // The story cutscenes are real scenes now (tests/frontend/CutsceneTest.cpp).
  const Case cases[] = {{"hunt_desert", "Overworld"},
                        {"chase_peor", "Overworld"},
                        {"Gameover", "Overworld"},
                        {"Overworld", "TitleScreen"}};
  for (const Case& c : cases) {
    Flow f;
    // The stand-in itself, whether or not the game has built the real scene yet.
    std::string name = c.scene;
    // Registers the name a second time and relies on the new builder taking its place. The lambda
    // copies name, because it may run after this statement.
    f.engine.scenes().add(name, [name](Engine& e) { buildStandInScene(e, name); });
    f.enter(c.scene);
    f.engine.step();
    InputEvent key;
    key.type = InputEventType::KeyDown;
    key.key = Key::Return;
    f.engine.queueInput(key);
    for (int i = 0; i < 600 && f.engine.scenes().activeScene().name != c.next; ++i)
      f.engine.step();
    EXPECT_EQ(f.engine.scenes().activeScene().name, c.next) << c.scene;
  }
}

TEST(HandOver, JumpToSceneWritesNextSceneAndGoesThroughLoading) {
  Flow f;
  f.enter("Overworld");
  JumpToScene(f.engine, "hunt_desert");
  // Read before the step: nextScene is written during the call, while the change to the loading
  // scene is seen a frame later.
  EXPECT_EQ(f.gs->nextScene, "hunt_desert");
  f.engine.step();
  EXPECT_EQ(f.engine.scenes().activeScene().name, "LoadingScreen");
}

}  // namespace
}  // namespace drovan

namespace drovan {
namespace {

TEST(NoticePanel, AnimationEventsPlayItsSoundsAndRaiseItsFlags) {
  Engine engine;
  GameObject& panel = engine.createObject("panel");
  AudioSource& source = panel.addComponent<AudioSource>();
  source.playOnAwake = false;
  transitionScene& notice = panel.addComponent<transitionScene>();
  notice.aSource = source;
  ClipLibrary& clips = engine.service<MediaService>().clips();
  // The set is filled by position: slam, notice, whoosh, select.
  notice.aClipSet = {clips.add("slam", 1), clips.add("notice", 1), clips.add("whoosh", 1),
                     clips.add("select", 1)};
  struct Case {
    const char* event;
    const char* clip;
  };
  // Event and clip names differ in one case: the event "noticeUp" plays the clip "notice", while
  // the event "notice" further down raises the noticeUp flag.
  for (const Case& c : {Case{"slam", "slam"}, Case{"noticeUp", "notice"}, Case{"whoosh", "whoosh"},
                        Case{"select", "select"}}) {
    // Clears the one-shot of the case before, so the count of 1 belongs to this event alone.
    source.stop();
    AnimationEvent e;
    e.functionName = c.event;
    notice.onAnimEvent(e);
    ASSERT_EQ(source.oneShotCount(), 1) << c.event;
    EXPECT_EQ(source.oneShots()[0].clip->name, c.clip) << c.event;
  }
  // Four sound events have run by now, "noticeUp" among them, and none of them may have raised a
  // flag.
  EXPECT_FALSE(notice.optionsReady);
  EXPECT_FALSE(notice.noticeUp);
  AnimationEvent ready;
  ready.functionName = "ready";
  notice.onAnimEvent(ready);
  AnimationEvent up;
  up.functionName = "notice";
  notice.onAnimEvent(up);
  EXPECT_TRUE(notice.optionsReady);
  EXPECT_TRUE(notice.noticeUp);
}

}  // namespace
}  // namespace drovan
