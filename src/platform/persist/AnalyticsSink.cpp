/*
 * Checks an analytics event, wraps it with its name and time, and either keeps it in memory or
 * appends it to a file as one JSON line. The factories differ only in what they pass to the
 * constructor: a null file system selects memory, and logEvent branches on that. Nothing is stored
 * or written until the name and all parameters have passed their checks.
 */
#include "platform/persist/AnalyticsSink.h"

#include <chrono>

#include "platform/persist/Json.h"

namespace drovan {
namespace {

double systemSeconds() {
  using namespace std::chrono;
  // Counting in milliseconds first keeps the fraction: 1500 ms becomes 1.5 seconds.
  const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return static_cast<double>(ms) / 1000.0;
}

}  // namespace

// An empty clock is replaced here, so logEvent can call clock_ without checking it.
AnalyticsSink::AnalyticsSink(FileSystem* fs, std::filesystem::path file, Clock clock)
    : fs_(fs), file_(std::move(file)), clock_(clock ? std::move(clock) : Clock(systemSeconds)) {}

AnalyticsSink AnalyticsSink::capturing(Clock clock) {
  return AnalyticsSink(nullptr, {}, std::move(clock));
}

AnalyticsSink AnalyticsSink::toFile(FileSystem& fs, std::filesystem::path file, Clock clock) {
  return AnalyticsSink(&fs, std::move(file), std::move(clock));
}

AnalyticsSink AnalyticsSink::inDataFolder(FileSystem& fs, const DataFolder& folder, Clock clock) {
  return AnalyticsSink(&fs, folder.root() / kFileName, std::move(clock));
}

IoResult AnalyticsSink::logEvent(std::string_view name, const nlohmann::json& params) {
  const std::string shown = "analytics event '" + std::string(name) + "'";
  if (name.empty()) return IoResult::failure("analytics event without a name");
  if (!params.is_null() && !params.is_object()) {
    return IoResult::failure(shown + ": params must be an object");
  }
  // Null params have no items, so the loop is skipped for them. Booleans, nulls, arrays and nested
  // objects are refused as values.
  for (const auto& [key, value] : params.items()) {
    if (!value.is_string() && !value.is_number()) {
      return IoResult::failure(shown + ": param '" + key + "' must be a string or a number");
    }
  }

  nlohmann::json event = nlohmann::json::object();
  event["event"] = std::string(name);
  event["params"] = params.is_null() ? nlohmann::json::object() : params;
  event["time"] = clock_();

  if (fs_ == nullptr) {
    // Stored as it will read back from a file, so tests see exactly what would be written.
    JsonParseResult written = parseJson(dumpJson(event));
    captured_.push_back(written ? std::move(*written.value) : std::move(event));
    return IoResult::success();
  }
  const std::filesystem::path folder = file_.parent_path();
  // Looked up for each event, so a folder deleted between events is made again. A bare file name
  // has no parent to create.
  if (!folder.empty() && !fs_->exists(folder)) {
    if (IoResult r = fs_->createDirectories(folder); !r)
      return IoResult::failure(shown + ": " + r.error);
  }
  // One append call per line: a line is never split between events.
  if (IoResult r = fs_->appendFile(file_, dumpJson(event) + "\n"); !r) {
    return IoResult::failure(shown + ": " + r.error);
  }
  return IoResult::success();
}

}  // namespace drovan
