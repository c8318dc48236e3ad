/*
 * Runs the file system layer against real files in a temporary folder. Failures come back as
 * results with a message, and a failed read leaves the caller's buffer alone. The temporary-file
 * steps share a TempFile whose handle is valid from createTemp until close; after that, writing,
 * syncing and closing it again are refused.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "TempDir.h"
#include "platform/persist/RealFileSystem.h"

namespace drovan {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

TEST(RealFileSystem, ReadsWholeFilesIncludingBinaryBytes) {
  TempDir dir;
  RealFileSystem fs;
  std::string bytes(200000, '\0');
  // 31 is odd, so i * 31 runs through all 256 byte values before it repeats, NUL and newline
  // included.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(i * 31);
  writeBytes(dir / "blob", bytes);
  // Starts non-empty to show that a read replaces the old contents and does not append to them.
  std::string out = "stale";
  ASSERT_TRUE(fs.readFile(dir / "blob", out));
  EXPECT_EQ(out, bytes);

  writeBytes(dir / "empty", "");
  ASSERT_TRUE(fs.readFile(dir / "empty", out));
  EXPECT_EQ(out, "");
}

TEST(RealFileSystem, RefusesToReadWhatIsNotARegularFile) {
  TempDir dir;
  RealFileSystem fs;
  std::filesystem::create_directory(dir / "folder");
  // Nothing ever opens the pipe for writing, so a plain blocking open for reading would hang the
  // test.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);

  struct Case {
    const char* name;
    std::string expected;
  };
  for (const Case& c : {Case{"missing", "No such file"}, Case{"folder", "not a regular file"},
                        Case{"pipe", "not a regular file"}}) {
    std::string out = "untouched";
    IoResult r = fs.readFile(dir / c.name, out);  // a pipe must not block
    EXPECT_FALSE(r) << c.name;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.name), std::string::npos) << r.error;
    EXPECT_EQ(out, "untouched");
  }
}

TEST(RealFileSystem, CreatesNestedFoldersAndReportsAFileInTheWay) {
  TempDir dir;
  RealFileSystem fs;
  ASSERT_TRUE(fs.createDirectories(dir / "a" / "b" / "c"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b" / "c"));
  EXPECT_TRUE(fs.createDirectories(dir / "a" / "b"));  // already there

  writeBytes(dir / "plain", "x");
  // Something exists at this path, but it is not a folder, so "already there" must not count as
  // success.
  EXPECT_FALSE(fs.createDirectories(dir / "plain"));
  EXPECT_FALSE(fs.createDirectories(dir / "plain" / "sub"));
}

TEST(RealFileSystem, RemovesFilesAndTreatsMissingOnesAsDone) {
  TempDir dir;
  RealFileSystem fs;
  writeBytes(dir / "f", "x");
  EXPECT_TRUE(fs.exists(dir / "f"));
  ASSERT_TRUE(fs.remove(dir / "f"));
  EXPECT_FALSE(fs.exists(dir / "f"));
  EXPECT_TRUE(fs.remove(dir / "f"));

  std::filesystem::create_directories(dir / "full");
  writeBytes(dir / "full" / "x", "x");
  // Removal is not recursive: a folder with contents is refused and the contents stay.
  EXPECT_FALSE(fs.remove(dir / "full"));
  EXPECT_TRUE(fs.exists(dir / "full" / "x"));
}

TEST(RealFileSystem, AppendsToTheEndCreatingThePrivateFile) {
  TempDir dir;
  RealFileSystem fs;
  ASSERT_TRUE(fs.appendFile(dir / "log", "one\n"));
  ASSERT_TRUE(fs.appendFile(dir / "log", "two\n"));
  EXPECT_EQ(readBytes(dir / "log"), "one\ntwo\n");
  struct stat info {};
  ASSERT_EQ(::stat((dir / "log").c_str(), &info), 0);
  // The mask 0077 picks the group and other permission bits. Mode 0600 gives 0 here, while 0644
  // would give 044 and fail.
  EXPECT_EQ(info.st_mode & 0077, 0u);
  // Appending creates a missing file but not a missing folder.
  EXPECT_FALSE(fs.appendFile(dir / "missing" / "log", "x"));
}

TEST(RealFileSystem, TemporaryFileStepsRefuseAClosedFile) {
  TempDir dir;
  RealFileSystem fs;
  TempFile temp;
  ASSERT_TRUE(fs.createTemp(dir / "target", temp));
  // The temporary file must sit beside its target, because a rename is atomic only within one file
  // system.
  EXPECT_EQ(temp.path.parent_path(), dir.path());
  ASSERT_TRUE(fs.write(temp, "abc"));
  ASSERT_TRUE(fs.close(temp));
  // A handle of -1 marks the file as closed. The path stays set, so the finished file can still be
  // found.
  EXPECT_EQ(temp.handle, -1);
  EXPECT_FALSE(fs.write(temp, "more"));
  EXPECT_FALSE(fs.syncFile(temp));
  EXPECT_FALSE(fs.close(temp));
  EXPECT_EQ(readBytes(temp.path), "abc");
  EXPECT_FALSE(fs.syncDirectory(dir / "no-such-folder"));
}

}  // namespace
}  // namespace drovan
