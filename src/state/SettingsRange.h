#pragma once
// The range of every stored setting, and how a stored value outside it is brought back in: an
// enumeration value no member has becomes the setting's starting value, a volume is clamped to
// 0..1 and the turn sensitivity to 0.5..1 (a value that is not a number becomes the starting
// one). Loading applies it so the menus never show a blank label; drovan-save check reports it.

#include <string>
#include <vector>

#include "state/SaveRecords.h"

namespace drovan {

// The range the game state holds the turn sensitivity in, every frame.
inline constexpr float kMinTurnSens = 0.5f;
inline constexpr float kMaxTurnSens = 1.0f;
// `turnSens` within kMinTurnSens..kMaxTurnSens; NaN gives kMinTurnSens.
float turnSensInRange(float turnSens);

// The settings a first launch starts from (and what an out-of-range enumeration falls back to).
savedSettings startingSettings();

// One setting that was out of range: its field name, the stored value and the value used.
struct SettingFix {
  std::string field;
  std::string stored;
  std::string used;
  // "joystickMode 99 is outside 0..2; using 2".
  std::string describe() const;
};

// Brings every field of `settings` into its range; one entry per field changed.
std::vector<SettingFix> bringIntoRange(savedSettings& settings);

}  // namespace drovan
