// Every caption on the chase's heads-up display, on the big map and in the store, at 1280 x 720: no
// text smaller than 18 pixels, and none wider or taller than its own box (so none cut off or
// spilling out of its panel), each box on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ChaseFixture.h"
#include "chase/cardDeck.h"
#include "chase/cardDetails.h"
#include "content/OverworldMap.h"
#include "content/StoreScreen.h"
#include "fixtures/InputDriver.h"
#include "overworld/overworld.h"
#include "overworld/owMinimap.h"
#include "platform/math/Rect.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace drovan {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kSmallest = 18.0f;

// Checks every shown text under the engine's scenes as the interface draws it.
void expectReadable(Engine& engine, GlyphAtlas& font, int& checked) {
  for (Text* t : engine.findObjectsOfType<Text>()) {
    if (!t->gameObject().activeInHierarchy() || t->text.empty() || t->color.a <= 0.0f) continue;
    const RectTransform* rt = t->getComponent<RectTransform>();
    if (!rt) continue;
    const auto c = rt->getWorldCorners();
    const float w = (c[3] - c[0]).magnitude(), h = (c[1] - c[0]).magnitude();
    const Vector2 local = rt->size();
    if (local.y <= 0.0f || w <= 0.0f) continue;
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // A banner parked off the screen until it slides in is not shown.
    const Vector2 mid{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    if (mid.x < 0.0f || mid.y < 0.0f || mid.x > 1280.0f || mid.y > 720.0f) continue;
    const float pixels = t->fontSize * h / local.y;
    SCOPED_TRACE(t->gameObject().name + " \"" + t->text + "\"");
    ++checked;
    EXPECT_GE(pixels, kSmallest - 0.01f);
    // Laid out as the interface lays it out: wrapped at the box's width.
    TextLayoutOptions o;
    o.fontSize = pixels * GlyphAtlas::basePixels() / font.lineHeight();
    o.boxWidth = w;
    o.wrap = true;
    const TextLayout lay = layoutText(font, t->text, o);
    EXPECT_LE(lay.width, w + 0.5f) << "box " << w;
    EXPECT_LE(lay.height, std::max(h, pixels) + 0.5f)
        << "box " << h << ", lines " << lay.lineWidths.size();
    EXPECT_TRUE(x0 >= -1.0f && y0 >= -1.0f && x1 <= 1281.0f && y1 <= 721.0f)
        << x0 << "," << y0 << " .. " << x1 << "," << y1;
  }
}

EngineConfig desktop720() {
  EngineConfig c;
  c.screenWidth = 1280;
  c.screenHeight = 720;
  return c;
}

TEST(ReadableText, ChaseBigMapAndStoreTextIsLargeEnoughAndFitsItsBox) {
  if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  std::string error;
  std::unique_ptr<GlyphAtlas> font = GlyphAtlas::load(kFont, error);
  ASSERT_TRUE(font) << error;

  struct Scene {
    const char* what;
    std::function<void(int&)> walk;
  };
  const Scene scenes[] = {
      {"chase with a hand of cards",
       [&](int& checked) {
         test::ChaseRun run(2, "Ines", desktop720());
         ASSERT_NE(run.cc, nullptr);
         ASSERT_TRUE(run.until([&] { return run.cc->hudShown(); }, 400));
         ASSERT_TRUE(run.keld() && run.keld()->cd);
         run.keld()->cd->DrawCards(4);
         ASSERT_TRUE(run.until([&] { return run.keld()->cd->cards().size() == 4; }, 120));
         run.frames(30);
         for (cardDetails* card : run.keld()->cd->cards()) {
           card->card = cardType::SharpShooter;
           card->FLIPPED();
         }
         run.frames(2);
         expectReadable(run.engine, *font, checked);
         // Every card kind's caption, not just the ones dealt.
         const cardDetails* dealt = run.keld()->cd->cards().front();
         ASSERT_TRUE(dealt->title && dealt->title->gameObject().activeInHierarchy());
         const float width = dealt->title->getComponent<RectTransform>()->size().x;
         for (const std::string& caption : dealt->frontTitles) {
           SCOPED_TRACE(caption);
           EXPECT_LE(
               measureLine(*font, decodeUtf8(caption),
                           dealt->title->fontSize * GlyphAtlas::basePixels() / font->lineHeight()),
               width);
         }
       }},
      {"overworld with the big map open",
       [&](int& checked) {
         // Without the heads-up display the map's dash shows its own speed label.
         Engine engine(desktop720());
         test::InputDriver drive(engine);
         engine.createObject("GlobalSave").addComponent<GlobalSave>();
         engine.step();
         GameObject& host = engine.createObject("overworld");
         host.addComponent<overworld>();
         GameObject& rider = engine.createObject("rider");
         owMinimap& map = buildOverworldMap(engine, host, &rider);
         engine.run(30);
         map.showSpeed(true);
         engine.run(2);
         expectReadable(engine, *font, checked);
         // The dash's label, wherever the map is docked, in both its words.
         const Text* speed = map._dashRef.speedShown.get();
         ASSERT_TRUE(speed);
         EXPECT_GE(speed->fontSize, kSmallest);
         for (bool fast : {false, true}) {
           map.showSpeed(fast);
           EXPECT_LE(measureLine(*font, decodeUtf8(speed->text),
                                 speed->fontSize * GlyphAtlas::basePixels() / font->lineHeight()),
                     speed->getComponent<RectTransform>()->size().x)
               << speed->text;
         }
         // Dragged off its dock, the map opens full size.
         const Vector2 from = map.miniMAP->screenPosition();
         drive.mouseMove(from);
         drive.mouseDown();
         engine.step();
         for (int i = 1; i <= 10; ++i) {
           drive.mouseMove(from + Vector2{-12.0f * static_cast<float>(i), 0});
           engine.step();
         }
         drive.mouseUp();
         engine.run(90);
         ASSERT_TRUE(map.bigMap && map.bigMap->gameObject().activeInHierarchy());
         expectReadable(engine, *font, checked);
       }},
      {"a stable's store",
       [&](int& checked) {
         Engine engine(desktop720());
         buildStorePreview(engine);
         engine.run(60);
         expectReadable(engine, *font, checked);
       }},
  };
  for (const Scene& s : scenes) {
    SCOPED_TRACE(s.what);
    int checked = 0;
    s.walk(checked);
    EXPECT_GT(checked, 0) << "no text was shown";
  }
}

}  // namespace
}  // namespace drovan
