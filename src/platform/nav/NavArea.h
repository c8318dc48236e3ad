#pragma once
// Navigation area types and area masks. Every piece of walkable geometry carries an area type
// 0..31; queries and agents pick the areas they may use with a NavAreaMask, a set of areas in
// which bit i stands for area i. The three named areas:
//   0 Walkable     the default ground;
//   1 NotWalkable  geometry that blocks (and carves the ground it covers) but never becomes mesh;
//   2 Character    ground marked for the walking characters (citizens, lawmen): they look for
//                  the surface with NavArea::CharacterMask, so a scene marks their ground with
//                  area 2.
// The other areas (3..31) are free for scenes. Where surfaces of two areas meet at the same
// height, the higher area number wins; NotWalkable wins over every area.
//
// A mask is never made from a bare number: "area 2" means the characters' ground, whose mask
// bit is 4, and a query given the number 2 as a mask would look on area 1 (never mesh) and
// silently find nothing. Masks come from area numbers (NavAreaMask::of, NavArea::mask), from
// names (NavArea::maskNamed) or, where raw bits are really meant, NavAreaMask::fromBits.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace drovan {

class NavAreaMask {
 public:
  /// No area.
  constexpr NavAreaMask() = default;
  /// The mask of raw bits (bit i = area i).
  static constexpr NavAreaMask fromBits(uint32_t bits) { return NavAreaMask(bits); }
  /// The areas given by number (numbers outside 0..31 add nothing).
  static constexpr NavAreaMask of(std::initializer_list<int> areas) {
    uint32_t b = 0;
    for (int a : areas)
      if (a >= 0 && a < 32) b |= 1u << static_cast<unsigned>(a);
    return NavAreaMask(b);
  }
  static constexpr NavAreaMask of(int area) { return of({area}); }
  /// Every area.
  static constexpr NavAreaMask all() { return NavAreaMask(0xFFFFFFFFu); }

  constexpr uint32_t bits() const { return bits_; }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr bool contains(int area) const { return (bits_ & of(area).bits_) != 0; }
  constexpr NavAreaMask operator|(NavAreaMask o) const { return NavAreaMask(bits_ | o.bits_); }
  constexpr NavAreaMask operator&(NavAreaMask o) const { return NavAreaMask(bits_ & o.bits_); }
  constexpr NavAreaMask operator~() const { return NavAreaMask(~bits_); }
  constexpr bool operator==(const NavAreaMask&) const = default;

 private:
  explicit constexpr NavAreaMask(uint32_t bits) : bits_(bits) {}
  uint32_t bits_ = 0;
};

struct NavArea {
  static constexpr int Walkable = 0;
  static constexpr int NotWalkable = 1;
  static constexpr int Character = 2;
  /// Area types are 0..Count-1.
  static constexpr int Count = 32;

  /// Named masks.
  static constexpr NavAreaMask AllAreas = NavAreaMask::all();
  static constexpr NavAreaMask WalkableMask = NavAreaMask::of(Walkable);
  static constexpr NavAreaMask CharacterMask = NavAreaMask::of(Character);

  /// The mask of one area (empty for a number outside 0..31).
  static constexpr NavAreaMask mask(int area) { return NavAreaMask::of(area); }
  /// True for 0..31.
  static constexpr bool valid(int area) { return area >= 0 && area < Count; }

  /// The area of a name: "Walkable", "Not Walkable" (or "NotWalkable"), "Character" (or
  /// "Characters"); nothing for other names.
  static constexpr std::optional<int> areaNamed(std::string_view name) {
    if (name == "Walkable") return Walkable;
    if (name == "Not Walkable" || name == "NotWalkable") return NotWalkable;
    if (name == "Character" || name == "Characters") return Character;
    return std::nullopt;
  }
  /// The mask of the named areas; unknown names add nothing.
  static constexpr NavAreaMask maskNamed(std::initializer_list<std::string_view> names) {
    NavAreaMask m;
    for (std::string_view n : names)
      if (auto a = areaNamed(n)) m = m | mask(*a);
    return m;
  }
};

}  // namespace drovan
