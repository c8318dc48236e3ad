#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/persist/IoResult.h"

namespace drovan {

// Key-value store of strings that survives restarts (the game's save and settings records on
// phones live here). Writes act on memory; a value is read from the SQLite file the first time
// it is asked for and kept in memory from then on, so keys nobody asks for cost nothing.
// flush() writes every pending change to the file in one transaction, so a crash leaves the
// file as of the last flush. A new file is made readable and writable by its owner only.
// Keys and values are arbitrary bytes, stored exactly. Single-threaded.
class PreferenceStore {
 public:
  // An empty store kept in memory only, until open() attaches a file.
  PreferenceStore();
  // Flushes pending changes (errors are lost here; call flush() to see them).
  ~PreferenceStore();
  // The moved-from store is left empty and in memory.
  PreferenceStore(PreferenceStore&& other);
  // Flushes this store first, then takes other's contents; other is left empty and in memory.
  PreferenceStore& operator=(PreferenceStore&& other);
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // An empty store that never touches a file.
  static PreferenceStore inMemory();

  // Attaches the store to the SQLite file at file (folders created as needed) and replaces the
  // contents with the file's, after flushing to any previous file. On failure the store works
  // in memory, empty, and the result says why. A damaged file is never overwritten: it is
  // renamed to "<name>.bad" (or "<name>.bad.2", ...) and a new empty file takes its place, and
  // the result still reports the damage. A file whose schema holds anything but the store's
  // one table (a trigger, a view, an index, another table) counts as damaged. A file that
  // cannot be opened (locked, no access) is left untouched.
  IoResult open(const std::filesystem::path& file);

  // True when key has a value.
  bool hasKey(std::string_view key) const;
  // The value of key, or fallback when it has none.
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  // Sets key to value (written at the next flush).
  void setString(std::string_view key, std::string_view value);
  // Removes key and its value; no effect when absent.
  void deleteKey(std::string_view key);
  // Removes every key.
  void deleteAll();
  // Writes pending changes in one transaction. On failure nothing is written, the changes stay
  // pending for the next flush and memory keeps the new values. Always succeeds in memory.
  IoResult flush();

  // Lets the file grow to at most about maxBytes (never below its present size; 0 lifts the
  // bound): a flush that needs more fails as on a full disk (IoCause::diskFull) and keeps its
  // changes pending. For trials of a full disk; no effect in memory.
  IoResult limitFileSize(std::uint64_t maxBytes);

  // Bytes of the keys and values held in memory (read or changed since the file was opened).
  std::size_t bytesInMemory() const;

  // True when backed by a file (open() succeeded, or recovered from a damaged file).
  bool persistent() const;
  // True when there are changes not yet flushed to the file.
  bool hasPendingChanges() const;
  // The file behind the store; empty when in memory.
  const std::filesystem::path& file() const;

  // Suggested location of the store in the data folder.
  static constexpr std::string_view kDefaultFileName = "preferences.db";

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace drovan
