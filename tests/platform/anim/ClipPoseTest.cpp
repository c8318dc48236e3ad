#include <gtest/gtest.h>

#include "AnimTestScene.h"
#include "platform/anim/AnimationClipLibrary.h"
#include "platform/anim/ClipBuilder.h"
#include "platform/camera/Camera.h"
#include "platform/media/MediaService.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/PlayableDirector.h"
#include "platform/media/Skeleton.h"

namespace drovan {
namespace {

using animtest::Scene;

// Degrees the bone's local rotation turns about x (signed, for rotations about x only).
float pitch(const Transform* t) {
  float a = t->localEulerAngles().x;
  return a > 180.0f ? a - 360.0f : a;
}

// A little rig "test": Hips (1 m up) > Spine > Head, with clips keyed on them.
std::shared_ptr<const SkeletonDef> testRig() {
  auto def = std::make_shared<SkeletonDef>();
  def->rig = "test";
  def->bones = {{"Hips", -1, {0, 1, 0}}, {"Spine", 0, {0, 1.2f, 0}}, {"Head", 1, {0, 1.6f, 0}}};
  return def;
}

void defineTestClips(Engine& engine) {
  auto& lib = engine.service<AnimationClipLibrary>();
  lib.define("test", ClipBuilder("nod", 1.0f)
                         .keys("Head", {{0, {0, 0, 0}}, {0.5f, {40, 0, 0}}, {1, {0, 0, 0}}})
                         .build());
  lib.define("test", ClipBuilder("lean", 1.0f).pose("Spine", {60, 0, 0}).build());
  lib.define("test", ClipBuilder("upright", 1.0f).pose("Spine", {0, 0, 0}).build());
  lib.define("test", ClipBuilder("look", 1.0f).pose("Head", {-30, 0, 0}).build());
  lib.define("test",
             ClipBuilder("stride", 1.0f).moveForward(2.0f).bob({0, 0.1f, 0}, 0.25f).build());
}

struct Figure : Scene {
  Skeleton& skeleton;
  Figure(std::shared_ptr<const AnimatorController> c)
      : Scene(std::move(c), "figure"), skeleton(object.addComponent<Skeleton>()) {
    skeleton.build(testRig());
    defineTestClips(engine);
  }
  Transform* bone(const char* name) const { return skeleton.bone(name); }
};

TEST(ClipBuilder, KeysAreExactAtTheirTimesAndLinearBetween) {
  AnimationClip clip = ClipBuilder("nod", 1.0f)
                           .keys("Head", {{0, {0, 0, 0}}, {0.5f, {40, 0, 0}}, {1, {0, 0, 0}}})
                           .swing("Spine", {0, 0, 10}, 0.0f)
                           .build();
  const BoneTrack* head = clip.track("Head");
  const BoneTrack* spine = clip.track("Spine");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(spine, nullptr);
  struct Row {
    float t;
    float headX;
    float spineZ;
  } rows[] = {{0.0f, 0, 0}, {0.25f, 20, 10}, {0.5f, 40, 0}, {0.75f, 20, -10}, {0.9f, 8, -5.878f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.t);
    EXPECT_NEAR(Quaternion::angle(clip.rotation(*head, r.t), Quaternion::euler(r.headX, 0, 0)),
                0.0f, 0.3f);
    EXPECT_NEAR(Quaternion::angle(clip.rotation(*spine, r.t), Quaternion::euler(0, 0, r.spineZ)),
                0.0f, 0.3f);
  }
}

TEST(ClipPose, VariantsPaceTheStatesTimeAsTheyBlendItsPose) {
  // Upright at 0, leaning 60 degrees at 1; the pass runs twice as fast at 1.
  Figure f(AnimatorControllerBuilder("f")
               .floatParam("gait")
               .state("GAIT")
               .length(1.0f)
               .loop()
               .clipBy("gait")
               .variant(0.0f, "upright")
               .variant(1.0f, "lean", 2.0f)
               .build());
  struct Row {
    float gait;
    float lean;  // degrees of the spine
    float pace;  // normalized time per second
  } rows[] = {{-1.0f, 0, 1},    {0.0f, 0, 1},  {0.25f, 15, 1.25f},
              {0.5f, 30, 1.5f}, {1.0f, 60, 2}, {3.0f, 60, 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.gait);
    f.anim.setFloat("gait", r.gait);
    const float before = f.anim.getCurrentAnimatorStateInfo().normalizedTime;
    f.run(30);
    EXPECT_NEAR(pitch(f.bone("Spine")), r.lean, 0.5f);
    EXPECT_NEAR(f.anim.getCurrentAnimatorStateInfo().normalizedTime - before, r.pace * 0.5f, 0.02f);
  }
}

TEST(ClipPose, AStateSetsItsClipsKeyedRotationAtItsNormalizedTime) {
  Figure f(AnimatorControllerBuilder("f").state("NOD").clip("nod").length(2.0f).loop().build());
  f.run(30);  // half a second of a two-second state
  AnimatorStateInfo info = f.anim.getCurrentAnimatorStateInfo();
  EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-4f);
  EXPECT_NEAR(pitch(f.bone("Head")), 20.0f, 0.3f);
  f.anim.play("NOD", 0, 1.5f);  // a loop plays its pass again from the middle
  f.anim.advance(0.0f);
  EXPECT_NEAR(pitch(f.bone("Head")), 40.0f, 0.3f);
  // Bones the clip does not key hold the rest pose; the bones stay where the rig put them.
  EXPECT_NEAR(pitch(f.bone("Spine")), 0.0f, 1e-3f);
  EXPECT_NEAR(f.bone("Head")->position().y, 1.6f, 1e-4f);
}

TEST(ClipPose, StatesFindTheClipNamedLikeThemWhateverTheCase) {
  Figure f(AnimatorControllerBuilder("f").state("LEAN").state("none").build());
  f.run(1);
  EXPECT_NEAR(pitch(f.bone("Spine")), 60.0f, 0.1f);
  EXPECT_NE(f.anim.stateClip(0, "LEAN"), nullptr);
  EXPECT_EQ(f.anim.stateClip(0, "none"), nullptr);
  f.anim.play("none");
  f.run(1);
  EXPECT_NEAR(pitch(f.bone("Spine")), 0.0f, 1e-3f);  // a state without a clip rests the bones
}

TEST(ClipPose, AnAnimatorFindsASkeletonBuiltAfterItStarted) {
  Scene s(AnimatorControllerBuilder("f").state("lean").loop().build(), "late");
  defineTestClips(s.engine);
  s.run(2);
  Skeleton& sk = s.object.addComponent<Skeleton>();
  sk.build(testRig());
  s.run(1);
  EXPECT_NEAR(pitch(sk.bone("Spine")), 60.0f, 0.1f);
}

TEST(ClipPose, ACrossFadeBlendsTheTwoClipsByItsProgress) {
  Figure f(AnimatorControllerBuilder("f").state("upright").loop().state("lean").loop().build());
  f.run(1);
  f.anim.crossFadeInFixedTime("lean", 1.0f);
  struct Row {
    int frames;
    float spine;
  } rows[] = {{15, 15.0f}, {15, 30.0f}, {15, 45.0f}, {16, 60.0f}};
  for (const Row& r : rows) {
    f.run(r.frames);
    SCOPED_TRACE(r.spine);
    if (f.anim.isInTransition()) {
      EXPECT_NEAR(f.anim.transitionProgress() * 60.0f, r.spine, 0.5f);
    }
    EXPECT_NEAR(pitch(f.bone("Spine")), r.spine, 0.6f);
  }
  EXPECT_FALSE(f.anim.isInTransition());
}

TEST(ClipPose, AHigherLayerTurnsOnlyTheBonesItKeysByItsWeight) {
  Figure f(AnimatorControllerBuilder("f")
               .state("lean")
               .loop()
               .layer("Look", 0.5f)
               .state("look")
               .loop()
               .build());
  f.run(1);
  EXPECT_NEAR(pitch(f.bone("Spine")), 60.0f, 0.1f);
  EXPECT_NEAR(pitch(f.bone("Head")), -15.0f, 0.2f);
  f.anim.setLayerWeight(1, 0.0f);
  f.run(1);
  EXPECT_NEAR(pitch(f.bone("Head")), 0.0f, 1e-3f);
}

TEST(ClipRootMotion, AStateMovesByItsClipsRootTrackWhenItTakesIt) {
  // The clip strides two rig units per pass (the root stands 1 m high: two metres) and bobs.
  Figure f(AnimatorControllerBuilder("f")
               .state("stride")
               .loop()
               .rootMotionFromClip()
               .state("still")
               .clip("stride")
               .loop()
               .build());
  f.run(30);
  EXPECT_NEAR(f.object.transform().position().z, 1.0f, 0.01f);
  EXPECT_NEAR(f.anim.velocity().z, 2.0f, 0.05f);
  f.run(45);  // across the loop: whole passes add up
  EXPECT_NEAR(f.object.transform().position().z, 2.5f, 0.01f);
  // The bob is a pose of the root bone, not motion of the object.
  EXPECT_NEAR(f.object.transform().position().y, 0.0f, 1e-5f);
  EXPECT_GT(std::fabs(f.bone("Hips")->localPosition().y - 1.0f), 0.01f);

  f.anim.play("still");
  const float z = f.object.transform().position().z;
  f.run(30);
  EXPECT_FLOAT_EQ(f.object.transform().position().z, z);
}

TEST(ClipRootMotion, AJumpCurveRisesOnItsFirstFrameAndLandsAtTheEnd) {
  auto c = AnimatorControllerBuilder("jumper")
               .state("RUN")
               .loop()
               .forward(4.0f)
               .state("JUMP")
               .length(0.6f)
               .forward(4.0f)
               .verticalCurve({{0, 0}, {0.5f, 1.2f}, {1, 0}})
               .build();
  Scene s(c);
  s.run(10);
  EXPECT_NEAR(s.object.transform().position().y, 0.0f, 1e-6f);
  s.anim.play("JUMP");
  s.run(1);
  const float first = s.object.transform().position().y;
  EXPECT_NEAR(first, 1.2f * (1.0f / 60.0f) / 0.3f, 1e-3f);
  EXPECT_GT(s.anim.velocity().y, 0.0f);
  s.run(17);  // half way: the top
  EXPECT_NEAR(s.object.transform().position().y, 1.2f, 1e-3f);
  s.run(30);  // past the end: down, and no further
  EXPECT_NEAR(s.object.transform().position().y, 0.0f, 1e-3f);
  EXPECT_NEAR(s.object.transform().position().z, (10.0f / 60.0f + 0.6f) * 4.0f, 0.02f);
}

TEST(ClipRootMotion, LoopingCurvesAddWholePassesAndRunBackwards) {
  MotionCurve c;
  c.keys = {{0, 0}, {1, 3}};
  EXPECT_FLOAT_EQ(c.delta(0.5f, 2.25f, true), 5.25f);
  EXPECT_FLOAT_EQ(c.delta(2.25f, 0.5f, true), -5.25f);
  EXPECT_FLOAT_EQ(c.delta(0.5f, 2.25f, false), 1.5f);
}

// --- timelines ---

struct TimelineFigure : Figure {
  PlayableDirector* director = nullptr;
  TimelineFigure()
      : Figure(AnimatorControllerBuilder("f")
                   .state("upright")
                   .loop()
                   .state("lean")
                   .loop()
                   .state("NOD")
                   .clip("nod")
                   .length(1.0f)
                   .build()) {
    auto asset = TimelineAsset::create("scene");
    TimelineTrack& t = asset->addTrack("Figure", TrackKind::Animation);
    t.addClip(0.5, 1.0).animationState = "lean";
    TimelineClip& nod = t.addClip(1.5, 1.0);
    nod.animationState = "NOD";
    nod.clipIn = 0.25;
    GameObject& d = engine.createObject("director");
    director = &d.addComponent<PlayableDirector>();
    director->playOnAwake = false;
    director->extrapolationMode = DirectorWrapMode::None;
    director->playableAsset = asset;
    director->setBinding("Figure", &object);
  }
};

TEST(TimelineAnimation, ADirectorPlaysItsClipsStatesOnTheBoundFigureThenHandsItBack) {
  TimelineFigure f;
  f.director->play();
  f.run(15);
  EXPECT_NEAR(pitch(f.bone("Spine")), 0.0f, 1e-3f);  // before the first clip
  EXPECT_FALSE(f.anim.drivenByTimeline());
  f.run(30);  // 0.75 s: "lean"
  EXPECT_TRUE(f.anim.drivenByTimeline());
  EXPECT_NEAR(pitch(f.bone("Spine")), 60.0f, 0.1f);
  EXPECT_EQ(f.anim.currentStateName(), "upright");  // the machine runs on beneath
  f.run(60);  // 1.75 s: a quarter second into the nod, which starts a quarter in: half way
  EXPECT_NEAR(pitch(f.bone("Spine")), 0.0f, 0.1f);
  EXPECT_NEAR(pitch(f.bone("Head")), 40.0f, 0.6f);
  f.run(50);  // the timeline has ended: the state machine has the figure again
  EXPECT_FALSE(f.anim.drivenByTimeline());
  EXPECT_NEAR(pitch(f.bone("Head")), 0.0f, 1e-3f);
  f.anim.play("lean");
  f.run(1);
  EXPECT_NEAR(pitch(f.bone("Spine")), 60.0f, 0.1f);
}

TEST(TimelineAnimation, AnEasedClipBlendsOverTheStateMachineByItsWeight) {
  TimelineFigure f;
  TimelineClip& lean = f.director->playableAsset->tracks[0].clips[0];
  lean.easeInDuration = 0.5;
  f.director->play();
  f.run(45);  // 0.75 s: half way through the ease in
  float w = f.director->playableAsset->tracks[0].weightAt(0, f.director->time());
  EXPECT_GT(w, 0.1f);
  EXPECT_LT(w, 0.9f);
  EXPECT_NEAR(pitch(f.bone("Spine")), 60.0f * w, 2.0f);
}

// Two strides side by side, far behind a camera: one always posed, one posed only when seen.
// Out of view the culled one walks, fires its events and keeps its clock exactly as its twin,
// with its bones left alone; the frame the camera turns to them (after the animation step) it
// is drawn in its twin's pose.
TEST(ClipCulling, AnUnseenFigureRunsItsMachineAndIsPosedTheFrameItIsSeen) {
  EngineConfig windowed;
  windowed.headless = false;  // the drawing pass runs (with nothing to draw into)
  Engine engine(windowed);
  defineTestClips(engine);
  auto controller = AnimatorControllerBuilder("walker")
                        .state("stride")
                        .loop()
                        .rootMotionFromClip()
                        .event(0.5f, "onAnimEvent", "step")
                        .build();
  struct Walker {
    GameObject* object;
    Skeleton* skeleton;
    Animator* anim;
    animtest::AnimRecorder* log;
  };
  auto walker = [&](float x, AnimatorCullingMode mode) {
    GameObject& o = engine.createObject("walker");
    o.transform().setPosition({x, 0, -40});
    o.addComponent<MeshRenderer>().mesh = "box";
    Skeleton& sk = o.addComponent<Skeleton>();
    sk.build(testRig());
    Animator& a = o.addComponent<Animator>(controller);
    a.cullingMode = mode;
    return Walker{&o, &sk, &a, &o.addComponent<animtest::AnimRecorder>()};
  };
  const Walker always = walker(-1.0f, AnimatorCullingMode::AlwaysAnimate);
  const Walker culled = walker(1.0f, AnimatorCullingMode::CullUpdateTransforms);
  // The camera looks down +z, away from them; after the animation step of `turnAt` it turns.
  struct TurnLate : Component {
    int turnAt = -1;
    void lateUpdate() override {
      if (time().frameCount() == turnAt) transform().setRotation(Quaternion::euler(0, 180, 0));
    }
  };
  GameObject& camObj = engine.createObject("camera");
  camObj.transform().setPosition({0, 1, 0});
  camObj.addComponent<Camera>();
  TurnLate& turn = camObj.addComponent<TurnLate>();

  auto hips = [](const Walker& w) { return w.skeleton->bone("Hips")->localPosition(); };
  for (int i = 0; i < 75; ++i)
    engine.step(1.0f / 60.0f);
  EXPECT_EQ(culled.object->transform().position().z, always.object->transform().position().z);
  EXPECT_GT(culled.object->transform().position().z, -38.0f) << "it walked";
  EXPECT_EQ(culled.log->count("step"), always.log->count("step"));
  EXPECT_EQ(culled.anim->getCurrentAnimatorStateInfo().normalizedTime,
            always.anim->getCurrentAnimatorStateInfo().normalizedTime);
  EXPECT_NE(hips(always).y, 1.0f) << "the posed one bobs";
  EXPECT_EQ(hips(culled).y, 1.0f) << "the unseen one's bones stay at rest";

  turn.turnAt = engine.time().frameCount() + 1;
  engine.step(1.0f / 60.0f);
  EXPECT_EQ(hips(culled).y, hips(always).y) << "posed in time for the drawing";
  EXPECT_EQ(culled.skeleton->bone("Head")->localRotation().x,
            always.skeleton->bone("Head")->localRotation().x);
  engine.step(1.0f / 60.0f);
  EXPECT_EQ(hips(culled).y, hips(always).y) << "in view, posed in the step itself";
}

}  // namespace
}  // namespace drovan
