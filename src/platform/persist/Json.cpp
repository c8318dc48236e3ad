#include "platform/persist/Json.h"

namespace drovan {
namespace {

// Nesting depth measured on the raw text, before nlohmann builds anything.
bool withinDepth(std::string_view text, std::size_t maxDepth) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

}  // namespace

JsonParseResult parseJson(std::string_view text, std::size_t maxDepth) {
  if (!withinDepth(text, maxDepth)) {
    return {std::nullopt, "JSON nested deeper than " + std::to_string(maxDepth) + " levels"};
  }
  try {
    return {nlohmann::json::parse(text.begin(), text.end()), {}};
  } catch (const nlohmann::json::exception& e) {
    return {std::nullopt, e.what()};
  } catch (const std::exception& e) {
    return {std::nullopt, std::string("JSON parse failed: ") + e.what()};
  }
}

std::string dumpJson(const nlohmann::json& value) {
  try {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception&) {
    // Only allocation can fail once invalid UTF-8 is replaced; null keeps the output JSON.
    return "null";
  }
}

}  // namespace drovan
