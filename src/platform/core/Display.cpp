/*
 * Keeps the drawing size in Input, applying a requested resolution at once when headless and
 * otherwise holding it until the window takes it and reports back through setActual.
 */
#include "platform/core/Display.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace drovan {

int Display::width() const {
  return input_.screenWidth();
}
int Display::height() const {
  return input_.screenHeight();
}

void Display::setResolution(int width, int height, bool fullScreen) {
  // Zero or negative sizes become 1: 0 x 720 turns into 1 x 720.
  width = std::max(1, width);
  height = std::max(1, height);
  if (headless_) {
    setActual(width, height, fullScreen);
  } else {
    // Replaces any request not yet taken, so the last call wins.
    request_ = Resolution{width, height, fullScreen};
  }
}

std::optional<Resolution> Display::takeRequest() {
  auto r = request_;
  request_.reset();
  return r;
}

void Display::setActual(int width, int height, bool fullScreen) {
  input_.setScreenSize(width, height);
  fullScreen_ = fullScreen;
}

bool Display::requestScreenshot(std::string path) {
  // An empty path is refused because an empty string means no screenshot is pending.
  if (headless_ || path.empty()) return false;
  screenshotRequest_ = std::move(path);
  return true;
}

}  // namespace drovan
