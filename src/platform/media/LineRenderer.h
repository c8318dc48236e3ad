#pragma once
// LineRenderer: a ribbon through a list of points (a guide line, a trail), facing the camera,
// its width and colour running from the first point to the last.

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/media/Renderer.h"

namespace drovan {

class LineRenderer : public Renderer {
 public:
  std::unique_ptr<Component> copy() const override { return copyRenderer(*this); }
  /// The points, in world space or (useWorldSpace false) in the object's space.
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  /// Joins the last point back to the first.
  bool loop = false;
  /// World units across at the first and last point.
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();

  RendererKind kind() const override { return RendererKind::Line; }
  /// World box around the points plus half the widest width.
  Bounds bounds() const override;

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Sets point `index` (ignored out of range).
  void setPosition(int index, Vector3 p);
  /// Point `index`, or zero out of range.
  Vector3 getPosition(int index) const;

 protected:
  Bounds defaultLocalBounds() const override;
};

}  // namespace drovan
