#include "app/GameRunner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "autoplay/Autoplayer.h"
#include "content/BuildList.h"
#include "frontend/VoiceLines.h"
#include "platform/core/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/persist/DataFolder.h"
#include "platform/persist/RealFileSystem.h"
#include "state/GlobalSave.h"
#ifdef DROVAN_HAS_WINDOW
#include "platform/render/GameWindow.h"
#endif

namespace drovan {

namespace {

// Largest input script --replay reads; a recording of hours of play is a few megabytes.
constexpr std::size_t kMaxInputScriptBytes = std::size_t{64} << 20;

// The shipped data folder (dialogue scripts, voices), first match wins: $DROVAN_ASSETS; "data"
// beside the executable (the build copies it there); the source tree's "data" of this build.
// "" when none holds the dialogue folder: the game then runs without texts and logs so.
std::string findAssetDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto holdsData = [&ec](const fs::path& p) { return fs::is_directory(p / "dialogue", ec); };
  if (const char* env = std::getenv("DROVAN_ASSETS"); env && *env) {
    if (holdsData(env)) return fs::path(env).string();
    std::fprintf(stderr, "drovan: DROVAN_ASSETS=%s holds no dialogue folder; ignored\n", env);
  }
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && holdsData(exe.parent_path() / "data")) return (exe.parent_path() / "data").string();
#ifdef DROVAN_SOURCE_DATA_DIR
  if (holdsData(DROVAN_SOURCE_DATA_DIR)) return DROVAN_SOURCE_DATA_DIR;
#endif
  return {};
}

// A new engine with the game's scenes, figures, clips and sounds.
std::unique_ptr<Engine> makeGameEngine(const EngineConfig& config) {
  auto engine = std::make_unique<Engine>(config);
  registerBuildList(*engine);
  return engine;
}

}  // namespace

// Resident memory of this process in MiB (0 where the system does not say).
static double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0.0;
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

