#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace drovan {

// Parsed JSON, or why the text is not JSON.
struct [[nodiscard]] JsonParseResult {
  std::optional<nlohmann::json> value;  // set exactly on success
  std::string error;                    // message with the byte position; empty on success

  bool ok() const { return value.has_value(); }
  explicit operator bool() const { return ok(); }
};

// Deepest nesting of arrays and objects parseJson accepts; deeper text is refused so that later
// recursive walks (dump, compare) cannot exhaust the stack.
inline constexpr std::size_t kMaxJsonDepth = 256;

// Parses one JSON document (RFC 8259; no comments, no trailing text). Never throws.
JsonParseResult parseJson(std::string_view text, std::size_t maxDepth = kMaxJsonDepth);

// Compact JSON text (no spaces). Invalid UTF-8 in strings becomes U+FFFD instead of throwing,
// non-finite numbers become null; never throws.
std::string dumpJson(const nlohmann::json& value);

}  // namespace drovan
