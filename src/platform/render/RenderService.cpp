/*
 * Passes the engine's render phase on to the attached backend, if there is one, and keeps named
 * line sources in the order they were first added; replacing a source keeps its place.
 */
#include "platform/render/RenderService.h"

#include <algorithm>

namespace drovan {

RenderService::~RenderService() {
  if (backend_) backend_->serviceGone();
}

void RenderService::render() {
  if (backend_) backend_->drawFrame();
}

void RenderService::setOverlayLineSource(std::string name,
                                         std::function<void(std::vector<OverlayLine>&)> source) {
  for (auto& s : sources_) {
    if (s.first == name) {
      s.second = std::move(source);
      return;
    }
  }
  sources_.emplace_back(std::move(name), std::move(source));
}

void RenderService::removeOverlayLineSource(const std::string& name) {
  std::erase_if(sources_, [&](const auto& s) { return s.first == name; });
}

void RenderService::collectOverlayLines(std::vector<OverlayLine>& out) const {
  // An empty function may be registered; calling it would throw, so it is skipped.
  for (const auto& s : sources_)
    if (s.second) s.second(out);
}

}  // namespace drovan
