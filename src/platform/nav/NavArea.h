#pragma once
// Navigation area types and area masks. Every piece of walkable geometry carries an area type
// 0..31; queries and agents pick the areas they may use with a mask in which bit i stands for
// area i (NavArea::mask(i)). The three named areas:
//   0 Walkable     the default ground;
//   1 NotWalkable  geometry that blocks (and carves the ground it covers) but never becomes mesh;
//   2 Character    ground marked for the walking characters (citizens, lawmen): they look for
//                  the surface with NavArea::mask(NavArea::Character), so a scene marks their
//                  ground with area 2.
// The other areas (3..31) are free for scenes. Where surfaces of two areas meet at the same
// height, the higher area number wins; NotWalkable wins over every area.

#include <cstdint>

namespace drovan {

struct NavArea {
  static constexpr int Walkable = 0;
  static constexpr int NotWalkable = 1;
  static constexpr int Character = 2;
  /// Area types are 0..Count-1.
  static constexpr int Count = 32;
  /// A mask that takes every area.
  static constexpr uint32_t AllAreas = 0xFFFFFFFFu;

  /// The mask bit of one area (0 for a number outside 0..31).
  static constexpr uint32_t mask(int area) {
    return area >= 0 && area < Count ? 1u << static_cast<unsigned>(area) : 0u;
  }
  /// True for 0..31.
  static constexpr bool valid(int area) { return area >= 0 && area < Count; }
};

}  // namespace drovan
