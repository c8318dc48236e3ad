/*
 * Sets up a second camera under the world camera and, on enable and in each lateUpdate, rewrites
 * its settings and the other cameras' culling masks. Lens values set directly on the rig camera
 * are therefore overwritten; change this component's fields instead.
 */
#include "platform/camera/FirstPersonCamera.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"

namespace drovan {

namespace {

void setLayerInTree(GameObject& o, int layer) {
  o.layer = layer;
  for (Transform* child : o.transform().children())
    setLayerInTree(child->gameObject(), layer);
}

}  // namespace

FirstPersonCamera& FirstPersonCamera::create(Camera& world, int rigLayer) {
  Engine& engine = world.engine();
  engine.beginBuild();
  GameObject& o = engine.createObject("FirstPersonCamera", &world.transform());
  o.addComponent<Camera>();
  FirstPersonCamera& fp = o.addComponent<FirstPersonCamera>();
  fp.rigLayer = rigLayer;
  engine.endBuild();
  return fp;
}

// Uses the layer as it stands at the call: objects parented to the rig later, or a new rigLayer,
// need another adopt().
void FirstPersonCamera::adopt(GameObject& rig) const {
  setLayerInTree(rig, rigLayer);
}

Camera* FirstPersonCamera::camera() const {
  return getComponent<Camera>();
}

Camera* FirstPersonCamera::worldCamera() const {
  Transform* parent = transform().parent();
  // The search starts at the parent so that the rig's own camera is not taken for the world
  // camera.
  return parent ? parent->gameObject().getComponentInParent<Camera>() : nullptr;
}

void FirstPersonCamera::onEnable() {
  keepCameras();
}

void FirstPersonCamera::lateUpdate() {
  keepCameras();
}

void FirstPersonCamera::keepCameras() {
  Camera* cam = camera();
  if (!cam) return;
  const bool layerOk = rigLayer >= 0 && rigLayer < 32;
  // Shifting an unsigned 1 keeps layer 31 well defined. A layer outside 0..31 gives 0, which
  // empties this camera's mask and leaves the other masks unchanged below.
  const int bit = layerOk ? static_cast<int>(1u << static_cast<unsigned>(rigLayer)) : 0;
  cam->cullingMask = bit;
  cam->clearFlags = CameraClearFlags::Depth;
  cam->orthographic = false;
  cam->fieldOfView = fieldOfView;
  cam->nearClipPlane = nearClipPlane;
  cam->farClipPlane = farClipPlane;
  cam->renderPostProcessing = false;
  // Keeps CameraService::main() from choosing the rig camera by its flag.
  cam->isMain = false;
  // No other camera draws the rig: not the world camera, nor a second view of the scene.
  for (Camera* other : engine().service<CameraService>().cameras())
    if (other != cam && !other->getComponent<FirstPersonCamera>()) other->cullingMask &= ~bit;
  if (Camera* world = worldCamera()) {
    cam->depth = world->depth + 1.0f;
    cam->rect = world->rect;
    cam->targetTexture = world->targetTexture;
    cam->targetWidth = world->targetWidth;
    cam->targetHeight = world->targetHeight;
  }
}

}  // namespace drovan
