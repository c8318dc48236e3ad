#pragma once
// UTF-8 helpers for text that arrives from stored files.

#include <cstddef>
#include <string>
#include <string_view>

namespace drovan {

// True when `text` is well-formed UTF-8 (no overlongs, surrogates or code points past U+10FFFF).
bool isValidUtf8(std::string_view text);

// `text` with every ill-formed sequence replaced by U+FFFD, as the .NET UTF-8 decoder reads it.
std::string repairUtf8(std::string_view text);

// `text` quoted for a one-line message: at most `limit` bytes, control characters and
// ill-formed bytes escaped, so hostile input cannot break or spoof a log line.
std::string quoteForMessage(std::string_view text, std::size_t limit = 64);

// `text` made safe as one line of a message: ill-formed UTF-8 repaired, control characters
// turned into spaces, clipped to about `limit` bytes with "..." marking the cut.
std::string clipForMessage(std::string_view text, std::size_t limit = 200);

}  // namespace drovan
