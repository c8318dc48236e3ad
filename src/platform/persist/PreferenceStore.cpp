#include "platform/persist/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

namespace drovan {
namespace {

// sqlite3_close_v2 accepts a connection that still has unfinalized statements and frees it when
// the last one goes, so the order in which handles are destroyed is not critical.
struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

// The code sqlite3_finalize returns merely repeats the last step's error, which callers have
// already taken from sqlite3_step.
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Values read from the file or changed since; nullopt marks a key known to have no value.
using Values = std::map<std::string, std::optional<std::string>, std::less<>>;

// An SQLite failure: its primary result code and message.
struct DbError {
  // True means failure, the reverse of IoResult, so "if (DbError e = ...)" reads as "if this
  // failed".
  int code = SQLITE_OK;
  std::string message;
  explicit operator bool() const { return code != SQLITE_OK; }
};

DbError dbError(sqlite3* db, int code) {
  // The low byte of an extended code is its primary code: 267 (a kind of SQLITE_CORRUPT) & 0xff =
  // 11, SQLITE_CORRUPT itself. damaged() compares against primary codes. The message is copied
  // because the next call on the connection may overwrite it.
  return {code & 0xff, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

DbError prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  // Takes ownership before the check; on an error SQLite has set raw to null, which leaves out
  // empty.
  out.reset(raw);
  if (rc != SQLITE_OK) return dbError(db, rc);
  return {};
}

// Runs a statement that takes no parameters and whose rows, if any, are not needed.
DbError run(sqlite3* db, const char* sql) {
  Statement statement;
  if (DbError e = prepare(db, sql, statement)) return e;
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) return dbError(db, rc);
  return {};
}

DbError bindText(sqlite3* db, sqlite3_stmt* statement, int index, std::string_view text) {
  // The explicit length keeps zero bytes inside the text, and SQLITE_TRANSIENT makes SQLite copy
  // it, so the caller's buffer need not outlive the call. Callers pass std::string contents, whose
  // data() is not null even when empty; a null pointer would bind NULL and break the table's NOT
  // NULL rule.
  const int rc = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
  if (rc != SQLITE_OK) return dbError(db, rc);
  return {};
}

std::string columnText(sqlite3_stmt* statement, int column) {
  // The text must be fetched before its size: sqlite3_column_text may convert the value, and the
  // byte count then describes the converted form. The size, not a terminator, ends the string, so
  // embedded zero bytes survive. NULL reads as empty.
  const auto* text = sqlite3_column_text(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  if (text == nullptr || size <= 0) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

// Opens the database at file (a new file is created readable by its owner only, as the save
// files are) and checks it. Values are read when asked for, so whatever else sits in the file
// costs no memory.
DbError openDatabase(const std::filesystem::path& file, Db& db) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) && !ec) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
  sqlite3* raw = nullptr;
  // Always an absolute path: this SQLite reads "file:..." names as URIs.
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db.reset(raw);
  if (rc != SQLITE_OK) return dbError(raw, rc);
  sqlite3_extended_result_codes(raw, 0);
  sqlite3_busy_timeout(raw, 250);
  // The file sits in a folder the player can edit: its schema gets no trust.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

  Statement check;
  if (DbError e = prepare(raw, "PRAGMA quick_check", check)) return e;
  const int checkRc = sqlite3_step(check.get());
  if (checkRc != SQLITE_ROW) return dbError(raw, checkRc);
  if (columnText(check.get(), 0) != "ok") return {SQLITE_CORRUPT, "integrity check failed"};
  check.reset();

