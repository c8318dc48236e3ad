#pragma once
// HuntingUIAdditional: the hunt's interface around the controller. It composes the time scale
// (selector slow motion × pause × scan), runs the pause key and button with the "END HUNTING"
// prompt and the end of the hunt (town damage by shares, hunting frequency, weak towns, save,
// the hand-over), the death sequence when an animal kills Keld, the scan energy, and the stack
// of notifications.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class Animator;
class AudioSource;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class huntingMaster;
class HUNTSCAN;

class HuntingUIAdditional : public Component {
 public:
  struct InterfaceElement {
    Ref<RectTransform> btn_YES, btn_NO, btn_PAUSE;
    Ref<Text> transitionTitle;
    /// The hunting interface's canvas group.
    Ref<CanvasGroup> otherCanvas;
    /// The yes/no group.
    Ref<CanvasGroup> promptButtons;
    /// Template name of one notification (a text under a rectangle, tagged "notif").
    std::string notif;
    /// Where notifications are created.
    Ref<RectTransform> notifParent;
  };

  /// Input lock; falls by 0.25 a frame.
  float cooldown = 0.0f;
  /// Title banner ("CLEAR" idle, "PROMPT", "PROMPT END", "CAPTURED") and screen fade
  /// ("fade_out", "fade_in").
  Ref<Animator> titleAnim, fadeAnim;
  InterfaceElement UIE;
  Ref<AudioSource> aSource;
  /// 0 confirm, 1 tap, 2 notification, 3 town damaged, 4 and 5 the empty-gun reminders.
  std::vector<AudioClipPtr> UIsounds;
  /// The prompt's answer: "y", "n" or "".
  std::string decide;
  /// 0 while the prompt or the death sequence holds the scene.
  float pauseTime = 1.0f;
  /// 0.14 while the weapon selector is open.
  float slowmoTime = 1.0f;
  Ref<huntingMaster> hm;
  Ref<HUNTSCAN> HSCAN;
  /// Scan energy 0..5.
  float scanFuel = 5.0f;
  bool scanActive = false;
  Ref<Image> scanFuelFill;
  /// Real seconds until the notifications are cleared.
  float notifCooldown = 0.0f;
  /// The end-of-hunt sequence is running.
  bool showLeavingStats = false;
  /// Time-scale factor of the scan (1 when the scene has no scan effect).
  float scanSloMo() const;

  void start() override;
  void update() override;

  /// The "END HUNTING" prompt and, on "yes", the end of the hunt.
  void gamePause();
  /// The death sequence; only the first call acts.
  void gameKilledHunting();
  /// Shows each string as a notification, newest on top, 0.15 s apart.
  void notificationSquad(std::vector<std::string> n);
  /// nextScene = `scenename`, then "LoadingScreen".
  void JumpToScene(std::string_view scenename);
  /// Plays UIsounds[slot] (nothing for a missing slot).
  void playUI(int slot);

  /// What a town with `sharedPercent` loses from a hunt of `points`: its share of the points
  /// clamped to 0..100, rounded halves to even.
  static int townDamage(int sharedPercent, int points);

 private:
  Sequence promptSequence();
  Sequence leaveSequence();
  Sequence deathSequence();
  Sequence notifySequence(std::vector<std::string> n);
  bool killed_ = false;
  bool prompting_ = false;
};

}  // namespace drovan