namespace {

// The data folder, made when missing (saves and settings live there); false with the reason
// told on the standard error.
bool prepareDataFolder(const RunOptions& o, std::string& dataDir) {
  std::string error;
  auto folder = DataFolder::locate(DataFolderEnv::fromProcess(o.dataDir), &error);
  if (!folder) {
    std::fprintf(stderr, "drovan: no data folder: %s\n", error.c_str());
    return false;
  }
  RealFileSystem fs;
  if (IoResult r = folder->ensureExists(fs); !r) {
    std::fprintf(stderr, "drovan: cannot create the data folder: %s\n", r.error.c_str());
    return false;
  }
  dataDir = folder->root().string();
  return true;
}

// The input script to replay; false (with the reason told) when it cannot be read or parsed.
bool loadReplay(const std::string& path, std::unique_ptr<ScriptedInput>& replay) {
  std::string text, error;
  // Through the game's own reader: regular files only (no device, no pipe), and no larger
  // than an input script can sensibly be.
  RealFileSystem files;
  if (IoResult r = files.readFileAtMost(path, text, kMaxInputScriptBytes); !r) {
    std::fprintf(stderr, "drovan: %s\n", r.error.c_str());
    return false;
  }
  auto script = InputScript::parse(text, error);
  if (!script) {
    std::fprintf(stderr, "drovan: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  replay = std::make_unique<ScriptedInput>(std::move(*script));
  return true;
}

// Records every raw input event of the run into `record` (opened on `path`), beginning with
// the window's size; false (with the reason told) when the file cannot be written.
bool startRecording(Engine& engine, const RunOptions& o, std::ofstream& record) {
  record.open(o.recordFile, std::ios::trunc);
  if (!record) {
    std::fprintf(stderr, "drovan: cannot write %s\n", o.recordFile.c_str());
    return false;
  }
  record << "# drovan input recording\n";
  record << formatInputEvent(
                1, InputEvent{InputEventType::Resize,
                              0,
                              Vector2(static_cast<float>(o.width), static_cast<float>(o.height)),
                              {},
                              Key::None,
                              true})
         << "\n";
  engine.onRawInput = [&record](int frame, const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events)
      record << formatInputEvent(frame, e) << "\n";
    record.flush();
  };
  return true;
}

// A replay drives the engine; in a window the replay's events join the window's own.
class MergedInput final : public InputSource {
 public:
  MergedInput(InputSource* a, InputSource* b) : a_(a), b_(b) {}
  void poll(int frame, std::vector<InputEvent>& out) override {
    if (a_) a_->poll(frame, out);
    if (b_) b_->poll(frame, out);
  }
  bool finished() const override { return b_ ? b_->finished() : (a_ && a_->finished()); }

 private:
  InputSource* a_;
  InputSource* b_;
};

// The bot plays through the same seam as a replay; its journal goes to `journalFile` when the
// options name one, else to the standard error (unless quiet). Null (with the reason told)
// when the journal cannot be written.
std::unique_ptr<Autoplayer> startBot(Engine& engine, const RunOptions& o,
                                     std::ofstream& journalFile) {
  if (!o.autoplayJournal.empty()) {
    journalFile.open(o.autoplayJournal, std::ios::trunc);
    if (!journalFile) {
      std::fprintf(stderr, "drovan: cannot write %s\n", o.autoplayJournal.c_str());
      return nullptr;
    }
  }
  std::unique_ptr<Autoplayer> bot = makeGameAutoplayer(engine, o.seed);
  bot->journal().sink = [&journalFile, quiet = o.quiet](const std::string& line) {
    if (journalFile.is_open())
      journalFile << line << "\n";
    else if (!quiet)
      std::fprintf(stderr, "%s\n", line.c_str());
  };
  engine.log().setSink([b = bot.get()](const LogLine& line) {
    if (line.level == LogLevel::Error) b->journal().errorLogged(line.text);
  });
  return bot;
}

// Frames a run asked to stop at a chapter goes on for once it is reached.
constexpr int kAfterChapterFrames = 600;

bool chapterReached(const Autoplayer& bot, int chapter) {
  const auto& seen = bot.journal().chapterFrames();
  return seen.lower_bound(chapter) != seen.end();
}

// Steps a headless run: the options' frame count, else until a replay is done (and a second
// more) or 600 frames, whichever the run asks for, or until the game quits (or, when asked, the
// bot has finished the story).
void runHeadless(Engine& engine, const RunOptions& o, const ScriptedInput* replay,
                 const Autoplayer* bot) {
  int frames = o.frames;
  if (frames < 0) frames = replay ? 100000000 : 600;
  for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
    engine.step();
    if (o.untilStoryEnd && bot && bot->storyFinished()) break;
    if (bot && o.untilChapter >= 0 && chapterReached(*bot, o.untilChapter)) {
      // A few seconds more: what the chapter's arrival saves is written.
      for (int k = 0; k < kAfterChapterFrames && !engine.quitRequested(); ++k)
        engine.step();
      break;
    }
    // A finished replay without a frame count ends the run a second later.
    if (replay && o.frames < 0 && replay->finished()) {
      for (int k = 0; k < 60 && !engine.quitRequested(); ++k)
        engine.step();
      break;
    }
  }
}

#ifdef DROVAN_HAS_WINDOW
// Runs a windowed game until it quits, its frame count is reached or its screenshot is taken;
// returns the exit code (1 when the screenshot could not be saved).
int runWindowed(Engine& engine, GameWindow& window, const RunOptions& o) {
  // A screenshot run steps the fixed frame time without waiting for the clock, so it shows
  // the same frame however fast the machine draws, and takes no longer than the drawing.
  const bool unpaced = !o.screenshotFile.empty();
  while (!engine.quitRequested()) {
    if (unpaced) {
      engine.step();
    } else {
      engine.step(window.waitNextFrame());
    }
    int frame = engine.time().frameCount();
    if (!o.screenshotFile.empty() && frame >= o.screenshotFrame) {
      std::string error;
      if (!window.saveScreenshot(o.screenshotFile, error)) {
        std::fprintf(stderr, "drovan: screenshot failed: %s\n", error.c_str());
        return 1;
      }
      break;
    }
    if (o.frames > 0 && frame >= o.frames) break;
  }
  return 0;
}
#endif

// The bot's summary of the run (frames, loot, notoriety, memory) to its journal and the
// standard output; the engine's log goes back to its own sink.
void finishBot(Engine& engine, Autoplayer& bot, std::ofstream& journalFile, double memoryAtStart) {
  long long loot = 0;
  int notoriety = 0;
  if (GlobalSave* gs = GlobalSave::GSinstance(engine)) {
    loot = gs->_loot;
    notoriety = gs->notoriety;
  }
  std::string summary = bot.journal().summary(engine.time().frameCount(), loot, notoriety);
  char memory[160];
  std::snprintf(memory, sizeof memory,
                "autoplay summary: memory %.1f MiB at start, %.1f MiB at the end\n", memoryAtStart,
                residentMiB());
  summary += memory;
  if (journalFile.is_open()) journalFile << summary;
  std::fputs(summary.c_str(), stdout);
  engine.log().setSink({});
}

}  // namespace

