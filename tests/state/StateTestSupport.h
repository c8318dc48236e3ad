#pragma once
// Sample records and small helpers shared by the save and settings tests.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "state/SaveRecords.h"

namespace drovan {

// Records print as JSON in test failures (absent values as null).
void PrintTo(const AllData& data, std::ostream* out);
void PrintTo(const SettingData& data, std::ostream* out);

}  // namespace drovan

namespace drovan::test {

struct NamedSave {
  std::string name;
  AllData data;
};
struct NamedSettings {
  std::string name;
  SettingData data;
};

// A save far into the game: every list filled, names shared between lists, non-ASCII names.
AllData lateGameSave();
// What a new game stores: starting horse and gun, counters at 0, nine towns at 200.
AllData newGameSave();
// Edge values: negative and extreme numbers, absent and empty lists side by side, absent
// entries, empty strings, control characters, an enumeration value no member has.
AllData edgeSave();

// Saves every encoding must carry through unchanged (no NaN: it never equals itself).
std::vector<NamedSave> sampleSaves();
std::vector<NamedSettings> sampleSettings();

// `data` as the phone JSON reads it back: absent lists and arrays become empty ones.
AllData phoneRoundTrip(AllData data);

// A fresh empty folder, removed with everything in it when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::vector<std::uint8_t> readBytes(const std::filesystem::path& file);
std::string readText(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
void writeText(const std::filesystem::path& file, const std::string& text);

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs `args` (no shell: each is one argument) and waits for it.
RunResult run(const std::vector<std::string>& args);

}  // namespace drovan::test
