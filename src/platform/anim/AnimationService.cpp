/*
 * Runs enabled animators through two passes per frame, and keeps the named setters through which
 * curves drive floats. Animators join with add and leave with remove; during the passes a removal
 * only empties its slot, so indexes hold until animate compacts the list. The constructor
 * registers the volume weight setter and links timeline tracks to playFromTimeline.
 */
#include "platform/anim/AnimationService.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"
#include "platform/media/PlayableDirector.h"
#include "platform/media/Renderer.h"

namespace drovan {

AnimationService::AnimationService(Engine& engine) : engine_(&engine) {
  registerSetter("PostProcessVolume.weight", {[](GameObject& o) -> std::optional<float> {
                                                if (auto* v = o.getComponent<PostProcessVolume>())
                                                  return v->weight;
                                                return std::nullopt;
                                              },
                                              [](GameObject& o, float w) {
                                                if (auto* v = o.getComponent<PostProcessVolume>())
                                                  v->weight = w;
                                              }});
  MediaService& media = engine.service<MediaService>();
  if (media.animationTrackDriver()) return;
  media.setAnimationTrackDriver([](GameObject& bound, const ActiveClip& clip) {
    if (!clip.clip || clip.clip->animationState.empty()) return;
    if (Animator* a = bound.getComponent<Animator>())
      a->playFromTimeline(clip.clip->animationState, clip.localTime, clip.weight);
  });
}

bool AnimationService::registerSetter(std::string name, PropertySetter setter) {
  if (name.empty() || !setter.get || !setter.set) return false;
  setters_[std::move(name)] = std::move(setter);
  return true;
}

// Registered names win; otherwise a "material:" setter is built and stored, so the next lookup
// finds it. The returned pointer survives later insertions, because unordered_map does not move
// its elements when it grows.
const PropertySetter* AnimationService::findSetter(std::string_view name) {
  auto it = setters_.find(std::string(name));
  if (it != setters_.end()) return &it->second;
  constexpr std::string_view kMaterial = "material:";
  // The bare prefix, with no property after it, is refused too.
  if (name.size() <= kMaterial.size() || name.substr(0, kMaterial.size()) != kMaterial)
    return nullptr;
  std::string property(name.substr(kMaterial.size()));
  PropertySetter s{[property](GameObject& o) -> std::optional<float> {
                     auto* r = o.getComponent<Renderer>();
                     if (!r || !r->sharedMaterial()) return std::nullopt;
                     return r->material()->findFloat(property).value_or(0.0f);
                   },
                   [property](GameObject& o, float v) {
                     auto* r = o.getComponent<Renderer>();
                     if (r && r->sharedMaterial()) r->material()->setFloat(property, v);
                   }};
  return &setters_.emplace(std::string(name), std::move(s)).first->second;
}

void AnimationService::add(Animator& animator) {
  for (const Entry& e : animators_)
    if (e.raw == &animator) return;
  animators_.push_back({&animator, Ref<Animator>(animator)});
}

// Erasing here during animate would shift later entries under its index and skip an animator. An
// animator removed and added again in mid-phase gets a new slot past n, so it waits for the next
// frame.
void AnimationService::remove(Animator& animator) {
  for (Entry& e : animators_)
    if (e.raw == &animator) e.raw = nullptr;
  if (!running_) std::erase_if(animators_, [](const Entry& e) { return e.raw == nullptr; });
}

size_t AnimationService::animatorCount() const {
  return static_cast<size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](const Entry& e) { return e.raw; }));
}

void AnimationService::animate() {
  running_ = true;
  // Hooks may enable, disable or destroy animators: walk by index over the frame's first
  // entries and skip the ones that left.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    // The entry is copied because a hook that enables an animator can grow the vector and
    // invalidate references into it.
    Entry e = animators_[i];
    Animator* a = e.raw ? e.ref.get() : nullptr;
    if (a && a->isActiveAndEnabled()) a->frameStep();
  }
  // A separate loop, so IK sees every animator's movement of this frame.
  for (size_t i = 0; i < n && i < animators_.size(); ++i) {
    Entry e = animators_[i];
    Animator* a = e.raw ? e.ref.get() : nullptr;
    if (a && a->isActiveAndEnabled()) a->ikPass();
  }
  running_ = false;
  // Drops the slots emptied during the passes and those whose animator no longer exists.
  std::erase_if(animators_, [](const Entry& e) { return e.raw == nullptr || !e.ref; });
}

void AnimationService::render() {
  for (const Entry& e : animators_) {
    Animator* a = e.raw ? e.ref.get() : nullptr;
    if (a && a->isActiveAndEnabled()) a->poseIfShown();
  }
}

}  // namespace drovan
