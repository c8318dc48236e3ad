#pragma once
// Parsing of stored JSON text with the bounds every reader of outside input keeps.

#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "state/Decoded.h"
#include "state/SaveRecords.h"

namespace drovan {

// JSON values as the readers see them. Floats parse straight to `float` (correctly rounded):
// going through double first rounds twice and misreads a few floats' shortest forms.
using StoredJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                        std::uint64_t, float>;

// Deepest JSON nesting accepted; the records themselves need three levels.
inline constexpr int kMaxJsonDepth = 16;

// `text` parsed as one JSON value; fails with a one-line reason on bad syntax, ill-formed
// UTF-8, nesting deeper than kMaxJsonDepth or text longer than kMaxStoredRecordBytes.
Decoded<StoredJson> parseJsonText(std::string_view text);

}  // namespace drovan
