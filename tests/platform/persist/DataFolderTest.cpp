/*
 * Checks how the data folder is chosen, how game paths are mapped into it and when it appears on
 * disk. The first two tests run tables through resolveDataFolder and joinUnder, and an empty
 * expected string stands for a refusal. The last two go through DataFolder::locate, which picks a
 * path without touching the disk until ensureExists is called, and which fills an optional error
 * string when no folder can be chosen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempDir.h"
#include "platform/persist/DataFolder.h"
#include "platform/persist/RealFileSystem.h"

namespace drovan {
namespace {

using test::TempDir;

TEST(DataFolder, ResolvesFromTheFlagThenXdgThenHome) {
  struct Case {
    const char* name;
    DataFolderEnv env;
    std::string expected;  // empty: no folder can be chosen
  };
  // The fields are flag, XDG folder and home, in order of preference. Normalising drops "x/.." but
  // keeps the slash before it, so "/games//data/./x/.." becomes "/games/data/"; as a
  // std::filesystem::path that differs from "/games/data".
  const Case cases[] = {
      {"flag wins", {"/games/drovan-data", "/xdg", "/home/keld"}, "/games/drovan-data"},
      {"flag is normalised", {"/games//data/./x/..", "/xdg", "/home/keld"}, "/games/data/"},
      {"relative flag kept relative", {"data", std::nullopt, "/home/keld"}, "data"},
      {"xdg", {"", "/xdg/data", "/home/keld"}, "/xdg/data/drovan"},
      {"empty xdg ignored", {"", "", "/home/keld"}, "/home/keld/.local/share/drovan"},
      {"relative xdg ignored", {"", "rel/data", "/home/keld"}, "/home/keld/.local/share/drovan"},
      {"no xdg", {"", std::nullopt, "/home/keld"}, "/home/keld/.local/share/drovan"},
      {"home with trailing slash",
       {"", std::nullopt, "/home/keld/"},
       "/home/keld/.local/share/drovan"},
      {"nothing usable", {"", std::nullopt, std::nullopt}, ""},
      {"relative home unusable", {"", "x", "home"}, ""},
  };
  for (const Case& c : cases) {
    PathResult r = resolveDataFolder(c.env);
    if (c.expected.empty()) {
      EXPECT_FALSE(r) << c.name;
      // The message has to name the flag, because that is how a user can get past the failure.
      EXPECT_NE(r.error.find("--data-dir"), std::string::npos) << r.error;
    } else {
      ASSERT_TRUE(r) << c.name << ": " << r.error;
      EXPECT_EQ(r.path, std::filesystem::path(c.expected)) << c.name;
    }
  }
}

TEST(DataFolder, JoinsGamePathsInsideTheFolderOnly) {
  const std::filesystem::path root = "/data/drovan";
  struct Case {
    std::string gamePath;
    std::string expected;  // empty: refused
  };
  // A leading slash means the folder's root, so even "/etc/passwd" lands inside it. A ".." part is
  // refused also where it would only lead back to the root, as in "/save/..", while "..hidden" is
  // an ordinary name. The last path needs its explicit length of 9: built from the bare literal it
  // would stop at the NUL and become the valid "/save/a".
  const Case cases[] = {
      {"/save/drovan.qsv", "/data/drovan/save/drovan.qsv"},
      {"/save/drovanSettin.qsv", "/data/drovan/save/drovanSettin.qsv"},
      {"save/drovan.qsv", "/data/drovan/save/drovan.qsv"},
      {"//save//./drovan.qsv", "/data/drovan/save/drovan.qsv"},
      {"/save", "/data/drovan/save"},
      {"/etc/passwd", "/data/drovan/etc/passwd"},
      {"/", "/data/drovan"},
      {"", "/data/drovan"},
      {"/save/..hidden", "/data/drovan/save/..hidden"},
      {"/..", ""},
      {"../outside", ""},
      {"/save/../../outside", ""},
      {"/save/..", ""},
      {std::string("/save/a\0b", 9), ""},
  };
  for (const Case& c : cases) {
    PathResult r = joinUnder(root, c.gamePath);
    if (c.expected.empty()) {
      EXPECT_FALSE(r) << c.gamePath;
    } else {
      ASSERT_TRUE(r) << c.gamePath << ": " << r.error;
      EXPECT_EQ(r.path, std::filesystem::path(c.expected)) << c.gamePath;
    }
  }
}

TEST(DataFolder, IsCreatedOnDemand) {
  TempDir dir;
  RealFileSystem fs;
  std::optional<DataFolder> folder = DataFolder::locate({"", (dir / "xdg").string(), "/nowhere"});
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->root(), dir / "xdg" / "drovan");
  EXPECT_FALSE(std::filesystem::exists(folder->root()));
  ASSERT_TRUE(folder->ensureExists(fs));
  EXPECT_TRUE(std::filesystem::is_directory(folder->root()));

  // Resolving succeeds although nothing here has created the save folder.
  PathResult save = folder->resolve("/save/drovan.qsv");
  ASSERT_TRUE(save);
  EXPECT_EQ(save.path, dir / "xdg" / "drovan" / "save" / "drovan.qsv");
}

TEST(DataFolder, LocateReportsWhyNoFolderWasFound) {
  std::string error;
  EXPECT_FALSE(DataFolder::locate({"", std::nullopt, std::nullopt}, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace drovan
