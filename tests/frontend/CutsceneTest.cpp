// Story cutscenes: hold-to-skip, the end of the timeline, the opening's way into the overworld,
// subtitles and single dialogue lines.

#include <gtest/gtest.h>

#include <string>

#include "content/FlowScenes.h"
#include "content/SceneRegistry.h"
#include "fixtures/Heard.h"
#include "fixtures/InputDriver.h"
#include "frontend/CutsceneDynamics.h"
#include "frontend/DialogueLibrary.h"
#include "frontend/SubtitleTrackMixer.h"
#include "frontend/VoiceLines.h"
#include "frontend/cutsceneDialogue.h"
#include "platform/core/Core.h"
#include "platform/media/PlayableDirector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

constexpr const char* kEnglish = "zero*one*two*three";
constexpr const char* kSpanish = "cero*uno*dos*tres";

int countLines(const Log& log, const std::string& part) {
  int n = 0;
  // A log line counts once however often it contains the text.
  for (const auto& l : log.lines())
    if (l.text.find(part) != std::string::npos) ++n;
  return n;
}

// A cutscene scene in miniature: a director playing a timeline of `seconds`, the controller
// with its skip label and bar on a canvas, and a scene to leave to.
struct MiniCutscene {
  explicit MiniCutscene(double seconds = 20.0, DirectorWrapMode wrap = DirectorWrapMode::Hold,
                        float skipTo = 15.0f, std::string jump = "Overworld", float frame = 0.1f)
      : engine(config(frame)), drive(engine) {
    // The scripts are stored before the scene starts because build hands them to the controller as
    // it creates it.
    engine.service<DialogueLibrary>().setScript(Lang::English, kEnglish);
    engine.service<DialogueLibrary>().setScript(Lang::Espanol, kSpanish);
    // The builder runs at engine.start and fills in the pointers below. They point at objects of
    // the "cut" scene, so tests that leave it go on to read just the engine.
    engine.scenes().add("cut", [=, this](Engine& e) { build(e, seconds, wrap, skipTo, jump); });
    engine.scenes().add("Overworld", [](Engine& e) { e.createObject("overworld"); });
    engine.scenes().add("LoadingScreen", [](Engine& e) { e.createObject("loading"); });
    engine.start(0);
    // One frame has already run when a test begins, so run(50) at 0.1 s a frame ends after 51
    // frames.
    engine.step();
  }
  static EngineConfig config(float frame) {
    EngineConfig c;
    c.frameSeconds = frame;
    return c;
  }
  void build(Engine& e, double seconds, DirectorWrapMode wrap, float skipTo, std::string jump) {
    e.createObject("GlobalSave").addComponent<GlobalSave>();
    auto t = TimelineAsset::create("mini");
    t->fixedDuration = seconds;
    TimelineTrack& subs = t->addTrack("Subtitles", TrackKind::Subtitle);
    // The clips cover 1 to 4 s and 6 to 8 s, leaving a gap in which no subtitle should show.
    subs.addClip(1.0, 3.0).scriptLine = 2;
    subs.addClip(6.0, 2.0).scriptLine = 9;  // not in the scripts
    Canvas& canvas = createCanvas(e, "canvas");
    GameObject& line = createElement(canvas.gameObject(), "subtitle").gameObject();
    line.addComponent<Text>();
    GameObject& skipLabel = createElement(canvas.gameObject(), "skip").gameObject();
    skip = &skipLabel.addComponent<Text>();
    GameObject& barObject = createElement(skipLabel, "bar").gameObject();
    bar = &barObject.addComponent<Image>();
    bar->fillAmount = 0.0f;
    // The bar starts empty and hidden, the state it must return to when a hold is broken off.
    barObject.setActive(false);

    GameObject& d = e.createObject("director");
    director = &d.addComponent<PlayableDirector>();
    director->playOnAwake = false;
    director->extrapolationMode = wrap;
    director->playableAsset = t;
    director->setBinding("Subtitles", &line);
    cd = &line.addComponent<CutsceneDynamics>();
    cd->director = *director;
    // Number 2 has no special hand-over, so the scene passed in as jump stays as it is. The tests
    // for the special numbers change this afterwards.
    cd->currentCutscene = 2;
    cd->LanguageScripts = e.service<DialogueLibrary>().scripts();
    cd->posToSkipTo = skipTo;
    cd->sceneJump = jump;
    cd->skippa = *skip;
    cd->barFilla = *bar;
    line.addComponent<SubtitleTrackMixer>().director = *director;
    subtitle = line.getComponent<Text>();
    // Played last, once the binding, the controller and the mixer exist, so they see the timeline
    // from its beginning.
    director->play();
  }
  // Holds Space for `frames` frames, then lets go (one more frame).
  void hold(int frames) {
    drive.keyDown(Key::Space);
    engine.run(frames);
    drive.keyUp(Key::Space);
    // The release takes effect on this extra frame, so hold(10) moves the scene on by 11 frames.
    engine.step();
  }
  bool inCutscene() { return engine.scenes().activeScene().name == "cut"; }

