#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/persist/IoResult.h"

namespace drovan {

// An open temporary file made by FileSystem::createTemp, written before it replaces a target.
struct TempFile {
  std::filesystem::path path;  // location of the temporary file, in the target's folder
  int handle = -1;             // implementation's handle; -1 once closed
};

// Primitive file operations. Code that writes player data goes through this interface so tests
// can count its steps and make any one of them fail (see FaultInjectingFileSystem).
// Every call is one primitive step; none throws.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Reads the whole regular file at path into out (replaced); fails for folders, devices and
  // pipes, and for files over maxBytes, which are refused by their size before any byte is read.
  virtual IoResult readFileAtMost(const std::filesystem::path& path, std::string& out,
                                  std::size_t maxBytes) = 0;
  // readFileAtMost with the largest size any file is read at, kMaxReadBytes.
  IoResult readFile(const std::filesystem::path& path, std::string& out) {
    return readFileAtMost(path, out, kMaxReadBytes);
  }
  // True when something (file or folder) exists at path; false also when it cannot be checked.
  virtual bool exists(const std::filesystem::path& path) = 0;
  // Creates the folder and any missing parents; succeeds when the folder already exists.
  virtual IoResult createDirectories(const std::filesystem::path& path) = 0;
  // Removes the file or empty folder at path; a path that does not exist is not an error.
  virtual IoResult remove(const std::filesystem::path& path) = 0;
  // The names of the entries of the folder at path, in no particular order, into out (replaced).
  virtual IoResult listFolder(const std::filesystem::path& path, std::vector<std::string>& out) = 0;
  // Appends bytes to the file at path in one call, creating it (owner-only access) if missing.
  virtual IoResult appendFile(const std::filesystem::path& path, std::string_view bytes) = 0;

  // Atomic replace, step 1: creates a new empty temporary file (owner-only access) in the folder
  // of target, named after it (isTempFileOf below), and opens it for writing into out.
  virtual IoResult createTemp(const std::filesystem::path& target, TempFile& out) = 0;
  // Step 2 (repeatable): appends bytes to the open temporary file.
  virtual IoResult write(TempFile& file, std::string_view bytes) = 0;
  // Step 3: makes the written bytes durable (fsync).
  virtual IoResult syncFile(TempFile& file) = 0;
  // Step 4: closes the file; file.handle reads -1 afterwards unless the close did not happen.
  virtual IoResult close(TempFile& file) = 0;
  // Step 5: atomically renames from over to (same file system), replacing any file at to.
  virtual IoResult rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Step 6: makes the folder's entries (the rename) durable (fsync on the folder).
  virtual IoResult syncDirectory(const std::filesystem::path& folder) = 0;

  // Largest file readFile accepts, in bytes; player data is far smaller.
  static constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;
};

// Temporary files made by createTemp are named "<target's file name>.tmp-" and six characters.
inline constexpr std::string_view kTempFileInfix = ".tmp-";
inline constexpr std::size_t kTempFileSuffixLength = 6;
// True when the file name `name` is that of a temporary file made for the target file name
// `targetName`.
bool isTempFileOf(std::string_view name, std::string_view targetName);
// Removes the temporary files that an interrupted atomicReplace of target left in its folder
// (a program killed between creating and renaming one). Only names made for target are
// touched. Returns how many were removed; a folder that cannot be listed removes none.
int removeStaleTempFiles(FileSystem& fs, const std::filesystem::path& target);

// Size of each write call made by atomicReplace, in bytes.
inline constexpr std::size_t kAtomicWriteChunkBytes = std::size_t{64} << 10;

// Replaces the file at target with bytes so that, whatever step fails, target holds either its
// old content whole or the new content whole. On failure the temporary file is removed (when the
// file system still allows it) and the error names target; a failure of the final folder flush
// means the new content is in place but may not survive a power cut. chunkBytes 0 means default.
IoResult atomicReplace(FileSystem& fs, const std::filesystem::path& target, std::string_view bytes,
                       std::size_t chunkBytes = kAtomicWriteChunkBytes);

}  // namespace drovan
