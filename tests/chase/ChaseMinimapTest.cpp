// The chase's map: it shows with the HUD, draws inside its frame, Keld in its middle with his
// arrow, the lawmen near him marked on it (and kept on it when far).

#include <gtest/gtest.h>

#include <algorithm>

#include "ChaseFixture.h"
#include "chase/ChaseNames.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace drovan {
namespace {

struct ScreenBox {
  float x0, y0, x1, y1;
  bool holds(Vector2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

ScreenBox boxOf(const RectTransform& rt) {
  const auto c = rt.getWorldCorners();
  ScreenBox b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vector2& p : c) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

TEST(ChaseMinimap, ShowsWithTheHudAndMarksKeldAndTheLawmenNearHim) {
  test::ChaseRun run;
  controlCenter* cc = run.cc;
  ASSERT_NE(cc, nullptr);
  ASSERT_TRUE(cc->UIE.minimap && cc->UIE.minimapCam && cc->UIE.playerBlit);
  run.frames(30);
  EXPECT_FALSE(cc->UIE.minimap->activeSelf()) << "hidden with the HUD during the start";
  EXPECT_FALSE(cc->UIE.minimapCam->enabled()) << "and not drawn";
  ASSERT_TRUE(run.until([&] { return cc->hudShown(); }, 400));
  run.frames(3);
  ASSERT_TRUE(cc->UIE.minimap->activeSelf());
  EXPECT_TRUE(cc->UIE.minimapCam->enabled());

  // The camera draws inside the frame, Keld's arrow in its middle.
  const RectTransform* frame = cc->UIE.minimap->getComponent<RectTransform>();
  ASSERT_NE(frame, nullptr);
  const ScreenBox map = boxOf(*frame);
  const Rect px = cc->UIE.minimapCam->pixelRect();
  EXPECT_GE(px.x, map.x0 - 1.0f);
  EXPECT_LE(px.xMax(), map.x1 + 1.0f);
  EXPECT_GE(px.y, map.y0 - 1.0f);
  EXPECT_LE(px.yMax(), map.y1 + 1.0f);
  EXPECT_GT(px.width, 100.0f) << "a map to read";
  const Vector2 keld = cc->UIE.playerBlit->screenPosition();
  EXPECT_NEAR(keld.x, px.x + px.width * 0.5f, 6.0f);
  EXPECT_NEAR(keld.y, px.y + px.height * 0.5f, 6.0f);
  EXPECT_NEAR(std::remainder(cc->UIE.playerBlit->localRotationZ(), 360.0f), 0.0f, 15.0f)
      << "his arrow points up the map, which turns with him";

  // A lawman 18 behind Keld shows on the map below his arrow, marked close; one far off stays
  // at the map's edge.
  const Transform& k = run.keld()->transform();
  VeskChaser& near = *run.engine.instantiate("chaser", k.position() - k.forward() * 18.0f)
                          ->getComponent<VeskChaser>();
  VeskChaser& far = *run.engine.instantiate("chaser", k.position() - k.forward() * 300.0f)
                         ->getComponent<VeskChaser>();
  run.frames(40);
  ASSERT_TRUE(near.enemyTarget && far.enemyTarget);
  EXPECT_TRUE(near.enemyTarget->gameObject().activeInHierarchy());
  const Vector2 n = near.enemyTarget->screenPosition();
  EXPECT_TRUE(map.holds(n)) << n.x << "," << n.y;
  EXPECT_LT(n.y, cc->UIE.playerBlit->screenPosition().y - 10.0f) << "behind him, below on the map";
  ASSERT_TRUE(near.indicatorAnim);
  EXPECT_TRUE(near.indicatorAnim->getBool(chaseanim::markerClose));
  EXPECT_TRUE(map.holds(far.enemyTarget->screenPosition())) << "kept on the map";
  EXPECT_FALSE(far.indicatorAnim->getBool(chaseanim::markerClose));
}

}  // namespace
}  // namespace drovan
