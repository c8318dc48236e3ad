#pragma once
// The display: the screen size the game draws to, resolution requests (the phone resolution
// options) and the quality setting for multisample antialiasing. A window honours requests on
// its next frame; a headless run applies them at once. A screenshot may be asked of a window.

#include <optional>
#include <string>
#include <utility>

namespace drovan {

class Input;

struct Resolution {
  int width = 0;
  int height = 0;
  bool fullScreen = false;
  constexpr bool operator==(const Resolution&) const = default;
};

class Display {
 public:
  explicit Display(Input& input, bool headless) : input_(input), headless_(headless) {}

  /// Pixels the game draws to now.
  int width() const;
  int height() const;
  bool fullScreen() const { return fullScreen_; }
  /// The display's own resolution (the size of the first window, or of the monitor).
  Resolution nativeResolution() const { return native_; }
  void setNativeResolution(Resolution r) { native_ = r; }

  /// Asks for a new drawing size.
  void setResolution(int width, int height, bool fullScreen);
  /// Multisample count for antialiasing: 0 (off), 2, 4 or 8.
  int antiAliasing = 0;
  /// While the interface shows the same picture as at the last drawn frame, a window draws only
  /// every n-th frame (1: every frame). A menu whose only motion is a slow backdrop asks for
  /// more; a press or any other change of the interface still draws at once. The game keeps
  /// running every frame either way.
  int idleDrawInterval = 1;
  /// Asks the window to write the next frame it draws as a PNG file at `path` (its folder must
  /// exist). False, and nothing happens, in a headless run.
  bool requestScreenshot(std::string path);

  // --- window side ---
  /// The screenshot asked for, taken away ("" when none is pending).
  std::string takeScreenshotRequest() { return std::exchange(screenshotRequest_, {}); }
  /// The request not yet honoured, if any (cleared by the call).
  std::optional<Resolution> takeRequest();
  /// The window reports the size it really has.
  void setActual(int width, int height, bool fullScreen);

 private:
  Input& input_;
  bool headless_;
  bool fullScreen_ = false;
  Resolution native_{1280, 720, false};
  std::optional<Resolution> request_;
  std::string screenshotRequest_;
};

}  // namespace drovan
