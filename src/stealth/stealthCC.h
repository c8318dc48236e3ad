#pragma once
// stealthCC: the referee of a stealth mission. It starts the lawmen's patrols and the one-time
// tutorial, keeps the mission clock that costs a star every 50 s, applies the day or night look
// from the game clock, composes the time scale, offers the "GIVE UP" prompt, runs the capture
// sequence, and on reaching the exit freezes the scene and shows the results. The mission's
// other components find it when created and read its fields.
//
// One end state wins: once Keld is caught or has reached the exit, a later capture or exit is
// ignored, so a mission never restarts twice nor is graded with a restart pending.
//
// Split by behaviour: stealthCC.cpp (start and every frame), stealthCCSequences.cpp (the
// tutorial, the prompt, the capture and the victory).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class Animator;
class AudioSource;
class CanvasGroup;
class DpadControl;
class GlobalSave;
class RectTransform;
class Text;
class VirtualCamera;
class lawIntSwitcher;

class stealthCC : public Component {
 public:
  /// Objects tagged "chaser" (the lawmen), collected at start.
  std::vector<Ref<GameObject>> lawmen;
  /// 0 while the "GIVE UP" prompt is up; multiplied into the time scale.
  float pauseTime = 1.0f;
  /// 0 click, 1 prompt cancelled (also: peek ended), 2 prompt opened, 3 capture sting,
  /// 5 capture music, 6 victory music.
  std::vector<AudioClipPtr> sfx;
  Ref<AudioSource> aSource;
  /// Crouch toggle, run toggle, peek button, takedown button (Keld's movement reads them).
  Ref<RectTransform> crouchBtn, speedBtn, aimBtn, takedownBtn;
  /// Template of the peek camera rig.
  std::string peekCutscene;
  Ref<GlobalSave> gs;
  Ref<DpadControl> dpad;
  Ref<RectTransform> confirmBtn, cancelBtn, pauseBtn;
  /// The prompt's title.
  Ref<Text> prompt;
  /// Title banner ("PROMPT", "PROMPT END", "CAPTURED") and screen fade ("fade_out").
  Ref<Animator> titleAnim, fadeAnim;
  /// Keld's figure (it carries stealthMovement).
  Ref<GameObject> keld;
  bool caught = false;
  /// Kept halfway between Keld and his captor, 1 unit up: the capture camera's target.
  Ref<GameObject> midPoint;
  Ref<GameObject> caughtBy;
  /// The capture camera; priority 120 once caught.
  Ref<VirtualCamera> vcCAUGHT;
  /// Template of the takedown cutscene.
  std::string stealthCutscene;
  /// Takedown points: 500 from behind, 250 from the side.
  int stealthStats = 0;
  /// Stars left, 0..3.
  int starCount = 3;
  bool victory = false;
  /// The victory banner and results panel (shown on victory).
  Ref<GameObject> victoryAnim;
  /// The looping mission music.
  Ref<AudioSource> musicSource;
  /// Shader darkness every lit figure of the scene applies ("_dark").
  float darkness = 1.0f;
  /// x by day (hours 5..20), y by night.
  Vector2 DayNnite_darkness{0.0f, 0.6f};
  /// The interior's day and night switch; may be absent.
  Ref<lawIntSwitcher> LIS;
  /// Template of the tutorial overlay.
  std::string tutorialCanvas;
  /// Game seconds since the last star was lost.
  float countin = 0.0f;
  /// The tutorial overlay while it exists.
  Ref<GameObject> tcTemp;
  /// 0 after victory; multiplied into the time scale.
  float victoryTime = 1.0f;
  /// The prompt's answer: "y", "n" or "".
  std::string decide;
  /// A takedown is playing (Keld and his man hidden; the takedown button off screen).
  bool inTakedown = false;
  /// The mission's controls, out of the picture while a takedown plays.
  Ref<CanvasGroup> hudGroup;

  /// Seconds of mission clock per star.
  static constexpr float kSecondsPerStar = 50.0f;
  /// Whether an hour of the game clock (0..24) counts as day: 5..20.
  static bool isDayHour(int hours);

  void start() override;
  void update() override;

  /// A lawman saw Keld: the capture (ignored once an end state was reached).
  void YOUCAUGHT(GameObject& byWhom);
  /// Keld reached the exit: the victory (ignored once an end state was reached).
  void reachExit();
  /// Opens the "GIVE UP" prompt.
  void pauseGame();
  /// nextScene = `scenename`, then "LoadingScreen".
  void JumpToScene(const std::string& scenename);
  /// The shared tap rule on one of the mission's buttons (false for a missing one).
  bool GetTapped(const Ref<RectTransform>& element) const;
  /// Plays one of the sounds on the effects source (nothing for a missing slot).
  void playSfx(int slot);
  /// Keld's or a lawman's sight and movement should stand still: the prompt is up, the
  /// mission is won, or a capture is under way.
  bool frozen() const { return pauseTime <= 0.0f || victory || caught; }
  /// The mission has ended (caught or won); nothing more is recorded.
  bool ended() const { return caught || victory; }
  /// The "GIVE UP" prompt is up.
  bool prompting() const { return prompting_; }

 private:
  Sequence tutorialMode();
  Sequence promptSequence();
  Sequence captureSequence();
  void applyDayOrNight();
  void pressFeedback(const Ref<RectTransform>& button);
  bool pauseImageEnabled() const;
  void setPauseImageEnabled(bool on);

  bool prompting_ = false;
  bool hudHidden_ = false;
};

}  // namespace drovan
