#pragma once
// The phone encoding of the records: one JSON object per record, keys in field order, no
// spaces. Integers and enumerations are JSON integers, floats JSON numbers, a `lootStorage`
// {"name":..,"amountStored":..}, the settings record {"settings":{...}}.
//
// Floats are written in the shortest form that reads back to the same float, as .NET's
// System.Text.Json writes them: 1, 0.5, 0.1, 3600, 1e+30 (never "1.0" or 0.100000001...).
// Negative zero is written -0.0 so it survives a JSON reader that takes "-0" as integer 0.
// JSON has no NaN or infinity: NaN is written 0, infinities as the largest finite float.

#include <string>
#include <string_view>

#include "state/Decoded.h"
#include "state/SaveRecords.h"

namespace drovan {

struct JsonWriteOptions {
  // The phone store writes an absent list, array or array entry as [] (entry: null); with
  // this set an absent list or array is written null too, keeping absent and empty apart.
  bool absentAsNull = false;
};

// The save record as JSON text (the value stored under "drovanPrefs").
std::string encodeSaveJson(const AllData& data, JsonWriteOptions options = {});

// The settings record as JSON text (the value stored under "drovanSettins").
std::string encodeSettingsJson(const SettingData& data, JsonWriteOptions options = {});

// Reads a save record. A missing or null key leaves its field zero, false, empty or absent;
// unknown keys are ignored; a value of the wrong type or range, bad syntax or ill-formed UTF-8
// fails with a one-line reason. Never throws.
Decoded<AllData> decodeSaveJson(std::string_view text);

// Reads a settings record, by the same rules; a missing "settings" key, or a missing key inside
// it, reads as zero (volumes 0, first enumeration member, antialias off), not as the defaults.
Decoded<SettingData> decodeSettingsJson(std::string_view text);

// `value` in the JSON float form above.
std::string formatJsonFloat(float value);

}  // namespace drovan
