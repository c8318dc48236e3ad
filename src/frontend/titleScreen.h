#pragma once
// titleScreen: the controller of the title scene. It loads the saved game and the settings
// into the game state, shows the press-any-key title and drives the menus through the integer
// parameter "set" of its menu animator:
//   0 title, 1 main menu, 2 story menu, 3 settings, 5 new-game warning, 6 new game starting.
// Story mode starts a new game ("cut_cutscene1", after a warning when a save exists) or
// continues ("Overworld"); the settings menu edits GlobalSave::settings in place and stores
// them when it closes; quit ends the application. Leaving fades out for 2 seconds, during which
// no button reacts.
//
// The class is one component; its behaviours live in separate sources: titleScreen.cpp
// (creation, the per-frame step), titleScreenMenus.cpp (the menu buttons, the story menu),
// titleScreenSettings.cpp (the settings menu) and titleScreenSequences.cpp (menu change, button
// flash and leaving).

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class Animator;
class AudioSource;
class GameObject;
class GlobalSave;
class RectTransform;
class Text;
class titleScreenSlider;

class titleScreen : public Component {
 public:
  /// Values of the menu animator's "set".
  enum Menu : int {
    kTitle = 0,
    kMainMenu = 1,
    kStoryMenu = 2,
    kSettingsMenu = 3,
    kWarning = 5,
    kNewGameStarting = 6,
  };
  /// Slots of aClips.
  enum Sound : int { kSoundBack = 0, kSoundChange = 1, kSoundAccept = 2, kSoundRefuse = 3 };

  /// Main menu buttons.
  struct MainMenuOptions {
    Ref<RectTransform> storymode;
    Ref<RectTransform> settings;
    /// Opens the outfit screen.
    Ref<RectTransform> outfits;
    Ref<RectTransform> quit;
  };
  /// Story menu buttons and the continue button's displays, and the new-game warning.
  struct StoryMenuOptions {
    Ref<RectTransform> nuGame;
    Ref<RectTransform> conGame;
    Ref<RectTransform> back;
    /// "NO SAVE FILE" without a save, else empty.
    Ref<Text> continueSubtext;
    /// The continue button's loot and play-time boxes (hidden without a save).
    Ref<GameObject> conBG_loot;
    Ref<GameObject> conBG_time;
    /// Play time "hh:mm", its unit "min" or "hrs", and the loot "$n".
    Ref<Text> conPLAYTIME;
    Ref<Text> conPLAYTIME_hr;
    Ref<Text> conLOOT;
    Ref<RectTransform> warningBtnYes;
    Ref<RectTransform> warningBtnNo;
  };
  /// Settings menu rows, buttons, texts and sliders.
  struct SettingsOptions {
    /// Slider rows (only their sliders react).
    Ref<RectTransform> music_vol;
    Ref<RectTransform> voice_vol;
    Ref<RectTransform> turn_sens;
    /// Cycling buttons and the way back.
    Ref<RectTransform> joystick;
    Ref<RectTransform> language;
    Ref<RectTransform> timestyle;
    Ref<RectTransform> antialias;
    Ref<RectTransform> res;
    Ref<RectTransform> back;
    /// The current choice of each cycling button.
    Ref<Text> langSubtext;
    Ref<Text> joystickSubtext;
    Ref<Text> antialiasSubtext;
    Ref<Text> resSubtext;
    Ref<Text> tsSubtext;
    Ref<titleScreenSlider> slidaMUSIC;
    Ref<titleScreenSlider> slidaVOICE;
    Ref<titleScreenSlider> slidaTURN;
  };

  /// The game state (found at creation when not set).
  Ref<GlobalSave> gs;
  /// The menu's animator; its integer "set" is the current menu.
  Ref<Animator> anim;
  /// Decorative animator with the bools "in" and "out".
  Ref<Animator> sketches;
  /// The screen fader (state "fade_out").
  Ref<Animator> fader;
  /// Interface sounds, by Sound slot.
  Ref<AudioSource> aSource;
  std::vector<AudioClipPtr> aClips;
  /// The music taken over from the previous scene (or none), its volume before the music
  /// setting scales it, and how much the leaving fade has taken off it.
  Ref<AudioSource> MUSIC;
  float musicBase = 1.0f;
  float musicFaded = 0.0f;
  /// The background object and the Euler turn it makes every frame, degrees per frame.
  Ref<GameObject> BG;
  Vector3 BG_RotMultiplier{0.0f, 0.0f, 0.0f};
  /// While the menus show no change, the window draws every n-th frame only (the backdrop turns
  /// slowly; presses and menu changes still draw at once).
  int idleDrawInterval = 1;
  /// The one-time update notice and its count (1..100 while it shows, else 0).
  Ref<Text> oldData;
  float fauxCount = 0.0f;
  /// Input cool-down in frames x 0.25; no menu button reacts while it is above 0.
  float cool = 0.0f;
  /// Working copies of four settings while the settings menu is open.
  int joy_init = 2;
  int timestyle_init = 1;
  int lang_init = 0;
  int res_init = 1;
  MainMenuOptions mmOptions;
  StoryMenuOptions smOptions;
  SettingsOptions setOptions;
  /// The menu's normal button colour (the continue button takes it when a save exists).
  Color normalButtonColor{0.64f, 0.29f, 0.16f, 1.0f};
  /// The continue button's colour without a save.
  static constexpr Color kNoSaveColor{0.2f, 0.2f, 0.2f, 1.0f};

  /// Tag of the menu buttons, whose press scale eases back to 1.
  static constexpr std::string_view kButtonTag = "Finish";
  /// Preference key marking that this version has run once.
  static constexpr std::string_view kUpdatedKey = "updated";
  /// Seconds the fade runs before a leave is carried out.
  static constexpr float kLeaveSeconds = 2.0f;
  /// The cool-down that holds every button until the next scene is up.
  static constexpr float kLeavingCool = 999.0f;

  /// First-start notice and reset, loading the save and settings, the music take-over.
  void start() override;
  /// Gives the window its full drawing rate back.
  void onDestroy() override;
  /// The update notice, music fade, cool-down, background, menus and displays.
  void update() override;

  /// The current menu ("set"); kTitle without an animator.
  int currentMenu() const;
  /// Sets "set" now.
  void setMenu(int menu);

  /// Refreshes the story menu's continue button, play time and loot from the game state.
  void refreshStoryDisplay();
  /// Writes the sliders into the settings and the settings' texts into the labels.
  void refreshSettingsDisplay();

  /// Timed sequences (started on this component).
  /// Menu change to `menu` pressed on `button`: sound, press scale, three dark blinks, then
  /// "set" = menu after 0.3 seconds.
  Sequence menuChange(int menu, Ref<RectTransform> button);
  /// Button flash: sound 1, press scale, two half-dark blinks.
  Sequence buttonFlash(Ref<RectTransform> button);
  /// Leaves with "quit", "nu" (new game) or "con" (continue) after the fade.
  Sequence leave(std::string destination);

 private:
  // titleScreen.cpp
  void firstStartOfThisVersion();
  void takeOverMusic();
  void stepUpdateNotice(float realDelta);
  bool anyPress() const;
  void playSound(int slot);
  // titleScreenMenus.cpp
  void mainMenuButtons();
  void storyMenuButtons();
  void warningButtons();
  bool tapped(const Ref<RectTransform>& button) const;
  // titleScreenSettings.cpp
  void openSettings();
  void settingsButtons();

  int menuFallback_ = kTitle;  // "set" when the scene has no menu animator
};

}  // namespace drovan
