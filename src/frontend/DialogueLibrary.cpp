/*
 * Builds one script per language on first demand and then serves the same shared pointers from
 * memory. An entry's position in the vector is the numeric value of its Lang, so loading has to
 * add an entry for each file, readable or not. Replacing a script swaps the pointer instead of
 * editing the text, so a holder of the old pointer keeps its old lines.
 */
#include "frontend/DialogueLibrary.h"

#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/persist/FileSystem.h"

namespace drovan {

void DialogueLibrary::load() {
  loaded_ = true;
  scripts_.clear();
  const std::string& root = engine_.assetPath();
  for (size_t i = 0; i < std::size(kFiles); ++i) {
    std::string name(kNames[i]);
    std::string text;
    if (root.empty()) {
      engine_.log().error("no data folder: the " + name + " dialogue script is missing");
    } else {
      const std::filesystem::path path = std::filesystem::path(root) / "dialogue" / kFiles[i];
      if (IoResult r = engine_.files().readFile(path, text); !r) {
        engine_.log().error("cannot read the " + name + " dialogue script " + path.string() + ": " +
                            r.error);
        // Drops whatever a failed read may have left behind, so the script really ends up with
        // zero lines.
        text.clear();
      }
    }
    // Runs after failures too: skipping an entry would move the later languages to the wrong
    // index.
    scripts_.push_back(std::make_shared<const DialogueScript>(std::move(name), text));
  }
}

const std::vector<DialogueScriptPtr>& DialogueLibrary::scripts() {
  if (!loaded_) load();
  return scripts_;
}

DialogueScriptPtr DialogueLibrary::script(Lang language) {
  const auto& all = scripts();
  const auto i = static_cast<size_t>(language);
  return i < all.size() ? all[i] : std::make_shared<const DialogueScript>();
}

// Called before any read, this marks the library as loaded, so the files are not read afterwards.
// An out-of-range language is ignored.
void DialogueLibrary::setScript(Lang language, std::string_view text) {
  if (!loaded_) {
    // Tests set scripts without files: start from empty ones, quietly.
    loaded_ = true;
    for (std::string_view n : kNames)
      scripts_.push_back(std::make_shared<const DialogueScript>(std::string(n), ""));
  }
  const auto i = static_cast<size_t>(language);
  if (i >= scripts_.size()) return;
  scripts_[i] = std::make_shared<const DialogueScript>(std::string(kNames[i]), text);
}

}  // namespace drovan
