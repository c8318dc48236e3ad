#pragma once
// TerrainCollider: a height-field ground from TerrainData, spreading from the object's origin
// along +x and +z. Rays over it use the height field's accelerated path. Without valid data the
// collider touches nothing.

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/TerrainData.h"

namespace drovan {

class TerrainCollider : public Collider {
 public:
  std::shared_ptr<const TerrainData> terrainData;

  Bounds bounds() const override;
  ColliderShape shape() const override;
  /// World height of the surface under a world point (its x and z), or the object's height
  /// when there is no valid data.
  float sampleHeight(Vector3 worldPoint) const;
};

}  // namespace drovan
