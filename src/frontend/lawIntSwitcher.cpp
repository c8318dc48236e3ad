/*
 * Compares isNight with the last applied state each frame, so objects and lightmap are touched
 * only when it changes.
 */
#include "frontend/lawIntSwitcher.h"

#include "platform/core/GameObject.h"
#include "platform/scene/LightmapBaker.h"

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
  // Only the night id is tested: while it is empty, dayLightmap is not applied either.
  if (nightLightmap.empty()) return;
  setLightmap(gameObject(), isNight ? nightLightmap : dayLightmap);
}

}  // namespace drovan
