/*
 * Picks the folder for persistent data and maps game paths into it. fromProcess gathers the flag
 * and environment, resolveDataFolder chooses from those values alone, and locate wraps the result
 * in a DataFolder. Choosing creates nothing on disk; ensureExists does that separately. joinUnder
 * works on the text of a path and doesn't consult the disk.
 */
#include "platform/persist/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace drovan {
namespace {

constexpr std::string_view kFolderName = "drovan";

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  // Copied because later changes to the environment may overwrite the text getenv points to. A
  // variable set to nothing yields an empty string, not nullopt.
  return std::string(value);
}

std::optional<std::string> accountHome() {
  // sysconf returns -1 when the system states no limit, hence the fallback size.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry, so found must be checked as well.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir) {
    return std::nullopt;
  }
  return std::string(found->pw_dir);
}

bool usableBase(const std::optional<std::string>& value) {
  // Relative values are invalid by the XDG base directory rules and must be ignored.
  return value && !value->empty() && value->front() == '/';
}

}  // namespace

DataFolderEnv DataFolderEnv::fromProcess(std::string dataDirFlag) {
  DataFolderEnv env;
  env.dataDirFlag = std::move(dataDirFlag);
  env.xdgDataHome = environment("XDG_DATA_HOME");
  env.home = environment("HOME");
  // An unset, empty or relative HOME is replaced by the account's folder. If that lookup fails,
  // the old value stays and resolveDataFolder passes over it.
  if (!usableBase(env.home)) {
    if (auto home = accountHome()) env.home = std::move(home);
  }
  return env;
}

PathResult resolveDataFolder(const DataFolderEnv& env) {
  if (!env.dataDirFlag.empty()) {
    if (env.dataDirFlag.find('\0') != std::string::npos) {
      return {{}, "--data-dir contains a NUL byte"};
    }
    // The flag may be relative, unlike the environment values. Normalising is purely textual:
    // "saves/../data" becomes "data".
    return {std::filesystem::path(env.dataDirFlag).lexically_normal(), {}};
  }
  if (usableBase(env.xdgDataHome)) {
    return {(std::filesystem::path(*env.xdgDataHome) / kFolderName).lexically_normal(), {}};
  }
  if (usableBase(env.home)) {
    return {(std::filesystem::path(*env.home) / ".local/share" / kFolderName).lexically_normal(),
            {}};
  }
  return {{}, "no data folder: give --data-dir, or set XDG_DATA_HOME or HOME to an absolute path"};
}

PathResult joinUnder(const std::filesystem::path& root, std::string_view gamePath) {
  const std::string shown = "'" + std::string(gamePath) + "'";
  if (gamePath.find('\0') != std::string_view::npos) {
    return {{}, "game path " + shown + " contains a NUL byte"};
  }
  std::filesystem::path result = root;
  std::size_t start = 0;
  // With <=, an empty path or one ending in "/" gets a last pass with an empty segment, which is
  // skipped. "/save/a" splits into "", "save" and "a".
  while (start <= gamePath.size()) {
    std::size_t end = gamePath.find('/', start);
    if (end == std::string_view::npos) end = gamePath.size();
    const std::string_view segment = gamePath.substr(start, end - start);
    // Refused wherever it stands, so even "a/../b" fails. Only a whole segment counts: "..a" is an
    // ordinary name.
    if (segment == "..") return {{}, "game path " + shown + " leaves the data folder"};
    // Appending segment by segment is what keeps "/x" from replacing root (path's operator/
    // would treat it as absolute).
    if (!segment.empty() && segment != ".") result /= std::filesystem::path(segment);
    start = end + 1;
  }
  return {result, {}};
}

std::optional<DataFolder> DataFolder::locate(const DataFolderEnv& env, std::string* error) {
  PathResult resolved = resolveDataFolder(env);
  if (!resolved) {
    if (error) *error = resolved.error;
    return std::nullopt;
  }
  return DataFolder(std::move(resolved.path));
}

IoResult DataFolder::ensureExists(FileSystem& fs) const {
  if (root_.empty()) return IoResult::failure("the data folder has no path");
  return fs.createDirectories(root_);
}

}  // namespace drovan
