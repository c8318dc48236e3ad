#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/OverworldHud.h"
#include "content/OverworldMap.h"
#include "input/DpadControl.h"
#include "overworld/overworld.h"
#include "overworld/owMinimap.h"
#include "platform/core/Core.h"
#include "platform/math/Rect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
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

// Every button of the riding display (with the chat and oil buttons both shown, as when a
// townsman is in reach and a tube is ready) lies whole on the screen and clear of the others,
// on 16:9, 19.5:9 and 20:9 phones in each control style; and no label reads under 18 pixels.
TEST(OverworldPhoneLayout, EveryButtonIsOnTheScreenAndClearOfTheOthersOnEachShape) {
  struct Screen {
    const char* what;
    int width, height;
  };
  const Screen screens[] = {{"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"20:9", 1600, 720}};
  for (const Screen& s : screens)
    for (joystickStyle style :
         {joystickStyle::DpadLarge, joystickStyle::DpadSmall, joystickStyle::ScreenBased}) {
      SCOPED_TRACE(std::string(s.what) + " style " + std::to_string(static_cast<int>(style)));
      PhoneHud h(s.width, s.height, style);
      overworld& hub = *h.hub;
      // Held shown for a second, as by a townsman in reach and a tube ready (the oil button
      // makes room for the chat button meanwhile).
      for (int i = 0; i <= 60; ++i) {
        hub.UIA.chatBtn->setLocalScale(Vector3::one());
        hub.oil.oilBtn->setLocalScale(Vector3::one());
        if (i < 60) h.engine.step();
      }
      struct Named {
        const char* name;
        const RectTransform* rt;
      };
      std::vector<Named> buttons = {{"pause", hub.HUD.pauseBtn.get()},
                                    {"loot", hub.HUD.lootCG->getComponent<RectTransform>()},
                                    {"chat", hub.UIA.chatBtn.get()},
                                    {"oil", hub.oil.oilBtn.get()},
                                    {"dash", hub.HUD.dashBtn.get()},
                                    {"map", h.map->maskRect.get()}};
      if (style != joystickStyle::ScreenBased)
        buttons.push_back({"dpad", hub.dpad->dpadBG->getComponent<RectTransform>()});
      const Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
      for (size_t i = 0; i < buttons.size(); ++i) {
        ASSERT_NE(buttons[i].rt, nullptr) << buttons[i].name;
        const Rect r = onScreen(*buttons[i].rt);
        EXPECT_TRUE(r.x >= -1.0f && r.y >= -1.0f && r.x + r.width <= screen.width + 1.0f &&
                    r.y + r.height <= screen.height + 1.0f)
            << buttons[i].name << " leaves the screen";
        for (size_t k = i + 1; k < buttons.size(); ++k)
          EXPECT_FALSE(r.overlaps(onScreen(*buttons[k].rt)))
              << buttons[i].name << " and " << buttons[k].name << " overlap";
      }
      for (const Text* t : h.engine.findObjectsOfType<Text>()) {
        const float px = t->fontSize * t->transform().lossyScale().y;
        if (!t->gameObject().activeInHierarchy() || t->text.empty() || px < 0.01f) continue;
        EXPECT_GE(px, 18.0f) << "\"" << t->text << "\" at " << px << " px";
      }
    }
}

}  // namespace
}  // namespace drovan
