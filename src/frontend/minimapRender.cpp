/*
 * Turns a key press or a queued request into one screenshot request, creating the target folder
 * first. Each failure logs a warning and ends that attempt.
 */
#include "frontend/minimapRender.h"

#include <filesystem>

#include "frontend/DevelopmentTools.h"
#include "platform/core/Display.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/persist/FileSystem.h"

namespace drovan {

std::string minimapRender::shotPath() const {
  // The scene name runs straight into the suffix: a scene named Town gives
  // /Minimaps/TownmapTemplate.png.
  return engine().dataPath() + "/Minimaps/" + engine().scenes().activeScene().name +
         "mapTemplate.png";
}

void minimapRender::update() {
  if constexpr (!kDevelopmentTools) return;
  if (!input().getKeyDown(Key::K) && !takeHiResShot_) return;
  // Cleared before the checks below, so a request that fails is dropped instead of repeating its
  // warning every frame.
  takeHiResShot_ = false;
  if (engine().dataPath().empty()) {
    log().warning("minimapRender: the run has no data folder to write a screenshot to");
    return;
  }
  const std::string path = shotPath();
  if (IoResult made = engine().files().createDirectories(std::filesystem::path(path).parent_path());
      !made) {
    log().warning("minimapRender: " + made.error);
    return;
  }
  if (!engine().display().requestScreenshot(path)) {
    log().warning("minimapRender: no window draws this run; no screenshot taken");
    return;
  }
  log().info("Took screenshot to: " + path);
}

}  // namespace drovan
