/*
 * Checks that instantiating an animated figure yields a second figure with its own bones, in the
 * same pose and with the same animator state. The Walker fixture joins a seven-bone rig, four
 * clips and a two-layer controller. The tests drive it into a chosen state, copy it, and step
 * source and copy together, since both live in one engine and a single run moves them both. Poses
 * are compared bone by bone in local space, so where the copy is placed does not matter.
 */
#include <gtest/gtest.h>

#include "AnimTestScene.h"
#include "platform/anim/AnimationClipLibrary.h"
#include "platform/anim/ClipBuilder.h"
#include "platform/media/Skeleton.h"

namespace drovan {
namespace {

using animtest::Scene;

// A walker: Hips > Spine > Head and arms, Hips > legs; clips keyed on every limb.
std::shared_ptr<const SkeletonDef> walkerRig() {
  auto def = std::make_shared<SkeletonDef>();
  def->rig = "walker";
  // The number after a bone's name is its parent's index in this list, -1 for the root, so
  // inserting a bone means renumbering the children of those after it. Positions are measured from
  // the rig's origin, not from the parent.
  def->bones = {{"Hips", -1, {0, 1, 0}},          {"Spine", 0, {0, 1.3f, 0}},
                {"Head", 1, {0, 1.7f, 0}},        {"LeftArm", 1, {-0.2f, 1.5f, 0}},
                {"RightArm", 1, {0.2f, 1.5f, 0}}, {"LeftLeg", 0, {-0.1f, 0.9f, 0}},
                {"RightLeg", 0, {0.1f, 0.9f, 0}}};
  return def;
}

void defineWalkerClips(Engine& engine) {
  auto& lib = engine.service<AnimationClipLibrary>();
  // The last argument of swing shifts it by a fraction of the pass. The legs are half a pass
  // apart, so a quarter of the way through the left is at 30 degrees and the right at -30.
  lib.define("walker", ClipBuilder("walk", 1.2f)
                           .swing("LeftLeg", {30, 0, 0}, 0.0f)
                           .swing("RightLeg", {30, 0, 0}, 0.5f)
                           .swing("LeftArm", {20, 0, 0}, 0.5f)
                           .swing("Spine", {0, 8, 0}, 0.25f)
                           .bob({0, 0.05f, 0}, 0.0f)
                           .build());
  lib.define("walker", ClipBuilder("run", 0.7f)
                           .swing("LeftLeg", {55, 0, 0}, 0.0f)
                           .swing("RightLeg", {55, 0, 0}, 0.5f)
                           .pose("Spine", {15, 0, 0})
                           .bob({0, 0.1f, 0}, 0.0f)
                           .build());
  // Only one leg is keyed, at rest; bones that a clip does not key fall back to the rest pose, so
  // the whole figure stands.
  lib.define("walker", ClipBuilder("stand", 1.0f).pose("LeftLeg", {0, 0, 0}).build());
  lib.define("walker", ClipBuilder("wave", 0.8f).swing("RightArm", {0, 0, 70}, 0.1f).build());
}

// WALK is named first and is where the machine starts. No state reads "speed" or "waving"; they
// are there so that a copy has parameter values to carry over. The Arms layer keys only the right
// arm, so it leaves the legs and spine to the base layer.
std::shared_ptr<const AnimatorController> walkerController() {
  return AnimatorControllerBuilder("walker")
      .floatParam("speed", 1.0f)
      .boolParam("waving")
      .state("WALK")
      .clip("walk")
      .length(1.2f)
      .loop()
      .state("RUN")
      .clip("run")
      .length(0.7f)
      .loop()
      .state("STAND")
      .clip("stand")
      .loop()
      .layer("Arms", 0.3f)
      .state("WAVE")
      .clip("wave")
      .length(0.8f)
      .loop()
      .build();
}

// Angles are in degrees. A failed ASSERT leaves only this helper, not the calling test, so a
// caller that loops has to check HasFailure itself.
void expectSamePose(const Skeleton& a, const Skeleton& b) {
  ASSERT_EQ(a.boneCount(), b.boneCount());
  for (int i = 0; i < a.boneCount(); ++i) {
    SCOPED_TRACE(a.definition()->bones[static_cast<size_t>(i)].name);
    ASSERT_NE(a.bone(i), nullptr);
    ASSERT_NE(b.bone(i), nullptr);
    EXPECT_LT(Quaternion::angle(a.bone(i)->localRotation(), b.bone(i)->localRotation()), 0.01f);
    EXPECT_LT(Vector3::distance(a.bone(i)->localPosition(), b.bone(i)->localPosition()), 1e-5f);
  }
}

// Climbs the parent chain from the transform up to the scene's top. The root's own transform
// counts as under it.
bool isUnder(const Transform& t, const GameObject& root) {
  for (const Transform* p = &t; p; p = p->parent())
    if (&p->gameObject() == &root) return true;
  return false;
}

struct Walker : Scene {
  Skeleton& skeleton;
  Walker() : Scene(walkerController(), "walker"), skeleton(object.addComponent<Skeleton>()) {
    skeleton.build(walkerRig());
    defineWalkerClips(engine);
  }
};

TEST(FigureCopy, ACopyMidStrideStandsInTheSamePoseAndWalksOnFromIt) {
  Walker w;
  w.anim.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
  w.anim.setLayerWeight(1, 0.65f);
  w.anim.setFloat("speed", 2.5f);
  w.anim.setBool("waving", true);
  w.run(41);  // mid-stride: a third of the way into the second pass
  w.anim.crossFadeInFixedTime("RUN", 0.5f);
  w.run(9);  // part-way through the fade into the run
  ASSERT_TRUE(w.anim.isInTransition());
  // No frame runs between this and the copy, so the bones do not show the jump yet; the copy has
  // to take over the layer's clock, 0.4, and not just the pose.
  w.anim.play("WAVE", 1, 0.4f);

  // Placed elsewhere and turned, as a cutscene stages its copies.
  GameObject& copy = w.engine.instantiate(w.object, Vector3{5, 0, 3}, Quaternion::euler(0, 90, 0));
  auto* sk = copy.getComponent<Skeleton>();
  auto* anim = copy.getComponent<Animator>();
  ASSERT_NE(sk, nullptr) << "the copy keeps its skeleton";
  ASSERT_NE(anim, nullptr);
  // The rig description is shared, while the bones checked below must be the copy's own objects.
  EXPECT_EQ(sk->definition(), w.skeleton.definition());
  for (int i = 0; i < sk->boneCount(); ++i) {
    ASSERT_NE(sk->bone(i), nullptr);
    EXPECT_NE(sk->bone(i), w.skeleton.bone(i));
    EXPECT_TRUE(isUnder(*sk->bone(i), copy)) << "its bones are the copied bone objects";
  }
  expectSamePose(w.skeleton, *sk);

  EXPECT_EQ(anim->cullingMode, AnimatorCullingMode::CullUpdateTransforms);
  EXPECT_FLOAT_EQ(anim->getLayerWeight(1), 0.65f);
  EXPECT_FLOAT_EQ(anim->getFloat("speed"), 2.5f);
  EXPECT_TRUE(anim->getBool("waving"));
  EXPECT_TRUE(anim->isInTransition());
  // During a fade the current state is still the one being left; RUN takes its place only when the
  // fade ends.
  EXPECT_EQ(anim->currentStateName(), "WALK");
  EXPECT_EQ(anim->getNextAnimatorStateInfo().shortNameHash,
            w.anim.getNextAnimatorStateInfo().shortNameHash);
  EXPECT_FLOAT_EQ(anim->getCurrentAnimatorStateInfo().normalizedTime,
                  w.anim.getCurrentAnimatorStateInfo().normalizedTime);
  EXPECT_FLOAT_EQ(anim->getNextAnimatorStateInfo().normalizedTime,
                  w.anim.getNextAnimatorStateInfo().normalizedTime);
  EXPECT_FLOAT_EQ(anim->getCurrentAnimatorStateInfo(1).normalizedTime, 0.4f);

  // Both go on alike: through the rest of the fade and into the run, frame by frame.
  for (int frame = 0; frame < 40; ++frame) {
    // The fade lasts 30 frames and 9 have passed, so these 40 frames cover its remaining 21 and
    // then some of the run alone.
    w.run(1);
    SCOPED_TRACE(frame);
    expectSamePose(w.skeleton, *sk);
    if (HasFailure()) break;
  }
  EXPECT_EQ(anim->currentStateName(), "RUN");
  // Two figures both stuck at rest would pass the comparisons above, so this makes sure that the
  // leg has really turned.
  EXPECT_NE(Quaternion::angle(sk->bone("LeftLeg")->localRotation(), Quaternion::identity()), 0.0f)
      << "the copy is posed, not standing at rest";

  // From here the copy is its own figure: it stands while the source runs on.
  anim->play("STAND");
  anim->setLayerWeight(1, 0.0f);
  w.run(10);
  EXPECT_LT(Quaternion::angle(sk->bone("LeftLeg")->localRotation(), Quaternion::identity()), 0.01f);
  EXPECT_EQ(w.anim.currentStateName(), "RUN");
  // The run holds the spine at a constant 15 degrees, so this limit does not depend on where in
  // its pass the source is. Had the copy's STAND reached the source's bones, the spine would be at
  // 0.
  EXPECT_GT(Quaternion::angle(w.skeleton.bone("Spine")->localRotation(), Quaternion::identity()),
            10.0f)
      << "the copy never poses the source's bones";
}

TEST(FigureCopy, ACopyOfAFigureWithABoneGoneKeepsTheRestAndPosesThem) {
  Walker w;
  w.run(20);
  w.engine.destroy(w.skeleton.bone("Head")->gameObject());
  w.run(1);
  GameObject& copy = w.engine.instantiate(w.object);
  auto* sk = copy.getComponent<Skeleton>();
  ASSERT_NE(sk, nullptr);
  EXPECT_EQ(sk->bone("Head"), nullptr);
  // LeftLeg comes after Head in the bone list, so it shows that the gap leaves the later bones
  // matched to their names.
  ASSERT_NE(sk->bone("LeftLeg"), nullptr);
  EXPECT_TRUE(isUnder(*sk->bone("LeftLeg"), copy));
  w.run(15);
  EXPECT_LT(Quaternion::angle(sk->bone("LeftLeg")->localRotation(),
                              w.skeleton.bone("LeftLeg")->localRotation()),
            0.01f);
}

}  // namespace
}  // namespace drovan