  Engine engine;
  test::InputDriver drive;
  PlayableDirector* director = nullptr;
  CutsceneDynamics* cd = nullptr;
  Text* skip = nullptr;
  Text* subtitle = nullptr;
  Image* bar = nullptr;
};

TEST(CutsceneSkip, OpensAfterFiveSecondsAndNeedsAFullSecondOfHolding) {
  MiniCutscene s;  // 0.1 s frames
  s.hold(20);      // held before skipping opens: nothing counts
  EXPECT_FALSE(s.cd->youCould);
  EXPECT_FLOAT_EQ(s.bar->fillAmount, 0.0f);
  // Together with the frames before it, this brings the scene to just over five seconds.
  s.engine.run(30);
  ASSERT_TRUE(s.cd->youCould);
  EXPECT_EQ(countLines(s.engine.log(), "now u can skip"), 1);
  EXPECT_EQ(s.skip->text, "Hold to skip");

  // 0.9 s, let go, 0.9 s again: no skip; the bar empties and hides on letting go.
  for (int round = 0; round < 2; ++round) {
    s.drive.keyDown(Key::Space);
    s.engine.run(9);
    EXPECT_EQ(s.skip->text, "Skipping");
    EXPECT_TRUE(s.bar->gameObject().activeSelf());
    s.drive.keyUp(Key::Space);
    s.engine.step();
    EXPECT_FALSE(s.cd->madeSkip);
    EXPECT_FLOAT_EQ(s.bar->fillAmount, 0.0f);
    EXPECT_FALSE(s.bar->gameObject().activeSelf());
  }
  // Roughly seven seconds have passed, so a time below 10 shows that neither short hold moved the
  // timeline.
  EXPECT_LT(s.director->time(), 10.0);
  // A whole second skips to posToSkipTo.
  s.hold(10);
  EXPECT_TRUE(s.cd->madeSkip);
  EXPECT_GE(s.director->time(), 15.0);
  // The upper bound leaves room for the frames played after the jump, and shows that playback goes
  // on from 15 s.
  EXPECT_LT(s.director->time(), 15.5);
}

TEST(CutsceneSkip, AFingerOrAMouseButtonHoldsToo) {
  for (bool finger : {true, false}) {
    MiniCutscene s;
    // Skipping must be open before the hold starts, because holding earlier does not count.
    s.engine.run(50);
    if (finger)
      s.drive.touchDown(0, {300, 300});
    else
      s.drive.mouseDown(1);
    s.engine.run(10);
    EXPECT_TRUE(s.cd->madeSkip) << (finger ? "finger" : "mouse");
  }
}

TEST(CutsceneEnd, LeavesOnceAtNinetyNinePercent) {
  MiniCutscene s(10.0);
  // 99 % of 10 s is 9.9 s. The scene must still be there just before that, and the three frames
  // that follow carry it past.
  s.engine.run(98);  // 9.8 s of the timeline, and the first frame
  EXPECT_TRUE(s.inCutscene());
  s.engine.run(3);
  EXPECT_EQ(s.engine.scenes().activeScene().name, "Overworld");
}

TEST(CutsceneEnd, ASkipPastTheEndOfATimelineThatStopsStillLeaves) {
  // The director stops at the end (and goes back to 0) before reaching 99 % on a frame.
  MiniCutscene s(20.0, DirectorWrapMode::None, 25.0f);
  s.engine.run(50);
  s.hold(10);
  s.engine.run(3);
  EXPECT_EQ(s.engine.scenes().activeScene().name, "Overworld");
}

TEST(CutsceneEnd, AsksForItsSceneOnlyOnceEvenWhenItCannotLoad) {
  MiniCutscene s(2.0, DirectorWrapMode::Hold, 0.0f, "NoSuchScene");
  // The 2 s timeline ends about halfway through these 4 s. The failed load leaves the controller
  // running at its end, where it could ask again on each frame; leaving() stays true and holds it
  // to one request.
  s.engine.run(40);
  EXPECT_TRUE(s.inCutscene());
  EXPECT_TRUE(s.cd->leaving());
  EXPECT_EQ(countLines(s.engine.log(), "ends: loading NoSuchScene"), 1);
}

