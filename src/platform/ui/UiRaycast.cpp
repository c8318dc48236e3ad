#include "platform/ui/UiRaycast.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace drovan {

GameObject* raycastUi(Engine& engine, Vector2 screenPoint) {
  GameObject* hit = nullptr;
  uidetail::walkInDrawOrder(engine, [&](const uidetail::Visit& v) {
    if (!v.groups.blocksRaycasts) return;
    const auto* rt = v.object.getComponent<RectTransform>();
    if (!rt) return;
    bool target = false;
    for (const auto& c : v.object.components()) {
      if (c->destroyed() || !c->enabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget)
        target = true;
      if (const auto* text = dynamic_cast<const Text*>(c.get()); text && text->raycastTarget)
        target = true;
    }
    if (target && containsScreenPoint(*rt, screenPoint)) hit = &v.object;
  });
  return hit;
}

}  // namespace drovan
