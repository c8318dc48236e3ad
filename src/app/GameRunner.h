#pragma once
// Runs the game from parsed command-line options: headless or in a window, with input
// replay and recording, screenshots and scene selection.

#include <string>

namespace drovan {

struct RunOptions {
  bool headless = false;
  int frames = -1;  // headless: frames to run (-1: until quit, or 600 without a replay)
  std::string scene;
  bool phone = false;
  uint64_t seed = 1;
  std::string dataDir;
  std::string recordFile;
  std::string replayFile;
  std::string screenshotFile;
  int screenshotFrame = 60;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  bool listScenes = false;
  bool quiet = false;
  /// A bot plays through the input path (seeded by `seed`).
  bool autoplay = false;
  /// Where the bot's journal and summary go ("" : standard error and standard output).
  std::string autoplayJournal;
  /// With the bot: the run ends once the story is finished (exit code 3 when the frame count
  /// runs out first).
  bool untilStoryEnd = false;
  /// With the bot: the run ends a few seconds after the story reaches this chapter (-1: not
  /// asked; exit code 3 when the frame count runs out first).
  int untilChapter = -1;
  /// The game clock's hour for a scene started on its own (-1: the save's or the scene's own),
  /// e.g. to see a stealth mission by day.
  int hour = -1;
};

/// Runs the game; returns the process exit code (0 fine, 1 a runtime failure such as an
/// unreadable replay or an unknown scene).
int runGame(const RunOptions& options);

}  // namespace drovan
