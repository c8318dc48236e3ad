/*
 * Maps points between world, viewport and screen space, and builds the view and projection
 * matrices from the object's transform and the lens fields. Point conversions work in the camera's
 * local space with +z forward, while the matrices flip z for GL. pixelRect() feeds aspect(), which
 * shapes both the projection and the viewport maths. Visibility tests share a cached frustum that
 * is rebuilt when pose, lens or aspect change.
 */
#include "platform/camera/Camera.h"

#include <cmath>

#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"

namespace drovan {

namespace {

// Keeps a projection finite for points on the camera plane; the sign (behind or in front)
// is what callers rely on.
constexpr float kMinDepth = 1e-6f;

}  // namespace

void Camera::onEnable() {
  engine().service<CameraService>().add(*this);
}

void Camera::onDisable() {
  // The lookup may find no service, in which case there is nothing to leave.
  if (auto* s = engine().findService<CameraService>()) s->remove(*this);
}

Camera* Camera::main(Engine& engine) {
  auto* s = engine.findService<CameraService>();
  return s ? s->main() : nullptr;
}

bool Camera::isMainCamera() const {
  auto* s = engine().findService<CameraService>();
  return s && s->main() == this;
}

Rect Camera::pixelRect() const {
  float w, h;
  if (!targetTexture.empty()) {
    w = static_cast<float>(targetWidth);
    h = static_cast<float>(targetHeight);
  } else {
    w = static_cast<float>(engine().input().screenWidth());
    h = static_cast<float>(engine().input().screenHeight());
  }
  // On a 1920 x 1080 screen, a rect of {0.5, 0, 0.5, 1} gives {960, 0, 960, 1080}, the right half.
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const {
  return Mathf::roundToInt(pixelRect().width);
}

int Camera::pixelHeight() const {
  return Mathf::roundToInt(pixelRect().height);
}

float Camera::aspect() const {
  Rect r = pixelRect();
  // The fallback keeps a zero-sized window or target from putting a division by zero into the
  // projection.
  return r.width > 0.0f && r.height > 0.0f ? r.width / r.height : 1.0f;
}

CameraState Camera::state() const {
  CameraState s;
  s.position = transform().position();
  s.rotation = transform().rotation();
  s.fieldOfView = fieldOfView;
  s.orthographicSize = orthographicSize;
  s.nearClipPlane = nearClipPlane;
  s.farClipPlane = farClipPlane;
  return s;
}

// Carries over pose, lens sizes and clip planes; the orthographic flag, rect and target stay as
// set on this camera.
void Camera::applyState(const CameraState& s) {
  transform().setPositionAndRotation(s.position, s.rotation);
  fieldOfView = s.fieldOfView;
  orthographicSize = s.orthographicSize;
  nearClipPlane = s.nearClipPlane;
  farClipPlane = s.farClipPlane;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Engine camera space is left-handed with +z forward; GL wants -z forward, so flip z.
  const Transform& t = transform();
  Matrix4x4 inv =
      Matrix4x4::rotate(Quaternion::inverse(t.rotation())) * Matrix4x4::translate(-t.position());
  // The flip is leftmost so that it applies last, once the point is in the camera's own axes: a
  // point 10 units ahead ends at z = -10.
  return Matrix4x4::scale({1.0f, 1.0f, -1.0f}) * inv;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  const Transform& t = transform();
  // Undoes worldToCameraMatrix in reverse order, so the flip applies first here. The scale is one
  // because the view matrix ignores the object's scale too.
  return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()) *
         Matrix4x4::scale({1.0f, 1.0f, -1.0f});
}

Matrix4x4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic) {
    const float h = orthographicSize;
    // Size 5 at aspect 2 spans -10..10 across and -5..5 up.
    return Matrix4x4::ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::viewProjectionMatrix() const {
  return projectionMatrix() * worldToCameraMatrix();
}

Frustum Camera::frustum() const {
  const Transform& t = transform();
  const Vector3 p = t.position();
  const Quaternion r = t.rotation();
  // Everything the view volume depends on must be in this key, or a stale frustum would be
  // returned. Changes of screen, target or rect arrive through aspect().
  const FrustumKey key{{p.x, p.y, p.z, r.x, r.y, r.z, r.w, fieldOfView, orthographicSize,
                        nearClipPlane, farClipPlane, aspect(), orthographic ? 1.0f : 0.0f}};
  if (!frustumKnown_ || !key.sameAs(frustumKey_)) {
    frustum_ = Frustum::fromMatrix(viewProjectionMatrix());
    frustumKey_ = key;
    frustumKnown_ = true;
  }
  return frustum_;
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
  const Transform& t = transform();
  const Vector3 local = Quaternion::inverse(t.rotation()) * (world - t.position());
  const float depth = local.z;
  const float a = aspect();
  float nx, ny;
  if (orthographic) {
    const float h = orthographicSize > 0.0f ? orthographicSize : kMinDepth;
    nx = local.x / (h * a);
    ny = local.y / h;
  } else {
    const float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float d = depth;
    // A depth of exactly 0 counts as in front.
    if (std::fabs(d) < kMinDepth) d = d < 0.0f ? -kMinDepth : kMinDepth;
    // Dividing by a negative depth mirrors points behind the camera, as projections do.
    nx = local.x / (d * tanHalf * a);
    ny = local.y / (d * tanHalf);
  }
  // With a 90 degree field of view and aspect 2, local (5, 0, 10) gives nx = 5 / (10 * 1 * 2) =
  // 0.25, so viewport x is 0.625 and z stays 10.
  return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, depth};
}

Vector3 Camera::viewportToScreenPoint(Vector3 v) const {
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::screenToViewportPoint(Vector3 s) const {
  const Rect r = pixelRect();
  // A rectangle without width or height yields 0 on that axis instead of dividing by zero.
  return {r.width != 0.0f ? (s.x - r.x) / r.width : 0.0f,
          r.height != 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
  return viewportToScreenPoint(worldToViewportPoint(world));
}

Vector3 Camera::viewportToWorldPoint(Vector3 v) const {
  const Transform& t = transform();
  const float nx = v.x * 2.0f - 1.0f;
  const float ny = v.y * 2.0f - 1.0f;
  const float a = aspect();
  Vector3 local;
  if (orthographic) {
    local = {nx * orthographicSize * a, ny * orthographicSize, v.z};
  } else {
    const float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Multiplying by depth reverses the divide in worldToViewportPoint, so at depth 0 the result
    // is the camera position whatever x and y are.
    local = {nx * v.z * tanHalf * a, ny * v.z * tanHalf, v.z};
  }
  return t.position() + t.rotation() * local;
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
  return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::viewportPointToRay(Vector3 viewport) const {
  const Vector3 onNear = viewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  // Orthographic rays run parallel to forward. Perspective rays fan out from the camera position,
  // so their direction is the offset to the near-plane point, which needs a near distance above 0
  // to have any length.
  if (orthographic) return {onNear, transform().forward()};
  return {onNear, onNear - transform().position()};
}

Ray Camera::screenPointToRay(Vector3 screen) const {
  return viewportPointToRay(screenToViewportPoint(screen));
}

bool Camera::isVisible(const Bounds& bounds) const {
  return frustum().intersects(bounds);
}

bool Camera::isVisible(Vector3 point) const {
  return frustum().contains(point);
}

}  // namespace drovan
