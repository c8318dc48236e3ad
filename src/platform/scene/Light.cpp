/*
 * Registers a light with LightService for as long as it is enabled.
 */
#include "platform/scene/Light.h"

#include "platform/core/Engine.h"
#include "platform/scene/LightService.h"

namespace drovan {

void Light::onEnable() {
  engine().service<LightService>().add(*this);
}

// The service keeps raw pointers; sun() then passes to the next in enable order.
void Light::onDisable() {
  engine().service<LightService>().remove(*this);
}

}  // namespace drovan
