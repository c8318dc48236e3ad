#pragma once
// The outcome of decoding outside input: a value, or a one-line reason it was refused.

#include <optional>
#include <string>
#include <utility>

namespace drovan {

template <class T>
struct Decoded {
  std::optional<T> value;  // set on success
  std::string error;       // one line, no trailing newline; set on failure

  static Decoded success(T v) { return Decoded{std::move(v), {}}; }
  static Decoded failure(std::string why) { return Decoded{std::nullopt, std::move(why)}; }

  explicit operator bool() const { return value.has_value(); }
};

}  // namespace drovan
