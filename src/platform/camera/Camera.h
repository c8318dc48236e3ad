#pragma once
// Camera: a view into the scene from its object's placement (the object's forward is the view
// direction). Converts between world, viewport and screen points and tests what it sees. The
// main camera is the first enabled camera tagged "MainCamera" or flagged `isMain`.
//
// Conventions: screen points are pixels from the bottom-left corner of the screen (or of the
// target texture); viewport points are 0..1 over the camera's own viewport rectangle; the z of
// both is the depth along the view direction in world units, negative behind the camera (x and
// y of a point behind the camera come out mirrored, as the projection divides by that depth).
// The view matrix converts the engine's left-handed space to the OpenGL convention (camera
// looking down -z), so projectionMatrix() * worldToCameraMatrix() feeds a GL shader directly.

#include <string>

#include "platform/camera/CameraState.h"
#include "platform/camera/Frustum.h"
#include "platform/camera/Ray.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace drovan {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
/// Post-process antialiasing of one camera.
enum class CameraAntialiasing { None, FXAA };

class Camera : public Component {
 public:
  /// Marks the main camera without the "MainCamera" tag.
  bool isMain = false;
  bool orthographic = false;
  /// Vertical field of view in degrees, 1..179 (perspective).
  float fieldOfView = 60.0f;
  /// Half the view height in world units (orthographic).
  float orthographicSize = 5.0f;
  /// World units from the camera to the near and far clip planes; 0 < near < far.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  /// Part of the screen drawn into, normalised (0,0 bottom left .. 1,1 top right).
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
  /// Layers drawn and seen (bit n = layer n).
  int cullingMask = ~0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  /// Drawing order: lower depth draws first.
  float depth = 0.0f;
  /// Multisampling allowed for this camera (the sample count is Engine::display().antiAliasing).
  bool allowMSAA = true;
  CameraAntialiasing antialiasing = CameraAntialiasing::None;
  /// Post-processing (volumes, FXAA) applies to this camera.
  bool renderPostProcessing = false;
  /// Texture id drawn into instead of the screen ("" = the screen), with its pixel size.
  std::string targetTexture;
  int targetWidth = 512;
  int targetHeight = 512;

  void onEnable() override;
  void onDisable() override;

  /// The engine's main camera (CameraService::main()), or nullptr.
  static Camera* main(Engine& engine);
  /// True for the camera CameraService::main() returns.
  bool isMainCamera() const;
  /// The pixel rectangle drawn into (rect × screen or target size).
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  /// Width ÷ height of the pixel rectangle (1 when degenerate).
  float aspect() const;

  /// The current pose and lens as a state (what the director writes back).
  CameraState state() const;
  /// Applies a pose and lens (position, rotation, field of view or size, clip planes).
  void applyState(const CameraState& s);

  /// World to camera space, OpenGL convention (camera looks down -z, x right, y up).
  Matrix4x4 worldToCameraMatrix() const;
  /// Camera space to world (inverse of worldToCameraMatrix).
  Matrix4x4 cameraToWorldMatrix() const;
  /// OpenGL-style projection (clip space -w..w) of this camera's lens and aspect.
  Matrix4x4 projectionMatrix() const;
  /// projectionMatrix() * worldToCameraMatrix().
  Matrix4x4 viewProjectionMatrix() const;
  /// The six planes of the view volume.
  Frustum frustum() const;

  /// World point to screen pixels (bottom left), z = depth along the view direction.
  Vector3 worldToScreenPoint(Vector3 world) const;
  /// World point to viewport (0..1 over rect), z = depth along the view direction.
  Vector3 worldToViewportPoint(Vector3 world) const;
  /// Screen pixels with z = depth along the view direction to a world point.
  Vector3 screenToWorldPoint(Vector3 screen) const;
  /// Viewport point with z = depth along the view direction to a world point.
  Vector3 viewportToWorldPoint(Vector3 viewport) const;
  Vector3 screenToViewportPoint(Vector3 screen) const;
  Vector3 viewportToScreenPoint(Vector3 viewport) const;
  /// Ray from the near plane through a screen pixel (z of the point ignored).
  Ray screenPointToRay(Vector3 screen) const;
  Ray screenPointToRay(Vector2 screen) const {
    return screenPointToRay(Vector3{screen.x, screen.y, 0});
  }
  /// Ray from the near plane through a viewport point (z ignored).
  Ray viewportPointToRay(Vector3 viewport) const;

  /// True when some part of the world box lies in the view volume.
  bool isVisible(const Bounds& bounds) const;
  /// True when the world point lies in the view volume.
  bool isVisible(Vector3 point) const;
  /// True when this camera draws `layer` (0..31).
  bool seesLayer(int layer) const {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(cullingMask) >> layer) & 1u);
  }

 private:
  friend class CameraService;
  uint64_t enableOrder_ = 0;
  // The view volume of the last frustum() call and what it was made from: visibility tests of
  // many figures in one frame share it while the camera stays where it is.
  struct FrustumKey {
    // position, rotation, field of view, orthographic size, near, far, aspect, orthographic
    float v[13] = {};
    /// Exact: the same bits give the same volume (NaN never matches, so it is made again).
    bool sameAs(const FrustumKey& o) const {
      for (int i = 0; i < 13; ++i)
        if (!(v[i] == o.v[i])) return false;
      return true;
    }
  };
  mutable FrustumKey frustumKey_;
  mutable Frustum frustum_;
  mutable bool frustumKnown_ = false;
};

}  // namespace drovan
