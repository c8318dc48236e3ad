#include "flow/loading.h"

#include "flow/SceneMap.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/GlobalSave.h"

namespace drovan {

void loading::start() {
  time().timeScale = 1.0f;
  // The fade to black (a second long at speed 1) takes most of the last second, so the screen
  // is black only for a moment before the new scene comes in.
  if (fade) fade->speed = kFadeSpeed;
  gs = GlobalSave::GSinstance(engine());
  startSequence(run());
}

Sequence loading::run() {
  std::string next = gs ? gs->nextScene : std::string();
  if (engine().scenes().indexOf(next) < 0) {
    // Waiting for a load that can never finish would strand the player here.
    const bool saved = gs && (gs->foundSaveFile || gs->hasStoredSave());
    const std::string_view fallback = saved ? scenes::Overworld : scenes::TitleScreen;
    log().error("loading: there is no scene named \"" + next + "\"; going to " +
                std::string(fallback) + " instead");
    next = std::string(fallback);
    if (gs) gs->nextScene = next;
  }
  if (gs && (next == scenes::Overworld || next == "cut_cutscene5")) gs->saveData();
  async = engine().scenes().loadSceneAsync(next);
  if (async) async->allowSceneActivation = false;
  co_await waitUntil([this] { return ready_; });
  if (fade) {
    fade->gameObject().setActive(true);
    fade->setEnabled(true);
    fade->play("fade_out", 0, 0.0f);
  }
  if (loadingBar) loadingBar->fillAmount = 1.0f;
  co_await waitSeconds(1.0f);
  if (async) async->allowSceneActivation = true;
}

void loading::update() {
  if (spinner) spinner->setLocalRotationZ(spinner->localRotationZ() - 360.0f * time().deltaTime());
  if (ready_ || !loadingBar) return;
  const float progress = async ? async->progress : 0.0f;
  // The bar eases towards just past the load's progress, so it never runs backwards and a
  // held load (0.9) still carries it past the ready mark.
  float fill = Mathf::lerp(loadingBar->fillAmount, progress + 0.11f, time().deltaTime());
  loadingBar->fillAmount = std::max(loadingBar->fillAmount, fill);
  if (loadingBar->fillAmount >= kReadyFill) ready_ = true;
}

}  // namespace drovan
