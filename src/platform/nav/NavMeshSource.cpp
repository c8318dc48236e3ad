/*
 * Collects shapes in a component's list and tells the navigation service after each addition. The
 * service pointer is set only between onEnable and onDisable, so shapes added outside that span
 * are just stored, and onEnable then registers the component with its list as it stands.
 */
#include "platform/nav/NavMeshSource.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshService.h"

namespace drovan {

NavMeshSource& NavMeshSource::addBox(Vector3 center, Vector3 size) {
  shapes.push_back(NavBoxShape{center, size});
  markChanged();
  return *this;
}

NavMeshSource& NavMeshSource::addPlane(Vector3 center, Vector2 size) {
  shapes.push_back(NavPlaneShape{center, size});
  markChanged();
  return *this;
}

NavMeshSource& NavMeshSource::addHeightfield(NavHeightfieldShape terrain) {
  shapes.push_back(std::move(terrain));
  markChanged();
  return *this;
}

NavMeshSource& NavMeshSource::addTriangles(std::vector<Vector3> vertices,
                                           std::vector<int> indices) {
  shapes.push_back(NavTriangleShape{std::move(vertices), std::move(indices)});
  markChanged();
  return *this;
}

void NavMeshSource::markChanged() {
  if (service_) service_->markChanged();
}

void NavMeshSource::onEnable() {
  service_ = &engine().service<NavMeshService>();
  service_->addSource(*this);
}

// Clearing the pointer makes a repeated call do nothing and later markChanged calls stay silent.
void NavMeshSource::onDisable() {
  if (service_) service_->removeSource(*this);
  service_ = nullptr;
}

}  // namespace drovan
