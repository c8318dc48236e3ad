#pragma once
// sceneJumpa: the splash scene's controller. It preloads the title screen, starts the splash
// music and animation once the load is nearly ready, and lets the title in 8.4 seconds later.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

namespace drovan {

class AudioSource;
class Animator;

class sceneJumpa : public Component {
 public:
  /// The splash music.
  Ref<AudioSource> moosic;
  /// The splash animation, disabled until the title screen is nearly loaded.
  Ref<Animator> anim;
  /// The pending load of the title screen.
  std::shared_ptr<AsyncOperation> async;

  /// Load progress at which the splash plays, and its length in seconds.
  static constexpr float kPlayAtProgress = 0.8f;
  static constexpr float kSplashSeconds = 8.4f;

  void start() override;

 private:
  Sequence run();
};

}  // namespace drovan
