#include "frontend/lawIntSwitcher.h"

#include "platform/core/GameObject.h"
#include "platform/media/Material.h"
#include "platform/media/Renderer.h"

namespace drovan {

void lawIntSwitcher::start() {
  apply();
}

void lawIntSwitcher::update() {
  if (!applied_ || isNight != stored) apply();
}

void lawIntSwitcher::apply() {
  applied_ = true;
  stored = isNight;
  for (Ref<GameObject>& o : nightOnly)
    if (o) o->setActive(isNight);
  for (Ref<GameObject>& o : dayOnly)
    if (o) o->setActive(!isNight);
  if (nightLightmap.empty()) return;
  const std::string& map = isNight ? nightLightmap : dayLightmap;
  for (Renderer* r : gameObject().getComponentsInChildren<Renderer>(true))
    for (const MaterialPtr& m : r->materials())
      if (m) m->setTexture("_GI", map);
}

}  // namespace drovan
