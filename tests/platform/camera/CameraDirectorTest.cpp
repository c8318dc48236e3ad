/*
 * Checks how the view on screen is chosen and shaped. A CameraDirector on the main camera follows
 * the enabled virtual camera of highest priority and cuts or blends when that choice changes; a
 * VirtualCamera computes its own view from its follow target, look-at target, damping and noise;
 * post-process volumes combine into one look at a given point. Director tests change priorities or
 * enabled flags and then step the engine, because a switch is noticed only in an update. The
 * virtual camera tests call updateState directly instead, so they need neither a director nor a
 * frame.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Core.h"

namespace drovan {
namespace {

constexpr float kTol = 1e-3f;

// A main camera with a director, and two fixed virtual cameras 10 units apart on x.
struct DirectorFixture : ::testing::Test {
  // Members are initialised in the order they are declared, so the engine must come first: the
  // objects below are created in it, and the references point to what it made. The order also
  // makes b the more recently enabled camera, which the test of equal priorities relies on.
  Engine engine;
  GameObject& mainObj = engine.createObject("Main Camera");
  Camera& cam = mainObj.addComponent<Camera>();
  CameraDirector& director = mainObj.addComponent<CameraDirector>();
  GameObject& aObj = engine.createObject("vcA");
  VirtualCamera& a = aObj.addComponent<VirtualCamera>();
  GameObject& bObj = engine.createObject("vcB");
  VirtualCamera& b = bObj.addComponent<VirtualCamera>();

  DirectorFixture() {
    mainObj.tag = "MainCamera";
    aObj.transform().setPosition({0, 0, 0});
    bObj.transform().setPosition({10, 0, 0});
    a.priority = 10;
    b.priority = 5;
    // Unlike a's lens, which stays at its default, so that a blend has a field of view to mix as
    // well as a position.
    b.fieldOfView = 30;
  }
  float camX() { return cam.transform().position().x; }
  // Rounds to the nearest whole number of 1/60 s frames: 0.5 s gives 30 steps, and adding 0.5
  // before the cast keeps a product just under 30 from being cut to 29.
  void stepSeconds(float s) {
    int frames = static_cast<int>(s * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i)
      engine.step();
  }
};

// There is no earlier view to blend from, so the first camera found takes the screen at once, and
// b, which has no part in any blend, is not live.
TEST_F(DirectorFixture, FirstLiveCameraIsACutNotABlend) {
  engine.step();
  EXPECT_EQ(director.activeVirtualCamera(), &a);
  EXPECT_FALSE(director.isBlending());
  EXPECT_NEAR(camX(), 0, kTol);
  EXPECT_TRUE(a.isLive());
  EXPECT_FALSE(b.isLive());
}

TEST_F(DirectorFixture, RaisingAPriorityBlendsOverTheDefaultTimeWithEasing) {
  // Makes a live first; without this step b would be the first camera seen and would cut in.
  engine.step();
  b.priority = 20;
  engine.step();  // the switch is seen here; the blend starts at the old view
  EXPECT_EQ(director.activeVirtualCamera(), &b);
  EXPECT_TRUE(director.isBlending());
  EXPECT_NEAR(director.blendDuration(), 2.0f, kTol);
  EXPECT_NEAR(camX(), 0, kTol);
  EXPECT_TRUE(a.isLive());  // still one side of the blend

  stepSeconds(0.5f);  // a quarter through: eased in, so well short of a quarter of the way
  // A linear blend would be at exactly 2.5 here, a quarter of the 10 units, so the upper limit
  // tells easing from linear.
  EXPECT_GT(camX(), 0.5f);
  EXPECT_LT(camX(), 2.5f);
  stepSeconds(0.5f);  // half way: the midpoint, lens half way too
  EXPECT_NEAR(camX(), 5.0f, 0.01f);
  // Half way between a's 60 and b's 30.
  EXPECT_NEAR(cam.fieldOfView, 45.0f, 0.05f);
  EXPECT_NEAR(director.blendTimeRemaining(), 1.0f, 0.01f);

  stepSeconds(1.0f);
  EXPECT_FALSE(director.isBlending());
  EXPECT_NEAR(camX(), 10.0f, kTol);
  EXPECT_NEAR(cam.fieldOfView, 30.0f, kTol);
  EXPECT_FALSE(a.isLive());
}

TEST_F(DirectorFixture, EqualPrioritiesGoToTheMostRecentlyEnabled) {
  b.priority = 10;
  engine.step();
  EXPECT_EQ(director.activeVirtualCamera(), &b);  // enabled after a
  // No step runs between these two calls, so there is no frame with a switched off. Enabling it
  // again just makes it the latest, which settles the tie in its favour.
  a.setEnabled(false);
  a.setEnabled(true);
  engine.step();
  EXPECT_EQ(director.activeVirtualCamera(), &a);
}

TEST_F(DirectorFixture, ZeroBlendTimeCuts) {
  director.defaultBlendTime = 0;
  engine.step();
  b.priority = 99;
  engine.step();
  EXPECT_FALSE(director.isBlending());
  EXPECT_NEAR(camX(), 10, kTol);
}

TEST_F(DirectorFixture, DisablingTheLiveCameraBlendsToTheNextAndNothingLiveLeavesTheView) {
  engine.step();
  a.setEnabled(false);
  engine.step();
  EXPECT_EQ(director.activeVirtualCamera(), &b);
  EXPECT_TRUE(director.isBlending());
  // A little more than the 2 s blend, so that rounding cannot leave it unfinished.
  stepSeconds(2.1f);
  EXPECT_NEAR(camX(), 10, kTol);
  b.setEnabled(false);
  engine.step();
  // With no virtual camera left, the director stops writing to the main camera, which stays at the
  // last view, x = 10.
  EXPECT_EQ(director.activeVirtualCamera(), nullptr);
  EXPECT_NEAR(camX(), 10, kTol);
}

TEST_F(DirectorFixture, InterruptedBlendContinuesFromTheViewOnScreen) {
  engine.step();
  b.priority = 20;
  engine.step();
  stepSeconds(1.0f);
  const float mid = camX();
  a.priority = 30;  // back to a, half way through
  engine.step();
  EXPECT_TRUE(director.isBlending());
  // The new blend gets its full two seconds, not the one second already spent on the way out, and
  // starts from the mixed view instead of from b's position.
  EXPECT_NEAR(director.blendTimeRemaining(), 2.0f, kTol);
  EXPECT_NEAR(camX(), mid, 0.01f);  // no jump
  stepSeconds(2.1f);
  EXPECT_NEAR(camX(), 0, kTol);
}

TEST_F(DirectorFixture, BlendsFreezeAtTimeScaleZeroUnlessTheyIgnoreIt) {
  engine.step();
  b.priority = 20;
  engine.step();
  engine.time().timeScale = 0;
  stepSeconds(1.0f);
  EXPECT_NEAR(camX(), 0, kTol);
  // The frozen second is not made up: one unscaled second of the two brings the blend to its
  // midpoint, 5.
  director.ignoreTimeScale = true;
  stepSeconds(1.0f);
  EXPECT_NEAR(camX(), 5, 0.01f);
}

TEST_F(DirectorFixture, UpdateModesChooseWhenTheCameraMoves) {
  director.updateMode = CameraUpdateMode::Manual;
  engine.step();
  EXPECT_EQ(director.activeVirtualCamera(), nullptr);  // nothing ran
  // A zero time step is enough to choose a camera, as the first choice is a cut and needs no time
  // to pass.
  director.manualUpdate(0.0f);
  EXPECT_EQ(director.activeVirtualCamera(), &a);

  director.updateMode = CameraUpdateMode::FixedUpdate;
  b.priority = 20;
  // 1/60 s frames take a 0.02 s fixed step on five frames of six; the blend advances by
  // whole fixed steps only.
  for (int i = 0; i < 6; ++i)
    engine.step();
  EXPECT_TRUE(director.isBlending());
  const float elapsed = director.blendDuration() - director.blendTimeRemaining();
  // The small addition keeps a sum that falls just short of a whole step from looking like a
  // nearly full remainder: 0.07999 alone would leave 0.01999, but with 0.0001 added it leaves
  // 0.00009.
  EXPECT_NEAR(std::fmod(elapsed + 1e-4f, 0.02f), 0.0f, 1e-3f);
  EXPECT_GT(elapsed, 0.0f);
}

TEST_F(DirectorFixture, CanControlStyleQueryOfTheBlendLeft) {
  engine.step();
  b.priority = 20;
  engine.step();
  EXPECT_GT(director.blendTimeRemaining(), 1.1f);
  stepSeconds(1.0f);
  EXPECT_LT(director.blendTimeRemaining(), 1.1f);
}

// World adds the offset as it is: (5, 0, 5) + (0, 2, -4) = (5, 2, 1). TargetYaw turns it with the
// heading only, so 4 back from a target facing +x gives x = 5 - 4 = 1, and the 30 degree pitch has
// no effect on the height of 2.
TEST(VirtualCameraTest, FollowOffsetIsTakenInTheChosenSpace) {
  struct Case {
    FollowSpace space;
    Vector3 expected;
  };
  // Target at (5, 0, 5) turned 90° to the right (its forward is +x) and pitched down 30°.
  const Case cases[] = {
      {FollowSpace::World, {5, 2, 1}},
      {FollowSpace::TargetYaw, {1, 2, 5}},
  };
  for (const Case& c : cases) {
    Engine engine;
    auto& target = engine.createObject("horse");
    target.transform().setPosition({5, 0, 5});
    target.transform().setEulerAngles({30, 90, 0});
    auto& v = engine.createObject("vc").addComponent<VirtualCamera>();
    v.follow = &target;
    v.followOffset = {0, 2, -4};
    v.followSpace = c.space;
    v.updateState(1.0f / 60.0f);
    Vector3 p = v.state().position;
    EXPECT_NEAR(p.x, c.expected.x, kTol);
    EXPECT_NEAR(p.y, c.expected.y, kTol);
    EXPECT_NEAR(p.z, c.expected.z, kTol);
    // The result is written to the camera's own transform.
    EXPECT_NEAR((v.transform().position() - p).magnitude(), 0, kTol);
  }
  // Full target space tilts the offset with the target's pitch.
  Engine engine;
  auto& target = engine.createObject("horse");
  target.transform().setEulerAngles({90, 0, 0});  // forward points down
  auto& v = engine.createObject("vc").addComponent<VirtualCamera>();
  v.follow = &target;
  v.followOffset = {0, 0, -4};
  v.followSpace = FollowSpace::Target;
  v.updateState(0.0f);
  // Four units behind a target that faces straight down is four units above it.
  EXPECT_NEAR(v.state().position.y, 4, kTol);
}

// With no follow target the camera stays at the origin, so the wanted direction is simply the
// target's position, normalised. The dot product of two unit vectors is 1 only when they point the
// same way.
TEST(VirtualCameraTest, LookAtTurnsTheCameraTowardTheTarget) {
  Engine engine;
  auto& target = engine.createObject("look");
  target.transform().setPosition({10, 0, 10});
  auto& v = engine.createObject("vc").addComponent<VirtualCamera>();
  v.lookAt = &target;
  v.updateState(0.0f);
  Vector3 fwd = v.state().rotation * Vector3::forward();
  Vector3 want = Vector3{10, 0, 10}.normalized();
  EXPECT_NEAR(Vector3::dot(fwd, want), 1.0f, 1e-4f);
}

TEST(VirtualCameraTest, DampingClosesMostOfTheGapInItsTime) {
  Engine engine;
  auto& target = engine.createObject("t");
  auto& v = engine.createObject("vc").addComponent<VirtualCamera>();
  v.follow = &target;
  v.followOffset = {0, 0, 0};
  v.followSpace = FollowSpace::World;
  v.positionDamping = {1, 1, 1};
  v.updateState(0.02f);  // first update snaps
  target.transform().setPosition({10, 0, 0});
  for (int i = 0; i < 50; ++i)
    v.updateState(0.02f);  // one second
  // A damping of 1 leaves a hundredth of the gap after one second: 10 - 0.1 = 9.9. The target
  // moves only after the first update, because that one snaps and would show no damping.
  EXPECT_NEAR(v.state().position.x, 9.9f, 0.01f);
}

TEST(VirtualCameraTest, NoiseShakesTheViewWithinItsAmplitudeAndNotTheTransform) {
  Engine engine;
  auto& v = engine.createObject("vc").addComponent<VirtualCamera>();
  v.noiseAmplitudeGain = 0;
  v.updateState(0.1f);
  // With the gain at zero the view equals the transform exactly, which gives the base that the
  // shaken view is measured against below.
  EXPECT_TRUE(v.state().rotation == v.transform().rotation());

  v.noiseAmplitudeGain = 5;
  v.noiseFrequencyGain = 2.5f;
  float maxAngle = 0;
  for (int i = 0; i < 200; ++i) {
    v.updateState(1.0f / 60.0f);
    // The noise varies over time, so one sample could fall near zero; the largest angle over 200
    // frames is kept instead.
    maxAngle = std::max(maxAngle, Quaternion::angle(v.state().rotation, v.transform().rotation()));
  }
  EXPECT_GT(maxAngle, 0.2f);
  // Every axis at most its amplitude × gain.
  const Vector3 amp = v.noise.rotationAmplitude * 5.0f;
  // The axes shake together, so the limit is the length of the whole amplitude vector and not the
  // amplitude of a single axis.
  EXPECT_LE(maxAngle, amp.magnitude() + 0.01f);
  // The shake goes only into the computed state. Written to the transform, it would be read back
  // as the base of the next frame and pile up.
  EXPECT_TRUE(v.transform().rotation() == Quaternion::identity());
}

TEST(PostProcessVolumeTest, WeightIsKeptAsWrittenAndClampedWhereApplied) {
  Engine engine;
  auto& obj = engine.createObject("ppv");
  auto& vol = obj.addComponent<PostProcessVolume>();
  vol.weight = 1.4f;
  engine.step();
  EXPECT_FLOAT_EQ(vol.weight, 1.4f) << "a frame leaves the written weight alone";
  EXPECT_FLOAT_EQ(vol.effectiveWeight(), 1.0f);
  vol.weight = 0.25f;
  // A global volume ignores the position, so even a point 1000 units away gets the full written
  // weight.
  EXPECT_FLOAT_EQ(vol.weightAt({1000, 0, 0}), 0.25f);
  vol.isGlobal = false;
  // The box is centred on the object and reaches 1 unit to each side, so x = 0.5 lies inside and x
  // = 3 outside.
  vol.size = {2, 2, 2};
  EXPECT_FLOAT_EQ(vol.weightAt({0.5f, 0, 0}), 0.25f);
  EXPECT_FLOAT_EQ(vol.weightAt({3, 0, 0}), 0.0f);
  vol.setEnabled(false);
  EXPECT_FLOAT_EQ(vol.effectiveWeight(), 0.0f);
  // Disabling takes the volume off the service's list, not just its weight to zero; enabling puts
  // it back once.
  EXPECT_TRUE(engine.service<CameraService>().postProcessVolumes().empty());
  vol.setEnabled(true);
  EXPECT_EQ(engine.service<CameraService>().postProcessVolumes().size(), 1u);
}

TEST_F(DirectorFixture, APairOfCamerasTakesItsOwnBlendBesideTheDefault) {
  GameObject& cObj = engine.createObject("vcC");
  VirtualCamera& c = cObj.addComponent<VirtualCamera>();
  // Below both a and b, so that c stays out of the way until the live part raises it.
  c.priority = 1;
  cObj.transform().setPosition({-10, 0, 0});
  director.customBlends = {{"vcA", "vcB", 0.5f, CameraBlendStyle::Linear},
                           {"vcB", "", 1.0f, CameraBlendStyle::EaseInOut},
                           {"", "vcC", 0.0f, CameraBlendStyle::EaseInOut}};
  struct Row {
    VirtualCamera* from;
    VirtualCamera* to;
    float time;
    CameraBlendStyle style;
  } rows[] = {
      {&a, &b, 0.5f, CameraBlendStyle::Linear},     // the pair itself
      {&b, &a, 1.0f, CameraBlendStyle::EaseInOut},  // from vcB to any camera
      {&a, &c, 0.0f, CameraBlendStyle::EaseInOut},  // any camera to vcC
      {&b, &c, 0.0f, CameraBlendStyle::EaseInOut},  // the destination named beats the source
      {&c, &a, 2.0f, CameraBlendStyle::EaseInOut},  // no pair: the default
      {nullptr, &b, 2.0f, CameraBlendStyle::EaseInOut},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE((r.from ? r.from->gameObject().name : std::string("none")) + " to " +
                 r.to->gameObject().name);
    // Asks for the blend rule directly, before any step, so the rows do not depend on which camera
    // is live. A null source, as when nothing was live before, gets the default two seconds.
    CameraBlend how = director.blendFor(r.from, *r.to);
    EXPECT_FLOAT_EQ(how.time, r.time);
    EXPECT_EQ(how.style, r.style);
  }

  // Live: a to b blends linearly over half a second; b to c cuts.
  engine.step();
  b.priority = 20;
  engine.step();
  EXPECT_NEAR(director.blendDuration(), 0.5f, kTol);
  stepSeconds(0.25f);
  EXPECT_NEAR(camX(), 5.0f, 0.25f) << "linear: half way at half time";
  // Together with the 0.25 s above this passes the pair's 0.5 s, so b is fully live and the change
  // to c is looked up as b to c.
  stepSeconds(0.3f);
  EXPECT_FALSE(director.isBlending());
  c.priority = 30;
  engine.step();
  EXPECT_FALSE(director.isBlending());
  EXPECT_NEAR(camX(), -10.0f, kTol);
}

// Volumes are laid over one another from low to high priority, each mixing in what it sets by its
// clamped weight. Half the barn over the night gives a wash alpha of 0.4 + 0.5 x (0.3 - 0.4) =
// 0.35, while the vignette stays 0.5, since the barn sets none.
TEST(PostProcessLookTest, VolumesApplyByPriorityEachByItsWeightAtTheCamera) {
  Engine engine;
  CameraService& cams = engine.service<CameraService>();
  EXPECT_TRUE(cams.postProcessLookAt({}).isNeutral()) << "no volume, no look";

  PostProcessVolume& night = engine.createObject("night").addComponent<PostProcessVolume>();
  night.look.wash = {0.1f, 0.1f, 0.4f, 0.4f};
  night.look.vignette = 0.5f;
  night.priority = 0;
  PostProcessVolume& scan = engine.createObject("scan").addComponent<PostProcessVolume>();
  scan.look.saturation = 0.0f;
  scan.priority = 5;
  GameObject& barnObj = engine.createObject("barn");
  barnObj.transform().setPosition({100, 0, 0});
  PostProcessVolume& barn = barnObj.addComponent<PostProcessVolume>();
  barn.isGlobal = false;
  // Spans x from 95 to 105, so the rows seen from the origin get nothing from the barn even at
  // weight 1.
  barn.size = {10, 10, 10};
  barn.look.wash = {0.6f, 0.4f, 0.1f, 0.3f};
  barn.priority = 10;

  struct Row {
    const char* what;
    float night, scan, barn;
    Vector3 eye;
    float washAlpha, vignette, saturation;
  } rows[] = {
      {"the night alone", 1, 0, 1, {0, 0, 0}, 0.4f, 0.5f, 1.0f},
      {"a scan at half weight over it", 1, 0.5f, 1, {0, 0, 0}, 0.4f, 0.5f, 0.5f},
      {"a full scan greys all", 1, 1, 1, {0, 0, 0}, 0.4f, 0.5f, 0.0f},
      {"weights above 1 count as 1", 1, 3, 1, {0, 0, 0}, 0.4f, 0.5f, 0.0f},
      {"inside the barn its wash wins", 1, 0, 1, {100, 0, 0}, 0.3f, 0.5f, 1.0f},
      {"half the barn over the night", 1, 0, 0.5f, {100, 0, 0}, 0.35f, 0.5f, 1.0f},
      {"nothing weighted", 0, 0, 0, {100, 0, 0}, 0.0f, 0.0f, 1.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    night.weight = r.night;
    scan.weight = r.scan;
    barn.weight = r.barn;
    PostProcessLook look = cams.postProcessLookAt(r.eye);
    EXPECT_NEAR(look.wash.a, r.washAlpha, 1e-4f);
    EXPECT_NEAR(look.vignette, r.vignette, 1e-4f);
    EXPECT_NEAR(look.saturation, r.saturation, 1e-4f);
  }

  // A volume that sets nothing changes nothing, whatever its weight.
  PostProcessVolume& blank = engine.createObject("blank").addComponent<PostProcessVolume>();
  blank.priority = 50;
  // The last row left the other weights at 0, so a vignette here could come only from the blank
  // volume.
  EXPECT_NEAR(cams.postProcessLookAt({0, 0, 0}).vignette, 0.0f, 1e-4f);
  night.weight = 1;
  EXPECT_NEAR(cams.postProcessLookAt({0, 0, 0}).vignette, 0.5f, 1e-4f);
  // Inside the barn at full weight its wash's colour is the one on screen, whatever was under.
  barn.weight = 1;
  EXPECT_NEAR(cams.postProcessLookAt({100, 0, 0}).wash.r, 0.6f, 1e-4f);
  // Priority, not the order of creation, decides which lies over which.
  night.priority = 20;
  night.weight = 1;
  // The night, at 20, now lies over the barn, at 10, and at full weight replaces the barn's wash
  // alpha of 0.3 and blue of 0.1 with its own 0.4 for both.
  EXPECT_NEAR(cams.postProcessLookAt({100, 0, 0}).wash.a, 0.4f, 1e-4f);
  EXPECT_NEAR(cams.postProcessLookAt({100, 0, 0}).wash.b, 0.4f, 1e-4f);
}

}  // namespace
}  // namespace drovan
