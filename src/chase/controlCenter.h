#pragma once
// controlCenter: the referee of a chase level. It places the chasers and sends reinforcements,
// runs the start sequence and the first-time voice tutorial, keeps the score, the loot tally
// and the star rating, composes the time scale from pause, slow motion and aiming, shakes the
// action camera, shows the HUD and the pause and retry prompts, and hands over at the end: to
// the results panel on a win, to a retry of the scene, to the overworld, or to the mission
// continuation. Every other chase component finds it when created and calls into it.
//
// Split by behaviour: controlCenter.cpp (start and every frame), controlCenterSequences.cpp
// (intro, tutorial, reinforcements, taunts, victory), controlCenterEnd.cpp (pause, game over,
// wipeouts and the hand-overs).

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"
#include "state/LocalText.h"

namespace drovan {

class Animator;
class AudioSource;
class Camera;
class CameraDirector;
class CanvasGroup;
class GameControlAction;
class GlobalSave;
class Image;
class ParticleEffect;
class RectTransform;
class Text;
class VeskChaser;
class VirtualCamera;

class controlCenter : public Component {
 public:
  /// HUD elements.
  struct InterfaceElement {
    Ref<RectTransform> btn_YES, btn_NO, btn_PAUSE;
    Ref<Text> txt_score, txt_loot, lifeCounter, transitionTitle;
    /// Keld's minimap marker (placed only when the level has a minimap camera).
    Ref<RectTransform> playerBlit;
    Ref<CanvasGroup> HUD, allUI, promptButtons;
    Ref<Camera> minimapCam;
    Ref<GameObject> minimap;
    /// The notification object; its text is `notifText`.
    Ref<GameObject> notif;
    Ref<Text> notifText;
    /// The first chase's captions: the line Keld speaks, and how to do what it says.
    Ref<Text> caption, captionHint;
  };
  struct VCams {
    Ref<VirtualCamera> dramaticCloseCam, actionCam, capturedCam;
    Ref<CameraDirector> vcBrain;
  };
  struct WipeoutProperties {
    int score = 0;
    /// Dollars collected in this level.
    int loot = 0;
    int coins = 0;
    /// Wipeout pop-up (state "WIPEOUT").
    Ref<Animator> wipeAnim;
    Ref<Text> addScore, addLoot;
  };
  /// Sound lists addressed by the fixed slot numbers every chase component shares.
  struct SFX {
    std::vector<AudioClipPtr> sounds, vocals, Music;
  };

  /// The chase's own words in each language: the banner, the notifications and the first
  /// chase's captions.
  struct Wording {
    LocalText getReady{"GET READY", "PREPÁRATE"};
    LocalText escape{"ESCAPE", "¡ESCAPA!"};
    LocalText quitGame{"QUIT GAME", "¿ABANDONAR?"};
    LocalText captured{"CAPTURED", "CAPTURADO"};
    LocalText retry{"RETRY", "¿OTRA VEZ?"};
    LocalText invincible{"INVINCIBLE", "INVENCIBLE"};
    LocalText magnet{"CLINGIN' MAGNET", "IMÁN PEGAJOSO"};
    LocalText loot{"LOOT FOR THE TAKIN'", "BOTÍN A LA MANO"};
    LocalText slippedInOil{"SLIPPED IN OIL", "RESBALÓ EN EL ACEITE"};
    LocalText headshot{"HEADSHOT BONUS", "PREMIO AL TIRO EN LA CABEZA"};
    LocalText caughtInExplosion{"CAUGHT IN EXPLOSION", "ATRAPADO EN LA EXPLOSIÓN"};
    LocalText caughtInBeartrap{"CAUGHT IN BEARTRAP", "ATRAPADO EN EL CEPO"};
    LocalText molotovDirectHit{"MOLOTOV: DIRECT HIT", "MOLOTOV: GOLPE DIRECTO"};
    LocalText blastGrazed{"Blast grazed him!", "¡La explosión lo rozó!"};
    /// How to steer and jump, and how to play a card, by control: keyboard and mouse, the
    /// D-pad, the screen.
    LocalText steerKeys{"A / D or the arrows steer, SPACE or the left button jumps",
                        "A / D o las flechas giran, ESPACIO o el botón izquierdo salta"};
    LocalText steerPad{"The pad steers, the JUMP button jumps",
                       "La cruceta gira, el botón SALTAR salta"};
    LocalText steerScreen{"Touch low on the screen to steer, swipe up to jump",
                          "Toca abajo en la pantalla para girar, desliza hacia arriba para saltar"};
    LocalText cardKeys{"E or the right button plays the top card",
                       "E o el botón derecho juega la carta de arriba"};
    LocalText cardTouch{"Tap the CARD button or the cards to play the top one",
                        "Toca el botón CARTA o las cartas para jugar la de arriba"};
  };

