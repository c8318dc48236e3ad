/*
 * Plays through the title scene as a player would: it presses the layout's buttons, lets frames
 * pass and checks menus, sounds, labels, scenes and stored data. The fixture builds the real title
 * with empty scenes behind it, and its helpers walk to a given menu. Timing is counted in frames,
 * because a press starts a cool-down and menu changes and fades take time, so a check made too
 * early or late sees another state. Tests about saves use a fresh folder, which several engines
 * may open one after another to imitate restarts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "TitleFixture.h"
#include "flow/LevelMusic.h"
#include "frontend/SaveNotice.h"
#include "frontend/titleScreenTexts.h"
#include "platform/anim/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaService.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "state/SaveJson.h"
#include "state/SaveNrbf.h"

namespace drovan {
namespace {

using test::TitleScene;
namespace L = titleLayout;

// --- texts ---

TEST(TitleTexts, PlayTimeShowsHoursAndMinutesWithTheirUnit) {
  struct Case {
    float hours, seconds;
    const char* clock;
    const char* unit;
  };
  // Minutes are cut, not rounded: 1530 s is 25.5 minutes and shows 00:25, and 3599 s shows 00:59.
  // The unit is min while the hours are 0. Hours may grow past two digits, as in 123:01.
  const Case cases[] = {{0, 1500, "00:25", "min"}, {1, 1800, "01:30", "hrs"},
                        {30, 0, "30:00", "hrs"},   {0, 0, "00:00", "min"},
                        {0, 3599, "00:59", "min"}, {0, 1530, "00:25", "min"},
                        {123, 60, "123:01", "hrs"}};
  for (const Case& c : cases) {
    const PlaytimeDisplay d = playtimeDisplay(c.hours, c.seconds);
    EXPECT_EQ(d.clock, c.clock) << c.hours << " h " << c.seconds << " s";
    EXPECT_EQ(d.unit, c.unit) << c.hours << " h " << c.seconds << " s";
  }
}

// Negative times and a NaN hour count both fall back to zero, so a damaged save cannot put
// nonsense on the menu.
TEST(TitleTexts, DamagedPlayTimeShowsZeroRatherThanGarbage) {
  EXPECT_EQ(playtimeDisplay(-3, -100).clock, "00:00");
  EXPECT_EQ(playtimeDisplay(std::numeric_limits<float>::quiet_NaN(), 10).clock, "00:00");
}

// --- title and main menu ---

TEST(TitleScreen, AnyKeyOpensTheMainMenuWithTheAcceptSound) {
  TitleScene t;
  EXPECT_EQ(t.menu(), titleScreen::kTitle);
  t.drive.frames(30);
  EXPECT_EQ(t.menu(), titleScreen::kTitle) << "the title waits for the player";
  t.drive.keyDown(Key::Return);
  t.engine.step();
  EXPECT_EQ(t.menu(), titleScreen::kMainMenu);
  EXPECT_FLOAT_EQ(t.title->cool, 10.0f);
  ASSERT_EQ(t.title->aSource->oneShotCount(), 1);
  EXPECT_TRUE(t.playing(titleScreen::kSoundAccept));
  EXPECT_TRUE(t.title->sketches->getBool("in"));
  // The key is still held in this frame; that must not send the sketches away.
  t.engine.step();
  EXPECT_FALSE(t.title->sketches->getBool("out")) << "the sketches stay with the main menu";
}

TEST(TitleScreen, ATapOnAPhoneOpensTheMainMenu) {
  TitleScene t(test::titleConfig(true));
  t.drive.tap({100, 100});
  EXPECT_EQ(t.menu(), titleScreen::kMainMenu);
}

TEST(TitleScreen, MenuButtonsWaitForTheCoolDown) {
  TitleScene t;
  t.drive.keyDown(Key::Space);
  t.engine.step();
  t.drive.keyUp(Key::Space);
  // Cool 10 falls by 0.25 a frame: a press 20 frames later is too early.
  t.drive.frames(18);
  t.press(L::storymode);
  // Waits until the whole 40-frame cool-down is over. The menu staying put shows that the early
  // press was dropped, not kept for later.
  t.drive.frames(30);
  EXPECT_EQ(t.menu(), titleScreen::kMainMenu);
  t.choose(L::storymode);
  EXPECT_EQ(t.menu(), titleScreen::kStoryMenu);
  EXPECT_TRUE(t.title->sketches->getBool("out")) << "the sketches leave with the main menu";
}

TEST(TitleScreen, MenuChangeTakesAThirdOfASecondAndPlaysTheBackSoundOnlyWhenReturning) {
  TitleScene t;
  t.toMainMenu();
  // Runs a single frame, because playing() counts a clip only while it is at most 0.02 s old.
  t.pressDown(L::storymode);
  EXPECT_TRUE(t.playing(titleScreen::kSoundChange));
  EXPECT_FALSE(t.playing(titleScreen::kSoundBack));
  EXPECT_FLOAT_EQ(t.title->mmOptions.storymode->localScale().x, 0.9f) << "pressed in";
  t.release();
  // With the frames of the press and the release this makes 16, just short of the change; the ten
  // after it carry the menu across.
  t.drive.frames(14);
  EXPECT_EQ(t.menu(), titleScreen::kMainMenu) << "the blinks and the pause run first";
  t.drive.frames(10);
  EXPECT_EQ(t.menu(), titleScreen::kStoryMenu);
  t.settle();
  EXPECT_NEAR(t.title->mmOptions.storymode->localScale().x, 1.0f, 1e-3f) << "eased back";

  t.pressDown(L::storyBack);
  EXPECT_TRUE(t.playing(titleScreen::kSoundBack));
  EXPECT_FALSE(t.playing(titleScreen::kSoundChange));
  t.release();
  t.settle();
  EXPECT_EQ(t.menu(), titleScreen::kMainMenu);
}

TEST(TitleScreen, QuitFadesThenEndsTheApplication) {
  TitleScene t;
  t.toMainMenu();
  t.press(L::quit);
  EXPECT_TRUE(t.title->fader->getCurrentAnimatorStateInfo(0).isName("fade_out"));
  // With the two frames of the press, the application is still open after 102 frames and has asked
  // to quit by 132.
  t.drive.frames(100);
  EXPECT_FALSE(t.engine.quitRequested());
  t.drive.frames(30);
  EXPECT_TRUE(t.engine.log().contains("this is quitting"));
  EXPECT_TRUE(t.engine.quitRequested());
}

// A phone whose store is full when the player quits: the title says so over the fade and keeps
// trying; the progress is written if space comes back, and never reported saved when it is not.
TEST(TitleScreen, QuittingWithAFailedSaveSaysSoAndKeepsTrying) {
  for (const bool spaceReturns : {true, false}) {
    SCOPED_TRACE(spaceReturns ? "space returns" : "the store stays full");
    const auto dir = test::freshDataDir(spaceReturns ? "quit_full_returns" : "quit_full_stays");
    const EngineConfig config = test::titleConfig(true, dir);
    {
      TitleScene t(config);
      PreferenceStore& prefs = t.engine.prefs();
      // A limit of 1 makes the following save fail; setting it to 0 further down lifts the limit
      // again.
      ASSERT_TRUE(prefs.limitFileSize(1));
      t.gs->_loot = 321;
      t.gs->gunsOwned.assign(300, std::string(40, 'g'));  // more than the file has room for
      // The save fails before quit is pressed, so the trouble is already known when the title
      // begins to close.
      ASSERT_FALSE(t.gs->saveData());
      SaveNotice* notice = t.gs->getComponent<SaveNotice>();
      ASSERT_NE(notice, nullptr);

      t.toMainMenu();
      t.press(L::quit);
      // A quit without trouble is through by about 130 frames, so an engine still open after 150
      // is being held by the failed save.
      t.drive.frames(150);  // the fade, then the first tries
      EXPECT_FALSE(t.engine.quitRequested()) << "still trying";
      EXPECT_TRUE(notice->shown());
      // A match at position 0, searched from position 0, means the text begins with these words;
      // what follows them is left open.
      EXPECT_EQ(notice->label()->text.rfind("Could not save: disk full", 0), 0u)
          << notice->label()->text;
      if (spaceReturns) {
        ASSERT_TRUE(prefs.limitFileSize(0));
      }
      // Both runs must end in a quit. What differs is whether the trouble was cleared by a late
      // successful save.
      t.drive.frames(400);
      EXPECT_TRUE(t.engine.quitRequested()) << "the game closes in the end";
      EXPECT_EQ(t.gs->storageTrouble().kind == GlobalSave::StorageTrouble::Kind::none,
                spaceReturns);
      // Emptied so that the next check sees just what applicationQuit() logs.
      t.engine.log().clear();
      t.engine.applicationQuit();
      EXPECT_EQ(t.engine.log().containsPart("quitting with progress that could not be saved"),
                !spaceReturns);
    }
    // A new engine on the same folder shows what reached the store. It loads without building the
    // title, so nothing the title does at its start can alter the result. The folder began empty,
    // hence loot 0 when no save succeeded.
    Engine next(config);
    GlobalSave& gs = next.createObject("GlobalSave").addComponent<GlobalSave>();
    next.step();
    gs.loadData();
    EXPECT_EQ(gs._loot, spaceReturns ? 321 : 0);
  }
}

// Once quit is chosen, the game is closing: no menu may be reached, least of all the new-game
// warning whose yes erases the save.
TEST(TitleScreen, EveryMenuIsInertOnceQuitIsChosen) {
  const auto dir = test::freshDataDir("quit_inert");
  const EngineConfig config = test::titleConfig(false, dir);
  test::storeSave(config, 75);
  TitleScene t(config);
  t.toMainMenu();
  t.press(L::quit);
  AudioSource& sfx = *t.title->aSource;
  t.drive.frames(20);  // past the press cool-down
  // Drops the sounds of getting here, so the count after the loop covers the four presses alone.
  sfx.stop();
  // Includes the warning's yes although that menu is not open: its place on the screen must do
  // nothing either.
  for (const L::Box* b : {&L::storymode, &L::nuGame, &L::warningBtnYes, &L::settings}) {
    t.press(*b);
    t.drive.frames(20);
    EXPECT_EQ(t.menu(), titleScreen::kMainMenu);
  }
  EXPECT_EQ(sfx.oneShotCount(), 0);
  // The loop used 4 * 22 = 88 frames after the 22 before it; these 40 bring the total to 150, past
  // the end of the fade.
  t.drive.frames(40);
  EXPECT_TRUE(t.engine.quitRequested());
  EXPECT_TRUE(std::filesystem::exists(dir / "save" / "drovan.qsv")) << "the save is untouched";
}

// --- drawing cost ---

// The title is drawn at a fraction of the rate while its interface shows the same picture; that
// only pays if an untouched menu really does stand still.
TEST(TitleScreen, AnUntouchedMenuShowsTheSamePictureFrameAfterFrame) {
  TitleScene t;
  EXPECT_GT(t.engine.display().idleDrawInterval, 1);
  // Waits for movement to end, then compares pictures two frames apart, 120 times over. A failed
  // assertion leaves this lambda, not the test, so the later menus are still checked.
  auto still = [&t](const char* where, int settleFrames) {
    SCOPED_TRACE(where);
    t.drive.frames(settleFrames);
    for (int frame = 0; frame < 120; ++frame) {
      const UiDrawList before = collectUi(t.engine);
      t.drive.frames(2);  // the frames a window may leave out
      ASSERT_TRUE(looksTheSame(before, collectUi(t.engine))) << "frame " << frame;
    }
  };
  // The notice counts for about 330 frames and changes its text as it does, so the picture cannot
  // be still before that.
  still("title, once the first start's notice is done", 400);
  t.toMainMenu();
  still("main menu", 60);
  t.toSettingsFromMain();
  still("settings menu", 60);
}

// A press changes the picture at once, so the window draws it at once.
TEST(TitleScreen, APressChangesThePictureAtOnce) {
  TitleScene t;
  t.toMainMenu();
  // The menu must be at rest first; otherwise a leftover animation, not the press, could account
  // for the difference.
  t.drive.frames(60);
  const UiDrawList before = collectUi(t.engine);
  t.pressDown(L::storymode);
  EXPECT_FALSE(looksTheSame(before, collectUi(t.engine)));
}

TEST(TitleScreen, LeavingTheTitleGivesTheWindowItsFullDrawingRateBack) {
  TitleScene t;
  t.toStoryMenu();
  t.press(L::nuGame);
  t.drive.frames(150);
  ASSERT_EQ(t.scene(), "cut_cutscene1");
  // The interval belongs to the engine's display and would outlast the scene, so the title has to
  // set it back to 1 when it goes.
  EXPECT_EQ(t.engine.display().idleDrawInterval, 1);
}

// --- story menu ---

TEST(TitleScreen, StoryMenuShowsPlayTimeAndLootOfTheSave) {
  const auto dir = test::freshDataDir("story_display");
  const EngineConfig config = test::titleConfig(false, dir);
  // 1 h and 1800 s read as 01:30 with the unit hrs; the loot gets a dollar sign.
  test::storeSave(config, 1200, 1.0f, 1800.0f);
  TitleScene t(config);
  ASSERT_TRUE(t.gs->foundSaveFile);
  t.toStoryMenu();
  const auto& sm = t.title->smOptions;
  EXPECT_EQ(sm.conPLAYTIME->text, "01:30");
  EXPECT_EQ(sm.conPLAYTIME_hr->text, "hrs");
  EXPECT_EQ(sm.conLOOT->text, "$1200");
  EXPECT_EQ(sm.continueSubtext->text, "");
  EXPECT_TRUE(sm.conBG_loot->activeSelf());
  EXPECT_TRUE(sm.conBG_time->activeSelf());
  EXPECT_EQ(sm.conGame->getComponent<Image>()->color, t.title->normalButtonColor);
}

TEST(TitleScreen, StoryMenuWithoutASaveSaysSoAndGreysContinue) {
  TitleScene t;
  // The scene is built without a data folder or a stored save, which is the state a new player
  // meets.
  ASSERT_FALSE(t.gs->foundSaveFile);
  t.toStoryMenu();
  const auto& sm = t.title->smOptions;
  EXPECT_EQ(sm.continueSubtext->text, "NO SAVE FILE");
  EXPECT_FALSE(sm.conBG_loot->activeSelf());
  EXPECT_FALSE(sm.conBG_time->activeSelf());
  EXPECT_EQ(sm.conGame->getComponent<Image>()->color, (Color{0.2f, 0.2f, 0.2f, 1.0f}));
}

TEST(TitleScreen, ContinueWithoutASavePlaysTheRefusalSoundOnly) {
  TitleScene t;
  t.toStoryMenu();
  AudioSource& sfx = *t.title->aSource;
  sfx.stop();  // forget the sounds of getting here
  t.pressDown(L::conGame);
  ASSERT_EQ(sfx.oneShotCount(), 1);
  EXPECT_TRUE(t.playing(titleScreen::kSoundRefuse));
  t.release();
  // A refusal starts no cool-down, so the player can press another button straight away.
  EXPECT_LE(t.title->cool, 0.0f);
  // Longer than the fade to another scene takes, so a start that was merely delayed would show up
  // here.
  t.drive.frames(200);
  EXPECT_EQ(t.menu(), titleScreen::kStoryMenu);
  EXPECT_EQ(t.scene(), "TitleScreen");
  EXPECT_FALSE(t.title->fader->getCurrentAnimatorStateInfo(0).isName("fade_out"));
}

TEST(TitleScreen, NewGameWithoutASaveStartsTheFirstCutscene) {
  TitleScene t;
  t.toStoryMenu();
  t.press(L::nuGame);
  // At 0.25 a frame, 990 would take 3960 frames to run out, while the scene changes within 125. No
  // button can react in between.
  EXPECT_GT(t.title->cool, 990.0f) << "held until the next scene";
  t.drive.frames(125);
  EXPECT_EQ(t.scene(), "cut_cutscene1");
}

TEST(TitleScreen, NewGameOverASaveAsksFirstAndOnlyYesErasesIt) {
  const auto dir = test::freshDataDir("new_game_warning");
  const EngineConfig config = test::titleConfig(false, dir);
  test::storeSave(config, 700);
  TitleScene t(config);
  t.toStoryMenu();

  // Answers no first: the warning must lead back to the story menu with the save file still on
  // disk.
  t.choose(L::nuGame);
  EXPECT_EQ(t.menu(), titleScreen::kWarning);
  t.choose(L::warningBtnNo);
  EXPECT_EQ(t.menu(), titleScreen::kStoryMenu);
  EXPECT_TRUE(t.gs->foundSaveFile);
  EXPECT_TRUE(std::filesystem::exists(dir / "save" / "drovan.qsv")) << "no still keeps the save";

  t.choose(L::nuGame);
  ASSERT_EQ(t.menu(), titleScreen::kWarning);
  // Only the press itself runs before the checks, so the save has to be gone at once, not when the
  // cutscene loads.
  t.press(L::warningBtnYes);
  EXPECT_FALSE(t.gs->foundSaveFile);
  EXPECT_EQ(t.gs->_loot, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "save" / "drovan.qsv"));
  t.drive.frames(20);
  EXPECT_EQ(t.menu(), titleScreen::kNewGameStarting);
  t.drive.frames(110);
  EXPECT_EQ(t.scene(), "cut_cutscene1");
}

TEST(TitleScreen, NoButtonReactsDuringTheLeavingFade) {
  const auto dir = test::freshDataDir("leaving_fade");
  const EngineConfig config = test::titleConfig(false, dir);
  test::storeSave(config, 50);
  TitleScene t(config);
  t.toStoryMenu();
  // With a save present, continue begins the fade and sets the long cool-down that the presses
  // below run into.
  t.press(L::conGame);
  ASSERT_GT(t.title->cool, 990.0f);
  AudioSource& sfx = *t.title->aSource;
  sfx.stop();
  // Kept for comparison, as a button that reacts might change its tint even when no menu opens.
  const Color nuColor = t.title->smOptions.nuGame->getComponent<Image>()->color;
  // Everything on the story menu, pressed during the two seconds of fade.
  for (const L::Box* b : {&L::nuGame, &L::storyBack, &L::conGame, &L::nuGame}) {
    // Each round takes 12 frames, 48 in all, so the four presses fall well within the fade.
    t.press(*b);
    t.drive.frames(10);
  }
  EXPECT_EQ(sfx.oneShotCount(), 0);
  EXPECT_EQ(t.menu(), titleScreen::kStoryMenu);
  EXPECT_EQ(t.title->smOptions.nuGame->getComponent<Image>()->color, nuColor);
  EXPECT_TRUE(t.gs->foundSaveFile) << "the save is untouched";
  // Two seconds of fade, then the background load of the overworld.
  t.drive.frames(140);
  EXPECT_EQ(t.scene(), "Overworld");
  EXPECT_TRUE(std::filesystem::exists(dir / "save" / "drovan.qsv"));
}

// --- settings ---

TEST(TitleSettings, EachCyclingButtonStepsAndWraps) {
  // One row for each button. A plain function pointer sets the starting value and another reads it
  // back as an int, which lets one loop serve enums and a bool alike. The member pointer picks the
  // label to check. Joystick, time style and resolution start at their last value, so the first
  // press already tests the wrap: joystick goes from 2 to 0, then 1, 2 and 0 again.
  struct Case {
    const char* name;
    const L::Box* button;
    void (*store)(savedSettings&);
    int (*read)(const savedSettings&);
    std::vector<int> after;  // the value after each press
    Ref<Text> titleScreen::SettingsOptions::*subtext;
    const char* firstText;
  };
  const Case cases[] = {
      {"joystick from DpadLarge",
       &L::joystick,
       [](savedSettings& s) { s.joystickMode = joystickStyle::DpadLarge; },
       [](const savedSettings& s) { return int(s.joystickMode); },
       {0, 1, 2, 0},
       &titleScreen::SettingsOptions::joystickSubtext,
       "Screen-Based"},
      {"time style from x4",
       &L::timestyle,
       [](savedSettings& s) { s._timeStyle = TimeStyle::x4; },
       [](const savedSettings& s) { return int(s._timeStyle); },
       {0, 1, 2, 3, 0},
       &titleScreen::SettingsOptions::tsSubtext,
       "Sync-Device Time"},
      {"language alternates",
       &L::language,
       [](savedSettings& s) { s.language = Lang::English; },
       [](const savedSettings& s) { return int(s.language); },
       {1, 0, 1},
       &titleScreen::SettingsOptions::langSubtext,
       "Español"},
      {"resolution from Native",
       &L::res,
       [](savedSettings& s) { s._res = ResOps::Native; },
       [](const savedSettings& s) { return int(s._res); },
       {0, 1, 2, 3, 0},
       &titleScreen::SettingsOptions::resSubtext,
       "800 x 480 (fastest)"},
      {"antialias toggles",
       &L::antialias,
       [](savedSettings& s) { s.antialias = false; },
       [](const savedSettings& s) { return int(s.antialias); },
       {1, 0, 1},
       &titleScreen::SettingsOptions::antialiasSubtext,
       "On"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each row, so one button's changes cannot leak into the next.
    TitleScene t;
    // The menu starts from the stored settings.
    c.store(t.gs->settings);
    // Stored before the menu opens, because entering it replaces the live settings with the stored
    // ones.
    t.gs->saveSettings();
    t.gs->saveSettings();
    t.toSettings();
    for (size_t i = 0; i < c.after.size(); ++i) {
      // Lets the cool-down run out after each press; a faster series would lose presses.
      t.choose(*c.button);
      EXPECT_EQ(c.read(t.gs->settings), c.after[i]) << "press " << i + 1;
      if (i == 0) {
        EXPECT_EQ((t.title->setOptions.*c.subtext)->text, c.firstText);
      }
    }
  }
}

TEST(TitleSettings, SlidersOpenAtTheStoredValuesAndWriteThemBack) {
  TitleScene t;
  t.gs->settings.musicVol = 0.25f;
  t.gs->settings.voiceVol = 0.5f;
  t.gs->settings.turnSens = 0.75f;
  t.gs->saveSettings();
  t.gs->saveSettings();
  t.toSettings();
  const auto& so = t.title->setOptions;
  // (0.25 - 0.5) * 320 = -80.
  EXPECT_FLOAT_EQ(so.slidaMUSIC->sliderCenter->anchoredPosition.x, -80.0f);
  EXPECT_FLOAT_EQ(so.slidaVOICE->value, 0.5f);
  EXPECT_FLOAT_EQ(t.gs->settings.turnSens, 0.75f);
  // Dragging the voice knob 80 pixels right moves its value by a quarter.
  t.drag(L::sliderKnob(L::slidaVOICE, 0.5f), 80.0f);
  t.engine.step();
  // 80 pixels of the 320-unit travel add 0.25 to the stored 0.5.
  EXPECT_NEAR(t.gs->settings.voiceVol, 0.75f, 1e-4f);
  EXPECT_NEAR(t.gs->settings.musicVol, 0.25f, 1e-6f) << "only the dragged slider moves";
}

TEST(TitleSettings, EnteringTheMenuReplacesUnsavedChangesWithTheStoredSettings) {
  TitleScene t;
  t.gs->settings.musicVol = 0.3f;
  t.gs->settings.language = Lang::Espanol;
  t.gs->saveSettings();
  t.gs->saveSettings();
  // Changed since, but never stored.
  t.gs->settings.musicVol = 0.9f;
  t.gs->settings.language = Lang::English;
  t.toSettings();
  EXPECT_FLOAT_EQ(t.gs->settings.musicVol, 0.3f);
  EXPECT_EQ(t.gs->settings.language, Lang::Espanol);
  // The menu's own language index has to follow the reload too: Spanish is 1, as the cycling test
  // shows.
  EXPECT_EQ(t.title->lang_init, 1);
  EXPECT_EQ(t.title->setOptions.langSubtext->text, "Español");
}

TEST(TitleSettings, MusicDraggedFarLeftAndSavedIsZeroAfterARestart) {
  for (bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    const auto dir = test::freshDataDir(phone ? "music_zero_phone" : "music_zero_desktop");
    const EngineConfig config = test::titleConfig(phone, dir);
    {
      TitleScene t(config);
      t.toSettings();
      ASSERT_FLOAT_EQ(t.title->setOptions.slidaMUSIC->value, 1.0f);
      // The knob starts at 160, so 600 pixels left would reach -440. It has to stop at -160, where
      // the value is exactly 0.
      t.drag(L::sliderKnob(L::slidaMUSIC, 1.0f), -600.0f);
      t.engine.step();
      EXPECT_FLOAT_EQ(t.title->setOptions.slidaMUSIC->value, 0.0f);
      EXPECT_FLOAT_EQ(t.title->setOptions.slidaMUSIC->sliderCenter->anchoredPosition.x, -160.0f)
          << "the knob stays on the track";
      // Leaving by the back button is what stores the settings; the next engine relies on it.
      t.choose(L::settingsBack);
      EXPECT_EQ(t.menu(), titleScreen::kMainMenu);
    }
    TitleScene again(config);
    EXPECT_FLOAT_EQ(again.gs->settings.musicVol, 0.0f);
    // The untouched voice volume shows that the zero went to the music alone.
    EXPECT_FLOAT_EQ(again.gs->settings.voiceVol, 1.0f);
  }
}

// The game state holds the turn sensitivity within 0.5..1; the stored value must be that one,
// not the slider's raw position.
TEST(TitleSettings, BackStoresTheTurnSensitivityTheGameUses) {
  for (bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    const auto dir = test::freshDataDir(phone ? "turn_sens_phone" : "turn_sens_desktop");
    const EngineConfig config = test::titleConfig(phone, dir);
    TitleScene t(config);
    t.toSettings();
    // Takes the slider right to 0, below the 0.5 that the game accepts, so the raw and the held
    // value differ.
    t.drag(L::sliderKnob(L::slidaTURN, 1.0f), -600.0f);
    t.engine.step();
    ASSERT_FLOAT_EQ(t.title->setOptions.slidaTURN->value, 0.0f);
    t.choose(L::settingsBack);
    // Decodes the stored data directly, as reading it through the game state could hide a raw 0 by
    // clamping it. Phones keep the settings as JSON in the preferences, desktops in a file of
    // their own.
    Decoded<SettingData> stored =
        phone ? decodeSettingsJson(t.engine.prefs().getString("drovanSettins"))
              : decodeSettingsNrbf(test::readFileBytes(dir / "save" / "drovanSettin.qsv"));
    ASSERT_TRUE(stored) << stored.error;
    EXPECT_FLOAT_EQ(stored.value->settings.turnSens, 0.5f);
  }
}

TEST(TitleSettings, ChangesLeftWithoutBackAreNotStored) {
  const auto dir = test::freshDataDir("not_stored");
  const EngineConfig config = test::titleConfig(false, dir);
  {
    TitleScene t(config);
    t.toSettings();
    t.choose(L::joystick);
    EXPECT_EQ(t.gs->settings.joystickMode, joystickStyle::ScreenBased) << "live at once";
  }
  TitleScene again(config);
  // The press was live in the first engine but never stored, so the new one has the large D-pad
  // again.
  EXPECT_EQ(again.gs->settings.joystickMode, joystickStyle::DpadLarge);
}

// --- first start of this version ---

TEST(TitleScreen, FirstStartOnAPhoneResetsTheSaveAndShowsTheNotice) {
  const auto dir = test::freshDataDir("first_start_phone");
  const EngineConfig config = test::titleConfig(true, dir);
  // Written by an engine that never opens the title, so the "updated" mark is still absent when
  // the title first starts.
  test::storeSave(config, 900);
  {
    TitleScene t(config);
    EXPECT_FALSE(t.gs->foundSaveFile);
    EXPECT_EQ(t.gs->_loot, 0);
    EXPECT_GT(t.title->fauxCount, 0.0f);
    EXPECT_EQ(t.title->oldData->text, "Detected data from old version. Updating now... 1%");
    EXPECT_EQ(t.engine.prefs().getString("updated"), "true");
    // The notice sits clear of every menu's buttons (a player may go on while it counts).
    const auto corners =
        t.title->oldData->gameObject().getComponent<RectTransform>()->getWorldCorners();
    // Takes the larger and smaller y of two opposite corners, so it does not matter which of them
    // is listed first.
    const float top = std::max(corners[0].y, corners[2].y);
    const float bottom = std::min(corners[0].y, corners[2].y);
    namespace L = titleLayout;
    for (const L::Box& b : {L::storyBack, L::settingsBack, L::warningBtnYes, L::warningBtnNo,
                            L::res, L::slidaMUSIC}) {
      const float y = b.screenPoint().y;
      // A button is clear when its whole height lies at or below the notice's bottom edge, or at
      // or above its top edge.
      EXPECT_TRUE(y + b.size.y * 0.5f <= bottom || y - b.size.y * 0.5f >= top)
          << "the notice (" << bottom << ".." << top << ") covers a button at " << y;
    }
    // The count runs to 100 in about five and a half seconds, then the notice goes.
    t.drive.frames(300);
    // 300 of about 330 frames puts the count near 91, so the text shows a number beginning with 9.
    EXPECT_NE(t.title->oldData->text.find("Updating now... 9"), std::string::npos)
        << t.title->oldData->text;
    // Passes 100, after which both the counter and the label must be cleared.
    t.drive.frames(60);
    EXPECT_EQ(t.title->fauxCount, 0.0f);
    EXPECT_EQ(t.title->oldData->text, "");
  }
  // The first start erased the save, so another is stored. The preferences in this folder now hold
  // the mark, and the next title must leave the save alone.
  test::storeSave(config, 900);
  TitleScene later(config);
  EXPECT_TRUE(later.gs->foundSaveFile) << "later starts keep the save";
  EXPECT_EQ(later.gs->_loot, 900);
  EXPECT_EQ(later.title->fauxCount, 0.0f);
  EXPECT_EQ(later.title->oldData->text, "");
}

TEST(TitleScreen, FirstStartOnADesktopKeepsTheSave) {
  const auto dir = test::freshDataDir("first_start_desktop");
  const EngineConfig config = test::titleConfig(false, dir);
  test::storeSave(config, 900);
  TitleScene t(config);
  EXPECT_TRUE(t.gs->foundSaveFile);
  EXPECT_EQ(t.gs->_loot, 900);
  // The mark is set on desktops as well, though nothing is reset there.
  EXPECT_TRUE(t.engine.prefs().hasKey("updated"));
}

TEST(TitleScreen, PlayTimeIsTakenFromTheSaveAtTheTitle) {
  const auto dir = test::freshDataDir("play_time");
  const EngineConfig config = test::titleConfig(false, dir);
  test::storeSave(config, 10, 2.0f, 600.0f);
  TitleScene t(config);
  EXPECT_FLOAT_EQ(t.gs->GamePlaytimeHours, 2.0f);
  EXPECT_FALSE(t.gs->loadHoursOnce) << "taken once per launch";
  EXPECT_FLOAT_EQ(t.engine.time().timeScale, 1.0f);
}

// --- music ---

TEST(TitleScreen, TakesOverTheArrivingMusicFadesItAndDestroysItOnLeaving) {
  TitleScene t;
  AudioSource* music = t.title->MUSIC.get();
  ASSERT_NE(music, nullptr) << "the scene's own player, as no earlier one arrived";
  EXPECT_EQ(LevelMusic::musicInstance(t.engine), nullptr) << "no longer managed as a player";
  EXPECT_EQ(music->gameObject().getComponent<LevelMusic>(), nullptr);
  EXPECT_TRUE(music->gameObject().isPersistent());
  // This handle turns false once the object is destroyed. The raw music pointer gives no such sign
  // and must not be used after the title has gone.
  Ref<GameObject> musicObject(&music->gameObject());
  t.toStoryMenu();
  const float before = music->volume;
  t.press(L::nuGame);
  t.drive.frames(60);
  // About half of the two-second fade has passed, so the volume must be well down but the player
  // still alive.
  EXPECT_LT(music->volume, before - 0.5f) << "the music fades with the screen";
  t.drive.frames(70);
  EXPECT_EQ(t.scene(), "cut_cutscene1");
  EXPECT_FALSE(musicObject) << "the music ends with the title";
}

TEST(TitleScreen, TheMusicFollowsTheMusicSliderOnceNotSquared) {
  TitleScene t;
  AudioSource* music = t.title->MUSIC.get();
  ASSERT_NE(music, nullptr);
  music->play();
  // Gives the volume at which the media service plays this source, or -1 if it has no active
  // voice. This is what reaches the ear, not the source's own volume field.
  auto heard = [&] {
    for (const AudioVoice& v : t.engine.service<MediaService>().activeVoices())
      if (v.source == music) return v.volume;
    return -1.0f;
  };
  t.engine.step();
  const float full = heard();
  EXPECT_GT(full, 0.5f);
  t.toSettings();
  // 160 pixels is half the travel, so the setting goes from 1 to 0.5.
  t.drag(L::sliderKnob(L::slidaMUSIC, 1.0f), -160.0f);
  t.engine.step();
  ASSERT_NEAR(t.gs->settings.musicVol, 0.5f, 1e-3f);
  // If the setting were applied both by the title and by the mixer, the result would be a quarter
  // of the full volume.
  EXPECT_NEAR(heard(), full * 0.5f, 1e-3f) << "half the setting, half the music";
}

TEST(TitleScreen, MusicFromAnEarlierSceneWinsOverTheTitlesOwn) {
  // Built by hand, because the fixture starts directly at the title and this test needs a scene
  // before it.
  Engine engine;
  engine.scenes().add("Splash", [](Engine& e) {
    GameObject& m = e.createObject("SplashMusic");
    m.addComponent<AudioSource>().playOnAwake = false;
    // Lets the player survive the scene change; without it no earlier music would reach the title.
    m.addComponent<LevelMusic>().DontDestroy = true;
  });
  engine.scenes().add("TitleScreen", buildTitleScreen);
  engine.start(0);
  engine.step();
  engine.scenes().loadScene("TitleScreen");
  engine.step();
  engine.step();
  titleScreen* title = engine.findObjectOfType<titleScreen>();
  ASSERT_NE(title, nullptr);
  ASSERT_TRUE(title->MUSIC);
  // The title must hold the player that arrived, and its own scene's player must be gone, or two
  // tracks could sound together.
  EXPECT_EQ(title->MUSIC->gameObject().name, "SplashMusic");
  EXPECT_EQ(engine.find("TitleMusic"), nullptr) << "the duplicate player went";
}

}  // namespace
}  // namespace drovan
