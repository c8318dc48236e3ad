#pragma once
// The physics layers and tags the chase components and the chase scenes agree on.

#include <cstdint>

#include "platform/physics/LayerMask.h"

namespace drovan::chaseLayers {

/// Ground, walls, rails and ramps: what the riders' rays look for.
inline constexpr int Ground = 8;
/// Platforms a chaser is pinned onto (bridges, boardwalks).
inline constexpr int Platform = 9;
/// Keld's horse.
inline constexpr int Rider = 10;
/// The chasers' bodies and catch zones.
inline constexpr int Chaser = 11;
/// Fresh drops: they touch no rider until they settle onto the default layer.
inline constexpr int FreshDrop = 12;
/// Roofs that keep the rain off ("Finish" colliders).
inline constexpr int Roof = 13;

inline constexpr uint32_t groundMask = LayerMask::bit(Ground) | LayerMask::bit(Platform);

}  // namespace drovan::chaseLayers