TEST(CutsceneEnd, CountsPlaytimeAndWritesItsHandOver) {
  struct Case {
    int number;
    bool boss;
    const char* next;
    const char* jump;
  };
  // Cutscene 0 replaces its jump with the loading screen and names OverworldLOAD as the scene
  // after it. Cutscene 4 raises the boss flag, and 2 changes nothing.
  for (const Case& c : {Case{0, false, "OverworldLOAD", "LoadingScreen"},
                        Case{4, true, "", "Overworld"}, Case{2, false, "", "Overworld"}}) {
    MiniCutscene s;
    s.cd->currentCutscene = c.number;
    GlobalSave* gs = GlobalSave::GSinstance(s.engine);
    // The frame run while setting up has already added playtime, so it is cleared first; ten
    // frames of 0.1 s then give 1.0.
    gs->GamePlaytime = 0.0f;
    s.engine.run(10);
    EXPECT_NEAR(gs->GamePlaytime, 1.0f, 1e-4f) << c.number;
    EXPECT_EQ(gs->bossStage, c.boss) << c.number;
    EXPECT_EQ(gs->nextScene, c.next) << c.number;
    EXPECT_EQ(s.cd->sceneJump, c.jump) << c.number;
  }
}

TEST(CutsceneSubtitles, ShowTheLineOfTheLanguageAtTheClipsWeight) {
  MiniCutscene s(20.0, DirectorWrapMode::Hold, 15.0f, "Overworld", 0.25f);
  EXPECT_EQ(s.subtitle->text, "");
  EXPECT_FLOAT_EQ(s.subtitle->color.a, 0.0f);
  s.engine.run(7);  // 2 s: inside the first clip
  EXPECT_EQ(s.subtitle->text, "two");
  EXPECT_FLOAT_EQ(s.subtitle->color.a, 1.0f);
  // Changed in the middle of a clip: the text must switch on the next frame without waiting for a
  // new line.
  GlobalSave::GSinstance(s.engine)->settings.language = Lang::Espanol;
  s.engine.step();
  EXPECT_EQ(s.subtitle->text, "dos");
  s.engine.run(8);  // 4.5 s: between clips
  EXPECT_EQ(s.subtitle->text, "");
  EXPECT_FLOAT_EQ(s.subtitle->color.a, 0.0f);
  // A line the script lacks shows nothing and is reported once.
  s.engine.run(8);  // 6.5 s
  EXPECT_EQ(s.subtitle->text, "");
  // The clip stays active over several frames, yet the missing line is logged once and not per
  // frame.
  EXPECT_EQ(countLines(s.engine.log(), "dialogue line 9 is missing from the spanish script"), 1);
  EXPECT_TRUE(s.inCutscene());
}

TEST(CutsceneScenes, TheOpeningGoesThroughTheLoadingSceneToOverworldLOAD) {
  EngineConfig c;
  c.assetDir = std::string(DROVAN_SOURCE_DIR) + "/data";
  Engine engine(c);
  test::InputDriver drive(engine);
  registerCutsceneScenes(engine.scenes());
  // The loading scene is the real one, since its handling of nextScene is under test. The
  // overworlds are empty objects, and both are registered so that a wrong choice shows up as a
  // wrong name.
  engine.scenes().add("LoadingScreen", buildLoadingScene);
  engine.scenes().add("OverworldLOAD", [](Engine& e) { e.createObject("overworld"); });
  engine.scenes().add("Overworld", [](Engine& e) { e.createObject("overworld"); });
  ASSERT_TRUE(engine.start(engine.scenes().indexOf("cut_cutscene1")));
  // Six seconds takes the scene past the point where skipping opens, and the 70 frames of holding
  // are a little over the second it needs.
  engine.run(6 * 60);
  drive.keyDown(Key::Return);
  engine.run(70);
  drive.keyUp(Key::Return);
  std::vector<std::string> seen;
  for (int i = 0; i < 600 && seen.size() < 3; ++i) {
    const std::string& name = engine.scenes().activeScene().name;
    // Records a scene when the name changes, so the list holds the order of visits and not one
    // entry per frame.
    if (seen.empty() || seen.back() != name) seen.push_back(name);
    engine.step();
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "cut_cutscene1");
  EXPECT_EQ(seen[1], "LoadingScreen");
  EXPECT_EQ(seen[2], "OverworldLOAD");
  EXPECT_EQ(GlobalSave::GSinstance(engine)->nextScene, "OverworldLOAD");
  // Played with the game's own script, so this also shows that no subtitle reached on the way
  // lacked its line.
  EXPECT_EQ(countLines(engine.log(), "missing from"), 0);
}