int runGame(const RunOptions& o) {
  // Resolve the data folder first: saves and settings live there.
  std::string dataDir;
  if (!o.listScenes && !prepareDataFolder(o, dataDir)) return 1;

  EngineConfig config;
  config.mobile = o.phone;
  config.seed = o.seed;
  config.dataDir = dataDir;
  config.assetDir = findAssetDir();
  config.screenWidth = o.width;
  config.screenHeight = o.height;
  config.echoLog = !o.quiet;
  config.headless = true;

  std::unique_ptr<ScriptedInput> replay;
  if (!o.replayFile.empty() && !loadReplay(o.replayFile, replay)) return 1;

  bool windowed = !o.headless && !o.listScenes;
#ifndef DROVAN_HAS_WINDOW
  if (windowed) {
    std::fprintf(stderr, "drovan: this build has no window support; running headless\n");
    windowed = false;
  }
#endif
  config.headless = !windowed;
  auto engine = makeGameEngine(config);

  if (o.listScenes) {
    for (int i = 0; i < engine->scenes().sceneCount(); ++i)
      std::printf("%d %s\n", i, engine->scenes().nameAt(i).c_str());
    return 0;
  }

#ifdef DROVAN_HAS_WINDOW
  std::unique_ptr<GameWindow> window;
  if (windowed) {
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.phone = o.phone;
    std::string error;
    window = GameWindow::open(*engine, wo, error);
    if (!window) {
      std::fprintf(stderr, "drovan: no window (%s); running headless\n", error.c_str());
      windowed = false;
      // The engine was made for a window: start again without one.
      config.headless = true;
      engine = makeGameEngine(config);
    }
  }
#endif
  // Only a run that makes sound needs the spoken lines.
  if (windowed) loadVoiceLines(*engine);

  std::ofstream record;
  if (!o.recordFile.empty() && !startRecording(*engine, o, record)) return 1;

  InputSource* windowInput = nullptr;
#ifdef DROVAN_HAS_WINDOW
  if (window) windowInput = &window->input();
#endif
  std::unique_ptr<Autoplayer> bot;
  std::ofstream journalFile;
  if (o.autoplay) {
    bot = startBot(*engine, o, journalFile);
    if (!bot) return 1;
  }
  InputSource* scripted = bot ? static_cast<InputSource*>(bot.get()) : replay.get();
  MergedInput merged(windowInput, scripted);
  engine->setInputSource(&merged);

  int first = 0;
  if (!o.scene.empty()) {
    first = engine->scenes().indexOf(o.scene);
    if (first < 0) {
      std::fprintf(stderr, "drovan: no scene named '%s' (see --list-scenes)\n", o.scene.c_str());
      return 1;
    }
  }
  if (!engine->start(first)) return 1;
  if (o.hour >= 0)
    if (GlobalSave* gs = GlobalSave::GSinstance(*engine)) gs->hours = o.hour;
  const double memoryAtStart = residentMiB();

  int exitCode = 0;
  if (!windowed) runHeadless(*engine, o, replay.get(), bot.get());
#ifdef DROVAN_HAS_WINDOW
  else
    exitCode = runWindowed(*engine, *window, o);
#endif
  if (!o.screenshotFile.empty() && !windowed) {
    std::fprintf(stderr, "drovan: --screenshot needs a window; none was made\n");
    exitCode = 1;
  }
  if (bot) {
    finishBot(*engine, *bot, journalFile, memoryAtStart);
    if (o.untilChapter >= 0 && !chapterReached(*bot, o.untilChapter)) {
      std::fprintf(stderr, "drovan: the story did not reach chapter %d within %d frames\n",
                   o.untilChapter, engine->time().frameCount());
      if (exitCode == 0) exitCode = 3;
    }
    if (o.untilStoryEnd && !bot->storyFinished()) {
      std::fprintf(stderr, "drovan: the story was not finished within %d frames\n",
                   engine->time().frameCount());
      if (exitCode == 0) exitCode = 3;
    }
    if (journalFile.is_open() && !journalFile.flush()) {
      std::fprintf(stderr, "drovan: could not write the journal to %s\n",
                   o.autoplayJournal.c_str());
      exitCode = 1;
    }
  }
  if (record.is_open() && !record.flush()) {
    std::fprintf(stderr, "drovan: could not write the recording to %s\n", o.recordFile.c_str());
    exitCode = 1;
  }
  engine->applicationQuit();
  return exitCode;
}

}  // namespace drovan
