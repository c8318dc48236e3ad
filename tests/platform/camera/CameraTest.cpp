/*
 * Checks that a camera's point conversions, matrices, rays and visibility tests agree with one
 * another, and that the camera service picks and orders cameras as expected. The fixture gives
 * each of its tests a fresh engine and one tagged camera at the origin looking along +z, with a
 * 1280 by 720 screen unless a test resizes it. Tests set the lens and pose first and convert
 * afterwards, because results depend on the camera's state at the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Core.h"

namespace drovan {
namespace {

constexpr float kTol = 1e-3f;

void expectNear(Vector3 a, Vector3 b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Members are initialised in the order they are declared, so the engine must come before the
// object and the object before its camera.
struct CameraFixture : ::testing::Test {
  Engine engine;
  GameObject& obj = engine.createObject("Main Camera");
  Camera& cam = obj.addComponent<Camera>();
  CameraFixture() { obj.tag = "MainCamera"; }
};

TEST_F(CameraFixture, PointStraightAheadLandsInTheScreenCentreAtItsDistance) {
  Vector3 s = cam.worldToScreenPoint({0, 0, 10});
  expectNear(s, {640, 360, 10});
  Vector3 v = cam.worldToViewportPoint({0, 0, 10});
  expectNear(v, {0.5f, 0.5f, 10});
}

TEST_F(CameraFixture, RightAndUpInTheWorldAreRightAndUpOnScreen) {
  Vector3 s = cam.worldToScreenPoint({1, 1, 10});
  EXPECT_GT(s.x, 640);
  EXPECT_GT(s.y, 360);
}

TEST_F(CameraFixture, DepthIsNegativeBehindTheCameraAndTheImageIsMirrored) {
  obj.transform().setPosition({5, 0, 5});
  obj.transform().setEulerAngles({0, 90, 0});  // looking along +x
  // With a yaw of 90 the camera's right is world -z, so z 4 is one unit to the right of a camera
  // at z 5. The depths are 15 - 5 = 10 and -5 - 5 = -10, and dividing the same offset by them
  // gives screen shifts of equal size and opposite sign.
  Vector3 ahead = cam.worldToScreenPoint({15, 0, 4});
  Vector3 behind = cam.worldToScreenPoint({-5, 0, 4});
  EXPECT_NEAR(ahead.z, 10, kTol);
  EXPECT_NEAR(behind.z, -10, kTol);
  // (.., z 4) lies to the camera's right when looking along +x; behind, it comes out left.
  EXPECT_GT(ahead.x, 640);
  EXPECT_LT(behind.x, 640);
  EXPECT_NEAR(ahead.x - 640, 640 - behind.x, kTol);
}

TEST_F(CameraFixture, PointOnTheCameraPlaneStaysFinite) {
  // The depth here is 0, so a plain perspective divide would give infinity; z must still report
  // that 0.
  Vector3 s = cam.worldToScreenPoint({1, 0, 0});
  EXPECT_TRUE(std::isfinite(s.x));
  EXPECT_TRUE(std::isfinite(s.y));
  EXPECT_NEAR(s.z, 0, kTol);
}

TEST_F(CameraFixture, ScreenAndWorldRoundTripForEveryLensAndPose) {
  struct Case {
    bool ortho;
    Vector3 pos;
    Vector3 euler;
    Vector3 screen;
  };
  // The z of each screen point is the depth to unproject to; without it a pixel would name a whole
  // line of points.
  const Case cases[] = {
      {false, {0, 0, 0}, {0, 0, 0}, {100, 50, 3}},
      {false, {10, 5, -3}, {30, 45, 0}, {1200, 700, 50}},
      {false, {-2, 1, 4}, {-20, 200, 10}, {640, 10, 0.5f}},
      {true, {0, 600, 0}, {90, 0, 0}, {20, 300, 100}},
      {true, {3, 2, 1}, {10, -60, 5}, {1000, 100, 7}},
  };
  for (const Case& c : cases) {
    cam.orthographic = c.ortho;
    obj.transform().setPosition(c.pos);
    obj.transform().setEulerAngles(c.euler);
    Vector3 world = cam.screenToWorldPoint(c.screen);
    expectNear(cam.worldToScreenPoint(world), c.screen, 2e-2f);
    Vector3 vp = cam.screenToViewportPoint(c.screen);
    expectNear(cam.viewportToWorldPoint(vp), world, 2e-2f);
  }
}

TEST_F(CameraFixture, ProjectionMatricesAgreeWithThePointConversions) {
  // The renderer draws with projectionMatrix() * worldToCameraMatrix(); the game converts with
  // worldToViewportPoint. Both must put a point at the same place.
  const Vector3 points[] = {{1, 2, 10}, {-3, 0.5f, 4}, {0, -1, 30}};
  for (bool ortho : {false, true}) {
    cam.orthographic = ortho;
    obj.transform().setPosition({1, 2, -5});
    obj.transform().setEulerAngles({10, 20, 0});
    const Matrix4x4 vp = cam.viewProjectionMatrix();
    for (Vector3 p : points) {
      Vector3 ndc = vp.multiplyPoint(p);
      Vector3 v = cam.worldToViewportPoint(p);
      // The matrices give coordinates from -1 to 1 while the viewport runs from 0 to 1, so -1
      // becomes 0 and 0 becomes 0.5.
      EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, kTol);
      EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, kTol);
      // Depth in front maps inside the clip range.
      EXPECT_GT(ndc.z, -1.0f);
      EXPECT_LT(ndc.z, 1.0f);
    }
    // cameraToWorld undoes worldToCamera.
    expectNear(cam.cameraToWorldMatrix().multiplyPoint3x4(
                   cam.worldToCameraMatrix().multiplyPoint3x4({4, 5, 6})),
               {4, 5, 6});
  }
}

TEST_F(CameraFixture, ScreenRayPassesThroughThePointSeenAtThatPixel) {
  obj.transform().setPosition({2, 3, -4});
  obj.transform().setEulerAngles({15, -30, 0});
  const Vector3 target{-1, 2, 8};
  Vector3 s = cam.worldToScreenPoint(target);
  Ray r = cam.screenPointToRay(Vector2{s.x, s.y});
  EXPECT_NEAR(r.direction.magnitude(), 1.0f, kTol);
  Vector3 toTarget = target - r.origin;
  // The dot product is a distance along the ray only because the direction has unit length,
  // checked above. It gives the ray's nearest point to the target, which must be the target
  // itself.
  Vector3 closest = r.getPoint(Vector3::dot(toTarget, r.direction));
  expectNear(closest, target, 2e-3f);
  // The origin lies on the near plane.
  EXPECT_NEAR(Vector3::dot(r.origin - obj.transform().position(), obj.transform().forward()),
              cam.nearClipPlane, kTol);

  Ray centre = cam.viewportPointToRay({0.5f, 0.5f, 0});
  expectNear(centre.direction, obj.transform().forward());
}

TEST_F(CameraFixture, OrthographicRaysAreParallelToTheViewDirection) {
  cam.orthographic = true;
  obj.transform().setEulerAngles({90, 0, 0});  // straight down
  Ray a = cam.screenPointToRay(Vector2{0, 0});
  Ray b = cam.screenPointToRay(Vector2{1280, 720});
  expectNear(a.direction, {0, -1, 0});
  expectNear(b.direction, {0, -1, 0});
  // orthographicSize is half the view height, so the full width is twice that times the aspect.
  // With no yaw the camera's right is world +x, which is why x alone is compared.
  EXPECT_NEAR(b.origin.x - a.origin.x, 2 * cam.orthographicSize * 1280.0f / 720.0f, kTol);
}

TEST_F(CameraFixture, ViewportRectPlacesAndSizesTheView) {
  // The rectangle is in fractions of the screen: it starts at pixel (640, 0) and covers 640 by
  // 360, so its centre is 640 + 320 = 960 across and 180 up.
  cam.rect = Rect(0.5f, 0.0f, 0.5f, 0.5f);
  EXPECT_EQ(cam.pixelWidth(), 640);
  EXPECT_EQ(cam.pixelHeight(), 360);
  Vector3 s = cam.worldToScreenPoint({0, 0, 10});
  expectNear(s, {960, 180, 10});
  // The aspect follows the rectangle.
  cam.rect = Rect(0.0f, 0.0f, 0.25f, 1.0f);
  EXPECT_NEAR(cam.aspect(), 320.0f / 720.0f, kTol);
}

TEST_F(CameraFixture, PixelSizeFollowsTheScreenOrTheTargetTexture) {
  engine.input().setScreenSize(800, 600);
  EXPECT_EQ(cam.pixelWidth(), 800);
  EXPECT_EQ(cam.pixelHeight(), 600);
  // Once a target texture is named, the target size replaces the screen size, and the aspect
  // becomes 256 / 128 = 2.
  cam.targetTexture = "horsePreview";
  cam.targetWidth = 256;
  cam.targetHeight = 128;
  EXPECT_EQ(cam.pixelWidth(), 256);
  EXPECT_NEAR(cam.aspect(), 2.0f, kTol);
}

TEST_F(CameraFixture, BoundsAreSeenOnlyInsideTheViewVolume) {
  struct Case {
    const char* what;
    Bounds box;
    bool seen;
  };
  // Boxes are given as centre and full size. The two near the right edge span x from 9 to 13 and
  // from 11 to 15, so the edge of the view at that depth lies between them and only the first box
  // reaches into it.
  const Case cases[] = {
      {"ahead", Bounds({0, 0, 10}, {1, 1, 1}), true},
      {"behind", Bounds({0, 0, -10}, {1, 1, 1}), false},
      {"beyond the far plane", Bounds({0, 0, 1200}, {1, 1, 1}), false},
      {"closer than the near plane", Bounds({0, 0, 0.1f}, {0.05f, 0.05f, 0.05f}), false},
      {"far off to the left", Bounds({-50, 0, 10}, {1, 1, 1}), false},
      {"straddling the right edge", Bounds({11, 0, 10}, {4, 1, 1}), true},
      {"just past the right edge", Bounds({13, 0, 10}, {4, 1, 1}), false},
      {"around the camera", Bounds({0, 0, 0}, {4, 4, 4}), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cam.isVisible(c.box), c.seen) << c.what;
  }
  EXPECT_TRUE(cam.isVisible(Vector3{0, 0, 5}));
  EXPECT_FALSE(cam.isVisible(Vector3{0, 0, -5}));
}

TEST_F(CameraFixture, AnyCameraTestRespectsLayersAndDisabledCameras) {
  CameraService& cams = engine.service<CameraService>();
  const Bounds ahead({0, 0, 10}, {1, 1, 1});
  EXPECT_TRUE(cams.isVisibleToAnyCamera(ahead, 0));
  // Clears bit 8 alone, so layer 8 is hidden from this camera while layer 0 stays visible.
  cam.cullingMask = ~(1 << 8);
  EXPECT_FALSE(cams.isVisibleToAnyCamera(ahead, 8));
  EXPECT_TRUE(cams.isVisibleToAnyCamera(ahead, 0));
  cam.setEnabled(false);
  EXPECT_FALSE(cams.isVisibleToAnyCamera(ahead, 0));
}

TEST(CameraServiceTest, MainCameraIsTheTaggedOrFlaggedEnabledOne) {
  Engine engine;
  CameraService& cams = engine.service<CameraService>();
  auto& side = engine.createObject("side");
  Camera& sideCam = side.addComponent<Camera>();
  EXPECT_EQ(cams.main(), nullptr);
  EXPECT_FALSE(sideCam.isMainCamera());

  auto& mainObj = engine.createObject("main");
  mainObj.tag = "MainCamera";
  Camera& mainCam = mainObj.addComponent<Camera>();
  EXPECT_EQ(cams.main(), &mainCam);
  EXPECT_EQ(Camera::main(engine), &mainCam);
  EXPECT_TRUE(mainCam.isMainCamera());

  // The tag alone is not enough: the object must be active too. With it off, the flag on the other
  // camera decides.
  mainObj.setActive(false);
  EXPECT_EQ(cams.main(), nullptr);
  sideCam.isMain = true;
  EXPECT_EQ(cams.main(), &sideCam);

  engine.destroy(side);
  engine.step();
  EXPECT_EQ(cams.main(), nullptr);
}

TEST(CameraServiceTest, CamerasAreListedInDrawingOrder) {
  Engine engine;
  auto& a = engine.createObject("a").addComponent<Camera>();
  auto& b = engine.createObject("b").addComponent<Camera>();
  auto& c = engine.createObject("c").addComponent<Camera>();
  a.depth = 5;
  b.depth = -1;
  c.depth = 5;
  // Lower depth comes first, and equal depths keep creation order: b with -1, then a before c,
  // both with 5.
  auto list = engine.service<CameraService>().cameras();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], &b);
  EXPECT_EQ(list[1], &a);
  EXPECT_EQ(list[2], &c);
}

}  // namespace
}  // namespace drovan
