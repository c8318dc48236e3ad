/*
 * Checks that registering the game's assets is enough to give figures their bones. Each test fills
 * an engine through registerGameAssets, creates a bare object and has Skeleton::articulate build
 * joints on it from a mesh id. The results are held against the definitions in gameFigures(), and
 * then against the plain anatomy of a horse.
 */
#include <gtest/gtest.h>

#include "content/GameAssets.h"
#include "content/figures/GameFigures.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/media/CompositeFigure.h"
#include "platform/media/MediaService.h"
#include "platform/media/Skeleton.h"

namespace drovan {
namespace {

// Headless, without a window: the figures' bones come from their registration alone.
TEST(FigureBones, EveryGameFigureGetsItsRealBonesWithoutAWindow) {
  Engine engine;
  registerGameAssets(engine);
  for (const CompositeFigure& f : gameFigures()) {
    SCOPED_TRACE(f.id);
    // The object is left where it was created, unmoved and unturned, so a joint's world position
    // can be compared directly with the definition's joint.
    GameObject& o = engine.createObject(f.id);
    Skeleton* s = Skeleton::articulate(o, f.id);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(f.skeleton, nullptr);
    EXPECT_EQ(s->rig(), f.skeleton->rig);
    // The count must match before the loop, which uses one index for both the built bones and the
    // definition's list.
    ASSERT_EQ(s->boneCount(), static_cast<int>(f.skeleton->bones.size()));
    for (int i = 0; i < s->boneCount(); ++i) {
      const BoneDef& def = f.skeleton->bones[static_cast<size_t>(i)];
      ASSERT_NE(s->bone(i), nullptr) << def.name;
      EXPECT_EQ(s->bone(i)->gameObject().name, def.name);
      // At rest each joint sits where the figure's parts were built around it.
      EXPECT_NEAR((s->bone(i)->position() - def.joint).magnitude(), 0.0f, 1e-4f) << def.name;
    }
    // The library's box is the figure's own, not a unit stand-in.
    const Bounds b = engine.service<MediaService>().meshes().boundsOf(f.id);
    const Bounds parts = figureBounds(f.parts);
    EXPECT_NEAR((b.size() - parts.size()).magnitude(), 0.0f, 1e-4f);
  }
  // A mesh without bones yields null, not an empty skeleton, so callers have to check the result.
  GameObject& rock = engine.createObject("rock");
  EXPECT_EQ(Skeleton::articulate(rock, "sphere"), nullptr) << "primitives have no bones";
}

TEST(FigureBones, AHorsesLegsHangBelowItsBodyAndItsHeadLeadsForward) {
  Engine engine;
  registerGameAssets(engine);
  GameObject& horse = engine.createObject("horse");
  Skeleton* s = Skeleton::articulate(horse, "figure:horse");
  ASSERT_NE(s, nullptr);
  for (const char* name : {"Hips", "Spine", "Neck", "Head", "Tail", "LeftFrontFoot",
                           "RightFrontFoot", "LeftHindFoot", "RightHindFoot"})
    ASSERT_NE(s->bone(name), nullptr) << name;
  // The horse is not turned, so world axes serve as its own: y is up, +z is forward and smaller x
  // is its left.
  EXPECT_LT(s->bone("LeftFrontFoot")->position().y, s->bone("Spine")->position().y);
  EXPECT_GT(s->bone("Head")->position().z, s->bone("Hips")->position().z);
  EXPECT_LT(s->bone("Tail")->position().z, s->bone("Hips")->position().z);
  EXPECT_LT(s->bone("LeftHindFoot")->position().x, s->bone("RightHindFoot")->position().x);
}

}  // namespace
}  // namespace drovan
