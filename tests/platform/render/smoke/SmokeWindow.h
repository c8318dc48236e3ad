#pragma once
// The window every windowed check opens: the engine's own size, no vsync, input wired, and a
// one-line message on standard error when no window can be had.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/GameWindow.h"

namespace drovan::smoke {

/// Opens a window of the engine's screen size titled `name` (also the prefix of its error
/// line); nullptr when there is no display.
inline std::unique_ptr<GameWindow> openWindow(Engine& engine, const std::string& name,
                                              bool sound = true) {
  WindowOptions wo;
  wo.width = engine.config().screenWidth;
  wo.height = engine.config().screenHeight;
  wo.vsync = false;
  wo.sound = sound;
  wo.title = name;
  std::string error;
  auto window = GameWindow::open(engine, wo, error);
  if (!window) {
    std::fprintf(stderr, "%s: no window: %s\n", name.c_str(), error.c_str());
    return nullptr;
  }
  engine.setInputSource(&window->input());
  return window;
}

}  // namespace drovan::smoke
