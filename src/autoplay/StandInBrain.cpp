/*
 * Leaves a scene through its SceneExitButton, one attempt per think, and looks again after a wait
 * of 60 when the scene has none.
 */
#include "autoplay/StandInBrain.h"

#include "flow/SceneExitButton.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace drovan {

void StandInBrain::enter(Autoplayer& bot) {
  tries_ = 0;
  bot.wait(bot.random().range(30, 90));
}

void StandInBrain::think(Autoplayer& bot) {
  SceneExitButton* exit = bot.engine().findObjectOfType<SceneExitButton>();
  if (!exit) {
    bot.wait(60);
    return;
  }
  ++tries_;
  // With the button on screen, tries 1 and 2 tap it, try 3 presses Return instead, and try 4 taps
  // again.
  if (exit->button && bot.onScreen(*exit->button) && tries_ % 3 != 0) {
    bot.act("leave-stand-in", "taps the way on from " + bot.scene());
    bot.tap(*exit->button);
  } else {
    bot.act("leave-stand-in", "presses Return to leave " + bot.scene());
    bot.press(Key::Return);
  }
  bot.wait(60);
}

}  // namespace drovan
