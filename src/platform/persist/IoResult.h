#pragma once

#include <string>
#include <utility>

namespace drovan {

// Outcome of a persistence operation: success, or a message a developer can act on.
// Persistence never throws across its API; every fallible call returns one of these.
struct [[nodiscard]] IoResult {
  std::string error;  // empty exactly when the operation succeeded

  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }

  // A successful result.
  static IoResult success() { return {}; }
  // A failed result; an empty message still reads as a failure.
  static IoResult failure(std::string message) {
    return {message.empty() ? std::string("unknown error") : std::move(message)};
  }
};

}  // namespace drovan
