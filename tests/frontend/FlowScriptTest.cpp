// The whole-flow input scripts press buttons by screen position; these tests keep those
// positions on the buttons the layout places, and replay the scripts on the title in-process.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "TitleFixture.h"
#include "platform/input/InputScript.h"

namespace drovan {
namespace {

namespace L = titleLayout;

// A file that cannot be opened gives an empty string, not an error, so the callers have to notice
// missing content themselves.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Points into the source tree, so an edited script is picked up without a copy step.
std::filesystem::path scriptDir() {
  return std::filesystem::path(DROVAN_SOURCE_DIR) / "tests" / "frontend" / "scripts";
}

// Treats screenPoint as the middle of the box. The low edges count and the high ones do not, so
// two boxes that touch never both claim a point: a box 40 wide centred on x = 100 takes 80 up to,
// but not including, 120.
bool inside(const L::Box& b, Vector2 screen) {
  const Vector2 lo = b.screenPoint() - b.size * 0.5f;
  const Vector2 hi = b.screenPoint() + b.size * 0.5f;
  return screen.x >= lo.x && screen.x < hi.x && screen.y >= lo.y && screen.y < hi.y;
}

TEST(FlowScripts, EveryNamedPressLandsOnItsButton) {
  const std::map<std::string, const L::Box*> buttons{{"storymode", &L::storymode},
                                                     {"settings", &L::settings},
                                                     {"outfits", &L::outfits},
                                                     {"quit", &L::quit},
                                                     {"nuGame", &L::nuGame},
                                                     {"conGame", &L::conGame},
                                                     {"storyBack", &L::storyBack},
                                                     {"warningBtnYes", &L::warningBtnYes},
                                                     {"warningBtnNo", &L::warningBtnNo},
                                                     {"joystick", &L::joystick},
                                                     {"language", &L::language},
                                                     {"timestyle", &L::timestyle},
                                                     {"antialias", &L::antialias},
                                                     {"res", &L::res},
                                                     {"settingsBack", &L::settingsBack}};
  const std::map<std::string, const L::Box*> sliders{
      {"slidaMUSIC", &L::slidaMUSIC}, {"slidaVOICE", &L::slidaVOICE}, {"slidaTURN", &L::slidaTURN}};
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(scriptDir())) {
    std::istringstream lines(readFile(entry.path()));
    int lineNo = 0;
    for (std::string line; std::getline(lines, line);) {
      ++lineNo;
      const auto hash = line.find('#');
      // Skips events without a note and lines that are wholly comment; only an event followed by a
      // # note names its target.
      if (hash == std::string::npos || hash == 0) continue;
      // For example "120 mouse move 400 300 # slidaMUSIC at 0.5" splits into frame 120, device
      // mouse, action move and the point (400, 300), with a note that names the slider and its
      // value.
      std::istringstream event(line.substr(0, hash));
      std::istringstream note(line.substr(hash + 1));
      int frame = 0;
      std::string device, what;
      Vector2 p;
      event >> frame >> device >> what >> p.x >> p.y;
      std::string name, at;
      float value = 0.0f;
      // A button's note needs only the name; at and value then stay empty and 0 and are not looked
      // at.
      note >> name >> at >> value;
      SCOPED_TRACE(entry.path().filename().string() + ":" + std::to_string(lineNo));
      ASSERT_EQ(device + " " + what, "mouse move") << "named presses are pointer moves";
      if (auto b = buttons.find(name); b != buttons.end()) {
        EXPECT_TRUE(inside(*b->second, p)) << name;
      } else if (auto s = sliders.find(name); s != sliders.end()) {
        // A button may be pressed anywhere inside its box, but a slider's point sets its value, so
        // it must equal the knob position for that value exactly.
        ASSERT_EQ(at, "at");
        EXPECT_EQ(p, L::sliderKnob(*s->second, value)) << name;
      } else {
        ADD_FAILURE() << "unknown button " << name;
      }
      ++checked;
    }
  }
  // Without this count, scripts that name no press at all would pass.
  EXPECT_GT(checked, 0) << "no scripts found in " << scriptDir();
}

// The settings script, replayed on the title alone (its first frame is the title's first).
TEST(FlowScripts, SettingsScriptStoresScreenBasedControlsAndSilentMusic) {
  std::string error;
  auto script = InputScript::parse(readFile(scriptDir() / "settings_change.txt"), error);
  ASSERT_TRUE(script) << error;
  const auto dir = test::freshDataDir("settings_script");
  test::TitleScene t(test::titleConfig(false, dir));
  ScriptedInput input(*script);
  t.engine.setInputSource(&input);
  // The script has to be finished within these 920 frames, with the menu back on its main page.
  t.drive.frames(920);
  // input is declared after t and is destroyed first, so the engine must let go of the pointer
  // here.
  t.engine.setInputSource(nullptr);
  EXPECT_EQ(t.menu(), titleScreen::kMainMenu);
  EXPECT_TRUE(t.engine.log().contains("saved settings data!"));

  // A second title on the same directory shows the settings were stored, not just held in memory.
  // The first one is still alive, so nothing depends on a save at shutdown.
  test::TitleScene again(test::titleConfig(false, dir));
  EXPECT_FLOAT_EQ(again.gs->settings.musicVol, 0.0f);
  EXPECT_EQ(again.gs->settings.joystickMode, joystickStyle::ScreenBased);
}

}  // namespace
}  // namespace drovan
