#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/render/LightService.h"

namespace drovan {

void Light::onEnable() {
  engine().service<LightService>().add(*this);
}

void Light::onDisable() {
  engine().service<LightService>().remove(*this);
}

}  // namespace drovan
