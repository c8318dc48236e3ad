/*
 * Finds the element under a point by running the full draw-order walk and letting each later hit
 * replace the earlier one, which leaves the last drawn. The walk also lays the elements out, so
 * placements are current when tested.
 */
#include "platform/ui/UiRaycast.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace drovan {

namespace {

/// The image catches the point by its sprite's alpha (the point is inside the element's rect).
bool opaqueAt(Engine& engine, const Image& image, const uidetail::Visit& v, Vector2 screenPoint) {
  // Without a positive threshold, a sprite name or known pixels, the whole rect counts as solid.
  if (!(image.alphaHitTestMinimumThreshold > 0.0f) || image.sprite.empty()) return true;
  const SpriteFrame* frame = engine.service<SpriteLibrary>().find(image.sprite);
  if (!frame) return true;
  Vector3 local;
  if (!uidetail::screenToLocal(v.object.transform(), &v.top, screenPoint, local)) return false;
  if (!(v.rect.width > 0.0f) || !(v.rect.height > 0.0f)) return false;
  // Local coordinates become fractions of the rect: with x starting at -50 and width 100, a local
  // x of 25 gives 0.75.
  Vector2 uv{(local.x - v.rect.x) / v.rect.width, (local.y - v.rect.y) / v.rect.height};
  return frame->alphaAt(uv) >= image.alphaHitTestMinimumThreshold;
}

}  // namespace

GameObject* raycastUi(Engine& engine, Vector2 screenPoint) {
  GameObject* hit = nullptr;
  uidetail::walkInDrawOrder(engine, [&](const uidetail::Visit& v) {
    // This skips only the object itself; its children are still visited with their own group
    // state.
    if (!v.groups.blocksRaycasts) return;
    if (v.clip && !v.clip->contains(screenPoint)) return;
    const auto* rt = v.object.getComponent<RectTransform>();
    if (!rt || !containsScreenPoint(*rt, screenPoint)) return;
    bool target = false;
    for (const auto& c : v.object.components()) {
      // One catching component is enough. An Image that lets the point through leaves the search
      // open for later components.
      if (target) break;
      if (c->destroyed() || !c->enabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget)
        target = opaqueAt(engine, *image, v, screenPoint);
      if (const auto* text = dynamic_cast<const Text*>(c.get()); text && text->raycastTarget)
        target = true;
    }
    if (target) hit = &v.object;
  });
  return hit;
}

}  // namespace drovan
