/*
 * Keeps shared, read-only animation clips in one map under a lower-case "rig/name" key. Define and
 * alias fill it, find looks clips up regardless of case, and the listing methods take the keys
 * apart again, so the names they return are lower-case.
 */
#include "platform/anim/AnimationClipLibrary.h"

#include <algorithm>
#include <cctype>

namespace drovan {

namespace {

std::string key(std::string_view rig, std::string_view name) {
  std::string k(rig);
  k += '/';
  k += name;
  for (char& c : k)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

}  // namespace

AnimationClipLibrary::AnimationClipLibrary(Engine& engine) {
  (void)engine;
}

void AnimationClipLibrary::define(const std::string& rig, AnimationClip clip) {
  // Built before the clip is moved from, since it reads the clip's name. An existing clip under
  // the same key is replaced.
  std::string k = key(rig, clip.name);
  clips_[k] = std::make_shared<const AnimationClip>(std::move(clip));
}

bool AnimationClipLibrary::alias(const std::string& rig, const std::string& alias,
                                 std::string_view name) {
  AnimationClipPtr clip = find(rig, name);
  if (!clip) return false;
  // Both keys share one clip object. Defining the original name again later leaves the alias on
  // the old clip.
  clips_[key(rig, alias)] = std::move(clip);
  return true;
}

AnimationClipPtr AnimationClipLibrary::find(std::string_view rig, std::string_view name) const {
  auto it = clips_.find(key(rig, name));
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimationClipLibrary::names(std::string_view rig) const {
  std::vector<std::string> out;
  // Ends in the slash, so listing "horse" does not also pick up "horse2/walk".
  const std::string prefix = key(rig, "");
  for (const auto& [k, clip] : clips_)
    if (k.rfind(prefix, 0) == 0) out.push_back(k.substr(prefix.size()));
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> AnimationClipLibrary::rigs() const {
  std::vector<std::string> out;
  for (const auto& [k, clip] : clips_) {
    // The rig ends at the first slash, so a rig's name must not contain one.
    std::string rig = k.substr(0, k.find('/'));
    if (std::find(out.begin(), out.end(), rig) == out.end()) out.push_back(rig);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace drovan
