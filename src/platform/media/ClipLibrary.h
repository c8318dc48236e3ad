#pragma once
// ClipLibrary: the run's sound clips by name. Content registers every clip it refers to (with
// its length); the sound output walks all() to give them samples.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/media/AudioClip.h"

namespace drovan {

class ClipLibrary {
 public:
  /// Registers a clip of `lengthSeconds` (negative taken as 0); an existing clip of that name
  /// is returned with its length updated, so every holder keeps seeing one clip.
  AudioClipPtr add(std::string name, float lengthSeconds);
  /// The clip of that name, or null.
  AudioClipPtr find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }
  /// Every clip, in registration order.
  const std::vector<AudioClipPtr>& all() const { return ordered_; }
  size_t size() const { return ordered_.size(); }

 private:
  std::unordered_map<std::string, AudioClipPtr> byName_;
  std::vector<AudioClipPtr> ordered_;
};

}  // namespace drovan
