#pragma once
// loading: the loading scene's controller. It saves progress when the next scene is the
// overworld or the last cutscene, loads GlobalSave::nextScene in the background, fills the bar
// as the load goes, fades out and lets the new scene in. The spinner turns all the while. A
// nextScene that names no scene is logged as an error and replaced by the overworld (or by the
// title when there is no save to continue).

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

namespace drovan {

class Image;
class RectTransform;
class Animator;
class GlobalSave;

class loading : public Component {
 public:
  /// The bar, a filled image (fill 0..1).
  Ref<Image> loadingBar;
  /// An image turned continuously.
  Ref<RectTransform> spinner;
  /// The scene's fader (state "fade_out").
  Ref<Animator> fade;
  /// The pending scene load (null when nextScene names no scene).
  std::shared_ptr<AsyncOperation> async;
  Ref<GlobalSave> gs;

  /// Bar fill at which the scene fades out and is let in.
  static constexpr float kReadyFill = 0.95f;
  /// Playback speed of the fader: its fade to black ends 0.15 s before the new scene is let in.
  static constexpr float kFadeSpeed = 1.0f / 0.85f;

  void start() override;
  void update() override;

 private:
  Sequence run();
  bool ready_ = false;
};

}  // namespace drovan
