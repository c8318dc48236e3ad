// The far-tree stand-in that keeps facing the camera.

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/treeBillboard.h"
#include "platform/camera/Camera.h"
#include "platform/core/Core.h"

namespace drovan {
namespace {

TEST(TreeBillboard, TurnsAboutTheUprightToTheCameraThenByItsOffset) {
  Engine e;
  GameObject& cam = e.createObject("camera");
  cam.tag = "MainCamera";
  cam.addComponent<Camera>();
  GameObject& tree = e.createObject("tree");
  tree.transform().setPosition({5, 2, 5});
  auto& board = tree.addComponent<treeBillboard>();
  struct Row {
    Vector3 camera;
    Vector3 offset;
    Vector3 forward;  // expected
  };
  for (const Row& r : {Row{{15, 40, 5}, {}, {1, 0, 0}},            // high above, to the east
                       Row{{5, 2, -20}, {}, {0, 0, -1}},           // at the same height, south
                       Row{{15, -9, 5}, {0, 180, 0}, {-1, 0, 0}},  // below, turned round after
                       Row{{-5, 2, 5}, {0, 90, 0}, {0, 0, 1}}}) {
    cam.transform().setPosition(r.camera);
    board.t = r.offset;
    e.run(1);
    const Vector3 f = tree.transform().forward();
    EXPECT_NEAR(f.x, r.forward.x, 1e-4f);
    EXPECT_NEAR(f.y, r.forward.y, 1e-4f);
    EXPECT_NEAR(f.z, r.forward.z, 1e-4f);
  }
  // Straight above there is no way to face: it keeps its last, however many frames pass.
  const Quaternion before = tree.transform().rotation();
  cam.transform().setPosition({5, 30, 5});
  e.run(5);
  const Quaternion after = tree.transform().rotation();
  EXPECT_NEAR(std::fabs(Quaternion::dot(before, after)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace drovan
