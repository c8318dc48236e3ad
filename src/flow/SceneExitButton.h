#pragma once
// SceneExitButton: a button that leaves the scene by one of the scene map's hand-overs, for
// scenes whose own controller is not yet in place: tapping it (or pressing Return) goes to
// `destination`, directly or through the loading scene, saving progress first when asked.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class RectTransform;

class SceneExitButton : public Component {
 public:
  Ref<RectTransform> button;
  std::string destination = "Overworld";
  /// Leave through the loading scene (nextScene = destination) instead of loading directly.
  bool viaLoadingScene = false;
  /// Save progress before leaving.
  bool saveFirst = false;

  void update() override;
  /// Performs the hand-over now (once).
  void leave();

 private:
  bool left_ = false;
};

}  // namespace drovan
