/*
 * Checks how a state built with clipBy picks its pose and its events from several clip variants. A
 * test builds a controller and hands it to an Arm, whose constructor adds a skeleton and an event
 * recorder and defines three hold clips under the rig's name. It then sets parameters, runs frames
 * and reads the shoulder's angle or the recorded events. Parameters are set before the run,
 * because it is the run that poses the bones and fires the events.
 */
#include <gtest/gtest.h>

#include "AnimTestScene.h"
#include "platform/anim/AnimationClipLibrary.h"
#include "platform/anim/ClipBuilder.h"
#include "platform/media/Skeleton.h"

namespace drovan {
namespace {

using animtest::AnimRecorder;
using animtest::Scene;

// A gun arm: one bone the hold poses turn by 0, 30 and 90 degrees about x.
struct Arm : Scene {
  Skeleton& skeleton;
  AnimRecorder& log;
  explicit Arm(std::shared_ptr<const AnimatorController> c)
      : Scene(std::move(c), "arms"),
        skeleton(object.addComponent<Skeleton>()),
        log(object.addComponent<AnimRecorder>()) {
    auto def = std::make_shared<SkeletonDef>();
    def->rig = "arm";
    def->bones = {{"Shoulder", -1, {0, 1, 0}}, {"Hand", 0, {0, 0.5f, 0.4f}}};
    skeleton.build(def);
    auto& lib = engine.service<AnimationClipLibrary>();
    lib.define("arm", ClipBuilder("pistol", 1.0f).pose("Shoulder", {0, 0, 0}).build());
    lib.define("arm", ClipBuilder("rifle", 1.0f).pose("Shoulder", {30, 0, 0}).build());
    lib.define("arm", ClipBuilder("shotgun", 1.0f).pose("Shoulder", {90, 0, 0}).build());
  }
  // The hold poses lie between 0 and 90 degrees, so the angle is read as it comes, without folding
  // values above 180 into negative ones.
  float shoulder() const { return skeleton.bone("Shoulder")->localEulerAngles().x; }
};

// The state lasts one second and does not loop, so one play fires an event once. A variantEvent
// belongs to the variant named just before it, while the closing event belongs to the state and
// fires for each hold.
std::shared_ptr<const AnimatorController> holds(bool intParam = false) {
  AnimatorControllerBuilder b("arms");
  if (intParam)
    b.intParam("hold");
  else
    b.floatParam("hold");
  // Listed out of order: the controller sorts them.
  return b.state("RELOAD")
      .length(1.0f)
      .clipBy("hold")
      .variant(2, "shotgun")
      .variantEvent(0.3f, "onAnimEvent", "AB_sawnoff")
      .variantEvent(0.6f, "onAnimEvent", "AB_sawnoff")
      .variant(0, "pistol")
      .variantEvent(0.2f, "onAnimEvent", "AB_pistol")
      .variantEvent(0.4f, "onAnimEvent", "AB_pistol")
      .variantEvent(0.6f, "onAnimEvent", "AB_pistol")
      .variant(1, "rifle")
      .variantEvent(0.5f, "onAnimEvent", "AB_rifle")
      .event(0.9f, "onAnimEvent", "done")
      .build();
}

TEST(ClipVariants, TheParameterChoosesThePoseAndBlendsBetweenNeighbours) {
  // Between two variants the pose is mixed by distance: 1.5 is half way from rifle (30) to shotgun
  // (90), so 60. Values outside 0 to 2, such as -3 and 7, hold the end poses.
  struct Row {
    float hold;
    float degrees;
  } rows[] = {{0, 0}, {1, 30}, {2, 90}, {0.5f, 15}, {1.5f, 60}, {-3, 0}, {7, 90}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.hold);
    Arm arm(holds());
    arm.anim.setFloat("hold", r.hold);
    arm.run(1);
    EXPECT_NEAR(arm.shoulder(), r.degrees, 0.2f);
  }
  Arm counted(holds(true));
  counted.anim.setInteger("hold", 2);
  counted.run(1);
  EXPECT_NEAR(counted.shoulder(), 90.0f, 0.2f) << "an integer parameter chooses as well";
  EXPECT_TRUE(counted.anim.controller()->problems().empty());
}

// Poses blend but events do not: 1.8 lies between rifle and shotgun, yet only the nearer shotgun's
// two loads fire, which with "done" makes three events.
TEST(ClipVariants, EachHoldFiresItsOwnLoadEventsBesideTheStatesOwn) {
  struct Row {
    float hold;
    const char* load;
    int loads;
  } rows[] = {
      {0, "AB_pistol", 3}, {1, "AB_rifle", 1}, {2, "AB_sawnoff", 2}, {1.8f, "AB_sawnoff", 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.hold);
    Arm arm(holds());
    arm.anim.setFloat("hold", r.hold);
    arm.run(70);  // the whole reload
    EXPECT_EQ(arm.log.count(r.load), r.loads);
    EXPECT_EQ(arm.log.count("done"), 1);
    EXPECT_EQ(static_cast<int>(arm.log.events.size()), r.loads + 1) << "no other hold's loads";
    EXPECT_EQ(arm.log.events.back(), "done") << "in time order";
  }
}

TEST(ClipVariants, AChoiceByAMissingParameterIsReportedAndShowsTheLowestPose) {
  auto c = AnimatorControllerBuilder("arms")
               .floatParam("hold")
               .state("IDLE")
               .clipBy("grip")
               .variant(1, "rifle")
               .variant(0, "pistol")
               .build();
  // An ASSERT, since front() on the next line needs a non-empty list.
  ASSERT_FALSE(c->problems().empty());
  EXPECT_NE(c->problems().front().find("'grip'"), std::string::npos);
  Arm arm(c);
  // This value would give the rifle's 30 degrees if the state read "hold". It reads the undeclared
  // "grip", so the pistol's 0 is expected, although the pistol is listed second.
  arm.anim.setFloat("hold", 1.0f);
  arm.run(1);
  EXPECT_NEAR(arm.shoulder(), 0.0f, 0.2f);
}

TEST(ClipVariants, ASumOfParametersChoosesAmongAGridOfPoses) {
  // hold + 3 x aim: the hold poses at the hip, then the same aimed.
  auto c = AnimatorControllerBuilder("arms")
               .floatParam("hold")
               .floatParam("aim")
               .state("FIRE")
               .clipBy(ParamExpr::linear({{"hold", 1.0f}, {"aim", 3.0f}}))
               .variant(0, "pistol")
               .variant(1, "rifle")
               .variant(3, "shotgun")
               .build();
  EXPECT_TRUE(c->problems().empty());
  Arm arm(c);
  // The sum is 0 + 3 x 1 = 3, the shotgun variant. With aim back at 0 and hold at 1 it is 1, the
  // rifle.
  arm.anim.setFloat("aim", 1.0f);
  arm.run(1);
  EXPECT_NEAR(arm.shoulder(), 90.0f, 0.2f);
  arm.anim.setFloat("aim", 0.0f);
  arm.anim.setFloat("hold", 1.0f);
  arm.run(1);
  EXPECT_NEAR(arm.shoulder(), 30.0f, 0.2f);
}

}  // namespace
}  // namespace drovan
