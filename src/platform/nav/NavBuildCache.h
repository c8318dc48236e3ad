#pragma once
// Internal to platform/nav: the last few navigation builds, kept so that a build from exactly
// the same input (a scene loaded again) copies the finished tiles instead of voxelising the
// world anew. Game code never includes this header.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSettings.h"

namespace drovan {

class NavBuildCache {
 public:
  NavBuildCache();
  ~NavBuildCache();
  NavBuildCache(const NavBuildCache&) = delete;
  NavBuildCache& operator=(const NavBuildCache&) = delete;

  /// A copy of an earlier build's result (its own mesh, tile for tile the same as the one
  /// built then) when `input` and the settings that shape the mesh are exactly the ones of that
  /// build; nothing otherwise.
  std::optional<NavBuildResult> find(const NavBuildInput& input, const NavMeshSettings& settings);
  /// Keeps `result`, built from `input` with `settings`, for later finds (a build of no
  /// triangles is not kept). When the cache is full, the kept build of the fewest triangles
  /// (the oldest of those) makes room.
  void store(NavBuildInput input, const NavMeshSettings& settings, const NavBuildResult& result);
  /// Builds kept.
  size_t size() const;

  /// Builds kept at most.
  static constexpr size_t kCapacity = 4;

 private:
  struct Entry;
  std::vector<Entry> entries_;
};

}  // namespace drovan
