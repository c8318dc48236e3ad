/*
 * Checks how an animator finds its bones among the objects below it and how the look-at turns them
 * toward a target. The tests hang a chain of bare bones under an animated object; in most look-at
 * tests a component there sets target and weights from onAnimatorIK, which is called during the
 * engine's step, and the rotations are read afterwards. The states name no clips, so the animator
 * by itself leaves the bones at rest.
 */
#include <gtest/gtest.h>

#include "AnimTestScene.h"

namespace drovan {
namespace {

using animtest::Scene;

// The false on the Arms layer switches off its IK pass, so onAnimatorIK is called for layer 0
// alone.
std::shared_ptr<const AnimatorController> figure() {
  return AnimatorControllerBuilder("figure")
      .state("AIM")
      .loop()
      .layer("Arms", 1.0f, false)
      .state("ARMS")
      .loop()
      .build();
}

// A figure: Hips > Spine > Chest > Neck > Head, plus a renamed left upper arm.
struct Figure : Scene {
  Transform* spine;
  Transform* chest;
  Transform* head;
  Transform* arm;
  // Scene is constructed first, so engine and object exist when the bones are hung under the
  // object. The offsets of 1 and 0.5 put the head 1.5 up.
  Figure() : Scene(figure(), "rider") {
    auto& hips = engine.createObject("Hips", &object.transform());
    hips.transform().setLocalPosition({0, 1, 0});
    spine = &engine.createObject("Spine", &hips.transform()).transform();
    chest = &engine.createObject("Chest", spine).transform();
    auto& neck = engine.createObject("Neck", chest);
    neck.transform().setLocalPosition({0, 0.5f, 0});
    head = &engine.createObject("Head", &neck.transform()).transform();
    arm = &engine.createObject("mixamorig:LeftArm", chest).transform();
  }
};

// Looks at a point during the IK pass, as the aiming rider does.
struct Looker : Component {
  // Has to be set before the first step, since onAnimatorIK calls through it.
  Animator* anim = nullptr;
  Vector3 target;
  float weight = 1.0f;
  std::vector<int> layers;
  void onAnimatorIK(int layer) override {
    layers.push_back(layer);
    anim->setLookAtPosition(target);
    anim->setLookAtWeight(weight, 0.0f, 0.8f, 0.0f, 0.0f);
  }
};

TEST(Bones, FoundByDefaultNamesOrByTheNamesTheRigUses) {
  Figure f;
  EXPECT_EQ(f.anim.getBoneTransform(HumanBodyBones::Head), f.head);
  EXPECT_EQ(f.anim.getBoneTransform(HumanBodyBones::Spine), f.spine);
  EXPECT_EQ(f.anim.getBoneTransform(HumanBodyBones::LeftUpperArm), nullptr);
  f.anim.setBoneName(HumanBodyBones::LeftUpperArm, "mixamorig:LeftArm");
  EXPECT_EQ(f.anim.getBoneTransform(HumanBodyBones::LeftUpperArm), f.arm);
  f.engine.destroy(f.arm->gameObject());
  f.engine.step();
  EXPECT_EQ(f.anim.getBoneTransform(HumanBodyBones::LeftUpperArm), nullptr)
      << "a destroyed bone is not handed out";
}

TEST(LookAt, HeadTurnsTowardTheTargetByItsWeightAndComesBackWithout) {
  Figure f;
  auto& looker = f.object.addComponent<Looker>();
  looker.anim = &f.anim;
  looker.target = f.head->position() + Vector3(10, 0, 0);  // straight to the right
  f.engine.step();
  EXPECT_EQ(looker.layers, (std::vector<int>{0})) << "only layers with an IK pass";
  // The neck takes 0.3 of the head share and the head most of the rest: together the head
  // faces the target at weight 1 x head 0.8... of what is left after the neck.
  Vector3 facing = f.head->rotation() * Vector3::forward();
  float angle = Vector3::angle(facing, Vector3::right());
  // The target lies at head height, straight to the side, so a full turn is 90 degrees and less
  // than half of it may be left over.
  EXPECT_LT(angle, 90.0f * 0.5f) << "turned well toward the target";
  EXPECT_GT(angle, 1.0f) << "head weight 0.8 stops short of it";
  EXPECT_FLOAT_EQ(f.spine->rotation().y, 0.0f) << "body weight 0 leaves the spine";

  // The pose does not accumulate over frames.
  Quaternion first = f.head->rotation();
  // Each turn must start from the animated pose; added to the previous frame's result it would
  // creep closer to the target with every step.
  f.run(10);
  EXPECT_TRUE(f.head->rotation() == first);

  looker.weight = 0.0f;
  f.engine.step();
  EXPECT_TRUE(f.head->rotation() == Quaternion::identity()) << "back to the animated pose";
}

TEST(LookAt, ClampLimitsTheTurn) {
  struct Clamped : Component {
    Animator* anim = nullptr;
    void onAnimatorIK(int) override {
      anim->setLookAtPosition(anim->transform().position() + Vector3(0, 1.5f, -10));  // behind
      anim->setLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, 0.75f);  // up to 45 degrees per bone
    }
  };
  Figure f;
  f.object.addComponent<Clamped>().anim = &f.anim;
  f.engine.step();
  float headTurn = Quaternion::angle(f.head->rotation(), Quaternion::identity());
  // A clamp of 0.75 leaves a quarter of 180 degrees, 45, for each bone. The head's world rotation
  // includes the neck's, so the limit adds the neck's 0.3 share: 45 + 13.5 = 58.5 degrees.
  EXPECT_LE(headTurn, 45.0f * 1.3f + 1e-3f);
  EXPECT_GT(headTurn, 40.0f);
}

TEST(LookAt, CallsOutsideTheIkPassWarnOnce) {
  Figure f;
  f.anim.setLookAtWeight(1.0f);
  f.anim.setLookAtPosition({0, 0, 5});
  f.engine.step();
  EXPECT_EQ(f.engine.log().count("Animator on 'rider': setLookAtWeight belongs in onAnimatorIK"),
            1);
  // The values set outside the pass are not picked up by the step that follows, so the head does
  // not turn.
  EXPECT_TRUE(f.head->rotation() == Quaternion::identity());
}

TEST(LookAt, APoseWrittenByGameCodeAfterTheLookIsKept) {
  struct Poser : Component {
    Transform* head = nullptr;
    // lateUpdate runs after the animation step, so this rotation replaces what the look-at left on
    // the head.
    void lateUpdate() override { head->setLocalRotation(Quaternion::euler(0, 0, 30)); }
  };
  Figure f;
  auto& looker = f.object.addComponent<Looker>();
  looker.anim = &f.anim;
  looker.target = f.head->position() + Vector3(10, 0, 0);
  f.object.addComponent<Poser>().head = f.head;
  f.engine.step();
  looker.weight = 0.0f;
  f.engine.step();
  EXPECT_NEAR(f.head->localEulerAngles().z, 30.0f, 1e-3f) << "not overwritten by the restore";
}

}  // namespace
}  // namespace drovan
