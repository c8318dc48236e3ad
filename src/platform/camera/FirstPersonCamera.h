#pragma once
// FirstPersonCamera: the first-person layer. A camera on a child object of the world camera
// (so it looks from the same eye, wherever the director puts it) that draws the objects of one
// layer, the rig layer, over the finished world: it clears only the depth, so nothing of the
// world (the ground under the muzzle, a wall a step ahead) can hide or cut into the rig, and it
// has its own field of view and near and far planes, so the arms and gun keep their size and
// shape when the world camera zooms to aim. No other camera draws the rig layer (the world
// camera and any other view of the scene leave it out, every frame); the rig's objects are seen
// by this camera alone. The rig needs no colliders: rays that the game casts into the world
// never meet it. Two first-person views at once want a rig layer each.
//
// How a scene uses it (the hunter's arms are one such rig, content/figures/HunterArms.h):
//
//   Camera& world = ...;                                  // the main camera, with its director
//   FirstPersonCamera& fp = FirstPersonCamera::create(world);
//   GameObject& arms = ...;                               // the rig, anywhere near the eye,
//   arms.transform().setParent(&pivot);                   // e.g. under the object that turns
//   fp.adopt(arms);                                       // puts the whole rig on the layer
//
// The rig is drawn from the world camera's eye: place it in front of the camera (a rig under
// the camera's own object moves with the view; one under the aiming pivot turns with it while
// the cameras move about it). fieldOfView, nearClipPlane and farClipPlane may change at any
// time.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class Camera;
class GameObject;

class FirstPersonCamera : public Component {
 public:
  /// The layer of first-person rigs unless a scene says otherwise.
  static constexpr int kDefaultRigLayer = 30;

  /// The layer drawn by this camera alone, 0..31.
  int rigLayer = kDefaultRigLayer;
  /// Vertical field of view of the rig, degrees (1..179), whatever the world camera's.
  float fieldOfView = 50.0f;
  /// World units from the eye to the rig's near and far planes: near enough for a gun held at
  /// the face, far enough for the longest barrel.
  float nearClipPlane = 0.01f;
  float farClipPlane = 10.0f;

  /// Makes the layer for `world`: an object "FirstPersonCamera" under the world camera's object
  /// at zero local offset, with a Camera that draws after `world`, and this component on it.
  static FirstPersonCamera& create(Camera& world, int rigLayer = kDefaultRigLayer);

  /// Puts `rig` and every object under it on the rig layer.
  void adopt(GameObject& rig) const;
  /// The camera drawing the rig (on this object), or nullptr.
  Camera* camera() const;
  /// The camera the rig is drawn over (the nearest camera above this object), or nullptr.
  Camera* worldCamera() const;

  /// Sets the cameras up at once (see keepCameras).
  void onEnable() override;
  /// Keeps the cameras set up as the scene changes them (a camera given a new mask).
  void lateUpdate() override;

 private:
  /// The rig camera: depth clear, the rig layer only, this lens, drawn right after the world
  /// camera into the same rectangle; every other camera: without the rig layer.
  void keepCameras();
};

}  // namespace drovan
