/*
 * Checks that local and world poses agree for a child under a moved, turned or scaled parent. A
 * table of hand-worked poses feeds three parameterized tests, which read the world pose, write it
 * back and reparent the child; each first calls place() to apply its row. A last test turns a
 * single object towards targets, including one straight above it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Core.h"

namespace drovan {
namespace {

void expectNear(Vector3 a, Vector3 b, const char* what, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// A parent with a pose and a child with a local pose, and where the child must end up in the
// world, worked out by hand (y up, z forward; a yaw of 90 turns forward onto +x).
struct TransformCase {
  // Becomes part of the test's name, so it must be unique in the table and use only letters,
  // digits and underscores.
  const char* name;
  Vector3 parentPosition, parentEuler, parentScale;
  Vector3 childLocal, childEuler;
  Vector3 worldPosition, worldForward;
};

// A new fixture is built for each test and row, so no pose carries over. The members must stay in
// this order, since each initializer uses the ones above it.
class TransformTable : public ::testing::TestWithParam<TransformCase> {
 protected:
  Engine engine;
  GameObject& parent = engine.createObject("parent");
  GameObject& child = engine.createObject("child", &parent.transform());
  // The parent sits at the root and takes world values, while the child is given local ones only.
  // Its world pose is therefore wholly derived, which is what the tests compare.
  void place() {
    const TransformCase& c = GetParam();
    parent.transform().setPosition(c.parentPosition);
    parent.transform().setEulerAngles(c.parentEuler);
    parent.transform().setLocalScale(c.parentScale);
    child.transform().setLocalPosition(c.childLocal);
    child.transform().setLocalEulerAngles(c.childEuler);
  }
};

TEST_P(TransformTable, LocalToWorldAndBack) {
  const TransformCase& c = GetParam();
  place();
  const Transform& p = parent.transform();
  const Transform& t = child.transform();
  expectNear(t.position(), c.worldPosition, "world position");
  expectNear(t.forward(), c.worldForward, "world forward");
  // The child's local position is a point in the parent's space, so the parent alone must map it
  // to the same world position and back.
  expectNear(p.transformPoint(c.childLocal), c.worldPosition, "transformPoint");
  expectNear(p.inverseTransformPoint(c.worldPosition), c.childLocal, "inverseTransformPoint");
  // The child's own origin, sent through its matrix, has to land where position() says the child
  // is.
  expectNear(t.localToWorldMatrix().multiplyPoint3x4(Vector3::zero()), c.worldPosition, "matrix");
  // Matrices, vectors and directions invert.
  Matrix4x4 both = t.worldToLocalMatrix() * t.localToWorldMatrix();
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(both.at(r, k), r == k ? 1.0f : 0.0f, 1e-4f);
  // Unequal parts with one negative, so that swapped axes or a lost sign would show.
  const Vector3 v{0.3f, -2.0f, 1.5f};
  expectNear(p.inverseTransformVector(p.transformVector(v)), v, "vector round trip");
  expectNear(p.inverseTransformDirection(p.transformDirection(v)), v, "direction round trip");
  // Checks the length on its own, because a round trip would also pass if the direction were
  // scaled on the way out and unscaled on the way back.
  EXPECT_NEAR(p.transformDirection(v).magnitude(), v.magnitude(), 1e-4f) << "directions unscaled";
}

TEST_P(TransformTable, SettingTheWorldPoseWritesTheMatchingLocalPose) {
  const TransformCase& c = GetParam();
  place();
  Transform& t = child.transform();
  // Held by value before the local pose is overwritten, as the turn could not be recovered
  // afterwards.
  const Quaternion worldTurn = t.rotation();
  // Spoils the local pose first, so that setters that did nothing would fail the test.
  t.setLocalPosition({9, 9, 9});
  t.setLocalRotation(Quaternion::identity());
  t.setPosition(c.worldPosition);
  t.setRotation(worldTurn);
  // For yawedAndScaled: (3, 2, 3) less the parent's (1, 2, 3) is (2, 0, 0), which turns back to
  // (0, 0, 2) and halves to (0, 0, 1).
  expectNear(t.localPosition(), c.childLocal, "local position");
  expectNear(t.forward(), c.worldForward, "forward");
}

TEST_P(TransformTable, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  const TransformCase& c = GetParam();
  place();
  Transform& t = child.transform();
  // The flag picks what survives the move: true keeps the world pose and rewrites the local one,
  // false keeps the local values. In movedParent the last call below shifts the child from (6, 1,
  // 5) to (1, 2, 3).
  t.setParent(nullptr, true);
  expectNear(t.position(), c.worldPosition, "kept world position");
  expectNear(t.localPosition(), c.worldPosition, "at the root, local is world");
  expectNear(t.forward(), c.worldForward, "kept forward");
  t.setParent(&parent.transform(), true);
  expectNear(t.localPosition(), c.childLocal, "back under the parent");
  t.setParent(nullptr, false);
  expectNear(t.position(), c.childLocal, "local values kept, so the world pose moves");
}

// World position is the parent's position plus its turn applied to scale times local. In
// unevenScaleThenRoll (0, 1, 0) grows to (0, 2, 0) and rolls to (-2, 0, 0); turning before scaling
// would give -1. In turnedBack (1, 0, 5) turns to (-1, 0, -5) and moves to (9, 0, -5), and the
// yaws add up to 270, so forward is -x.
INSTANTIATE_TEST_SUITE_P(Table, TransformTable,
                         ::testing::Values(TransformCase{"atTheRoot",
                                                         {0, 0, 0},
                                                         {0, 0, 0},
                                                         {1, 1, 1},
                                                         {1, 2, 3},
                                                         {0, 0, 0},
                                                         {1, 2, 3},
                                                         {0, 0, 1}},
                                           TransformCase{"movedParent",
                                                         {5, -1, 2},
                                                         {0, 0, 0},
                                                         {1, 1, 1},
                                                         {1, 2, 3},
                                                         {0, 0, 0},
                                                         {6, 1, 5},
                                                         {0, 0, 1}},
                                           TransformCase{"yawedAndScaled",
                                                         {1, 2, 3},
                                                         {0, 90, 0},
                                                         {2, 2, 2},
                                                         {0, 0, 1},
                                                         {0, 0, 0},
                                                         {3, 2, 3},
                                                         {1, 0, 0}},
                                           TransformCase{"unevenScaleThenRoll",
                                                         {0, 0, 0},
                                                         {0, 0, 90},
                                                         {1, 2, 1},
                                                         {0, 1, 0},
                                                         {0, 0, 0},
                                                         {-2, 0, 0},
                                                         {0, 0, 1}},
                                           TransformCase{"turnedBack",
                                                         {10, 0, 0},
                                                         {0, 180, 0},
                                                         {1, 1, 1},
                                                         {1, 0, 5},
                                                         {0, 90, 0},
                                                         {9, 0, -5},
                                                         {-1, 0, 0}},
                                           TransformCase{"pitchedDown",
                                                         {0, 10, 0},
                                                         {90, 0, 0},
                                                         {1, 1, 1},
                                                         {0, 0, 4},
                                                         {0, 0, 0},
                                                         {0, 6, 0},
                                                         {0, -1, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Transform, LookAtTurnsForwardOntoTheTargetWithUpKeptUp) {
  Engine engine;
  Transform& t = engine.createObject("rider").transform();
  t.setPosition({1, 0, 1});
  struct Case {
    Vector3 target;
    Vector3 forward;
  };
  // Targets are world points, so forward is the target less (1, 0, 1): the last one gives (3, 3,
  // 4) before normalizing. The same object is turned each time, so a result that leaned on its
  // earlier rotation would fail.
  for (Case c : {Case{{1, 0, 5}, {0, 0, 1}}, Case{{-3, 0, 1}, {-1, 0, 0}},
                 Case{{4, 3, 5}, Vector3{3, 3, 4}.normalized()}}) {
    t.lookAt(c.target);
    expectNear(t.forward(), c.forward, "forward");
    // A yes or no check: up may tilt with the pitch but must not point below the horizon.
    EXPECT_NEAR(Vector3::dot(t.up(), Vector3::up()) > 0.0f ? 1.0f : 0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(t.right().y, 0.0f, 1e-4f) << "no roll";
  }
  // Looking straight up still gives a usable turn (forward up, no NaN).
  t.lookAt({1, 10, 1});
  // The target is right above the object, so forward is parallel to world up. Their cross product
  // is zero and gives no right axis, so this case needs another one.
  expectNear(t.forward(), {0, 1, 0}, "straight up");
  EXPECT_FALSE(std::isnan(t.rotation().w));
  expectNear(Quaternion::lookRotation({0, 0, 1}) * Vector3::forward(), {0, 0, 1}, "identity");
}

}  // namespace
}  // namespace drovan
