#pragma once
// chaseMinimap: the chase's map in a corner of the HUD. A camera looks straight down on Keld
// from high above, turning slowly with his heading, and draws into the map's frame (its view
// rectangle follows the frame wherever the layout puts it); it draws only while the frame is
// shown. The level controller places Keld's marker on it and the lawmen place theirs (their
// screen markers are projected by this camera).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class Camera;
class RectTransform;

class chaseMinimap : public Component {
 public:
  /// The top-down camera.
  Ref<Camera> cam;
  /// Where the map shows: the camera draws inside this element's rectangle.
  Ref<RectTransform> view;
  /// Whom the map follows (Keld).
  Ref<GameObject> target;
  /// Height above him, and half the map's height in units.
  float height = 150.0f;
  float halfSpan = 38.0f;
  /// How fast the map turns after his heading (fraction per second).
  float turnRate = 2.5f;

  void start() override;
  void lateUpdate() override;

 private:
  float yaw_ = 0.0f;
  bool placed_ = false;
};

}  // namespace drovan
