#include "chase/chaseMinimap.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace drovan {

void chaseMinimap::start() {
  if (!cam) cam = getComponent<Camera>();
  if (cam) {
    cam->orthographic = true;
    cam->orthographicSize = halfSpan;
    cam->farClipPlane = height + 60.0f;
  }
}

void chaseMinimap::lateUpdate() {
  if (!cam) return;
  const bool shown =
      view && view->gameObject().activeInHierarchy() && target && target->activeInHierarchy();
  cam->setEnabled(shown);
  if (!shown) return;

  // The view rectangle: the frame's screen corners over the screen.
  const auto corners = view->getWorldCorners();
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  const float w = static_cast<float>(std::max(1, input().screenWidth()));
  const float h = static_cast<float>(std::max(1, input().screenHeight()));
  cam->rect = Rect{x0 / w, y0 / h, (x1 - x0) / w, (y1 - y0) / h};
  cam->orthographicSize = halfSpan;

  // Down on him (a hair off the vertical, so that the view keeps a heading), the top of the map
  // turning after his.
  const Transform& t = target->transform();
  const float heading = t.eulerAngles().y;
  yaw_ = placed_ ? Mathf::lerpAngle(yaw_, heading, turnRate * time().unscaledDeltaTime()) : heading;
  placed_ = true;
  transform().setPosition(t.position() + Vector3{0, height, 0});
  transform().setRotation(Quaternion::euler(89.5f, yaw_, 0.0f));
}

}  // namespace drovan
