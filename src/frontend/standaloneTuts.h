#pragma once
// standaloneTuts: drives a tutorial overlay, a page-by-page animation that runs on real time.
// While the overlay exists the game's time stands still and the D-pad stays hidden; the
// animation's "tutSTOP" events halt it on a page until the "next" button is tapped (a tap while
// a page still animates does nothing), and its final "ByeBye" event removes the overlay.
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

  /// True while any tutorial overlay is shown in `engine`'s scene.
  static bool showingTutorial(const Engine& engine);
};

}  // namespace drovan
