#pragma once
// GameWindow: the game's window on a desktop (SDL2 with an OpenGL 3.3 core context). Opening
// it registers the engine's RenderService, which draws each frame in the engine's render
// phase (the engine must be made with EngineConfig::headless = false) and presents at its
// end, and opens sound output. Game code never sees SDL or GL; only the executable holds a
// GameWindow. Close the window (destroy it) before the engine it was opened for.

#include <memory>
#include <string>

#include "platform/input/InputScript.h"

namespace drovan {

class Engine;
class SdlInputSource;
class SoundOutput;
class RenderService;

struct WindowOptions {
  /// Client area in pixels (at least 64 x 64 is used).
  int width = 1280;
  int height = 720;
  /// Full screen at the desktop's own resolution.
  bool fullscreen = false;
  /// The mouse acts as finger 0 (and, with Left Ctrl held, a second finger mirrored about
  /// the screen centre makes pinches).
  bool phone = false;
  std::string title = "drovan";
  /// Waits for the display's refresh when presenting (frames are paced to 60 per second
  /// either way).
  bool vsync = true;
  /// Opens sound output (a run without an audio device plays silently).
  bool sound = true;
};

class GameWindow {
 public:
  /// Opens the window and its GL context and registers a RenderService with the engine;
  /// nullptr with `error` set when there is no display or no OpenGL 3.3 core context.
  static std::unique_ptr<GameWindow> open(Engine& engine, const WindowOptions& options,
                                          std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  /// The window's event pump as the engine's input source (engine.setInputSource(&input())):
  /// mouse, keys and fingers as input events in pixels from the bottom left, resizes as
  /// Resize events, closing the window as a Quit event.
  InputSource& input();
  /// Sleeps until the next frame is due (at most 60 frames a second; about 10 a second while
  /// the window is hidden or minimised) and returns the real seconds since the last frame.
  float waitNextFrame();
  /// Writes a PNG of the last presented frame (drawn again from the same state into a
  /// picture of the window's size, so it works whatever the driver keeps after presenting and
  /// while the window is covered); false with `error` set on failure.
  bool saveScreenshot(const std::string& path, std::string& error);

  /// Drawable size in pixels.
  int width() const;
  int height() const;
  /// The sound output, or nullptr when sound is off or no device opened.
  SoundOutput* sound();

  struct Impl;

 private:
  explicit GameWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace drovan
