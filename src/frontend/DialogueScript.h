#pragma once
// DialogueScript: one language's dialogue text, cut at every "*"; line n is the n-th piece,
// counted from 0. A piece is shown as stored, line breaks included, except the one line break
// that directly follows a "*" and the file's final line break: those only lay the file out one
// line per piece.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "state/SaveRecords.h"

namespace drovan {

class Log;

class DialogueScript {
 public:
  DialogueScript() = default;
  /// Cuts `text`; `name` names the script in log lines ("english").
  DialogueScript(std::string name, std::string_view text);

  const std::string& name() const { return name_; }
  /// Number of lines (0 for a missing script).
  int size() const { return static_cast<int>(lines_.size()); }
  /// Line `id`, or nullptr when the script has no such line.
  const std::string* find(int id) const;
  /// Line `id`; "" when missing, with one error line per missing id in `log`.
  std::string_view line(int id, Log& log) const;

 private:
  std::string name_;
  std::vector<std::string> lines_;
  mutable std::set<int> reported_;
};

using DialogueScriptPtr = std::shared_ptr<const DialogueScript>;

/// The script for `language` among scripts held in language order (English, Español); the
/// first one when the language has none, nullptr when there are none.
const DialogueScript* scriptFor(const std::vector<DialogueScriptPtr>& scripts, Lang language);

}  // namespace drovan
