#include <gtest/gtest.h>

#include <string>

#include "content/GameAssets.h"
#include "platform/core/Engine.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/scene/MeshCatalog.h"

namespace drovan {
namespace {

// The guns' first blend shape is the one a hunt drives (the revolver's gate, the shotgun's
// hatch): it must exist, be first, and move only part of the gun, and only outward.
TEST(GunFigures, TheFirstBlendShapeOpensTheGateOrTheHatch) {
  Engine engine;
  registerGameAssets(engine);
  struct Case {
    const char* mesh;
    const char* shape;
  };
  for (const Case& c : {Case{"figure:revolver", "gate"}, Case{"figure:sawnoff", "hatch"}}) {
    SCOPED_TRACE(c.mesh);
    auto& gun = engine.createObject("gun").addComponent<SkinnedMeshRenderer>();
    gun.mesh = c.mesh;
    EXPECT_EQ(gun.getBlendShapeName(0), c.shape);
    MeshData data;
    ASSERT_TRUE(engine.service<MeshCatalog>().build(c.mesh, data));
    ASSERT_FALSE(data.blendShapes.empty());
    size_t moved = 0;
    for (const Vector3& d : data.blendShapes[0].positions)
      if (d.magnitude() > 1e-4f) ++moved;
    EXPECT_GT(moved, 0u);
    // The first part (the grip, the stock: a box of 24 vertices) stays in the hand.
    for (size_t i = 0; i < 24; ++i)
      EXPECT_EQ(data.blendShapes[0].positions[i], Vector3::zero()) << i;
    // Fully open, the gun's box still holds it.
    std::vector<MeshVertex> open;
    data.blended({100.0f}, open);
    const Bounds box = gun.localBounds();
    for (const MeshVertex& v : open)
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(v.position[axis], box.min()[axis] - 1e-3f);
        EXPECT_LE(v.position[axis], box.max()[axis] + 1e-3f);
      }
  }
}

}  // namespace
}  // namespace drovan
