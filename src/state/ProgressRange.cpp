/*
 * Pulls the progress values of a loaded save back into their limits in place and returns a report
 * of what changed. bringIntoRange walks the record and hands one shared list to the helpers, which
 * append an entry only when they alter a value, so a second pass over the same record returns an
 * empty list. lootPlus stands apart and applies the same loot limits to a single sum.
 */
#include "state/ProgressRange.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace drovan {
namespace {

// Default stream formatting keeps six significant digits and drops trailing zeros, so 100 reads
// "100" where std::to_string would give "100.000000".
std::string number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

void fixWhole(std::vector<SettingFix>& fixes, const std::string& field, std::int32_t& value,
              std::int32_t lo, std::int32_t hi) {
  if (value >= lo && value <= hi) return;
  const std::int32_t stored = value;
  value = std::clamp(value, lo, hi);
  fixes.push_back(
      {field,
       std::to_string(stored) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi),
       std::to_string(value)});
}

void fixCounters(std::vector<SettingFix>& fixes, const char* list, LootArray& counters,
                 std::int32_t hi) {
  // An absent array stays absent, and absent entries are skipped but still counted, so the
  // reported index is the stored position.
  if (!counters) return;
  for (std::size_t i = 0; i < counters->size(); ++i)
    if (auto& c = (*counters)[i])
      fixWhole(fixes, std::string(list) + "[" + std::to_string(i) + "]", c->amountStored, 0, hi);
}

// Play time: any finite value of 0 or more (the hour rolls over in play); else 0.
void fixPlayTime(std::vector<SettingFix>& fixes, const char* field, float& value) {
  // NaN fails the comparison; isfinite is there for positive infinity.
  if (value >= 0.0f && std::isfinite(value)) return;
  const float stored = value;
  value = 0.0f;
  fixes.push_back({field, number(stored) + " is not a play time of 0 or more", "0"});
}

}  // namespace

std::int32_t lootPlus(std::int32_t loot, long long dollars) {
  // Both within 32 bits' reach of each other: the sum cannot overflow a long long.
  const long long sum =
      static_cast<long long>(loot) + std::clamp<long long>(dollars, -(1LL << 40), 1LL << 40);
  // With loot 50, dollars of -80 sum to -30 and give 0.
  return static_cast<std::int32_t>(std::clamp<long long>(sum, 0, kMaxLoot));
}

std::vector<SettingFix> bringIntoRange(AllData& r) {
  std::vector<SettingFix> fixes;
  fixCounters(fixes, "UL_lootStorage", r.UL_lootStorage, kMaxLoot);
  fixCounters(fixes, "UL_inventory", r.UL_inventory, kMaxLoot);
  fixCounters(fixes, "UL_sheriff", r.UL_sheriff, kMaxLaborState);
  fixWhole(fixes, "chapter", r.chapter, 0, kLastChapter);
  fixPlayTime(fixes, "GamePlaytime", r.GamePlaytime);
  fixPlayTime(fixes, "GamePlaytimeHours", r.GamePlaytimeHours);
  fixWhole(fixes, "_loot", r._loot, 0, kMaxLoot);
  fixWhole(fixes, "notoriety", r.notoriety, 0, kMaxNotoriety);
  if (r.cityHealth) {
    for (std::size_t i = 0; i < r.cityHealth->size(); ++i) {
      float& h = (*r.cityHealth)[i];
      if (h >= 0.0f && h <= kMaxTownHealth) continue;  // NaN fails both
      const float stored = h;
      // std::clamp would hand NaN back unchanged, so it is replaced first; infinities clamp to the
      // nearer end.
      h = std::isnan(stored) ? kMaxTownHealth : std::clamp(stored, 0.0f, kMaxTownHealth);
      fixes.push_back({"cityHealth[" + std::to_string(i) + "]",
                       number(stored) + " is outside 0.." + number(kMaxTownHealth), number(h)});
    }
  }
  return fixes;
}

}  // namespace drovan
