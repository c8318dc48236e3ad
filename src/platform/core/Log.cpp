/*
 * Stores each line first, then echoes it if asked, then hands the stored copy to the sink; the
 * searches scan the stored lines.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace drovan {

void Log::write(LogLevel level, std::string_view text) {
  if (lines_.size() >= capacity && !lines_.empty()) {
    // Dropping half at once keeps the costly shift rare: at 100000 lines the oldest 50000 go,
    // leaving room for as many writes.
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(lines_.size() / 2));
  }
  lines_.push_back({level, std::string(text)});
  if (echo_) {
    const char* prefix = level == LogLevel::Error     ? "[error] "
                         : level == LogLevel::Warning ? "[warning] "
                                                      : "";
    // The length is passed because a string_view need not end in a null.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
  if (sink_) sink_(lines_.back());
}

bool Log::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text == text; });
}

int Log::count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.text == text; }));
}

bool Log::containsPart(std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

}  // namespace drovan
