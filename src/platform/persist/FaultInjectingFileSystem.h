#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/persist/FileSystem.h"

namespace drovan {

// Test double that wraps another FileSystem, counts every call as one step (from 1) and makes
// the chosen step fail. A write that fails first passes half its bytes on, as a torn write would.
// Lets a test prove that stopping at any step leaves the player's data loadable.
class FaultInjectingFileSystem final : public FileSystem {
 public:
  enum class Mode {
    // The program dies at the step: that step and every later call fail, open files are closed
    // and nothing is cleaned up, so temporary files stay on disk as after a real crash.
    crash,
    // Only that step fails (a full disk, a transient error); later calls work normally.
    failOnce,
    // The disk fills up at the step: from then on every call that needs space (createTemp,
    // write, appendFile, createDirectories) fails with IoCause::diskFull, until freeSpace().
    // Reads, checks, renames, removals and flushes still work, as on a real full disk.
    diskFull,
  };

  // Forwards to inner, which must outlive this object; failAtStep 0 never fails (counting only).
  FaultInjectingFileSystem(FileSystem& inner, int failAtStep, Mode mode = Mode::crash);
  ~FaultInjectingFileSystem() override;

  // Calls made so far, including failed ones.
  int steps() const { return steps_; }
  // True once the injected fault has fired.
  bool faulted() const { return faulted_; }
  // True once a Mode::crash fault has fired; every call fails from then on.
  bool crashed() const { return crashed_; }
  // Description of the step that failed ("write", "rename", ...), empty before the fault.
  const std::string& faultedStep() const { return faultedStep_; }
  // Mode::diskFull: space is free again; calls work normally from now on.
  void freeSpace() { spaceFreed_ = true; }
  // While on, every read fails with IoCause::noAccess (a file the player may not read).
  void denyReads(bool on) { readsDenied_ = on; }

  IoResult readFileAtMost(const std::filesystem::path& path, std::string& out,
                          std::size_t maxBytes) override;
  IoResult listFolder(const std::filesystem::path& path, std::vector<std::string>& out) override;
  bool exists(const std::filesystem::path& path) override;
  IoResult createDirectories(const std::filesystem::path& path) override;
  IoResult remove(const std::filesystem::path& path) override;
  IoResult appendFile(const std::filesystem::path& path, std::string_view bytes) override;
  IoResult createTemp(const std::filesystem::path& target, TempFile& out) override;
  IoResult write(TempFile& file, std::string_view bytes) override;
  IoResult syncFile(TempFile& file) override;
  IoResult close(TempFile& file) override;
  IoResult rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  IoResult syncDirectory(const std::filesystem::path& folder) override;

 private:
  // Counts one step; returns the injected failure when this step must fail, else success.
  // torn runs when the fault fires here, before a crash closes the open files.
  IoResult step(const char* name, const std::function<void()>& torn = {});
  // step() for a call that needs free space.
  IoResult spaceStep(const char* name, const std::function<void()>& torn = {});
  void releaseOpenFiles();

  FileSystem& inner_;
  int failAtStep_;
  Mode mode_;
  int steps_ = 0;
  bool faulted_ = false;
  bool crashed_ = false;
  std::string faultedStep_;
  bool spaceFreed_ = false;
  bool readsDenied_ = false;
  std::vector<TempFile> open_;  // files opened through this wrapper and not yet closed
};

}  // namespace drovan
