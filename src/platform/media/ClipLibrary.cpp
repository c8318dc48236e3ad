/*
 * Keeps one shared clip per name, in a map for lookup and a list for registration order.
 */
#include "platform/media/ClipLibrary.h"

namespace drovan {

AudioClipPtr ClipLibrary::add(std::string name, float lengthSeconds) {
  if (lengthSeconds < 0.0f) lengthSeconds = 0.0f;
  if (auto it = byName_.find(name); it != byName_.end()) {
    it->second->length = lengthSeconds;
    return it->second;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->length = lengthSeconds;
  // The name is moved only after being copied into the clip, since a moved-from string has
  // unspecified contents.
  byName_.emplace(std::move(name), clip);
  ordered_.push_back(clip);
  return clip;
}

AudioClipPtr ClipLibrary::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

}  // namespace drovan
