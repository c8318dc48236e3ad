#pragma once
// cutsceneDialogue: one line of dialogue in a label, such as the subtitle of a voice line. A
// line shows for 10 seconds (or the time asked for) and then clears itself.

#include <vector>

#include "frontend/DialogueScript.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class Text;

class cutsceneDialogue : public Component {
 public:
  /// Seconds a line stays without an explicit time.
  static constexpr float kShowSeconds = 10.0f;

  /// Script files by language (Lang order).
  std::vector<DialogueScriptPtr> languageScripts;
  Ref<Text> dialogueLine;
  /// Real seconds the current line has been shown, counted from 10 − its showing time.
  float tooLong = 0.0f;

  /// Empties the line.
  void start() override;
  void update() override;

  /// Shows line `id` of the current language's script for 10 seconds.
  void DisplayTextLine(int id);
  /// Shows line `id` for `timeToShow` seconds.
  void DisplayTextLine(int id, float timeToShow);
  /// Empties the line at once.
  void QuickEndText();
};

}  // namespace drovan
