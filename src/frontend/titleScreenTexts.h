#pragma once
// The texts the title screen shows for the play time and for each setting.

#include <string>
#include <string_view>

#include "state/SaveRecords.h"

namespace drovan {

/// The continue button's play time: the clock "hh:mm" (whole hours with at least two digits,
/// minutes with two) and its unit, "min" below one hour of play, else "hrs".
struct PlaytimeDisplay {
  std::string clock;
  std::string unit;
};

/// The play time of `hours` whole hours and `seconds` (0..3600) into the current hour.
PlaytimeDisplay playtimeDisplay(float hours, float seconds);

/// "Screen-Based", "Small D-Pad", "Large D-Pad"; "" for other values.
std::string_view joystickStyleText(joystickStyle style);
/// "Sync-Device Time", "Slow Day/Night Cycle", "Quick Day/Night Cycle",
/// "Fastest Day/Night Cycle"; "" for other values.
std::string_view timeStyleText(TimeStyle style);
/// "800 x 480 (fastest)", "1280 x 720 (performant)", "1920 x 1080 (quality)",
/// "Native Device (overkill)"; "" for other values.
std::string_view resolutionText(ResOps res);
/// "On" or "Off".
std::string_view antialiasText(bool on);

/// The loaded settings as one log line (for the log of a run).
std::string settingsSummary(const savedSettings& s);

}  // namespace drovan
