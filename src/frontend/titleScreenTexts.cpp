/*
 * Stateless conversions from saved values to the words shown on screen. playtimeDisplay merges
 * hours and seconds into minutes before splitting them into a clock, while the setting functions
 * map a value to a fixed literal, so their views stay valid for the whole run. settingsSummary
 * reuses them, so the log and the menu show the same wording.
 */
#include "frontend/titleScreenTexts.h"

#include <cmath>
#include <cstdio>

namespace drovan {

PlaytimeDisplay playtimeDisplay(float hours, float seconds) {
  // For 2 hours and 1830 seconds this is 120 + 30.5 = 150.5, floored to 150 and shown as "02:30"
  // with "hrs".
  double minutes = static_cast<double>(hours) * 60.0 + static_cast<double>(seconds) / 60.0;
  // A damaged save may hold anything; the display never shows a negative or absurd clock.
  if (!(minutes >= 0.0)) minutes = 0.0;
  // The cap keeps the cast to long long in range and the text short: 1e9 minutes prints as
  // "16666666:40", well inside the buffer.
  if (minutes > 1e9) minutes = 1e9;
  const long long whole = static_cast<long long>(std::floor(minutes));
  char clock[32];
  std::snprintf(clock, sizeof clock, "%02lld:%02lld", whole / 60, whole % 60);
  return {clock, hours < 1.0f ? "min" : "hrs"};
}

std::string_view joystickStyleText(joystickStyle style) {
  switch (style) {
    case joystickStyle::ScreenBased:
      return "Screen-Based";
    case joystickStyle::DpadSmall:
      return "Small D-Pad";
    case joystickStyle::DpadLarge:
      return "Large D-Pad";
  }
  // Reached by a value that matches no enumerator, such as an out-of-range integer cast to the
  // enum.
  return "";
}

std::string_view timeStyleText(TimeStyle style) {
  switch (style) {
    case TimeStyle::SyncDevice:
      return "Sync-Device Time";
    case TimeStyle::x2:
      return "Slow Day/Night Cycle";
    case TimeStyle::x3:
      return "Quick Day/Night Cycle";
    case TimeStyle::x4:
      return "Fastest Day/Night Cycle";
  }
  return "";
}

std::string_view resolutionText(ResOps res) {
  switch (res) {
    case ResOps::x1:
      return "800 x 480 (fastest)";
    case ResOps::x2:
      return "1280 x 720 (performant)";
    case ResOps::x3:
      return "1920 x 1080 (quality)";
    case ResOps::Native:
      return "Native Device (overkill)";
  }
  return "";
}

std::string_view antialiasText(bool on) {
  return on ? "On" : "Off";
}

std::string settingsSummary(const savedSettings& s) {
  char volumes[96];
  // snprintf stops at the buffer's size, so enormous values shorten the line instead of
  // overrunning it.
  std::snprintf(volumes, sizeof volumes, "music %.2f, voice %.2f, turn %.2f", s.musicVol,
                s.voiceVol, s.turnSens);
  std::string out = "settings: ";
  out += volumes;
  out += ", joystick " + std::string(joystickStyleText(s.joystickMode));
  out += ", language " + std::string(langDisplayName(s.language));
  out += ", time " + std::string(timeStyleText(s._timeStyle));
  out += ", resolution " + std::string(resolutionText(s._res));
  out += ", antialias " + std::string(antialiasText(s.antialias));
  return out;
}

}  // namespace drovan
