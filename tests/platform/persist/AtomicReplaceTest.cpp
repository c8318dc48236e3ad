#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "platform/persist/FaultInjectingFileSystem.h"
#include "platform/persist/FileSystem.h"
#include "platform/persist/RealFileSystem.h"

namespace drovan {
namespace {

using test::entries;
using test::readBytes;
using test::TempDir;
using test::writeBytes;
using Mode = FaultInjectingFileSystem::Mode;

// Content that makes a torn or mixed file easy to tell from either whole version.
std::string pattern(char fill, std::size_t size) {
  std::string s(size, fill);
  for (std::size_t i = 0; i < size; i += 97)
    s[i] = static_cast<char>('0' + (i / 97) % 10);
  return s;
}

// Steps one uninterrupted replace of this size takes, found by a counting-only wrapper.
int stepsForReplace(const std::filesystem::path& folder, std::size_t size, std::size_t chunk) {
  RealFileSystem real;
  FaultInjectingFileSystem counter(real, 0);
  EXPECT_TRUE(atomicReplace(counter, folder / "probe.bin", pattern('p', size), chunk));
  return counter.steps();
}

TEST(AtomicReplace, ReplacesTheContentAndLeavesNoTemporaryFile) {
  TempDir dir;
  RealFileSystem fs;
  writeBytes(dir / "save.qsv", "old");
  ASSERT_TRUE(atomicReplace(fs, dir / "save.qsv", "new content"));
  EXPECT_EQ(readBytes(dir / "save.qsv"), "new content");
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"save.qsv"});
}

TEST(AtomicReplace, CreatesAMissingFileAndWritesEmptyContent) {
  TempDir dir;
  RealFileSystem fs;
  ASSERT_TRUE(atomicReplace(fs, dir / "fresh.qsv", ""));
  EXPECT_TRUE(std::filesystem::exists(dir / "fresh.qsv"));
  EXPECT_EQ(readBytes(dir / "fresh.qsv"), "");
}

TEST(AtomicReplace, FailsCleanlyWhenTheFolderIsMissingOrTheTargetIsAFolder) {
  TempDir dir;
  RealFileSystem fs;
  std::filesystem::create_directory(dir / "taken");
  writeBytes(dir / "taken" / "inside", "keep");

  IoResult missing = atomicReplace(fs, dir / "nope" / "save.qsv", "x");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("save.qsv"), std::string::npos) << missing.error;

  IoResult overFolder = atomicReplace(fs, dir / "taken", "x");
  EXPECT_FALSE(overFolder);
  EXPECT_EQ(readBytes(dir / "taken" / "inside"), "keep");
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"taken"});
}

// The central promise: a crash at any step leaves the old file or the new one, whole.
TEST(AtomicReplace, ACrashAtEveryStepLeavesTheOldOrTheNewContent) {
  TempDir dir;
  const std::string oldContent = pattern('o', 5000);
  const std::string newContent = pattern('n', 7000);
  const std::size_t chunk = 1024;  // several write steps, so crashes land mid-content
  const int total = stepsForReplace(dir.path(), newContent.size(), chunk);
  ASSERT_GE(total, 10);

  for (int n = 1; n <= total; ++n) {
    SCOPED_TRACE("crash at step " + std::to_string(n));
    TempDir run;
    writeBytes(run / "drovan.qsv", oldContent);
    RealFileSystem real;
    FaultInjectingFileSystem fs(real, n, Mode::crash);
    IoResult result = atomicReplace(fs, run / "drovan.qsv", newContent, chunk);
    EXPECT_TRUE(fs.crashed());
    EXPECT_FALSE(result);

    ASSERT_TRUE(std::filesystem::exists(run / "drovan.qsv"));
    const std::string after = readBytes(run / "drovan.qsv");
    EXPECT_TRUE(after == oldContent || after == newContent) << "size " << after.size();
    // Only a crash after the rename (at the final folder flush) may show the new content.
    EXPECT_EQ(after, n == total ? newContent : oldContent);
  }
}

