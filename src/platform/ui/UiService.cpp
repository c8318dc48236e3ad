/*
 * Keeps the registered canvases and selects and sorts them anew on each request, so changes to
 * sortOrder or activity need no registration.
 */
#include "platform/ui/UiService.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace drovan {
void UiService::addCanvas(Canvas& canvas) {
  for (auto& c : canvases_)
    if (c.get() == &canvas) return;
  canvases_.emplace_back(&canvas);
}

void UiService::removeCanvas(Canvas& canvas) {
  // Entries whose canvas is already gone are swept out as well.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiService::canvasesInDrawOrder() const {
  std::vector<Canvas*> out;
  for (auto& ref : canvases_) {
    Canvas* c = ref.get();
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  }
  // Stability keeps canvases of equal sortOrder in registration order.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

void UiService::layoutAll() {
  // The walk itself does the placing, so the visitor can be empty.
  uidetail::walkInDrawOrder(engine_, [](const uidetail::Visit&) {});
}

}  // namespace drovan
