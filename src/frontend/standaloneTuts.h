#pragma once
// standaloneTuts: drives a tutorial overlay, a page-by-page animation that runs on real time.
// While the overlay exists the game's time stands still and the D-pad stays hidden; the
// animation's "tutSTOP" events halt it on a page until the "next" button is tapped (or, on a
// desktop, Space or Enter pressed), and its final "ByeBye" event removes the overlay. A tap turns
// the page at once (the turn plays fast); a tap while the first page still comes in brings it in
// at once, and a tap while pages turn is kept and turns one more page when the next one stops.
// The overworld's pause rule counts a showing tutorial as a pause (showingTutorial), so the
// time scale does not depend on which of the two updates first.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class Animator;
class DpadControl;
class Engine;
class GameObject;
class RectTransform;

class standaloneTuts : public Component {
 public:
  /// 0 the overworld tutorial, 1 the stealth tutorial.
  int tutID = 0;
  /// The overlay's root; it carries the page-turn sound's source.
  Ref<GameObject> tutMaster;
  AudioClipPtr nextSnd;
  Ref<RectTransform> nextBtn;
  /// The overlay's animation (found on this object at creation when unset).
  Ref<Animator> anim;
  /// The scene's D-pad (found at creation when unset).
  Ref<DpadControl> dpad;

  void awake() override;
  void update() override;
  void onAnimEvent(const AnimationEvent& event) override;

  /// Halts the overlay's animation on the current page.
  void tutSTOP();
  /// Ends the tutorial: removes tutMaster.
  void ByeBye();
  /// The overlay waits on a page.
  bool waiting() const;
  /// Page turns asked for while a page was still turning, not yet played.
  int pendingTurns() const { return pendingTurns_; }

  /// Speed of the animation while a page turns (a page's share of it lasts 3.2 s at speed 1).
  static constexpr float kTurnSpeed = 8.0f;

  /// True while any tutorial overlay is shown in `engine`'s scene.
  static bool showingTutorial(const Engine& engine);

 private:
  bool nextPressed() const;
  void turnPage();

  int pendingTurns_ = 0;
};

}  // namespace drovan
