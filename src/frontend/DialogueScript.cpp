/*
 * Cuts a language's text into numbered lines once, in the constructor, and answers lookups by
 * index from then on. The tolerant lookup builds on the strict one and adds the logging, while
 * scriptFor picks which language's script to ask.
 */
#include "frontend/DialogueScript.h"

#include "platform/core/Log.h"

namespace drovan {

namespace {

std::string_view dropLeadingBreak(std::string_view s) {
  if (s.starts_with("\r\n")) return s.substr(2);
  if (s.starts_with('\n')) return s.substr(1);
  return s;
}

std::string_view dropTrailingBreak(std::string_view s) {
  if (s.ends_with("\r\n")) return s.substr(0, s.size() - 2);
  if (s.ends_with('\n')) return s.substr(0, s.size() - 1);
  return s;
}

}  // namespace

DialogueScript::DialogueScript(std::string name, std::string_view text) : name_(std::move(name)) {
  if (text.empty()) return;
  text = dropTrailingBreak(text);
  size_t from = 0;
  bool first = true;
  while (true) {
    const size_t star = text.find('*', from);
    std::string_view piece =
        text.substr(from, star == std::string_view::npos ? std::string_view::npos : star - from);
    // The first piece follows no star, so a break at its start is part of the text and stays.
    if (!first) piece = dropLeadingBreak(piece);
    lines_.emplace_back(piece);
    if (star == std::string_view::npos) break;
    from = star + 1;
    first = false;
  }
}

const std::string* DialogueScript::find(int id) const {
  if (id < 0 || id >= size()) return nullptr;
  return &lines_[static_cast<size_t>(id)];
}

// The returned view points into this script's storage, so it must not outlive the script. The
// set's insert succeeds once per id, which keeps a line requested every frame from flooding the
// log.
std::string_view DialogueScript::line(int id, Log& log) const {
  if (const std::string* s = find(id)) return *s;
  if (reported_.insert(id).second)
    log.error("dialogue line " + std::to_string(id) + " is missing from the " +
              (name_.empty() ? std::string("unnamed") : name_) + " script (" +
              std::to_string(size()) + " lines)");
  return {};
}

const DialogueScript* scriptFor(const std::vector<DialogueScriptPtr>& scripts, Lang language) {
  const auto i = static_cast<size_t>(language);
  if (i < scripts.size() && scripts[i]) return scripts[i].get();
  for (const DialogueScriptPtr& s : scripts)
    if (s) return s.get();
  return nullptr;
}

}  // namespace drovan
