#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/persist/DataFolder.h"
#include "platform/persist/FileSystem.h"
#include "platform/persist/IoResult.h"

namespace drovan {

// Keeps the game's custom analytics events on this machine; nothing is ever sent anywhere.
// Each event is one JSON line {"event":NAME,"params":{...},"time":SECONDS}, appended to a file
// or kept in memory for tests. A write cut short (full disk) can leave a partial last line, so
// readers skip lines that are not JSON.
class AnalyticsSink {
 public:
  // Seconds since the Unix epoch; replaceable so tests get fixed times.
  using Clock = std::function<double()>;

  // Keeps events in memory only (see captured()).
  static AnalyticsSink capturing(Clock clock = {});
  // Appends events to file through fs, which must outlive the sink; folders are made on demand.
  static AnalyticsSink toFile(FileSystem& fs, std::filesystem::path file, Clock clock = {});
  // Appends events to "analytics.jsonl" in the data folder.
  static AnalyticsSink inDataFolder(FileSystem& fs, const DataFolder& folder, Clock clock = {});

  // Records one event. name must not be empty; params must be an object (or null for none)
  // whose values are strings or numbers. Any bytes in names and strings are written as valid
  // JSON (invalid UTF-8 becomes U+FFFD).
  IoResult logEvent(std::string_view name, const nlohmann::json& params = nlohmann::json::object());

  // Events recorded by a capturing sink, oldest first; empty for file sinks.
  const std::vector<nlohmann::json>& captured() const { return captured_; }
  // The file events go to; empty for a capturing sink.
  const std::filesystem::path& file() const { return file_; }

  // File name used by inDataFolder.
  static constexpr std::string_view kFileName = "analytics.jsonl";

 private:
  AnalyticsSink(FileSystem* fs, std::filesystem::path file, Clock clock);

  FileSystem* fs_;
  std::filesystem::path file_;
  Clock clock_;
  std::vector<nlohmann::json> captured_;
};

}  // namespace drovan
