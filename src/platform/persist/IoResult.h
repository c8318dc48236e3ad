#pragma once

#include <string>
#include <utility>

namespace drovan {

// Why a persistence operation failed, as far as the caller needs to tell the player or decide
// what to do: a full disk and a refused access are passing conditions of the machine, while a
// refused file (not a regular file, too large) says something about the file itself.
enum class IoCause {
  none,      // success
  other,     // any other failure
  diskFull,  // no space left (or over a quota)
  noAccess,  // permission denied, a read-only file system
  refused,   // the file is of a kind or size that is not read (a folder, a pipe, too large)
};

// Outcome of a persistence operation: success, or a message a developer can act on.
// Persistence never throws across its API; every fallible call returns one of these.
struct [[nodiscard]] IoResult {
  std::string error;  // empty exactly when the operation succeeded
  IoCause cause = IoCause::none;

  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }

  // A successful result.
  static IoResult success() { return {}; }
  // A failed result; an empty message still reads as a failure.
  static IoResult failure(std::string message, IoCause cause = IoCause::other) {
    return {message.empty() ? std::string("unknown error") : std::move(message),
            cause == IoCause::none ? IoCause::other : cause};
  }
  // The same failure with a message put in front ("cannot replace 'x': " + error).
  IoResult withContext(const std::string& prefix) const { return failure(prefix + error, cause); }
};

// The cause of an errno value (ENOSPC, EACCES, ...).
IoCause ioCauseOfErrno(int err);

}  // namespace drovan
