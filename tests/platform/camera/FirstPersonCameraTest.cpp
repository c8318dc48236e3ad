/*
 * Exercises a first-person camera layered over a world camera: it draws an adopted object alone,
 * from the world camera's eye, with a lens of its own. The fixture builds a world camera with a
 * director and two virtual cameras whose priorities choose the live view. The tests create the
 * layer on the world camera, change state, then call engine.step() before reading the masks, poses
 * and lens values that the step settles.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/FirstPersonCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Core.h"

namespace drovan {
namespace {

// A hunter's view: a main camera led by a director between a normal and a zoomed aiming
// view, and a first-person layer over it with a gun held under the camera.
struct HunterView : ::testing::Test {
  // Declared before the references below because members initialise in declaration order and those
  // objects are created through it.
  Engine engine;
  GameObject& mainObj = engine.createObject("Main Camera");
  Camera& world = mainObj.addComponent<Camera>();
  CameraDirector& director = mainObj.addComponent<CameraDirector>();
  GameObject& normalObj = engine.createObject("normal view");
  VirtualCamera& normal = normalObj.addComponent<VirtualCamera>();
  GameObject& aimObj = engine.createObject("aim view");
  VirtualCamera& aim = aimObj.addComponent<VirtualCamera>();

  HunterView() {
    mainObj.tag = "MainCamera";
    world.depth = -1.0f;
    normalObj.transform().setPosition({0, 1.7f, 0});
    aimObj.transform().setPosition({0.1f, 1.65f, 0.3f});
    aimObj.transform().setEulerAngles({5, 20, 0});
    // The higher priority is live, so the normal view leads at 10 against 9 until a test swaps the
    // numbers.
    normal.priority = 10;
    aim.priority = 9;
    aim.fieldOfView = 25.0f;
    // With no blend, a change of priority takes full effect in one step. The lens test steps once
    // per row and would otherwise read a pose part way between the views.
    director.defaultBlendTime = 0.0f;
  }
};

TEST_F(HunterView, TheRigIsDrawnOverTheWorldByItsOwnCameraAlone) {
  FirstPersonCamera& fp = FirstPersonCamera::create(world);
  GameObject& gun = engine.createObject("gun", &mainObj.transform());
  // Only the gun is passed to adopt, so the barrel's layer shows that adopting reaches children
  // too.
  GameObject& barrel = engine.createObject("barrel", &gun.transform());
  fp.adopt(gun);
  engine.step();

  Camera* rig = fp.camera();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(fp.worldCamera(), &world);
  EXPECT_EQ(gun.layer, FirstPersonCamera::kDefaultRigLayer);
  EXPECT_EQ(barrel.layer, FirstPersonCamera::kDefaultRigLayer) << "the whole rig";
  EXPECT_TRUE(rig->seesLayer(gun.layer));
  EXPECT_FALSE(rig->seesLayer(0)) << "the world is not drawn again";
  EXPECT_FALSE(world.seesLayer(gun.layer)) << "the world camera leaves the rig out";
  EXPECT_TRUE(world.seesLayer(0));
  EXPECT_EQ(rig->clearFlags, CameraClearFlags::Depth) << "the world stays, its depth goes";
  EXPECT_FALSE(rig->renderPostProcessing);

  // Two entries are expected although the scene also holds two virtual cameras, which are not in
  // this list.
  const std::vector<Camera*> order = engine.service<CameraService>().cameras();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], &world);
  EXPECT_EQ(order[1], rig) << "drawn after the world";
  EXPECT_EQ(Camera::main(engine), &world) << "the world camera stays the main one";

  // A scene that gives the world camera every layer again, or adds a second view, does not
  // draw the rig twice.
  world.cullingMask = ~0;
  Camera& mirror = engine.createObject("mirror view").addComponent<Camera>();
  // The mask was just set to all ones and the mirror camera was made after the rig, so both have
  // the rig's layer removed during this step.
  engine.step();
  EXPECT_FALSE(world.seesLayer(gun.layer));
  EXPECT_FALSE(mirror.seesLayer(gun.layer));
  EXPECT_TRUE(rig->seesLayer(gun.layer));
}

TEST_F(HunterView, TheRigCameraLooksFromTheWorldEyeWithItsOwnLens) {
  FirstPersonCamera& fp = FirstPersonCamera::create(world);
  fp.fieldOfView = 45.0f;
  // Taken before the first step and kept for the whole test, so the camera must exist once create
  // returns and must stay the same object.
  Camera& rig = *fp.camera();
  struct Row {
    const char* view;
    VirtualCamera* live;
    float worldFov;
  } rows[] = {
      {"normal", &normal, 60.0f}, {"aiming", &aim, 25.0f}, {"normal again", &normal, 60.0f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.view);
    // Exactly one view gets 10 and the other 9; in the aiming row normal drops to 9 and aim rises
    // to 10.
    normal.priority = r.live == &normal ? 10 : 9;
    aim.priority = r.live == &aim ? 10 : 9;
    engine.step();
    EXPECT_NEAR(world.fieldOfView, r.worldFov, 1e-3f);
    EXPECT_NEAR(Vector3::distance(rig.transform().position(), r.live->transform().position()), 0.0f,
                1e-4f);
    EXPECT_LT(Quaternion::angle(rig.transform().rotation(), r.live->transform().rotation()), 0.01f);
    EXPECT_FLOAT_EQ(rig.fieldOfView, 45.0f) << "the gun keeps its size when the world zooms";
    EXPECT_FLOAT_EQ(rig.nearClipPlane, fp.nearClipPlane);
    EXPECT_LT(rig.nearClipPlane, world.nearClipPlane) << "a gun at the face is not cut";
  }
  // The lens is read again on a later step, not just at creation.
  fp.fieldOfView = 35.0f;
  engine.step();
  EXPECT_FLOAT_EQ(rig.fieldOfView, 35.0f);
}

}  // namespace
}  // namespace drovan
