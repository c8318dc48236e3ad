#pragma once
// NavMeshSource: marks its object's geometry as navigation geometry of one area type. The
// shapes are in the object's local space and are read, through its transform, when the mesh
// is built. Area 0 (the default) is plain walkable ground; NavArea.h lists the others.

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshGeometry.h"

namespace drovan {

class NavMeshService;

class NavMeshSource : public Component {
 public:
  /// Area type of every shape, 0..31 (NavArea); an area outside that range builds as 0.
  int area = NavArea::Walkable;
  /// The shapes, local space. After changing this list directly call markChanged().
  std::vector<NavMeshShape> shapes;

  /// Adds a solid box (walkable on top): local centre, full size.
  NavMeshSource& addBox(Vector3 center, Vector3 size);
  /// Adds a flat floor facing local +y: local centre, size along x and z.
  NavMeshSource& addPlane(Vector3 center, Vector2 size);
  /// Adds a terrain grid (NavHeightfieldShape).
  NavMeshSource& addHeightfield(NavHeightfieldShape terrain);
  /// Adds triangles (three indices each; clockwise seen from the walkable side).
  NavMeshSource& addTriangles(std::vector<Vector3> vertices, std::vector<int> indices);
  /// Tells the service the shapes, the area or the object's placement changed.
  void markChanged();

  /// Joins the navigation service (enabled and active), and leaves it.
  void onEnable() override;
  void onDisable() override;

 private:
  NavMeshService* service_ = nullptr;
};

}  // namespace drovan
