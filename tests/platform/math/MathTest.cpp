/*
 * Pins the conventions of the math types with small cases that can be worked by hand: rounding and
 * clamping in the scalar helpers, the order and sign of rotations, matrix composition, rectangle
 * edges and vector angles. Forward is +z, up is +y and right is +x, and angles are in degrees
 * except where a case passes radians. Rotations are mostly judged by where they send a known
 * vector, which does not depend on how the quaternion is stored.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Math.h"

namespace drovan {
namespace {

constexpr float kEps = 1e-4f;

// The tolerance applies to each component by itself, not to the distance between the vectors.
void expectNear(Vector3 a, Vector3 b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mathf, HelperTable) {
  struct Case {
    const char* what;
    float got;
    float want;
  };
  float vel = 0.0f;
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. smoothStep at 0.25 is 3 *
  // 0.0625 - 2 * 0.015625 = 0.15625. pingPong(4, 3) goes up to 3 and one back, to 2. Equal ends in
  // inverseLerp give 0 instead of a division by zero.
  const Case cases[] = {
      {"roundToInt 2.5", static_cast<float>(Mathf::roundToInt(2.5f)), 2},
      {"roundToInt 3.5", static_cast<float>(Mathf::roundToInt(3.5f)), 4},
      {"roundToInt -2.5", static_cast<float>(Mathf::roundToInt(-2.5f)), -2},
      {"roundToInt 2.6", static_cast<float>(Mathf::roundToInt(2.6f)), 3},
      {"lerp clamps above", Mathf::lerp(0, 10, 1.5f), 10},
      {"lerp clamps below", Mathf::lerp(0, 10, -1), 0},
      {"lerp mid", Mathf::lerp(2, 4, 0.5f), 3},
      {"lerpUnclamped", Mathf::lerpUnclamped(0, 10, 1.5f), 15},
      {"inverseLerp clamps", Mathf::inverseLerp(0, 10, 20), 1},
      {"inverseLerp below", Mathf::inverseLerp(0, 10, -5), 0},
      {"inverseLerp mid", Mathf::inverseLerp(10, 20, 15), 0.5f},
      {"inverseLerp equal ends", Mathf::inverseLerp(3, 3, 3), 0},
      {"smoothStep mid", Mathf::smoothStep(0, 1, 0.5f), 0.5f},
      {"smoothStep quarter", Mathf::smoothStep(0, 1, 0.25f), 0.15625f},
      {"moveTowards", Mathf::moveTowards(0, 10, 3), 3},
      {"moveTowards arrives", Mathf::moveTowards(9, 10, 3), 10},
      {"deltaAngle wraps", Mathf::deltaAngle(350, 10), 20},
      {"deltaAngle negative", Mathf::deltaAngle(10, 350), -20},
      {"repeat", Mathf::repeat(7, 3), 1},
      {"repeat negative", Mathf::repeat(-1, 3), 2},
      {"clamp01", Mathf::clamp01(1.2f), 1},
      {"clamp of NaN gives the low end", Mathf::clamp(std::nanf(""), -3.0f, 5.0f), -3},
      {"clamp01 of NaN", Mathf::clamp01(std::nanf("")), 0},
      {"inverseLerp of NaN", Mathf::inverseLerp(0, 10, std::nanf("")), 0},
      {"pingPong", Mathf::pingPong(4, 3), 2},
      {"smoothDamp first step", Mathf::smoothDamp(0, 10, vel, 0.3f, 0.02f), 0.0f},
  };
  for (const Case& c : cases) {
    // This row's want value is not used. Starting from rest, the first step must move, but by less
    // than a tenth of the way.
    if (std::string(c.what) == "smoothDamp first step") {
      EXPECT_GT(c.got, 0.0f);
      EXPECT_LT(c.got, 1.0f);
      continue;
    }
    EXPECT_NEAR(c.got, c.want, kEps) << c.what;
  }
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  float v = 0.0f, vel = 0.0f;
  // 300 steps of a sixtieth are 5 seconds, 25 times the smoothing time. vel carries over from step
  // to step, so it must live outside the loop.
  for (int i = 0; i < 300; ++i) {
    v = Mathf::smoothDamp(v, 5.0f, vel, 0.2f, 1.0f / 60.0f);
    ASSERT_LE(v, 5.0f + 1e-5f);
  }
  EXPECT_NEAR(v, 5.0f, 1e-3f);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // z first: forward is unchanged by roll; then x pitches it down; then y yaws it.
  Quaternion q = Quaternion::euler(90, 90, 0);
  // With yaw applied first, forward would turn to right, which a pitch about x leaves alone, and
  // the result would not be down.
  expectNear(q * Vector3::forward(), Vector3::down());
  // Roll takes up to -x, then yaw turns -x to +z.
  expectNear(Quaternion::euler(0, 90, 90) * Vector3::up(), Vector3::forward());
  // Were x applied before z, up would end at +z instead of -x.
  expectNear(Quaternion::euler(90, 0, 90) * Vector3::up(), Vector3::left());
}

TEST(Quaternion, EulerRoundTripAndYawConvention) {
  const Vector3 angles[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 300}, {350, 100, 5}};
  for (Vector3 a : angles) {
    Quaternion q = Quaternion::euler(a);
    // The rotations are compared, not the angles, because several angle triples describe one
    // rotation; 300 degrees and -60 are the same roll.
    Quaternion back = Quaternion::euler(q.eulerAngles());
    EXPECT_TRUE(q == back) << a.x << "," << a.y << "," << a.z;
  }
  // A positive yaw turns forward towards +x: heading = atan2(x, z).
  Vector3 f = Quaternion::euler(0, 30, 0) * Vector3::forward();
  EXPECT_NEAR(std::atan2(f.x, f.z) * Mathf::Rad2Deg, 30.0f, kEps);
  expectNear(Quaternion::angleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
}

TEST(Quaternion, LookFromToSlerp) {
  Vector3 dir = Vector3(1, 0, 1).normalized();
  expectNear(Quaternion::lookRotation(dir) * Vector3::forward(), dir);
  // Looking straight up makes the view direction parallel to the up vector, where their cross
  // product is zero and gives no sideways axis.
  expectNear(Quaternion::lookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
  Quaternion ft = Quaternion::fromToRotation(Vector3::right(), Vector3::forward());
  expectNear(ft * Vector3::right(), Vector3::forward());
  // Opposite vectors have no single rotation axis, so only the place where up lands is checked.
  expectNear(Quaternion::fromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(),
             Vector3::down());
  Quaternion half = Quaternion::slerp(Quaternion::identity(), Quaternion::euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(half.eulerAngles().y, 45.0f, kEps);
  // A parameter of 2 is clamped to 1; without the clamp the yaw would reach 180.
  EXPECT_TRUE(Quaternion::slerp(Quaternion::identity(), Quaternion::euler(0, 90, 0), 2.0f) ==
              Quaternion::euler(0, 90, 0));
}

TEST(Matrix, TrsInverseAndPoints) {
  // Scale comes first, then rotation, then translation: (0, 0, 1) grows to (0, 0, 2), the yaw
  // turns it to (2, 0, 0), and the offset gives (3, 2, 3).
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::euler(0, 90, 0), {2, 2, 2});
  Vector3 p = m.multiplyPoint3x4({0, 0, 1});
  expectNear(p, {3, 2, 3});
  expectNear(m.inverse().multiplyPoint3x4(p), {0, 0, 1});
}

// With half-open edges, a point on the border between two touching rectangles belongs to just one
// of them.
TEST(Rect, ContainsLeftBottomInclusiveRightTopExclusive) {
  Rect r(0, 0, 10, 5);
  EXPECT_TRUE(r.contains({0, 0}));
  EXPECT_TRUE(r.contains({9.999f, 4.999f}));
  EXPECT_FALSE(r.contains({10, 2}));
  EXPECT_FALSE(r.contains({5, 5}));
  EXPECT_FALSE(r.contains({-0.001f, 2}));
}

TEST(Vector3, AnglesAndProjections) {
  EXPECT_NEAR(Vector3::angle(Vector3::forward(), Vector3::right()), 90.0f, kEps);
  // Seen about up, a turn to the right is positive, the same sign as a positive yaw.
  EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f,
              kEps);
  EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f,
              kEps);
  expectNear(Vector3::cross(Vector3::right(), Vector3::up()), Vector3::forward());
  expectNear(Vector3::projectOnPlane({1, 1, 0}, Vector3::up()), {1, 0, 0});
  // The step limit is in radians: a quarter of pi is 45 degrees, half way from forward to right.
  expectNear(Vector3::rotateTowards(Vector3::forward(), Vector3::right(), Mathf::PI / 4, 0),
             Vector3(1, 0, 1).normalized());
  // A zero vector has no direction, and normalising it gives zero and not NaN.
  EXPECT_EQ(Vector3(0, 0, 0).normalized(), Vector3::zero());
}

}  // namespace
}  // namespace drovan
