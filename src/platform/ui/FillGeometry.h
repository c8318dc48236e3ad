#pragma once
// Triangles for a drawn quad, honouring its fill: what the renderer uploads, and what tests
// measure. Texture coordinates run 0..1 over the whole quad (u along bottom-left to
// bottom-right, v along bottom-left to top-left), so a partial fill shows the matching part of
// the sprite.

#include <vector>

#include "platform/math/Vector2.h"

namespace drovan {

struct UiQuad;

struct UiVertex {
  /// Screen pixels.
  Vector2 position;
  Vector2 uv;
};

/// Appends the visible part of the quad as triangles (three vertices each; either winding, so
/// draw without face culling). Appends nothing
/// for an empty fill (fillAmount <= 0 on a Filled quad).
void appendQuadTriangles(const UiQuad& quad, std::vector<UiVertex>& out);

}  // namespace drovan
