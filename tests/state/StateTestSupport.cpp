/*
 * Builds sample save and settings records for the state tests and handles the temporary folders,
 * files and child processes those tests need. The builders return fresh values, so a test may
 * change its copy freely. Much of the data turns on one distinction, a list that is absent against
 * one that is present but empty, and phoneRoundTrip computes what the phone format leaves of it.
 * run() rests on the helpers above it: the child writes into a TempFolder, and readText collects
 * the output before the folder goes.
 */
#include "StateTestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "state/SaveJson.h"

extern char** environ;

namespace drovan {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of the
// records, not in drovan::test.
void PrintTo(const AllData& data, std::ostream* out) {
  *out << encodeSaveJson(data, {.absentAsNull = true});
}

void PrintTo(const SettingData& data, std::ostream* out) {
  *out << encodeSettingsJson(data);
}

}  // namespace drovan

namespace drovan::test {

namespace {

lootStorage loot(std::string name, std::int32_t amount) {
  return {std::move(name), amount};
}

}  // namespace

AllData lateGameSave() {
  AllData d;
  d.UL_lootStorage = {{loot("Ines", 1200), loot("Pau", 0), loot("Ismael", 45), loot("LosMarti", 7),
                       loot("LosPuercos", 300), loot("Peor", 0), loot("Cazador", 99999),
                       loot("Montero", 1), loot("Cadena", 250)}};
  d.UL_inventory = {
      {loot("bearhide", 3), loot("rabbithide", 12), loot("wolfpelt", 0), loot("Peñasco", 2)}};
  d.UL_sheriff = {{loot("LosPuercos", 2), loot("Peor", 2), loot("Cazador", 1), loot("Montero", 0),
                   loot("Cadena", 1)}};
  d.chapter = 2;
  d.valentino = true;
  d.gunsOwned = {{"rumlow", "winchester", "peacemaker"}};
  d.HorsesOwned = {{"RedDun", "Español", "Pau"}};
  d.GamePlaytime = 1234.5f;
  d.GamePlaytimeHours = 17.0f;
  d._loot = 98765;
  d.notoriety = 6;
  d.gun_current = 2;
  d.horse_current = 1;
  // 33.3 and 99.9 have no exact binary form, so a text encoding must write enough digits to read
  // back the same float.
  d.cityHealth = {{100.0f, 0.0f, 33.3f, 12.75f, 0.0f, 50.0f, 100.0f, 99.9f, 0.5f}};
  d.tutorial = true;
  d.tutorial2 = true;
  d.tutorial3 = false;
  d.tutorial_stealth = true;
  return d;
}

AllData newGameSave() {
  AllData d;
  d.UL_lootStorage = {{loot("Ines", 0), loot("Pau", 0), loot("Ismael", 0), loot("LosMarti", 0),
                       loot("LosPuercos", 0), loot("Peor", 0), loot("Cazador", 0),
                       loot("Montero", 0), loot("Cadena", 0)}};
  d.UL_inventory = {{loot("bearhide", 0), loot("rabbithide", 0)}};
  d.UL_sheriff = {{loot("LosPuercos", 0), loot("Peor", 0), loot("Cazador", 0), loot("Montero", 0),
                   loot("Cadena", 0)}};
  d.gunsOwned = {{"rumlow"}};
  d.HorsesOwned = {{"RedDun"}};
  // The parentheses matter: they give nine elements of 200, while braces would give the two
  // elements 9 and 200.
  d.cityHealth = std::vector<float>(9, 200.0f);
  return d;
}

AllData edgeSave() {
  AllData d;
  // The names cover text that needs care: an empty string, a character outside the 16-bit range,
  // quotes, a backslash and control characters. The smallest int32 has no positive counterpart, so
  // a writer that negates it to get at the digits would overflow. The \x01 ends its literal
  // because a hex escape swallows any hex digits after it.
  d.UL_lootStorage = {{loot("", std::numeric_limits<std::int32_t>::min()), std::nullopt,
                       std::nullopt, loot("Peñasco 🐎 \"quoted\" \\ back", -1), std::nullopt,
                       loot("tab\tand\nnewline\x01", std::numeric_limits<std::int32_t>::max())}};
  d.UL_inventory = std::vector<std::optional<lootStorage>>{};  // present, empty
  d.UL_sheriff = std::nullopt;                                 // absent
  d.chapter = -1;
  d.outfitsOwned = std::vector<std::string>{};  // present, empty
  // The repeated name and the empty one are real entries; order and duplicates must survive.
  d.gunsOwned = {{"", "rumlow", "rumlow", "日本刀"}};
  d.HorsesOwned = std::nullopt;
  d.GamePlaytime = -0.5f;
  d.GamePlaytimeHours = FLT_MAX;
  d._loot = -250;
  d.notoriety = 42;
  d.gun_current = -3;
  d.horse_current = std::numeric_limits<std::int32_t>::max();
  // -0.0f compares equal to 0.0f, so only a comparison of text or bytes notices a lost sign.
  // FLT_MIN / 4 is subnormal, and 16777217 (2^24 + 1) is already rounded to 16777216 when stored
  // as a float.
  d.cityHealth = {{-0.0f, 1e-30f, FLT_MIN / 4, 7.038531e-26f, -123456.789f, 3600.0f, 16777217.0f,
                   0.1f}};  // eight entries
  // A value without a member name can only be carried as a number.
  d._timeStyle = static_cast<TimeStyle>(42);
  d.tutorial3 = true;
  return d;
}

std::vector<NamedSave> sampleSaves() {
  AllData allAbsent;  // every list and array null
  AllData allEmpty;
  // emplace() with no arguments makes the list present with no elements, the counterpart of
  // allAbsent.
  allEmpty.UL_lootStorage.emplace();
  allEmpty.UL_inventory.emplace();
  allEmpty.UL_sheriff.emplace();
  allEmpty.outfitsOwned.emplace();
  allEmpty.gunsOwned.emplace();
  allEmpty.HorsesOwned.emplace();
  allEmpty.cityHealth.emplace();
  AllData manyNulls = newGameSave();
  // The constructor makes 300 absent entries, a run whose length does not fit in one byte. The
  // present entry added after it lands at index 300 and shows whether a reader resumes at the
  // right place.
  manyNulls.UL_inventory = std::vector<std::optional<lootStorage>>(300);  // needs a long null run
  manyNulls.UL_inventory->push_back(loot("bearhide", 1));
  return {{"lateGame", lateGameSave()}, {"newGame", newGameSave()}, {"edge", edgeSave()},
          {"allAbsent", allAbsent},     {"allEmpty", allEmpty},     {"manyNulls", manyNulls}};
}

std::vector<NamedSettings> sampleSettings() {
  SettingData defaults;
  SettingData chosen;
  // Fields are filled by position, so a field inserted into the settings record needs a value at
  // the same place here and in `odd`.
  chosen.settings = {0.25f,         0.8f,          0.5f,           joystickStyle::DpadLarge,
                     Lang::Espanol, TimeStyle::x4, ResOps::Native, true};
  SettingData odd;
  odd.settings = {0.0f,
                  -1.5f,
                  1e-7f,
                  static_cast<joystickStyle>(-1),
                  static_cast<Lang>(7),
                  static_cast<TimeStyle>(1000000),
                  ResOps::x2,
                  false};
  return {{"defaults", defaults}, {"chosen", chosen}, {"odd", odd}};
}

// Works on its own copy and fills in only whole lists. Absent entries inside a list stay absent:
// for edgeSave, UL_sheriff and HorsesOwned become empty, but the three gaps in UL_lootStorage
// remain.
AllData phoneRoundTrip(AllData d) {
  for (LootArray* list : {&d.UL_lootStorage, &d.UL_inventory, &d.UL_sheriff}) {
    if (!*list) list->emplace();
  }
  for (StringList* list : {&d.outfitsOwned, &d.gunsOwned, &d.HorsesOwned}) {
    if (!*list) list->emplace();
  }
  if (!d.cityHealth) d.cityHealth.emplace();
  return d;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "drovan-state-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, which is why the pattern is a writable string. If it
  // fails, the constructor throws and the destructor does not run, so there is no folder to
  // remove.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload reports a failed removal without throwing; an exception leaving a
  // destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// Reads through the raw stream buffer, which skips no whitespace. A file that cannot be opened
// yields an empty vector.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives an empty string for a missing file, which run() relies on when the child could not start.
std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  // The temporary stream is closed at the end of the statement, so the complete file can be read
  // as soon as the function returns. Earlier contents are replaced.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// args[0] must be the program's path, since posix_spawn does not search PATH.
RunResult run(const std::vector<std::string>& args) {
  const TempFolder capture;
  const std::string outFile = (capture / "out").string();
  const std::string errFile = (capture / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Output goes to files instead of pipes, so a child that prints a lot cannot block on a full
  // pipe while the parent is waiting for it.
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which outlive the spawn. The closing null marks the
  // end of the arguments.
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  RunResult result;
  // posix_spawn returns 0 on success and an error number otherwise; on failure exitCode keeps its
  // initial -1.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // Follows the shell convention: exit(3) gives 3, and a child killed by signal 9 gives 128 + 9
    // = 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = readText(outFile);
  result.err = readText(errFile);
  return result;
}

}  // namespace drovan::test