TEST(CutsceneScenes, TheLinesSpeakAtTheVoiceVolumeOnceAndFollowItAtOnce) {
  EngineConfig c;
  c.assetDir = std::string(DROVAN_SOURCE_DIR) + "/data";
  Engine engine(c);
  registerCutsceneScenes(engine.scenes());
  // Every English line has a spoken voice, long enough to outlast the checks.
  for (int line = 0; line < engine.service<DialogueLibrary>().script(Lang::English)->size(); ++line)
    test::spokenClip(engine, voiceClipName(Lang::English, line), 60.0f);
  ASSERT_TRUE(engine.start(engine.scenes().indexOf("cut_cutscene1")));
  SubtitleTrackMixer* mixer = engine.findObjectOfType<SubtitleTrackMixer>();
  ASSERT_TRUE(mixer && mixer->voice);
  AudioSource& voice = *mixer->voice;
  // Waits up to 40 s of game time for the first spoken line, as the moment depends on the
  // cutscene's own timeline.
  for (int i = 0; i < 60 * 40 && !voice.isPlayingAny(); ++i)
    engine.step();
  ASSERT_TRUE(voice.isPlayingAny()) << "a line speaks";
  GlobalSave& gs = *GlobalSave::GSinstance(engine);
  // The last step goes from 0 back to 0.5: a muted line has to keep playing silently, or it could
  // not be heard again. One frame is allowed for each change.
  for (float setting : {1.0f, 0.5f, 0.2f, 0.0f, 0.5f}) {
    gs.settings.voiceVol = setting;
    engine.step();
    EXPECT_NEAR(test::heardGain(engine, voice), setting, 1e-4f) << "voice volume " << setting;
  }
}

TEST(CutsceneScenes, CutsceneFourMarksTheBossChaseAndLeadsToIt) {
  EngineConfig c;
  c.assetDir = std::string(DROVAN_SOURCE_DIR) + "/data";
  Engine engine(c);
  registerCutsceneScenes(engine.scenes());
  // The chase is an empty scene under the expected name, enough to show where the cutscene leads
  // without building the chase.
  engine.scenes().add("chase_cadena", [](Engine& e) { e.createObject("chase"); });
  ASSERT_TRUE(engine.start(engine.scenes().indexOf("cut_cutscene4")));
  // The cutscene is left to play to its end without a skip, with 40 s as the limit.
  for (int i = 0; i < 60 * 40 && engine.scenes().activeScene().name == "cut_cutscene4"; ++i)
    engine.step();
  EXPECT_EQ(engine.scenes().activeScene().name, "chase_cadena");
  EXPECT_TRUE(GlobalSave::GSinstance(engine)->bossStage);
}

// A single dialogue label without a timeline or a director. Tests call the component directly and
// let real time pass to see when the text goes away.
struct DialogueLine {
  DialogueLine() {
    engine.service<DialogueLibrary>().setScript(Lang::English, kEnglish);
    engine.createObject("GlobalSave").addComponent<GlobalSave>();
    Canvas& canvas = createCanvas(engine, "canvas");
    GameObject& o = createElement(canvas.gameObject(), "line").gameObject();
    label = &o.addComponent<Text>();
    // Text left in the label beforehand, so that clearing it at creation can be seen.
    label->text = "leftover";
    dialogue = &o.addComponent<cutsceneDialogue>();
    dialogue->dialogueLine = *label;
    dialogue->languageScripts = engine.service<DialogueLibrary>().scripts();
    engine.step();
  }
  // Runs `seconds` of real time at 1/60 s a frame, with the game time frozen.
  void realSeconds(float seconds) {
    // With game time stopped, a countdown based on it would never finish, so just one that follows
    // real time can clear the text.
    engine.time().timeScale = 0.0f;
    // Adding a half rounds to the nearest frame: 2.9 s gives 174 frames and 0.2 s gives 12, even
    // if the product falls slightly short.
    engine.run(static_cast<int>(seconds * 60.0f + 0.5f));
  }
  Engine engine;
  Text* label = nullptr;
  cutsceneDialogue* dialogue = nullptr;
};

TEST(CutsceneDialogueLine, StaysItsTimeOnRealTimeThenClears) {
  DialogueLine d;
  EXPECT_EQ(d.label->text, "");  // empty at creation
  d.dialogue->DisplayTextLine(3, 3.0f);
  EXPECT_EQ(d.label->text, "three");
  d.realSeconds(2.9f);
  EXPECT_EQ(d.label->text, "three");
  d.realSeconds(0.2f);
  EXPECT_EQ(d.label->text, "");
  // Without a duration the line stays for ten seconds: it is still there after 9.9 s and gone
  // after 10.1 s.
  d.dialogue->DisplayTextLine(1);
  d.realSeconds(9.9f);
  EXPECT_EQ(d.label->text, "one");
  d.realSeconds(0.2f);
  EXPECT_EQ(d.label->text, "");
  d.dialogue->DisplayTextLine(2);
  d.dialogue->QuickEndText();
  EXPECT_EQ(d.label->text, "");
  // A number past the end of the script shows an empty label instead of reading beyond the four
  // lines.
  d.dialogue->DisplayTextLine(40);  // not in the script
  EXPECT_EQ(d.label->text, "");
}

}  // namespace
}  // namespace drovan
