// The turn slider on the mission's own interface: held until its ring has grown, then dragged, it
// turns Keld on the spot; dragged at once, or while he peeks, it does nothing; let go, it springs
// back. With the mouse on a desktop and with a finger on a phone.

#include <gtest/gtest.h>

#include <cmath>

#include "MissionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/ui/RectTransform.h"
#include "stealth/stealthLAF.h"

namespace drovan {
namespace {

// One pointer, the mouse or a finger, pressed, moved and let go.
struct Pointer {
  test::Mission& m;
  bool finger;
  Vector2 at;
  void down(Vector2 p) {
    at = p;
    if (finger) {
      m.in.touchDown(1, p);
    } else {
      m.in.mouseMove(p);
      m.in.mouseDown();
    }
    m.engine.step();
  }
  // Holds still for `seconds`, the finger reporting itself each frame as a held one does.
  void hold(float seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
      if (finger) m.in.touchMove(1, at);
      m.engine.step();
    }
  }
  // Drags by `dx` screen pixels over a few frames.
  void drag(float dx) {
    for (int i = 0; i < 6; ++i) {
      at.x += dx / 6.0f;
      if (finger)
        m.in.touchMove(1, at);
      else
        m.in.mouseMove(at);
      m.engine.step();
    }
  }
  void up() {
    if (finger)
      m.in.touchUp(1);
    else
      m.in.mouseUp();
    m.engine.step();
  }
};

float yawOf(const Transform& t) {
  const Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

float turned(float from, float to) {
  return std::remainder(to - from, 360.0f);
}

struct Case {
  const char* how;
  bool phone;
  /// Seconds the knob is held before it is dragged.
  float hold;
};

// Held long enough (0.42 s with the mouse, 0.8 s with a finger), a drag right turns him right
// and a drag left turns him left; let go, the knob springs back and he stands.
TEST(TurnSlider, HeldThenDraggedTurnsKeldOnTheSpotAndSpringsBackWhenLetGo) {
  for (const Case& c : {Case{"mouse", false, 0.6f}, Case{"finger", true, 1.0f}}) {
    SCOPED_TRACE(c.how);
    test::Mission m("law_stealth1", 12, true, c.phone);
    stealthLAF* slider = m.engine.findObjectOfType<stealthLAF>();
    ASSERT_NE(slider, nullptr);
    RectTransform& knob = *slider->lookAroundDwagger;
    Transform& keld = m.keld()->transform();
    const Vector3 start = keld.position();
    for (const float dx : {160.0f, -160.0f}) {
      SCOPED_TRACE(dx > 0 ? "right" : "left");
      Pointer p{m, c.phone, {}};
      p.down(knob.screenPosition());
      p.hold(c.hold);
      EXPECT_TRUE(slider->eyeAnim->getBool("grown")) << "the ring has grown";
      const float before = yawOf(keld);
      p.drag(dx);
      EXPECT_EQ(slider->DIR, dx > 0 ? 1.0f : -1.0f);
      EXPECT_GT(knob.anchoredPosition.x * dx, 0.0f) << "the knob follows the pointer";
      p.hold(1.0f);
      const float t = turned(before, yawOf(keld));
      EXPECT_GT(t * dx, 20.0f * 160.0f) << "he turned that way by " << t << " degrees";
      p.up();
      EXPECT_EQ(slider->DIR, 0.0f);
      EXPECT_EQ(knob.anchoredPosition.x, 0.0f) << "back in the middle";
      EXPECT_FALSE(slider->eyeAnim->getBool("grown"));
      // The turn eases off over a fraction of a second, then he stands.
      m.seconds(0.8f);
      const float after = yawOf(keld);
      m.seconds(0.6f);
      EXPECT_LT(std::abs(turned(after, yawOf(keld))), 2.0f) << "he stops turning";
    }
    Vector3 moved = keld.position() - start;
    moved.y = 0.0f;
    EXPECT_LT(moved.magnitude(), 0.3f) << "turning on the spot";
  }
}

// Dragged before the ring has grown, nudged less than the dead zone, or held while Keld peeks
// round a corner, the slider turns nobody.
TEST(TurnSlider, ADragTooSoonANudgeOrAPeekTurnsNobody) {
  const struct {
    const char* what;
    bool phone;
    float hold;
    float dx;
    bool peeking;
  } cases[] = {
      {"mouse dragged at once", false, 0.0f, 160.0f, false},
      {"finger dragged at once", true, 0.1f, -160.0f, false},
      {"finger let go half grown", true, 0.4f, 0.0f, false},
      {"a nudge inside the dead zone", false, 0.6f, 20.0f, false},
      {"held while he peeks", false, 0.6f, 160.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::Mission m("law_stealth1", 12, true, c.phone);
    stealthLAF* slider = m.engine.findObjectOfType<stealthLAF>();
    ASSERT_NE(slider, nullptr);
    RectTransform& knob = *slider->lookAroundDwagger;
    Transform& keld = m.keld()->transform();
    if (c.peeking) m.keld()->aiming = true;
    Pointer p{m, c.phone, {}};
    p.down(knob.screenPosition());
    p.hold(c.hold);
    const float before = yawOf(keld);
    if (c.dx != 0.0f) p.drag(c.dx);
    p.hold(0.8f);
    EXPECT_EQ(slider->DIR, 0.0f);
    if (c.dx != 20.0f) {
      EXPECT_EQ(knob.anchoredPosition.x, 0.0f) << "the knob stayed put";
    }
    EXPECT_LT(std::abs(turned(before, yawOf(keld))), 5.0f);
    p.up();
  }
}

}  // namespace
}  // namespace drovan
