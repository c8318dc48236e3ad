/*
 * Fills one label from the script of the current language and lets a real-time clock empty it
 * again. Each new line restarts that clock, so a line replacing another gets its full time.
 */
#include "frontend/cutsceneDialogue.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

void cutsceneDialogue::start() {
  if (dialogueLine) dialogueLine->text.clear();
}

void cutsceneDialogue::update() {
  if (!dialogueLine || dialogueLine->text.size() <= 1) return;
  tooLong += time().unscaledDeltaTime();
  if (tooLong >= kShowSeconds) {
    dialogueLine->text.clear();
    tooLong = 0.0f;
  }
}

void cutsceneDialogue::DisplayTextLine(int id) {
  tooLong = 0.0f;
  if (!dialogueLine) return;
  const GlobalSave* gs = GlobalSave::GSinstance(engine());
  const DialogueScript* script =
      scriptFor(languageScripts, gs ? gs->settings.language : Lang::English);
  dialogueLine->text = script ? std::string(script->line(id, log())) : std::string();
}

void cutsceneDialogue::DisplayTextLine(int id, float timeToShow) {
  DisplayTextLine(id);
  // Must follow the call above, which zeroes the clock. Asking for 4 seconds starts it at 6.
  tooLong = kShowSeconds - timeToShow;
}

void cutsceneDialogue::QuickEndText() {
  if (dialogueLine) dialogueLine->text.clear();
}

}  // namespace drovan
