/*
 * Passes file operations on to inner_, counting each as a step, so that a fault can be made to
 * strike at a chosen step number. Calls go through step() or spaceStep() before touching inner_,
 * and a failure there returns without running the real operation, apart from the half write that
 * appendFile and write hand over as torn. Temp files opened through createTemp are tracked in
 * open_, so a simulated crash or the destructor can close them.
 */
#include "platform/persist/FaultInjectingFileSystem.h"

#include <algorithm>

namespace drovan {

FaultInjectingFileSystem::FaultInjectingFileSystem(FileSystem& inner, int failAtStep, Mode mode)
    : inner_(inner), failAtStep_(failAtStep), mode_(mode) {}

FaultInjectingFileSystem::~FaultInjectingFileSystem() {
  releaseOpenFiles();
}

// Outside disk-full mode a fault strikes once, at the step equal to failAtStep_; zero or less
// disables it. In crash mode every later call fails too, while still being counted.
IoResult FaultInjectingFileSystem::step(const char* name, const std::function<void()>& torn) {
  ++steps_;
  if (crashed_) return IoResult::failure(std::string("simulated crash: ") + name + " not run");
  if (mode_ == Mode::diskFull) return IoResult::success();  // only calls that need space fail
  if (failAtStep_ <= 0 || steps_ != failAtStep_) return IoResult::success();
  faulted_ = true;
  faultedStep_ = name;
  // Must run before releaseOpenFiles(), because the half write may need a temp file that is still
  // open.
  if (torn) torn();
  if (mode_ == Mode::crash) {
    crashed_ = true;
    releaseOpenFiles();
  }
  return IoResult::failure("injected fault at step " + std::to_string(steps_) + " (" + name + ")");
}

// In disk-full mode the fault lasts: space-taking calls from failAtStep_ on fail until spaceFreed_
// is set. With failAtStep_ 3, a syncFile as step 3 passes and a write as step 4 is the first to
// fail, so faultedStep_ becomes "write".
IoResult FaultInjectingFileSystem::spaceStep(const char* name, const std::function<void()>& torn) {
  if (mode_ != Mode::diskFull) return step(name, torn);
  ++steps_;
  if (spaceFreed_ || failAtStep_ <= 0 || steps_ < failAtStep_) return IoResult::success();
  if (!faulted_) {
    faulted_ = true;
    faultedStep_ = name;
  }
  // Runs on every failing call, so each retried append adds another half.
  if (torn) torn();
  return IoResult::failure(std::string("injected full disk at step ") + std::to_string(steps_) +
                               " (" + name + "): No space left on device",
                           IoCause::diskFull);
}

// A dead process's descriptors are closed by the kernel; its files stay where they are.
void FaultInjectingFileSystem::releaseOpenFiles() {
  // Calls inner_ directly, so these closes are neither counted nor failed.
  for (TempFile& file : open_)
    (void)inner_.close(file);
  open_.clear();
}

IoResult FaultInjectingFileSystem::readFileAtMost(const std::filesystem::path& path,
                                                  std::string& out, std::size_t maxBytes) {
  if (IoResult r = step("readFile"); !r) return r;
  if (readsDenied_)
    return IoResult::failure("cannot read '" + path.string() + "': Permission denied (injected)",
                             IoCause::noAccess);
  return inner_.readFileAtMost(path, out, maxBytes);
}

IoResult FaultInjectingFileSystem::listFolder(const std::filesystem::path& path,
                                              std::vector<std::string>& out) {
  if (IoResult r = step("listFolder"); !r) return r;
  return inner_.listFolder(path, out);
}

bool FaultInjectingFileSystem::exists(const std::filesystem::path& path) {
  // An injected fault looks the same to the caller as a missing file.
  if (IoResult r = step("exists"); !r) return false;
  return inner_.exists(path);
}

IoResult FaultInjectingFileSystem::createDirectories(const std::filesystem::path& path) {
  // An existing folder takes no space to "create".
  if (mode_ == Mode::diskFull && inner_.exists(path)) {
    // Still counted, so step numbers don't depend on whether the folder was there.
    ++steps_;
    return inner_.createDirectories(path);
  }
  if (IoResult r = spaceStep("createDirectories"); !r) return r;
  return inner_.createDirectories(path);
}

IoResult FaultInjectingFileSystem::remove(const std::filesystem::path& path) {
  if (IoResult r = step("remove"); !r) return r;
  return inner_.remove(path);
}

IoResult FaultInjectingFileSystem::appendFile(const std::filesystem::path& path,
                                              std::string_view bytes) {
  // Half is rounded down: 5 bytes leave 2 in the file, 1 byte leaves none.
  auto torn = [&] { (void)inner_.appendFile(path, bytes.substr(0, bytes.size() / 2)); };
  if (IoResult r = spaceStep("appendFile", torn); !r) return r;
  return inner_.appendFile(path, bytes);
}

IoResult FaultInjectingFileSystem::createTemp(const std::filesystem::path& target, TempFile& out) {
  if (IoResult r = spaceStep("createTemp"); !r) return r;
  IoResult r = inner_.createTemp(target, out);
  if (r) open_.push_back(out);
  return r;
}

IoResult FaultInjectingFileSystem::write(TempFile& file, std::string_view bytes) {
  auto torn = [&] { (void)inner_.write(file, bytes.substr(0, bytes.size() / 2)); };
  if (IoResult r = spaceStep("write", torn); !r) return r;
  return inner_.write(file, bytes);
}

IoResult FaultInjectingFileSystem::syncFile(TempFile& file) {
  if (IoResult r = step("syncFile"); !r) return r;
  return inner_.syncFile(file);
}

IoResult FaultInjectingFileSystem::close(TempFile& file) {
  if (IoResult r = step("close"); !r) return r;
  // Read beforehand, since a close that leaves file.handle negative loses the number needed to
  // find the entry in open_.
  const int handle = file.handle;
  IoResult r = inner_.close(file);
  if (file.handle < 0) {
    std::erase_if(open_, [handle](const TempFile& f) { return f.handle == handle; });
  }
  return r;
}

IoResult FaultInjectingFileSystem::rename(const std::filesystem::path& from,
                                          const std::filesystem::path& to) {
  if (IoResult r = step("rename"); !r) return r;
  return inner_.rename(from, to);
}

IoResult FaultInjectingFileSystem::syncDirectory(const std::filesystem::path& folder) {
  if (IoResult r = step("syncDirectory"); !r) return r;
  return inner_.syncDirectory(folder);
}

}  // namespace drovan
