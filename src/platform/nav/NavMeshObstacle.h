#pragma once
// NavMeshObstacle: a box that carves the navigation mesh: no polygon lies inside it, and agents
// keep their radius from it. Local centre and size, carried by the object's transform; read
// when the mesh is built, so a moved obstacle counts from the next build.

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace drovan {

class NavMeshService;

class NavMeshObstacle : public Component {
 public:
  /// Centre of the box, local space.
  Vector3 center;
  /// Full size of the box, local axes, metres.
  Vector3 size{1.0f, 1.0f, 1.0f};

  /// Tells the service the box or the object's placement changed.
  void markChanged();

  /// Joins the navigation service (enabled and active), and leaves it.
  void onEnable() override;
  void onDisable() override;

 private:
  NavMeshService* service_ = nullptr;
};

}  // namespace drovan
