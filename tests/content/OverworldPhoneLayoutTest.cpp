#include <gtest/gtest.h>

#include <algorithm>

#include "content/OverworldHud.h"
#include "content/OverworldMap.h"
#include "input/DpadControl.h"
#include "overworld/overworld.h"
#include "overworld/owMinimap.h"
#include "platform/core/Core.h"
#include "platform/math/Rect.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

// A rectangle's place on the screen, in pixels.
Rect onScreen(const RectTransform& rt) {
  const auto c = rt.getWorldCorners();
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (Vector2 p : c) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The overworld's heads-up display and docked map on a phone screen of the given size, drawn
// at the screen's own resolution (so at its own shape), with the D-pad in the settings' style,
// stepped until the pad has eased into place.
struct PhoneHud {
  Engine engine;
  overworld* hub = nullptr;
  owMinimap* map = nullptr;
  static EngineConfig phone(int width, int height) {
    EngineConfig c;
    c.mobile = true;
    c.screenWidth = width;
    c.screenHeight = height;
    return c;
  }
  PhoneHud(int width, int height, joystickStyle style) : engine(phone(width, height)) {
    GlobalSave& gs = engine.createObject("GlobalSave").addComponent<GlobalSave>();
    gs.settings._res = ResOps::Native;
    engine.step();
    gs.settings.joystickMode = style;
    GameObject& host = engine.createObject("overworld");
    hub = &host.addComponent<overworld>();
    buildOverworldHud(engine, *hub);
    map = &buildOverworldMap(engine, host, nullptr);
    engine.run(180);
  }
};

TEST(OverworldPhoneLayout, TheDpadAndTheDockedMapDoNotOverlapOnCommonScreens) {
  struct Screen {
    const char* what;
    int width, height;
  };
  const Screen screens[] = {{"16:9 phone", 1920, 1080},
                            {"19.5:9 phone", 2340, 1080},
                            {"20:9 phone", 2400, 1080},
                            {"4:3 tablet", 2048, 1536},
                            {"small 16:9", 1280, 720}};
  for (const Screen& s : screens)
    for (joystickStyle style : {joystickStyle::DpadLarge, joystickStyle::DpadSmall}) {
      SCOPED_TRACE(std::string(s.what) + (style == joystickStyle::DpadLarge ? " large" : " small"));
      PhoneHud h(s.width, s.height, style);
      ASSERT_TRUE(h.hub->dpad);
      ASSERT_TRUE(h.map->maskRect);
      const Rect pad = onScreen(*h.hub->dpad->dpadBG->getComponent<RectTransform>());
      const Rect docked = onScreen(*h.map->maskRect);
      const Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
      EXPECT_FALSE(pad.overlaps(docked))
          << "pad " << pad.x << "," << pad.y << " " << pad.width << "x" << pad.height << "; map "
          << docked.x << "," << docked.y << " " << docked.width << "x" << docked.height;
      // Both stay whole on the screen.
      for (const Rect& r : {pad, docked}) {
        EXPECT_GE(r.x, -1.0f);
        EXPECT_GE(r.y, -1.0f);
        EXPECT_LE(r.x + r.width, screen.width + 1.0f);
        EXPECT_LE(r.y + r.height, screen.height + 1.0f);
      }
    }
}

}  // namespace
}  // namespace drovan
