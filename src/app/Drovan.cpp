// drovan: the game. Windowed by default; see --help for the options.

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/GameRunner.h"

// Turns the command line into a RunOptions record and hands it to runGame, whose result becomes
// the exit code. Each option is bound to a field that the parser fills in, so a field whose option
// is absent keeps its default. Ranges and forbidden combinations are declared here and checked
// during parsing, before the game creates a folder, engine or window.
int main(int argc, char** argv) {
  drovan::RunOptions o;
  CLI::App app{"drovan: a western on horseback"};
  app.add_flag("--headless", o.headless, "run without a window or sound");
  // Starts at 1 because a headless run reads a negative count as "none given".
  app.add_option("--frames", o.frames, "frames to run, then quit")->check(CLI::Range(1, 100000000));
  app.add_option("--scene", o.scene, "start in this scene instead of the first");
  app.add_flag("--phone", o.phone, "take the phone paths (the mouse acts as a finger)");
  app.add_option("--seed", o.seed, "seed of the random draws");
  app.add_option("--data-dir", o.dataDir, "folder for saves and settings");
  app.add_option("--record", o.recordFile, "write the run's input to this script file");
  // A missing file is refused while parsing.
  auto* replay = app.add_option("--replay", o.replayFile, "play input from this script file")
                     ->check(CLI::ExistingFile);
  auto* shot =
      app.add_option("--screenshot", o.screenshotFile, "write a PNG of the window, then quit");
  app.add_option("--at-frame", o.screenshotFrame, "frame of the screenshot")
      ->check(CLI::Range(1, 100000000))
      ->needs(shot);
  app.add_flag("--fullscreen", o.fullscreen, "open the window full screen");
  app.add_option("--width", o.width, "window width in pixels")->check(CLI::Range(320, 7680));
  app.add_option("--height", o.height, "window height in pixels")->check(CLI::Range(240, 4320));
  app.add_option("--hour", o.hour, "start the game clock at this hour (0..23)")
      ->check(CLI::Range(0, 23));
  app.add_flag("--list-scenes", o.listScenes, "print the build list and quit");
  app.add_flag("--quiet", o.quiet, "do not echo the log");
  auto* autoplay =
      app.add_flag("--autoplay", o.autoplay, "a bot plays the game (seeded by --seed)");
  app.add_option("--autoplay-journal", o.autoplayJournal, "write the bot's journal to this file")
      ->needs(autoplay);
  app.add_flag("--until-story-end", o.untilStoryEnd,
               "with --autoplay: stop once the story is finished (exit code 3 if it is not)")
      ->needs(autoplay);
  app.add_option("--until-chapter", o.untilChapter,
                 "with --autoplay: stop once the story reaches this chapter (exit code 3 if not)")
      ->check(CLI::Range(0, 3))
      ->needs(autoplay);
  // runGame has a single place for scripted input and would take the bot, leaving a replay unused.
  autoplay->excludes(replay);
  app.get_formatter()->column_width(28);
  // The parser reports help by throwing. Both help types derive from ParseError, so they must be
  // caught before it; otherwise --help would end as an error with code 2. For them app.exit prints
  // the help and returns 0.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "drovan: %s (see --help)\n", e.what());
    return 2;
  }
  return drovan::runGame(o);
}
