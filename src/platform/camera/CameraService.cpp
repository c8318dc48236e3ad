/*
 * Keeps lists of plain pointers to the registered cameras, directors and volumes, and answers
 * questions by walking them in registration order. The lists own nothing, so a component has to be
 * removed before it is destroyed. The two frame hooks update the directors of one mode each, while
 * the queries filter or sort copies and leave the lists as they were.
 */
#include "platform/camera/CameraService.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"

namespace drovan {

namespace {

// Directors may enable or disable components (callbacks, game code reached through them),
// so each pass walks a copy and skips what left meanwhile.
template <class F>
void forDirectors(const std::vector<CameraDirector*>& list, CameraUpdateMode mode, F&& f) {
  std::vector<Ref<CameraDirector>> copy(list.begin(), list.end());
  // Mode and enabled state are tested just before each call, so a change made by an earlier
  // director in the pass already counts. A director added during the pass waits for a later one.
  for (auto& d : copy)
    if (d && d->isActiveAndEnabled() && d->updateMode == mode) f(*d);
}

}  // namespace

void CameraService::fixedStep() {
  forDirectors(directors_, CameraUpdateMode::FixedUpdate,
               [](CameraDirector& d) { d.manualUpdate(); });
}

void CameraService::lateFrame() {
  forDirectors(directors_, CameraUpdateMode::LateUpdate,
               [](CameraDirector& d) { d.manualUpdate(); });
}

Camera* CameraService::main() const {
  // The flag and the tag count equally: a tagged camera registered before a flagged one wins,
  // whatever their depths.
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled() && (c->isMain || c->gameObject().compareTag("MainCamera")))
      return c;
  return nullptr;
}

std::vector<Camera*> CameraService::cameras() const {
  std::vector<Camera*> out;
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) out.push_back(c);
  // The stable sort keeps registration order among equal depths: A, B, C with depths 1, 0, 1 come
  // out as B, A, C.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

PostProcessLook CameraService::postProcessLookAt(Vector3 eye) const {
  std::vector<const PostProcessVolume*> order(volumes_.begin(), volumes_.end());
  std::stable_sort(order.begin(), order.end(),
                   [](const PostProcessVolume* a, const PostProcessVolume* b) {
                     if (a->priority != b->priority) return a->priority < b->priority;
                     return a->enableOrder_ < b->enableOrder_;
                   });
  PostProcessLook look;
  for (const PostProcessVolume* v : order) {
    const float w = v->weightAt(eye);
    // Each result is the base for the next volume, so the highest priority has the last word.
    // Saturation 0 at weight 1, then 1 at weight 0.5, ends at 0.5.
    if (w > 0.0f) look = v->look.over(look, w);
  }
  return look;
}

bool CameraService::isVisibleToAnyCamera(const Bounds& bounds, int layer) const {
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled() && c->seesLayer(layer) && c->isVisible(bounds)) return true;
  return false;
}

void CameraService::add(Camera& c) {
  // Numbered here, whereas a PostProcessVolume draws its number from the same counter before it
  // calls add.
  c.enableOrder_ = nextEnableOrder();
  cameras_.push_back(&c);
}
void CameraService::remove(Camera& c) {
  std::erase(cameras_, &c);
}
void CameraService::add(VirtualCamera& v) {
  virtualCameras_.push_back(&v);
}
void CameraService::remove(VirtualCamera& v) {
  std::erase(virtualCameras_, &v);
}
void CameraService::add(CameraDirector& d) {
  directors_.push_back(&d);
}
void CameraService::remove(CameraDirector& d) {
  std::erase(directors_, &d);
}
void CameraService::add(PostProcessVolume& p) {
  volumes_.push_back(&p);
}
void CameraService::remove(PostProcessVolume& p) {
  std::erase(volumes_, &p);
}

}  // namespace drovan
