/*
 * Bounds stored JSON text by size and by nesting, and turns exceptions from the parse into failed
 * Decoded results, so a caller handles one kind of outcome.
 */
#include "state/JsonText.h"

#include <exception>
#include <string>

#include "state/Utf8.h"

namespace drovan {

namespace {

// Not derived from std::exception, so it needs its own handler below.
struct TooDeep {};

}  // namespace

Decoded<StoredJson> parseJsonText(std::string_view text) {
  using json = StoredJson;
  if (text.size() > kMaxStoredRecordBytes) {
    return Decoded<json>::failure("the JSON text is larger than " +
                                  std::to_string(kMaxStoredRecordBytes >> 20) + " MiB");
  }
  const json::parser_callback_t limitDepth = [](int depth, json::parse_event_t event, json&) {
    // The outermost container reports depth 0, so sixteen levels pass at depths 0 to 15 and a
    // seventeenth, at depth 16, stops the parse before it is built.
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMaxJsonDepth) {
      throw TooDeep{};
    }
    return true;
  };
  try {
    return Decoded<json>::success(json::parse(text.begin(), text.end(), limitDepth));
  } catch (const TooDeep&) {
    return Decoded<json>::failure("JSON nests deeper than " + std::to_string(kMaxJsonDepth) +
                                  " levels");
  } catch (const json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " tag; keep its position and reason.
    std::string message = e.what();
    if (const auto tagEnd = message.find("] ");
        message.starts_with("[json.") && tagEnd != std::string::npos) {
      message.erase(0, tagEnd + 2);
    }
    return Decoded<json>::failure("not valid JSON: " + clipForMessage(message));
  } catch (const std::exception& e) {
    return Decoded<json>::failure(std::string("could not read JSON: ") + e.what());
  }
}

}  // namespace drovan
