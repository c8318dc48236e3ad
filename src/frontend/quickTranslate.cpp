/*
 * Rewrites the label every frame from the language setting, using the captured starting text for
 * English.
 */
#include "frontend/quickTranslate.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

void quickTranslate::start() {
  if (const Text* label = getComponent<Text>()) {
    english_ = label->text;
    took_ = true;
  }
}

void quickTranslate::update() {
  Text* label = getComponent<Text>();
  if (!label) return;
  // Captures a label that was missing at start, before the line below first overwrites its text.
  if (!took_) start();
  const GlobalSave* gs = GlobalSave::GSinstance(engine());
  const bool spanish = gs && gs->settings.language == Lang::Espanol;
  label->text = spanish ? translatedToESP : english_;
}

}  // namespace drovan
