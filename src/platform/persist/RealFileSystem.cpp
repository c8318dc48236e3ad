/*
 * Turns POSIX calls and std::filesystem operations into IoResult values whose text names the
 * action and the path and whose cause comes from the error number. Reads gather into local storage
 * and reach the caller's output only when complete. The temp-file methods fit together as a safe
 * replacement of a file: createTemp, write, syncFile, close, rename over the target, then
 * syncDirectory on its folder. TempFile::handle carries the open descriptor between those calls,
 * and a negative value means closed.
 */
#include "platform/persist/RealFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

namespace drovan {
namespace {

std::string quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

IoResult errnoFailure(const std::string& what, int err) {
  return IoResult::failure(what + ": " + std::generic_category().message(err), ioCauseOfErrno(err));
}

IoResult codeFailure(const std::string& what, const std::error_code& ec) {
  return IoResult::failure(what + ": " + ec.message(), ioCauseOfErrno(ec.value()));
}

// One write call may take only part of the bytes, so the loop drops what was taken and goes on: of
// 10 bytes with 4 taken, 6 remain. Empty input succeeds without a call. After a failure, the part
// already written stays in the file.
IoResult writeAll(int fd, std::string_view bytes, const std::string& what) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      // A signal arrived before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return errnoFailure(what, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return IoResult::success();
}

}  // namespace

IoResult RealFileSystem::readFileAtMost(const std::filesystem::path& path, std::string& out,
                                        std::size_t maxBytes) {
  // A caller can lower the limit but never raise it above kMaxReadBytes.
  maxBytes = std::min(maxBytes, kMaxReadBytes);
  const std::string what = "cannot read " + quoted(path);
  // O_NONBLOCK keeps a pipe planted at the path from hanging the open; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errnoFailure(what, errno);
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  // Asks the open descriptor, not the path, so the checks concern the very file that is read even
  // if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) return errnoFailure(what, errno);
  if (!S_ISREG(info.st_mode))
    return IoResult::failure(what + ": not a regular file", IoCause::refused);
  // Refuses by the reported size before any memory is reserved for it.
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    return IoResult::failure(what + ": it holds " + std::to_string(info.st_size) +
                                 " bytes, more than the " + std::to_string(maxBytes) + " allowed",
                             IoCause::refused);
  }

  std::string data;
  data.reserve(static_cast<std::size_t>(info.st_size));
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errnoFailure(what, errno);
    }
    if (n == 0) break;
    // The file can grow after fstat, so the limit is checked again for each chunk: with a limit of
    // 100, 80 bytes held and 30 more read make 110, which is refused.
    if (data.size() + static_cast<std::size_t>(n) > maxBytes) {
      return IoResult::failure(
          what + ": larger than the " + std::to_string(maxBytes) + " bytes allowed",
          IoCause::refused);
    }
    data.append(buffer.data(), static_cast<std::size_t>(n));
  }
  out = std::move(data);
  return IoResult::success();
}

IoResult RealFileSystem::listFolder(const std::filesystem::path& path,
                                    std::vector<std::string>& out) {
  std::error_code ec;
  std::vector<std::string> names;
  // A failed open or step sets ec and ends the loop; the partial list is then dropped and out
  // stays as it was. Names come in no particular order, without "." and "..".
  for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  if (ec) return codeFailure("cannot list " + quoted(path), ec);
  out = std::move(names);
  return IoResult::success();
}

bool RealFileSystem::exists(const std::filesystem::path& path) {
  std::error_code ec;
  // A path that cannot be examined, for example for lack of access, also gives false.
  return std::filesystem::exists(path, ec);
}

IoResult RealFileSystem::createDirectories(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) return codeFailure("cannot create folder " + quoted(path), ec);
  if (!std::filesystem::is_directory(path, ec)) {
    return IoResult::failure("cannot create folder " + quoted(path) + ": not a folder");
  }
  return IoResult::success();
}

IoResult RealFileSystem::remove(const std::filesystem::path& path) {
  std::error_code ec;
  // An absent path is no error, so removing twice succeeds. A folder is removed only when empty.
  std::filesystem::remove(path, ec);
  if (ec) return codeFailure("cannot remove " + quoted(path), ec);
  return IoResult::success();
}

IoResult RealFileSystem::appendFile(const std::filesystem::path& path, std::string_view bytes) {
  const std::string what = "cannot append to " + quoted(path);
  // The mode counts only when the file is created; an existing one keeps its permissions.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return errnoFailure(what, errno);
  IoResult result = writeAll(fd, bytes, what);
  // Close runs even after a failed write, and its own error is reported only if the write
  // succeeded, so the first error wins.
  if (::close(fd) != 0 && result) result = errnoFailure(what, errno);
  return result;
}

IoResult RealFileSystem::createTemp(const std::filesystem::path& target, TempFile& out) {
  std::filesystem::path folder = target.parent_path();
  // A bare file name has no parent path; the temporary file then goes in the current folder.
  // Staying beside the target keeps a later rename within one folder.
  if (folder.empty()) folder = ".";
  // mkostemp fills in the six X (kTempFileSuffixLength).
  std::string pattern =
      (folder / (target.filename().string() + std::string(kTempFileInfix) + "XXXXXX")).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return errnoFailure("cannot create a temporary file beside " + quoted(target), errno);
  // mkostemp has rewritten pattern in place, so it now holds the real path.
  out.path = pattern;
  out.handle = fd;
  return IoResult::success();
}

IoResult RealFileSystem::write(TempFile& file, std::string_view bytes) {
  if (file.handle < 0) return IoResult::failure("cannot write " + quoted(file.path) + ": not open");
  return writeAll(file.handle, bytes, "cannot write " + quoted(file.path));
}

IoResult RealFileSystem::syncFile(TempFile& file) {
  if (file.handle < 0) return IoResult::failure("cannot flush " + quoted(file.path) + ": not open");
  if (::fsync(file.handle) != 0) return errnoFailure("cannot flush " + quoted(file.path), errno);
  return IoResult::success();
}

IoResult RealFileSystem::close(TempFile& file) {
  if (file.handle < 0) return IoResult::failure("cannot close " + quoted(file.path) + ": not open");
  // Linux releases the descriptor even when close reports an error, so it is never retried.
  const int rc = ::close(file.handle);
  const int err = errno;
  // Cleared on failure too, so a later write, sync or close reports "not open" instead of reaching
  // a descriptor number that may have been reused.
  file.handle = -1;
  if (rc != 0) return errnoFailure("cannot close " + quoted(file.path), err);
  return IoResult::success();
}

IoResult RealFileSystem::rename(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
  // An existing file at the destination is replaced in one step. A move across file systems fails.
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return errnoFailure("cannot rename " + quoted(from) + " to " + quoted(to), errno);
  }
  return IoResult::success();
}

IoResult RealFileSystem::syncDirectory(const std::filesystem::path& folder) {
  const std::string what = "cannot flush folder " + quoted(folder);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errnoFailure(what, errno);
  IoResult result = IoResult::success();
  // Syncing a file does not by itself make its name durable; syncing the folder does that for a
  // rename.
  if (::fsync(fd) != 0) result = errnoFailure(what, errno);
  ::close(fd);
  return result;
}

}  // namespace drovan
