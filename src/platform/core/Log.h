#pragma once
// The engine log: plain lines with a level. Tests read the captured lines; the game echoes them
// to standard error.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace drovan {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  /// Every line written since the last clear(), oldest first (the oldest are dropped past
  /// `capacity` lines so a long run cannot grow without bound).
  const std::vector<LogLine>& lines() const { return lines_; }
  /// True when some captured line equals `text` exactly.
  bool contains(std::string_view text) const;
  /// How many captured lines equal `text` exactly.
  int count(std::string_view text) const;
  /// True when some captured line contains `part`.
  bool containsPart(std::string_view part) const;
  void clear() { lines_.clear(); }

  /// Print each line to standard error as it is written ("[warning] text").
  void setEcho(bool echo) { echo_ = echo; }
  /// Also hand each line to `sink` (for example a file); empty to stop.
  void setSink(std::function<void(const LogLine&)> sink) { sink_ = std::move(sink); }
  size_t capacity = 100000;

 private:
  std::vector<LogLine> lines_;
  bool echo_ = false;
  std::function<void(const LogLine&)> sink_;
};

}  // namespace drovan
