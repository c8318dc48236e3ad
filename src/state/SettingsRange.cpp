/*
 * Checks stored settings field by field and corrects them in place. bringIntoRange takes its
 * fallbacks from startingSettings and hands each field to fixFloat or fixEnum, which leave a good
 * value alone or overwrite it and append a SettingFix to the shared list. turnSensInRange stands
 * apart: it limits a single value and reports nothing.
 */
#include "state/SettingsRange.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace drovan {
namespace {

std::string number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// The test assumes members numbered 0 to last without gaps, so the limits passed by bringIntoRange
// must follow the enumerations.
template <typename E>
void fixEnum(std::vector<SettingFix>& fixes, const char* field, E& value, std::int32_t last,
             E fallback) {
  const auto stored = static_cast<std::int32_t>(value);
  if (stored >= 0 && stored <= last) return;
  value = fallback;
  fixes.push_back({field, std::to_string(stored) + " is outside 0.." + std::to_string(last),
                   std::to_string(static_cast<std::int32_t>(fallback))});
}

void fixFloat(std::vector<SettingFix>& fixes, const char* field, float& value, float lo, float hi,
              float fallback) {
  if (value >= lo && value <= hi) return;  // NaN fails both
  // Kept because value is overwritten next and the message needs both: a musicVol of 1.5 is
  // reported as 1.5, using 1.
  const float stored = value;
  value = std::isnan(stored) ? fallback : std::clamp(stored, lo, hi);
  fixes.push_back(
      {field, number(stored) + " is outside " + number(lo) + ".." + number(hi), number(value)});
}

}  // namespace

float turnSensInRange(float turnSens) {
  // The negated test also catches NaN, which turnSens < kMinTurnSens would let through to
  // std::min.
  return !(turnSens >= kMinTurnSens) ? kMinTurnSens : std::min(turnSens, kMaxTurnSens);
}

savedSettings startingSettings() {
  return savedSettings{.musicVol = 1.0f,
                       .voiceVol = 1.0f,
                       .turnSens = 1.0f,
                       .joystickMode = joystickStyle::DpadLarge,
                       .language = Lang::English,
                       ._timeStyle = TimeStyle::x2,
                       ._res = ResOps::x2,
                       .antialias = false};
}

std::string SettingFix::describe() const {
  return field + " " + stored + "; using " + used;
}

std::vector<SettingFix> bringIntoRange(savedSettings& s) {
  const savedSettings start = startingSettings();
  std::vector<SettingFix> fixes;
  fixFloat(fixes, "musicVol", s.musicVol, 0.0f, 1.0f, start.musicVol);
  fixFloat(fixes, "voiceVol", s.voiceVol, 0.0f, 1.0f, start.voiceVol);
  fixFloat(fixes, "turnSens", s.turnSens, kMinTurnSens, kMaxTurnSens, start.turnSens);
  fixEnum(fixes, "joystickMode", s.joystickMode, 2, start.joystickMode);
  fixEnum(fixes, "language", s.language, 1, start.language);
  fixEnum(fixes, "_timeStyle", s._timeStyle, 3, start._timeStyle);
  fixEnum(fixes, "_res", s._res, 3, start._res);
  return fixes;
}

}  // namespace drovan
