#pragma once
// transitionScene: an animated notice panel. Its animation's events play its sounds and
// raise its flags; each frame it refreshes its links to the game state and the mission
// continuation.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class AudioSource;
class RectTransform;
class Animator;
class GlobalSave;
class advertisementScript;

class transitionScene : public Component {
 public:
  struct ClipSet {
    AudioClipPtr slam;
    AudioClipPtr notice;
    AudioClipPtr whoosh;
    AudioClipPtr selectedOption;
  };
  struct RectSet {
    Ref<RectTransform> nextStage;
    Ref<RectTransform> menu;
  };

  Ref<AudioSource> aSource;
  ClipSet aClipSet;
  RectSet rectSet;
  Ref<Animator> anim;
  /// Set by the animation event "notice".
  bool noticeUp = false;
  /// Set by the animation event "ready": the panel's options can be chosen.
  bool optionsReady = false;
  Ref<GlobalSave> gs;
  Ref<advertisementScript> as;

  void update() override;
  void onAnimEvent(const AnimationEvent& e) override;
};

}  // namespace drovan
