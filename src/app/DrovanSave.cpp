// drovan-save: looks into and converts the game's save and settings files.
//
//   drovan-save dump FILE [--nulls]          print the record as the phone JSON
//   drovan-save convert FILE --to json|nrbf -o OUT
//   drovan-save check FILE                   validate and print one OK line
//
// FILE may hold either record in either encoding; the content decides, except that check
// holds a file named as one of the game's own ("drovan.qsv", "drovanSettin.qsv") to what the
// game reads at that name: the desktop binary save, or the desktop binary settings. Exit
// codes: 0 done, 1 the file cannot be read or is malformed (one line on stderr says what is
// wrong), 2 bad arguments, 3 (check) readable but holding values out of range, which the game
// brings back into range when it loads them (one line each on stdout says which and how).

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/persist/RealFileSystem.h"
#include "state/GlobalSave.h"
#include "state/ProgressRange.h"
#include "state/SaveFileKind.h"
#include "state/SaveJson.h"
#include "state/SettingsRange.h"
#include "state/Utf8.h"

namespace {

using namespace drovan;

constexpr int kMalformed = 1;
constexpr int kBadArguments = 2;
constexpr int kOutOfRange = 3;

int complain(const std::string& file, const std::string& what) {
  std::cerr << "drovan-save: " << clipForMessage(file) << ": " << clipForMessage(what, 400) << "\n";
  return kMalformed;
}

// Reads and decodes FILE, or says why it cannot.
std::optional<SaveFile> load(const std::string& file) {
  RealFileSystem fs;
  std::string bytes;
  if (IoResult r = fs.readFileAtMost(file, bytes, kMaxStoredRecordBytes); !r) {
    complain(file, r.error);
    return std::nullopt;
  }
  auto decoded = readSaveFile(asBytes(bytes));
  if (!decoded) {
    complain(file, decoded.error);
    return std::nullopt;
  }
  return std::move(*decoded.value);
}

std::string toJson(const SaveRecord& record, JsonWriteOptions options) {
  if (const auto* save = std::get_if<AllData>(&record)) return encodeSaveJson(*save, options);
  return encodeSettingsJson(std::get<SettingData>(record), options);
}

int dump(const std::string& file, bool nulls) {
  const auto loaded = load(file);
  if (!loaded) return kMalformed;
  std::cout << toJson(loaded->record, JsonWriteOptions{.absentAsNull = nulls}) << "\n";
  return std::cout.flush() ? 0 : kMalformed;
}

int convert(const std::string& file, const std::string& to, const std::string& out) {
  const auto loaded = load(file);
  if (!loaded) return kMalformed;
  const SaveEncoding encoding = to == "json" ? SaveEncoding::json : SaveEncoding::nrbf;
  const std::vector<std::uint8_t> bytes = writeSaveFile(loaded->record, encoding);
  RealFileSystem fs;
  // Written beside OUT and renamed over it, so OUT is never left half written.
  const IoResult r = atomicReplace(
      fs, out, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!r) return complain(out, r.error);
  std::cout << "wrote " << describe(loaded->kind.record) << " as " << describe(encoding) << " to "
            << out << "\n";
  return 0;
}

// What the game reads at a file of this name; nothing for a name the game never reads.
std::optional<SaveFileKind> kindTheGameReads(const std::string& file) {
  const std::string name = std::filesystem::path(file).filename().string();
  auto gameName = [](std::string_view gamePath) {
    return std::filesystem::path(gamePath).filename().string();
  };
  if (name == gameName(GlobalSave::kSaveFile))
    return SaveFileKind{SaveEncoding::nrbf, SaveRecordKind::save};
  if (name == gameName(GlobalSave::kSettingsFile))
    return SaveFileKind{SaveEncoding::nrbf, SaveRecordKind::settings};
  return std::nullopt;
}

int check(const std::string& file) {
  const auto loaded = load(file);
  if (!loaded) return kMalformed;
  if (const auto wanted = kindTheGameReads(file); wanted && *wanted != loaded->kind) {
    return complain(file, "holds the " + std::string(describe(loaded->kind.record)) + " as " +
                              std::string(describe(loaded->kind.encoding)) +
                              ", but the game reads a file of this name as the " +
                              std::string(describe(wanted->record)) + " as " +
                              std::string(describe(wanted->encoding)) + " and would refuse it");
  }
  std::vector<SettingFix> fixes;
  if (const auto* settings = std::get_if<SettingData>(&loaded->record)) {
    savedSettings copy = settings->settings;
    fixes = bringIntoRange(copy);
  } else {
    AllData copy = std::get<AllData>(loaded->record);
    fixes = bringIntoRange(copy);
  }
  for (const SettingFix& fix : fixes)
    std::cout << "out of range: " << fix.describe() << "\n";
  std::cout << (fixes.empty() ? "OK: " : "OUT OF RANGE: ") << file << ": "
            << describe(loaded->kind.record) << ", " << describe(loaded->kind.encoding) << "\n";
  return fixes.empty() ? 0 : kOutOfRange;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Looks into and converts drovan save and settings files."};
  app.require_subcommand(1);

  std::string file;
  bool nulls = false;
  auto* dumpCommand = app.add_subcommand("dump", "Print a save or settings file as phone JSON");
  dumpCommand->add_option("FILE", file, "save or settings file, either encoding")->required();
  dumpCommand->add_flag("--nulls", nulls, "print absent lists as null instead of []");

  std::string to;
  std::string out;
  auto* convertCommand =
      app.add_subcommand("convert", "Write a save or settings file in the other encoding");
  convertCommand->add_option("FILE", file, "save or settings file, either encoding")->required();
  convertCommand->add_option("--to", to, "json (phone) or nrbf (desktop)")
      ->required()
      ->check(CLI::IsMember({"json", "nrbf"}));
  convertCommand->add_option("-o,--output", out, "file to write (replaced atomically)")->required();

  auto* checkCommand = app.add_subcommand("check", "Validate a save or settings file");
  checkCommand->add_option("FILE", file, "save or settings file, either encoding")->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);  // prints help, or the error and a hint
    return code == 0 ? 0 : kBadArguments;
  }

  if (dumpCommand->parsed()) return dump(file, nulls);
  if (convertCommand->parsed()) return convert(file, to, out);
  return check(file);
}
