// Encoding and decoding a full save in both encodings, and the same save through the .NET
// formatter (Mono) in the same run, printed as a ratio. Target: ours at least 20 times faster
// than the runtime's formatter in both directions.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "state/SaveJson.h"
#include "state/SaveNrbf.h"

namespace {

using namespace drovan;

// A save late in the game: every counter list full, several guns and horses.
AllData fullSave() {
  AllData d;
  const char* towns[] = {"Ines", "Pau",     "Ismael",  "LosMarti", "LosPuercos",
                         "Peor", "Cazador", "Montero", "Cadena"};
  // emplace() puts an empty list in place first; the push_back calls below reach into it through
  // ->.
  d.UL_lootStorage.emplace();
  // Amounts rise with the index, from Ines with 7 to Cadena with 807.
  for (int i = 0; i < 9; ++i)
    d.UL_lootStorage->push_back(lootStorage{towns[i], 100 * i + 7});
  const char* rewards[] = {"bearhide",  "rabbithide",  "wolfpelt",  "deerhide",
                           "foxpelt",   "birdfeather", "snakeskin", "boarhide",
                           "elkantler", "cougarpelt",  "bisonhide", "goathide"};
  d.UL_inventory.emplace();
  for (int i = 0; i < 12; ++i)
    d.UL_inventory->push_back(lootStorage{rewards[i], i * 3});
  d.UL_sheriff.emplace();
  // Starts at index 4, so the list holds LosPuercos 1, Peor 2, Cazador 0, Montero 1 and Cadena 2.
  for (int i = 4; i < 9; ++i)
    d.UL_sheriff->push_back(lootStorage{towns[i], i % 3});
  d.chapter = 2;
  d.valentino = true;
  d.gunsOwned = {{"rumlow", "winchester", "peacemaker", "sharps", "henry", "schofield"}};
  d.HorsesOwned = {{"RedDun", "Appaloosa", "Mustang", "Palomino"}};
  d.GamePlaytime = 1234.5f;
  d.GamePlaytimeHours = 17.0f;
  d._loot = 98765;
  d.notoriety = 4;
  d.gun_current = 3;
  d.horse_current = 1;
  d.cityHealth = {{100.0f, 80.5f, 33.25f, 12.0f, 0.0f, 50.0f, 100.0f, 99.0f, 0.5f}};
  d.tutorial = d.tutorial2 = d.tutorial3 = d.tutorial_stealth = true;
  return d;
}

// Built once before main runs, so no benchmark times the filling. The benchmarks of the save and
// the peer all work from this one record, which is what makes the ratio fair.
const AllData kSave = fullSave();

// DoNotOptimize keeps the result alive; without it the compiler could drop the encoding whose cost
// is wanted.
void SaveEncodeNrbf(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(encodeSaveNrbf(kSave));
}
void SaveDecodeNrbf(benchmark::State& state) {
  // Encoded once outside the loop, so only the decoding is timed.
  const auto bytes = encodeSaveNrbf(kSave);
  for (auto _ : state)
    benchmark::DoNotOptimize(decodeSaveNrbf(bytes));
  // Iterations times the size of one save, from which the library reports bytes per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
void SaveEncodeJson(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(encodeSaveJson(kSave));
}
// Shown in the table only; the ratio printed by main uses the two Nrbf benchmarks.
void SaveDecodeJson(benchmark::State& state) {
  const std::string text = encodeSaveJson(kSave);
  for (auto _ : state)
    benchmark::DoNotOptimize(decodeSaveJson(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
// Times both directions as one figure, on a default-made record.
void SettingsRoundTripNrbf(benchmark::State& state) {
  const SettingData settings;
  for (auto _ : state)
    benchmark::DoNotOptimize(decodeSettingsNrbf(encodeSettingsNrbf(settings)));
}

// The function's name becomes the benchmark's name, and main looks results up by it, so renaming a
// function means changing the lookup too. The unit matters as well: GetAdjustedRealTime answers in
// the benchmark's own unit, so another one here would put wrong figures in Capture's map.
BENCHMARK(SaveEncodeNrbf)->Unit(benchmark::kNanosecond);
BENCHMARK(SaveDecodeNrbf)->Unit(benchmark::kNanosecond);
BENCHMARK(SaveEncodeJson)->Unit(benchmark::kNanosecond);
BENCHMARK(SaveDecodeJson)->Unit(benchmark::kNanosecond);
BENCHMARK(SettingsRoundTripNrbf)->Unit(benchmark::kNanosecond);

// Keeps each benchmark's time per iteration, in nanoseconds, for the comparison.
class Capture : public benchmark::ConsoleReporter {
 public:
  // The library calls this with finished runs. The base class is called last so that the usual
  // console table still appears.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Leaves out failed runs and the aggregates (mean, median) that repetitions add. When a name
      // comes up again, its latest time replaces the earlier one.
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> nanoseconds;
};

// Runs the peer's timing loop over the same save; returns {encode ns, decode ns} or nothing.
std::optional<std::pair<double, double>> monoTimes(int loops) {
  const std::string mono = DROVAN_MONO;
  const std::string peer = DROVAN_SAVE_PEER;
  // An empty mono path or a peer that is not on disk means there is nothing to compare with.
  if (mono.empty() || !std::filesystem::exists(peer)) return std::nullopt;
  // The process id in the name keeps two benchmark runs at the same time from sharing a file.
  const auto input = std::filesystem::temp_directory_path() /
                     ("drovan-bench-save-" + std::to_string(getpid()) + ".json");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the peer opens it. Absent lists are written as null, not as [].
  std::ofstream(input) << encodeSaveJson(kSave, {.absentAsNull = true});
  // The quotes keep a path with spaces as one argument in the shell that popen starts.
  const std::string command =
      "'" + mono + "' '" + peer + "' bench-save '" + input.string() + "' " + std::to_string(loops);
  FILE* pipe = popen(command.c_str(), "r");
  double encode = 0, decode = 0;
  if (pipe) {
    char line[256];
    // Each line is tried against both patterns, and one that does not match leaves its variable
    // alone: "encode_ns 41000" sets encode to 41000 and fails the second pattern at its first
    // letter.
    while (std::fgets(line, sizeof line, pipe)) {
      std::sscanf(line, "encode_ns %lf", &encode);
      std::sscanf(line, "decode_ns %lf", &decode);
    }
    pclose(pipe);
  }
  // Removed only after pclose has waited for the peer to end, since the peer reads this file.
  std::filesystem::remove(input);
  // Both times start at 0, so a peer that did not start or did not print both lines ends here.
  if (encode <= 0 || decode <= 0) return std::nullopt;
  return std::pair{encode, decode};
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has taken the library's own flags out of argv; whatever is left is an unknown
  // argument.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Capture reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // Gives 0 for a benchmark with no captured time, such as one left out by a filter; the check
  // below relies on that.
  const auto ours = [&](const char* name) {
    const auto it = reporter.nanoseconds.find(name);
    return it == reporter.nanoseconds.end() ? 0.0 : it->second;
  };
  const double encode = ours("SaveEncodeNrbf");
  const double decode = ours("SaveDecodeNrbf");
  if (encode <= 0 || decode <= 0) return 0;  // filtered out
  const auto mono = monoTimes(5000);
  if (!mono) {
    std::cout << "\n.NET formatter comparison skipped: mono or the save peer is missing\n";
    return 0;
  }
  // The peer's time over ours: 40000 ns against 1000 ns gives 40, that is 40 times faster.
  const double encodeRatio = mono->first / encode;
  const double decodeRatio = mono->second / decode;
  std::printf("\nSame save through the .NET BinaryFormatter (Mono) and ours, ns per save:\n");
  std::printf("  encode  mono %10.0f  ours %8.0f  ours is %6.1fx faster\n", mono->first, encode,
              encodeRatio);
  std::printf("  decode  mono %10.0f  ours %8.0f  ours is %6.1fx faster\n", mono->second, decode,
              decodeRatio);
  // The verdict is only printed; a missed target still exits with 0.
  std::printf("  target: at least 20x faster both ways: %s\n",
              encodeRatio >= 20 && decodeRatio >= 20 ? "met" : "NOT MET");
  return 0;
}