  // --- references (scene data) ---
  /// Big title banner: "SLIDE LEFT", "SLIDE RIGHT", "PROMPT", "PROMPT END", "CAPTURED".
  Ref<Animator> titleAnim;
  /// Full-screen fade: "whitefull", "fade_out", "fade_cutBlack"; bool "reddy".
  Ref<Animator> fadeAnim;
  /// Aiming overlay (bool "aim"); its canvas carries the chasers' screen markers.
  Ref<Animator> aimMode;
  /// The victory panel; activating its object starts the results.
  Ref<GameObject> victoryAnim;
  AudioClipPtr bossMusic;
  Ref<GameObject> bossBar;
  Ref<Image> bossFillBar;
  InterfaceElement UIE;
  Ref<AudioSource> aSource;
  Ref<GameControlAction> drovanRider;
  SFX soundFX;
  Wording words;
  /// The dialogue line each of Keld's voice slots speaks (-1 none); the tutorial's lines show
  /// as captions.
  std::vector<int> vocalLines;
  WipeoutProperties wipeout;
  VCams vcams;
  /// Shared effects: 0 front-crash burst, 1 explosion, 3 pickup, 4 bullet hit, 5 deck respawn,
  /// 6 water splash.
  std::vector<Ref<ParticleEffect>> spfxParticles;
  /// Template names: 1 spikes, 2 dynamite, 3 molotov, 4 oil, 5 chaser marker, 6 bear trap,
  /// 7 chaser.
  std::vector<std::string> spawnTemplates;
  /// Capture sequence templates; 0 plays when a chaser catches Keld.
  std::vector<std::string> captureCutscenes;
  Ref<AudioSource> musicSource;
  /// Boundary spark effect placed by Keld's rails contact.
  Ref<ParticleEffect> borda;

  // --- state ---
  /// Lawmen left: objects tagged "chaser" other than the simple chasers (which ride along,
  /// never report a wipeout and so never hold up the win), refreshed every frame; the
  /// configured value counts until then.
  int chasersLeft = 1;
  /// Game-time seconds since the last star was lost.
  float sessionTime = 0.0f;
  /// Game-time seconds since the level began.
  float realSessionTime = 0.0f;
  /// Star rating 0..3.
  int starCount = 3;
  /// Objects tagged "harmful", refreshed every frame.
  int spawnedObstacles = 0;
  bool chaseOver = false;
  std::vector<Vector3> ChaserSpawnPoints;
  bool victory = false;
  /// Answer to the current prompt: "", "y" or "n".
  std::string decide;
  /// Input lock of the prompt and pause buttons; falls by 0.25 a frame.
  float cooldown = 0.0f;
  float pauseTime = 1.0f;
  float slowmoTime = 1.0f;
  float aimSlowTime = 1.0f;
  /// Action-camera shake 0..25.
  float camShake = 0.0f;
  float enemyDangerDistance = 40.0f;
  bool chasersSpawnedInit = false;
  /// Paint variant of the next chaser, cycling 0..5.
  int chaserLastID = 0;
  /// A game over has begun; only the first game-over call acts.
  bool captured = false;

  // --- hooks ---
  void start() override;
  /// The worn outfit's bonus number (3 more loot, 4 obstacles smashed, 6 obstacles ignored;
  /// 0 none), as skinEnhance keeps it.
  int skinBonus() const;
  void update() override;
  /// "captured" (from the banner's relay) takes one life.
  void onAnimEvent(const AnimationEvent& evt) override;

  // --- calls from the other chase components ---
  /// Restarts the notification's animation with `notifText`.
  void notifyMe(std::string_view notifText);
  /// The same with a text in the language of the settings.
  void notifyMe(const LocalText& notifText) { notifyMe(say(notifText)); }
  /// The language of the settings (English without a game state).
  Lang language() const;
  /// `text` in the language of the settings.
  const std::string& say(const LocalText& text) const { return text.in(language()); }
  /// nextScene = `scenename`, then "LoadingScreen".
  void JumpToScene(std::string_view scenename);
  /// Music entry `id` of the Music list, looping or not.
  void playMusic(int id, bool looping);
  /// The level is lost without a catcher (crash, trip, explosion, fall).
  void Gameover();
  /// `whoCaught` caught Keld; `whichScene` picks the capture sequence.
  void GameoverCaught(VeskChaser& whoCaught, int whichScene);
  /// A chaser is out of the race: sound, pop-up, points, loot, a star back, a taunt.
  void chaserWipedOut(VeskChaser& c, float scoreMultiplier);
  /// Reloads the current scene by its build index.
  void forceRestart();
  /// Places one chaser, or the opening pack.
  void chaserIntroduction(bool atStart);
  /// Plays sound `slot` of `sounds` on the effects source (nothing for a missing slot).
  void playSound(int slot, float pitch = 1.0f);
  /// Plays effect `slot` at `position`, facing `forward` when given.
  void playEffect(int slot, Vector3 position, Vector3 forward = {});
  /// Clip `slot` of a list, or null.
  static AudioClipPtr clipAt(const std::vector<AudioClipPtr>& list, int slot);
  /// The template name at `slot`, or "".
  std::string templateAt(int slot) const;

  /// Whether the HUD is fully visible (controls and pause read it).
  bool hudShown() const;
  /// Whether the results sequence (victory stall) is pending or running.
  bool victoryPending() const { return static_cast<bool>(victoryStall_); }

  Ref<GlobalSave> gs;

 private:
  Sequence gameIntro();
  Sequence tutorialMode();
  Sequence gamePause();
  Sequence gameGameover();
  Sequence slowMoCaught();
  Sequence SpawnMoreChasers(int maxChaser);
  Sequence TauntChasers();
  Sequence VictoryStall();
  /// The part of Gameover and GameoverCaught before the game-over sequence starts; false when
  /// a game over has already begun.
  bool beginGameover();
  void clearChaserTargets();
  void setHud(float alpha);
  void promptAnswers();
  void placeMinimapMarker();
  /// Speaks tutorial voice `slot` with its caption and `hint` under it.
  void speakTutorial(int slot, const LocalText* hint);
  void clearCaption();
  void updateBossBar();
  Vector3 riderPosition() const;

  SequenceHandle victoryStall_;
  SequenceHandle tutorial_;
  bool pingTaunt_ = false;
};

}  // namespace drovan
