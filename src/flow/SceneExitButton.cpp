/*
 * Leaves the scene once, on a tap or Return, with left_ barring a second hand-over.
 */
#include "flow/SceneExitButton.h"

#include "flow/SceneHandOver.h"
#include "input/TouchRules.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "state/GlobalSave.h"

namespace drovan {

void SceneExitButton::update() {
  if (left_) return;
  if ((button && GetTapped(input(), *button)) || input().getKeyDown(Key::Return)) leave();
}

void SceneExitButton::leave() {
  if (left_) return;
  left_ = true;
  // Saving comes before JumpToScene writes nextScene, so the new destination is not yet set when
  // saveData runs.
  if (saveFirst)
    if (GlobalSave* gs = GlobalSave::GSinstance(engine())) gs->saveData();
  if (viaLoadingScene) {
    JumpToScene(engine(), destination);
  } else {
    engine().scenes().loadScene(destination);
  }
}

}  // namespace drovan
