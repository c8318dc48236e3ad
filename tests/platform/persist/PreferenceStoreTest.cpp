/*
 * Checks a string key-value store kept in a SQLite file, both through its own calls and by the
 * bytes, names and permissions it leaves on disk. The usual pattern is to write through one store,
 * flush or destroy it, and read back through a second store on the same path, so that the value
 * must have come from the file. Other tests prepare the path first, with raw bytes, direct SQLite
 * statements or a file or folder in the way, then check what open() and flush() report and leave
 * behind. The damage cases share plant(), which builds an acceptable file and adds one foreign
 * schema object.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "platform/persist/PreferenceStore.h"

namespace drovan {
namespace {

using test::entries;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

// A store file with one more statement run on it: the store's own table, a value, then `sql`.
void plant(const std::filesystem::path& f, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
  // The key1 row gives the recovery test something to look for: it must not show up in the new
  // store.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
                         "WITHOUT ROWID; INSERT INTO prefs VALUES ('key1', 'x');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Runs after the insert above, so a planted trigger does not fire for key1 and the row stays in
  // the file.
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

TEST(PreferenceStore, HoldsStringsInMemory) {
  PreferenceStore store = PreferenceStore::inMemory();
  EXPECT_FALSE(store.hasKey("drovanPrefs"));
  EXPECT_EQ(store.getString("drovanPrefs", "fallback"), "fallback");
  store.setString("updated", "true");
  store.setString("updated", "again");
  EXPECT_TRUE(store.hasKey("updated"));
  EXPECT_EQ(store.getString("updated"), "again");
  store.deleteKey("updated");
  // Deleting a key that was never set has to be harmless.
  store.deleteKey("never-set");
  EXPECT_FALSE(store.hasKey("updated"));
  store.setString("a", "1");
  store.setString("b", "2");
  store.deleteAll();
  EXPECT_FALSE(store.hasKey("a"));
  EXPECT_FALSE(store.hasKey("b"));
  // With no file behind the store, flush() still reports success; persistent() is what tells the
  // two kinds of store apart.
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(store.persistent());
}

TEST(PreferenceStore, SurvivesAReopen) {
  TempDir dir;
  // Neither parent folder exists yet, so open() has to create both.
  const auto file = dir / "nested" / "folders" / "preferences.db";
  const std::string save = R"({"UL_lootStorage":[],"chapter":1,"valentino":false})";
  {
    PreferenceStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_TRUE(store.persistent());
    store.setString("drovanPrefs", save);
    store.setString("drovanSettins", R"({"settings":{"musicVol":1.0}})");
    store.setString("gone", "x");
    ASSERT_TRUE(store.flush());
    // The first flush already put this key in the file, so the second has to remove a stored row,
    // not just drop a pending set.
    store.deleteKey("gone");
    store.setString("updated", "true");
    ASSERT_TRUE(store.flush());
  }
  PreferenceStore again;
  ASSERT_TRUE(again.open(file));
  EXPECT_EQ(again.getString("drovanPrefs"), save);
  EXPECT_EQ(again.getString("drovanSettins"), R"({"settings":{"musicVol":1.0}})");
  EXPECT_EQ(again.getString("updated"), "true");
  EXPECT_FALSE(again.hasKey("gone"));
}

TEST(PreferenceStore, KeepsChangesInMemoryUntilFlushed) {
  TempDir dir;
  const auto file = dir / "preferences.db";
  PreferenceStore writer;
  ASSERT_TRUE(writer.open(file));
  writer.setString("drovanPrefs", "v1");
  EXPECT_TRUE(writer.hasPendingChanges());
  {
    // A second store on the same path sees what is on disk, not the writer's pending value. Its
    // scope ends before the writer flushes, so the writer is then alone on the file.
    PreferenceStore reader;
    ASSERT_TRUE(reader.open(file));
    EXPECT_FALSE(reader.hasKey("drovanPrefs"));
  }
  ASSERT_TRUE(writer.flush());
  EXPECT_FALSE(writer.hasPendingChanges());
  PreferenceStore reader;
  ASSERT_TRUE(reader.open(file));
  EXPECT_EQ(reader.getString("drovanPrefs"), "v1");
}

TEST(PreferenceStore, FlushesOnDestructionAndApplyDeleteAllBeforeLaterSets) {
  TempDir dir;
  const auto file = dir / "preferences.db";
  {
    PreferenceStore store;
    ASSERT_TRUE(store.open(file));
    store.setString("old1", "x");
    store.setString("old2", "y");
    ASSERT_TRUE(store.flush());
    // Both calls are left pending for the destructor to write. If the delete were applied last,
    // "after" would be lost; if it were dropped, old1 and old2 would come back.
    store.deleteAll();
    store.setString("after", "z");
  }
  PreferenceStore again;
  ASSERT_TRUE(again.open(file));
  EXPECT_FALSE(again.hasKey("old1"));
  EXPECT_FALSE(again.hasKey("old2"));
  EXPECT_EQ(again.getString("after"), "z");
}

TEST(PreferenceStore, StoresAnyBytesExactlyAndNeverAsSql) {
  TempDir dir;
  const auto file = dir / "preferences.db";
  // Each string serves as a key and, with a suffix, as its value. The explicit length 10 keeps the
  // embedded nul (3 + 1 + 6 bytes); without it the string would end at "nul".
  const std::string awkward[] = {"'); DROP TABLE prefs; --",
                                 std::string("nul\0inside", 10),
                                 "\xff\xfe not utf-8",
                                 "émoji 🐎",
                                 "",
                                 std::string(1 << 20, 'L')};
  {
    PreferenceStore store;
    ASSERT_TRUE(store.open(file));
    for (const std::string& s : awkward)
      store.setString(s, s + "|value");
    ASSERT_TRUE(store.flush());
  }
  PreferenceStore again;
  ASSERT_TRUE(again.open(file));
  for (const std::string& s : awkward) {
    // Only the first 40 bytes go into the message, so a failure on the 1 MiB key stays readable.
    ASSERT_TRUE(again.hasKey(s)) << s.substr(0, 40);
    EXPECT_EQ(again.getString(s), s + "|value") << s.substr(0, 40);
  }
}

TEST(PreferenceStore, AFailedFlushKeepsTheChangesForTheNextOne) {
  TempDir dir;
  const auto folder = dir / "prefs";
  PreferenceStore store;
  ASSERT_TRUE(store.open(folder / "preferences.db"));
  store.setString("drovanPrefs", "v1");
  ASSERT_TRUE(store.flush());

  // With a file where the folder was, the transaction cannot make its journal.
  std::filesystem::rename(folder, dir / "away");
  writeBytes(folder, "in the way");
  store.setString("drovanPrefs", "v2");
  store.setString("updated", "true");
  IoResult failed = store.flush();
  EXPECT_FALSE(failed);
  EXPECT_NE(failed.error.find("kept for the next flush"), std::string::npos) << failed.error;
  EXPECT_TRUE(store.hasPendingChanges());
  // Reads keep giving the newer value although the file still holds v1.
  EXPECT_EQ(store.getString("drovanPrefs"), "v2");

  // Puts the real folder back. No value is set again, so the next flush can succeed only with the
  // changes kept from the failed one.
  std::filesystem::remove(folder);
  std::filesystem::rename(dir / "away", folder);
  ASSERT_TRUE(store.flush());
  PreferenceStore again;
  ASSERT_TRUE(again.open(folder / "preferences.db"));
  EXPECT_EQ(again.getString("drovanPrefs"), "v2");
  EXPECT_EQ(again.getString("updated"), "true");
}

// A damaged file: the error says so, the file is kept as "<name>.bad" and play goes on with an
// empty store that is saved to a new file.
TEST(PreferenceStore, MovesADamagedFileAsideAndStartsANewOne) {
  // damage() gets a path where no file exists yet and must leave one there. The lambdas capture
  // nothing, so they convert to plain function pointers.
  struct Case {
    const char* name;
    void (*damage)(const std::filesystem::path&);
  };
  const Case cases[] = {
      {"not a database",
       [](const std::filesystem::path& f) { writeBytes(f, std::string(5000, 'g')); }},
      {"damaged pages",
       [](const std::filesystem::path& f) {
         {
           // The inner scope closes the store before its file is read and rewritten as raw bytes.
           // 400 values of 300 bytes make at least 120000 bytes, well past the range overwritten
           // below.
           PreferenceStore store;
           ASSERT_TRUE(store.open(f));
           for (int i = 0; i < 400; ++i) {
             store.setString("key" + std::to_string(i), std::string(300, 'v'));
           }
           ASSERT_TRUE(store.flush());
         }
         std::string bytes = readBytes(f);
         ASSERT_GT(bytes.size(), 16384u);
         // Overwrites 12288 bytes but leaves the first 4096, which include the SQLite header, so
         // the file still looks like a database at its start.
         for (std::size_t i = 4096; i < 16384; ++i)
           bytes[i] = static_cast<char>(0xA5);
         writeBytes(f, bytes);
       }},
      // A sound database whose prefs table is not ours: every read and write of it would fail.
      {"a prefs table with other columns",
       [](const std::filesystem::path& f) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db,
                                "CREATE TABLE prefs (name TEXT, data BLOB);"
                                "INSERT INTO prefs VALUES ('key1', 'x');",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
       }},
      {"a prefs table whose key is not unique",
       [](const std::filesystem::path& f) {
         // The column names are right, but without a primary key two rows could hold the same key,
         // and a key would no longer have one value.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db,
                                "CREATE TABLE prefs (key TEXT, value TEXT);"
                                "INSERT INTO prefs VALUES ('key1', 'x');",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
       }},
      // Sound files whose schema holds something besides the store's table: a trigger that
      // quietly empties every save, a view, an index, another table.
      {"a trigger on the prefs table",
       [](const std::filesystem::path& f) {
         // With this trigger an insert succeeds and its row is deleted at once, so a save could
         // report success and keep nothing.
         plant(f, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
       }},
      {"a view",
       [](const std::filesystem::path& f) {
         plant(f, "CREATE VIEW everything AS SELECT * FROM prefs;");
       }},
      {"an index",
       [](const std::filesystem::path& f) { plant(f, "CREATE INDEX byvalue ON prefs (value);"); }},
      {"another table",
       [](const std::filesystem::path& f) { plant(f, "CREATE TABLE extra (x);"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto file = dir / "preferences.db";
    c.damage(file);
    // Taken before open(), which moves the file away; the .bad copy must match it byte for byte.
    const std::string damagedBytes = readBytes(file);

    PreferenceStore store;
    IoResult r = store.open(file);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("damaged"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("preferences.db.bad"), std::string::npos) << r.error;
    EXPECT_EQ(readBytes(dir / "preferences.db.bad"), damagedBytes);
    // Every case but the first put a key1 in the damaged file, so this shows that nothing was
    // carried over.
    EXPECT_FALSE(store.hasKey("key1"));

    // open() returned an error, yet the same store must go on working and save to a fresh file at
    // the original path.
    store.setString("drovanPrefs", "after recovery");
    EXPECT_TRUE(store.flush());
    PreferenceStore again;
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.getString("drovanPrefs"), "after recovery");
  }
}

TEST(PreferenceStore, ReadsOnlyTheKeysAskedForAndMakesItsFilePrivate) {
  TempDir dir;
  const auto file = dir / "preferences.db";
  {
    PreferenceStore store;
    ASSERT_TRUE(store.open(file));
    store.setString("drovanPrefs", "progress");
    // 24 MiB, far above the 1 MiB limit checked below, so loading this value even once would show.
    store.setString("someone else's", std::string(std::size_t{24} << 20, 'x'));
    ASSERT_TRUE(store.flush());
  }
  // The mask drops bits outside the owner, group and other permissions; what remains must be
  // exactly read and write for the owner.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  PreferenceStore store;
  ASSERT_TRUE(store.open(file));
  EXPECT_EQ(store.getString("drovanPrefs"), "progress");
  // The key has to be found without bringing its value into memory.
  EXPECT_TRUE(store.hasKey("someone else's"));
  EXPECT_LT(store.bytesInMemory(), std::size_t{1} << 20) << "the unrelated value was not loaded";
  store.deleteKey("drovanPrefs");
  store.setString("updated", "true");
  ASSERT_TRUE(store.flush());
  PreferenceStore again;
  ASSERT_TRUE(again.open(file));
  EXPECT_FALSE(again.hasKey("drovanPrefs"));
  EXPECT_EQ(again.getString("updated"), "true");
}

TEST(PreferenceStore, NeverOverwritesAnEarlierBadFile) {
  TempDir dir;
  const auto file = dir / "preferences.db";
  writeBytes(dir / "preferences.db.bad", "first damage");
  // Not a database, so open() must move it aside; .bad is taken, and the next name is .bad.2.
  writeBytes(file, std::string(3000, 'x'));
  PreferenceStore store;
  EXPECT_FALSE(store.open(file));
  EXPECT_EQ(readBytes(dir / "preferences.db.bad"), "first damage");
  EXPECT_EQ(readBytes(dir / "preferences.db.bad.2"), std::string(3000, 'x'));
}

TEST(PreferenceStore, WorksInMemoryWhenTheFileCannotBeOpened) {
  TempDir dir;
  writeBytes(dir / "plain-file", "not a folder");
  std::filesystem::create_directory(dir / "a-folder");
  // Two different obstacles: a parent that is a regular file, so no folder can be made there, and
  // a path that is itself a folder.
  const std::filesystem::path unopenable[] = {dir / "plain-file" / "preferences.db",
                                              dir / "a-folder"};
  for (const auto& file : unopenable) {
    SCOPED_TRACE(file.string());
    PreferenceStore store;
    IoResult r = store.open(file);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("in memory"), std::string::npos) << r.error;
    EXPECT_FALSE(store.persistent());
    store.setString("updated", "true");
    EXPECT_EQ(store.getString("updated"), "true");
    EXPECT_TRUE(store.flush());
  }
  EXPECT_EQ(readBytes(dir / "plain-file"), "not a folder");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a-folder"));
  // Neither obstacle was renamed to a .bad name and nothing was added. The extra parentheses keep
  // the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"plain-file", "a-folder"}));
}

TEST(PreferenceStore, MoveCarriesTheContentsAndTheFile) {
  TempDir dir;
  PreferenceStore first;
  ASSERT_TRUE(first.open(dir / "preferences.db"));
  // Not flushed before the move, so the pending change has to travel with the store.
  first.setString("k", "v");
  PreferenceStore second = std::move(first);
  EXPECT_EQ(second.getString("k"), "v");
  EXPECT_TRUE(second.persistent());
  EXPECT_FALSE(first.hasKey("k"));  // NOLINT(bugprone-use-after-move): documented as empty
  EXPECT_FALSE(first.persistent());
  second = PreferenceStore::inMemory();  // flushes before letting go of the file
  PreferenceStore again;
  // No explicit flush() ran in this test, so finding "k" here proves that the assignment above
  // wrote it.
  ASSERT_TRUE(again.open(dir / "preferences.db"));
  EXPECT_EQ(again.getString("k"), "v");
}

}  // namespace
}  // namespace drovan
