// The hunting buttons on phone screens of common shapes: every button lies whole on the screen,
// none covers another or the D-pad, and the smallest caption is still readable.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "hunting/HuntingUIAdditional.h"
#include "hunting/huntPos.h"
#include "hunting/huntingMaster.h"
#include "input/DpadControl.h"
#include "platform/core/Core.h"
#include "platform/core/Display.h"
#include "platform/math/Rect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

// Finds the smallest upright rectangle around the four corners, without relying on their order.
// Corners at (10, 20), (10, 60), (110, 60) and (110, 20) give x 10, y 20, width 100 and height 40.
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

TEST(HuntPhoneLayout, TheButtonsFitAndStayApartOnCommonScreens) {
  struct Screen {
    const char* what;
    int width, height;
  };
  const Screen screens[] = {
      {"16:9 phone", 1920, 1080}, {"20:9 phone", 2400, 1080}, {"small 16:9", 1280, 720}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.what);
    // Screen size and the mobile flag are part of the config the engine is built from, so each
    // screen gets a new engine.
    EngineConfig c;
    c.mobile = true;
    c.screenWidth = s.width;
    c.screenHeight = s.height;
    Engine engine(c);
    registerGameAssets(engine);
    registerBuildList(engine);
    engine.start(engine.scenes().indexOf("hunt_plains"));
    engine.step();
    GlobalSave* gs = GlobalSave::GSinstance(engine);
    ASSERT_NE(gs, nullptr);
    // Drawn at the phone's own resolution (the settings' "overkill"), so at its own shape.
    engine.display().setResolution(s.width, s.height, true);
    // The hunt under way, with the D-pad eased into place.
    huntPos* chooser = engine.findObjectOfType<huntPos>();
    ASSERT_NE(chooser, nullptr);
    chooser->confirm();
    huntingMaster* hm = engine.findObjectOfType<huntingMaster>();
    ASSERT_NE(hm, nullptr);
    // Waits for the hunt to be placed, but for 300 steps at most, so that a hunt which never gets
    // there can't hang the test.
    for (int i = 0; i < 300 && !hm->SetLoc; ++i)
      engine.step();
    engine.run(120);
    ASSERT_TRUE(hm->dpad);
    // The rectangles are a snapshot, so they are taken only after the 120 steps that let the
    // controls settle.
    std::vector<std::pair<std::string, Rect>> parts{
        {"fire", onScreen(*hm->fireBtn)},
        {"cycle", onScreen(*hm->cycleBtn)},
        {"scan", onScreen(*hm->scanBtn)},
        {"ammunition", onScreen(*hm->reloadBtn)},
        {"towns", onScreen(*hm->townStatBtn)},
        {"pause", onScreen(*hm->HUA->UIE.btn_PAUSE)},
        {"D-pad", onScreen(*hm->dpad->dpadBG->getComponent<RectTransform>())}};
    const Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    for (const auto& [name, r] : parts) {
      // Half a pixel of slack on each side absorbs rounding in the layout.
      EXPECT_GE(r.x, screen.x - 0.5f) << name;
      EXPECT_GE(r.y, screen.y - 0.5f) << name;
      EXPECT_LE(r.x + r.width, screen.width + 0.5f) << name;
      EXPECT_LE(r.y + r.height, screen.height + 0.5f) << name;
    }
    // Starting j after i compares each pair once and never a part with itself: 7 parts make 21
    // pairs.
    for (size_t i = 0; i < parts.size(); ++i)
      for (size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(parts[i].second.overlaps(parts[j].second))
            << parts[i].first << " and " << parts[j].first;
    // The smallest caption of the hunting buttons, in screen pixels.
    const Canvas* canvas = engine.findObjectOfType<Canvas>();
    ASSERT_NE(canvas, nullptr);
    // Font sizes are in canvas units and become screen pixels through the scale factor: size 30 is
    // 30 pixels at factor 1, but only 15 at 0.5, which would fail the limit of 20.
    float smallest = 1e9f;
    for (const RectTransform* b : {hm->fireBtn.get(), hm->cycleBtn.get(), hm->scanBtn.get(),
                                   hm->reloadBtn.get(), hm->townStatBtn.get()})
      for (const Text* t : b->gameObject().getComponentsInChildren<Text>(true))
        smallest = std::min(smallest, static_cast<float>(t->fontSize) * canvas->scaleFactor());
    EXPECT_GE(smallest, 20.0f) << "captions readable on the phone";
  }
}

}  // namespace
}  // namespace drovan