TEST(AtomicReplace, ACrashBeforeTheFirstSaveLeavesNoFileOrTheWholeNewOne) {
  TempDir dir;
  const std::string newContent = pattern('n', 3000);
  const int total = stepsForReplace(dir.path(), newContent.size(), 512);
  for (int n = 1; n <= total; ++n) {
    SCOPED_TRACE("crash at step " + std::to_string(n));
    TempDir run;
    RealFileSystem real;
    FaultInjectingFileSystem fs(real, n, Mode::crash);
    EXPECT_FALSE(atomicReplace(fs, run / "drovan.qsv", newContent, 512));
    // Only a crash after the rename (at the final folder flush) leaves a file, and a whole one.
    const bool renamed = n == total;
    ASSERT_EQ(std::filesystem::exists(run / "drovan.qsv"), renamed);
    if (renamed) {
      EXPECT_EQ(readBytes(run / "drovan.qsv"), newContent);
    }
  }
}

// A failure that the program survives (full disk, I/O error): the error is reported, the old
// file is whole and the temporary file is gone, at whichever step it happens.
TEST(AtomicReplace, AFailureAtAnyStepIsReportedAndCleanedUp) {
  TempDir dir;
  const std::string oldContent = pattern('o', 4000);
  const std::string newContent = pattern('n', 4500);
  const int total = stepsForReplace(dir.path(), newContent.size(), 1000);

  for (int n = 1; n <= total; ++n) {
    TempDir run;
    writeBytes(run / "drovan.qsv", oldContent);
    RealFileSystem real;
    FaultInjectingFileSystem fs(real, n, Mode::failOnce);
    IoResult result = atomicReplace(fs, run / "drovan.qsv", newContent, 1000);
    SCOPED_TRACE("failure at step " + std::to_string(n) + " (" + fs.faultedStep() + ")");
    ASSERT_TRUE(fs.faulted());
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("drovan.qsv"), std::string::npos) << result.error;

    const std::string after = readBytes(run / "drovan.qsv");
    if (fs.faultedStep() == "syncDirectory") {
      EXPECT_EQ(after, newContent);  // already renamed; only durability is in doubt
    } else {
      EXPECT_EQ(after, oldContent);
    }
    EXPECT_EQ(entries(run.path()), std::set<std::string>{"drovan.qsv"});
  }
}

TEST(AtomicReplace, AWriteThatFailsPartWayKeepsTheOldFileWhole) {
  TempDir dir;
  const std::string oldContent = pattern('o', 200000);
  const std::string newContent = pattern('n', 300000);
  writeBytes(dir / "drovan.qsv", oldContent);
  RealFileSystem real;
  // Step 1 creates the temporary file; step 3 is the second of five 64 KiB writes, which
  // passes half its bytes on before failing.
  FaultInjectingFileSystem fs(real, 3, Mode::failOnce);
  IoResult result = atomicReplace(fs, dir / "drovan.qsv", newContent);
  ASSERT_EQ(fs.faultedStep(), "write");
  EXPECT_FALSE(result);
  EXPECT_EQ(readBytes(dir / "drovan.qsv"), oldContent);
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"drovan.qsv"});
}

TEST(AtomicReplace, ACrashMidWriteLeavesATornTemporaryFileBesideTheWholeOldFile) {
  TempDir dir;
  const std::string oldContent = pattern('o', 1000);
  writeBytes(dir / "drovan.qsv", oldContent);
  RealFileSystem real;
  FaultInjectingFileSystem fs(real, 2, Mode::crash);
  EXPECT_FALSE(atomicReplace(fs, dir / "drovan.qsv", std::string(4000, 'n')));
  EXPECT_EQ(readBytes(dir / "drovan.qsv"), oldContent);

  std::set<std::string> names = entries(dir.path());
  names.erase("drovan.qsv");
  ASSERT_EQ(names.size(), 1u);
  const std::string tempName = *names.begin();
  EXPECT_EQ(tempName.rfind("drovan.qsv.tmp-", 0), 0u) << tempName;
  EXPECT_EQ(readBytes(dir / tempName), std::string(2000, 'n'));
  // The crashed wrapper refuses everything afterwards, like a dead process.
  EXPECT_FALSE(fs.createDirectories(dir / "later"));
  EXPECT_FALSE(fs.exists(dir / "drovan.qsv"));
}

}  // namespace
}  // namespace drovan
