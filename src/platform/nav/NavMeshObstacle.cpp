/*
 * Keeps an obstacle registered with the engine's navigation service while it is enabled, and
 * passes on change notices only during that time.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshService.h"

namespace drovan {

void NavMeshObstacle::markChanged() {
  if (service_) service_->markChanged();
}

void NavMeshObstacle::onEnable() {
  service_ = &engine().service<NavMeshService>();
  service_->addObstacle(*this);
}

void NavMeshObstacle::onDisable() {
  if (service_) service_->removeObstacle(*this);
  service_ = nullptr;
}

}  // namespace drovan