  if (DbError e = run(raw, "PRAGMA synchronous = FULL")) return e;
  if (DbError e = run(raw,
                      "CREATE TABLE IF NOT EXISTS prefs ("
                      "key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID")) {
    return e;
  }
  // A prefs table made by something else (other columns, a key that is not unique) would fail
  // every read or write; it counts as damage, so the file is kept aside and a new one made.
  Statement columns;
  if (DbError e = prepare(raw, "PRAGMA table_info(prefs)", columns)) return e;
  std::string layout;
  int columnRc;
  while ((columnRc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    if (!layout.empty()) layout += ", ";
    layout += columnText(columns.get(), 1);
    if (sqlite3_column_int(columns.get(), 5) != 0) layout += " (key)";
  }
  if (columnRc != SQLITE_DONE) return dbError(raw, columnRc);
  columns.reset();
  if (layout != "key (key), value") {
    return {SQLITE_NOTADB, "its prefs table is not a preference table (columns: " + layout + ")"};
  }
  // Anything else in the schema (a trigger that rewrites our writes, a view, an index, another
  // table) is not the store's: the file is treated as foreign and kept aside.
  Statement schema;
  if (DbError e = prepare(raw, "SELECT type, name FROM sqlite_schema", schema)) return e;
  int schemaRc;
  while ((schemaRc = sqlite3_step(schema.get())) == SQLITE_ROW) {
    const std::string type = columnText(schema.get(), 0);
    const std::string name = columnText(schema.get(), 1);
    if (type == "table" && name == "prefs") continue;
    return {SQLITE_NOTADB, "it holds a " + type + " '" + name.substr(0, 80) +
                               "' that is not the preference store's"};
  }
  if (schemaRc != SQLITE_DONE) return dbError(raw, schemaRc);
  return {};
}

IoCause causeOf(const DbError& e) {
  switch (e.code) {
    case SQLITE_FULL:
      return IoCause::diskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
      return IoCause::noAccess;
    default:
      return IoCause::other;
  }
}

// Decides whether open() may rename the file. Locks, missing access or a full disk say nothing
// about its content, so they leave it in place.
bool damaged(const DbError& e) {
  return e.code == SQLITE_CORRUPT || e.code == SQLITE_NOTADB;
}

// Moves file (with its journal files, so the pair stays readable) to the first free
// "<name>.bad[.N]"; returns the new name, or empty when it could not be moved.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& why) {
  std::error_code ec;
  std::filesystem::path bad;
  for (int n = 1; n <= 100; ++n) {
    std::filesystem::path candidate = file;
    candidate += n == 1 ? std::string(".bad") : ".bad." + std::to_string(n);
    // A name is taken only when it is known to be free, since rename would replace an existing
    // file; a failed check moves on to the next one. With "p.db.bad" present, n = 2 tries
    // "p.db.bad.2".
    if (!std::filesystem::exists(candidate, ec) && !ec) {
      bad = candidate;
      break;
    }
  }
  if (bad.empty()) {
    why = "no free name to move it aside";
    return {};
  }
  std::filesystem::rename(file, bad, ec);
  if (ec) {
    why = "cannot move it aside: " + ec.message();
    return {};
  }
  // SQLite finds these files by the database's name plus a suffix, so "p.db-wal" must become
  // "p.db.bad-wal". Left behind, they could be taken for the new database's own.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::filesystem::path from = file;
    from += suffix;
    std::filesystem::path to = bad;
    to += suffix;
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
  }
  return bad;
}

}  // namespace

struct PreferenceStore::Impl {
  mutable Values values;  // a cache of the file, ahead of it by the pending changes
  std::set<std::string, std::less<>> dirty;  // keys changed since the last flush
  bool clearAll = false;                     // deleteAll() since the last flush
  Db db;
  std::filesystem::path file;

  IoResult flush();
  void writeTransaction(DbError& error);
  // The value of key: from memory, else from the file (kept in memory from then on).
  const std::optional<std::string>& lookup(std::string_view key) const;
};

const std::optional<std::string>& PreferenceStore::Impl::lookup(std::string_view key) const {
  if (auto it = values.find(key); it != values.end()) return it->second;
  std::optional<std::string> found;
  if (db && !clearAll) {
    Statement select;
    if (!prepare(db.get(), "SELECT value FROM prefs WHERE key = ?1", select) &&
        !bindText(db.get(), select.get(), 1, key) && sqlite3_step(select.get()) == SQLITE_ROW) {
      found = columnText(select.get(), 0);
    }
  }
  return values.emplace(std::string(key), std::move(found)).first->second;
}

void PreferenceStore::Impl::writeTransaction(DbError& error) {
  sqlite3* raw = db.get();
  if ((error = run(raw, "BEGIN IMMEDIATE"))) return;
  if (clearAll && (error = run(raw, "DELETE FROM prefs"))) return;
  Statement upsert;
  Statement erase;
  if ((error = prepare(raw,
                       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       upsert))) {
    return;
  }
  if ((error = prepare(raw, "DELETE FROM prefs WHERE key = ?1", erase))) return;
  for (const std::string& key : dirty) {
    const auto it = values.find(key);
    const bool set = it != values.end() && it->second.has_value();
    sqlite3_stmt* statement = set ? upsert.get() : erase.get();
    sqlite3_reset(statement);
    if ((error = bindText(raw, statement, 1, key))) return;
    if (set && (error = bindText(raw, statement, 2, *it->second))) return;
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
      error = dbError(raw, rc);
      return;
    }
  }
  error = run(raw, "COMMIT");
}

IoResult PreferenceStore::Impl::flush() {
  if (!db || (!clearAll && dirty.empty())) return IoResult::success();
  DbError error;
  writeTransaction(error);
  if (error) {
    if (sqlite3_get_autocommit(db.get()) == 0) (void)run(db.get(), "ROLLBACK");
    return IoResult::failure("cannot write preferences to '" + file.string() +
                                 "': " + error.message + " (changes kept for the next flush)",
                             causeOf(error));
  }
  dirty.clear();
  clearAll = false;
  return IoResult::success();
}

// impl_ is filled here and refilled in moved-from stores, which lets the other methods use it
// without a null check.
PreferenceStore::PreferenceStore() : impl_(std::make_unique<Impl>()) {}

PreferenceStore::~PreferenceStore() {
  if (impl_) (void)impl_->flush();
}

// The replacement Impl is allocated before other gives up its own, so if that allocation throws,
// other keeps its contents.
PreferenceStore::PreferenceStore(PreferenceStore&& other)
    : impl_(std::exchange(other.impl_, std::make_unique<Impl>())) {}

PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) {
  if (this != &other) {
    (void)impl_->flush();
    impl_ = std::exchange(other.impl_, std::make_unique<Impl>());
  }
  return *this;
}

PreferenceStore PreferenceStore::inMemory() {
  return PreferenceStore();
}

IoResult PreferenceStore::open(const std::filesystem::path& file) {
  (void)impl_->flush();
  *impl_ = Impl{};

  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  const std::string shown = "'" + file.string() + "'";
  if (ec || file.empty() || !file.has_filename()) {
    return IoResult::failure("cannot open preferences " + shown +
                             ": not a file path; keeping preferences in memory only");
  }
  std::filesystem::create_directories(absolute.parent_path(), ec);
  if (ec) {
    return IoResult::failure("cannot open preferences " + shown + ": cannot create its folder: " +
                             ec.message() + "; keeping preferences in memory only");
  }

  Db db;
  DbError error = openDatabase(absolute, db);
  if (!error) {
    impl_->db = std::move(db);
    impl_->file = absolute;
    return IoResult::success();
  }
  db.reset();
  if (!damaged(error)) {
    return IoResult::failure("cannot open preferences " + shown + ": " + error.message +
                             "; keeping preferences in memory only");
  }

  std::string why;
  const std::filesystem::path bad = moveAside(absolute, why);
  const std::string damage = "preferences " + shown + " are damaged (" + error.message + ")";
  if (bad.empty()) {
    return IoResult::failure(damage + " and " + why + "; keeping preferences in memory only");
  }
  if (DbError again = openDatabase(absolute, db)) {
    return IoResult::failure(damage + "; moved to '" + bad.string() +
                             "'; cannot start a new file: " + again.message +
                             "; keeping preferences in memory only");
  }
  impl_->db = std::move(db);
  impl_->file = absolute;
  return IoResult::failure(damage + "; moved to '" + bad.string() + "' and started empty");
}

bool PreferenceStore::hasKey(std::string_view key) const {
  if (auto it = impl_->values.find(key); it != impl_->values.end()) return it->second.has_value();
  if (!impl_->db || impl_->clearAll) return false;
  // Asked without reading the value: a key's presence costs nothing however large it is.
  Statement select;
  sqlite3* raw = impl_->db.get();
  return !prepare(raw, "SELECT 1 FROM prefs WHERE key = ?1", select) &&
         !bindText(raw, select.get(), 1, key) && sqlite3_step(select.get()) == SQLITE_ROW;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
  const std::optional<std::string>& value = impl_->lookup(key);
  return value ? *value : std::string(fallback);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
  impl_->values.insert_or_assign(std::string(key), std::string(value));
  // Only the key is recorded and flush() looks up the value, so setting one key many times costs a
  // single write.
  impl_->dirty.emplace(key);
}

void PreferenceStore::deleteKey(std::string_view key) {
  if (!hasKey(key)) return;
  impl_->values.insert_or_assign(std::string(key), std::nullopt);
  impl_->dirty.emplace(key);
}

void PreferenceStore::deleteAll() {
  impl_->values.clear();
  // Pending single-key changes are void once the whole table is to be emptied; keys set after this
  // call are recorded anew.
  impl_->dirty.clear();
  impl_->clearAll = true;
}

IoResult PreferenceStore::flush() {
  return impl_->flush();
}

IoResult PreferenceStore::limitFileSize(std::uint64_t maxBytes) {
  sqlite3* raw = impl_->db.get();
  if (!raw) return IoResult::success();
  Statement size;
  if (DbError e = prepare(raw, "PRAGMA page_size", size))
    return IoResult::failure(e.message, causeOf(e));
  if (sqlite3_step(size.get()) != SQLITE_ROW) return IoResult::failure("no page size");
  const std::uint64_t page = static_cast<std::uint64_t>(sqlite3_column_int64(size.get(), 0));
  size.reset();
  // SQLite's own bound; it never goes below the pages the file already has.
  const std::uint64_t pages =
      maxBytes == 0 ? 4294967294ULL : std::max<std::uint64_t>(1, maxBytes / page);
  const std::string sql = "PRAGMA max_page_count = " + std::to_string(pages);
  if (DbError e = run(raw, sql.c_str())) return IoResult::failure(e.message, causeOf(e));
  return IoResult::success();
}

std::size_t PreferenceStore::bytesInMemory() const {
  std::size_t bytes = 0;
  for (const auto& [key, value] : impl_->values)
    bytes += key.size() + (value ? value->size() : 0);
  return bytes;
}

bool PreferenceStore::persistent() const {
  return impl_->db != nullptr;
}

bool PreferenceStore::hasPendingChanges() const {
  return impl_->db && (impl_->clearAll || !impl_->dirty.empty());
}

// The reference points into impl_: open() changes the path it shows, and assigning another store
// to this one ends its life.
const std::filesystem::path& PreferenceStore::file() const {
  return impl_->file;
}

}  // namespace drovan
