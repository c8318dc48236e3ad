#pragma once
// The real title scene in a small build list (the title, and empty scenes for where it leads),
// with helpers that press its buttons where the layout puts them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/TitleScreenScene.h"
#include "fixtures/InputDriver.h"
#include "frontend/titleScreen.h"
#include "frontend/titleScreenSlider.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "state/GlobalSave.h"

namespace drovan::test {

/// A fresh folder under the build tree for one test's data.
inline std::filesystem::path freshDataDir(const std::string& name) {
  std::filesystem::path dir =
      std::filesystem::path(DROVAN_BINARY_DIR) / "test_frontend_data" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline EngineConfig titleConfig(bool phone, const std::filesystem::path& dataDir = {}) {
  EngineConfig c;
  c.mobile = phone;
  c.dataDir = dataDir.string();
  return c;
}

/// The bytes of a file (empty when it cannot be read).
inline std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Stores a save with some progress, as an earlier run would have left it.
inline void storeSave(const EngineConfig& config, int loot, float hours = 0.0f,
                      float seconds = 0.0f) {
  Engine engine(config);
  GlobalSave& gs = engine.createObject("GlobalSave").addComponent<GlobalSave>();
  engine.step();
  gs._loot = loot;
  gs.GamePlaytimeHours = hours;
  gs.GamePlaytime = seconds;
  gs.saveData();
}

struct TitleScene {
  explicit TitleScene(EngineConfig config = {}) : engine(config), drive(engine) {
    engine.scenes().add("TitleScreen", buildTitleScreen);
    engine.scenes().add("cut_cutscene1", [](Engine& e) { e.createObject("cutscene1"); });
    engine.scenes().add("Overworld", [](Engine& e) { e.createObject("overworld"); });
    engine.start(0);
    engine.step();
    title = engine.findObjectOfType<titleScreen>();
    gs = GlobalSave::GSinstance(engine);
  }

  int menu() const { return title->currentMenu(); }
  std::string scene() { return engine.scenes().activeScene().name; }

  /// Presses at a screen point: a finger on phones, the mouse elsewhere (two frames).
  void press(Vector2 p) {
    if (engine.config().mobile)
      drive.tap(p);
    else
      drive.click(p);
  }
  void press(const titleLayout::Box& box) { press(box.screenPoint()); }
  /// Runs only the frame of the press (the release comes with release()).
  void pressDown(const titleLayout::Box& box) {
    if (engine.config().mobile) {
      drive.touchDown(0, box.screenPoint());
    } else {
      drive.mouseMove(box.screenPoint());
      drive.mouseDown();
    }
    engine.step();
  }
  void release() {
    if (engine.config().mobile)
      drive.touchUp(0);
    else
      drive.mouseUp();
    engine.step();
  }
  /// The clips the title's sound source started this frame.
  bool playing(int slot) const {
    for (const auto& shot : title->aSource->oneShots())
      if (shot.clip == title->aClips[static_cast<size_t>(slot)] && shot.time <= 0.02f) return true;
    return false;
  }
  /// Presses and lets the menu change and the cool-down run out.
  void choose(const titleLayout::Box& box) {
    press(box);
    settle();
  }
  /// Enough frames for a menu change (0.3 s) and a cool-down of 10 (40 frames).
  void settle() { drive.frames(45); }

  /// From the title to the main menu by a key.
  void toMainMenu() {
    drive.keyDown(Key::Space);
    engine.step();
    drive.keyUp(Key::Space);
    settle();
    ASSERT_EQ(menu(), titleScreen::kMainMenu);
  }
  void toStoryMenu() {
    toMainMenu();
    choose(titleLayout::storymode);
    ASSERT_EQ(menu(), titleScreen::kStoryMenu);
  }
  void toSettings() {
    toMainMenu();
    toSettingsFromMain();
  }
  void toSettingsFromMain() {
    choose(titleLayout::settings);
    ASSERT_EQ(menu(), titleScreen::kSettingsMenu);
  }

  /// Drags with the mouse (or a finger on phones) from `from` by `dx` pixels in `steps`.
  void drag(Vector2 from, float dx, int steps = 10) {
    const bool phone = engine.config().mobile;
    if (phone)
      drive.touchDown(0, from);
    else {
      drive.mouseMove(from);
      drive.mouseDown();
    }
    engine.step();
    for (int i = 1; i <= steps; ++i) {
      Vector2 p = from + Vector2{dx * static_cast<float>(i) / static_cast<float>(steps), 0.0f};
      if (phone)
        drive.touchMove(0, p);
      else
        drive.mouseMove(p);
      engine.step();
    }
    if (phone)
      drive.touchUp(0);
    else
      drive.mouseUp();
    engine.step();
  }

  Engine engine;
  InputDriver drive;
  titleScreen* title = nullptr;
  GlobalSave* gs = nullptr;
};

}  // namespace drovan::test
