#pragma once
// The range of every stored progress value the game relies on, and how a stored value outside
// it is brought back in: whole numbers are clamped (a chapter of 99 becomes 3, a loot of
// -2147483648 becomes 0), town health into 0..100 (not a number gives the full 100), play time
// that is negative or not a finite number becomes 0. Loading applies it with a warning per
// value, so nothing out of range is played with or written back; drovan-save check reports it.

#include <cstdint>
#include <vector>

#include "state/SaveRecords.h"
#include "state/SettingsRange.h"

namespace drovan {

// The most dollars the player can carry, or keep in one bank.
inline constexpr std::int32_t kMaxLoot = 999999999;
// The last story chapter and the highest notoriety.
inline constexpr std::int32_t kLastChapter = 3;
inline constexpr std::int32_t kMaxNotoriety = 6;
// The highest labor state of a sheriff town (2: the sheriff is beaten).
inline constexpr std::int32_t kMaxLaborState = 2;
// Town health runs from 0 to this.
inline constexpr float kMaxTownHealth = 100.0f;

// `loot` plus `dollars` (negative takes), kept within 0..kMaxLoot, without overflow.
std::int32_t lootPlus(std::int32_t loot, long long dollars);

// Brings every value of `record` into its range; one entry per value changed (counters and
// towns named with their index, "cityHealth[3]").
std::vector<SettingFix> bringIntoRange(AllData& record);

}  // namespace drovan
