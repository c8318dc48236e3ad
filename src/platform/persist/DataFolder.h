#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/persist/FileSystem.h"
#include "platform/persist/IoResult.h"

namespace drovan {

// The inputs that choose the data folder, gathered so the choice itself is a pure function.
struct DataFolderEnv {
  std::string dataDirFlag;                 // value of --data-dir; empty when not given
  std::optional<std::string> xdgDataHome;  // $XDG_DATA_HOME, if set
  std::optional<std::string> home;         // $HOME, if set (or the account's home folder)

  // Reads $XDG_DATA_HOME and $HOME (falling back to the account database for the home folder).
  static DataFolderEnv fromProcess(std::string dataDirFlag);
};

// A path, or why there is none.
struct [[nodiscard]] PathResult {
  std::filesystem::path path;  // meaningful only when ok()
  std::string error;           // empty exactly on success

  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

// Chooses the data folder: --data-dir when given, else $XDG_DATA_HOME/drovan when that is an
// absolute path, else $HOME/.local/share/drovan; fails when none applies. Touches nothing.
PathResult resolveDataFolder(const DataFolderEnv& env);

// Joins a game path such as "/save/drovan.qsv" under root. A leading "/" means the root itself;
// empty and "." segments are skipped; ".." segments and NUL bytes are refused, so the result
// always lies inside root. "" and "/" give root.
PathResult joinUnder(const std::filesystem::path& root, std::string_view gamePath);

// The persistent data folder: where saves, settings, preferences and analytics live.
class DataFolder {
 public:
  // Uses root as the folder; it need not exist yet (see ensureExists).
  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

  // Resolves the folder from env (see resolveDataFolder) without creating it.
  static std::optional<DataFolder> locate(const DataFolderEnv& env, std::string* error = nullptr);

  // The folder itself.
  const std::filesystem::path& root() const { return root_; }
  // Creates the folder (and parents) when missing.
  IoResult ensureExists(FileSystem& fs) const;
  // Path of a game file in the folder, e.g. resolve("/save/drovan.qsv"); see joinUnder.
  PathResult resolve(std::string_view gamePath) const { return joinUnder(root_, gamePath); }

 private:
  std::filesystem::path root_;
};

}  // namespace drovan
