#pragma once
// DialogueLibrary: the run's dialogue scripts, one per language, read once from the shipped data
// folder ("dialogue/english.txt", "dialogue/spanish.txt" under Engine::assetPath). A missing or
// unreadable file logs one error and yields an empty script, so its lines show nothing.

#include <string_view>
#include <vector>

#include "frontend/DialogueScript.h"
#include "platform/core/EngineService.h"

namespace drovan {

class Engine;

class DialogueLibrary : public EngineService {
 public:
  /// Languages in the order of Lang, with their file names under "dialogue/".
  static constexpr std::string_view kFiles[] = {"english.txt", "spanish.txt"};
  static constexpr std::string_view kNames[] = {"english", "spanish"};

  explicit DialogueLibrary(Engine& engine) : engine_(engine) {}

  /// Every language's script in Lang order (read on first use).
  const std::vector<DialogueScriptPtr>& scripts();
  /// One language's script (never null; empty when missing).
  DialogueScriptPtr script(Lang language);
  /// Replaces a language's script with `text` (tests, tools).
  void setScript(Lang language, std::string_view text);

 private:
  void load();

  Engine& engine_;
  bool loaded_ = false;
  std::vector<DialogueScriptPtr> scripts_;
};

}  // namespace drovan
