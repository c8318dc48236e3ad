#include "autoplay/StealthBrain.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "stealth/stealthCC.h"

namespace drovan {

void StealthBrain::enter(Autoplayer& bot) {
  tries_ = 0;
  bot.wait(bot.random().range(120, 300));
}

void StealthBrain::think(Autoplayer& bot) {
  stealthCC* cc = bot.engine().findObjectOfType<stealthCC>();
  if (!cc || cc->victory) {
    // The results poster (or a scene still loading): a press leads on.
    bot.press(Key::Return);
    bot.wait(60);
    return;
  }
  if (cc->caught) {
    bot.wait(60);
    return;
  }
  const bool phone = bot.engine().input().isMobile();
  if (!cc->prompting()) {
    ++tries_;
    bot.act("give-up-stealth", "gives up the sheriff's mission in " + bot.scene());
    if (phone && cc->pauseBtn && bot.onScreen(*cc->pauseBtn) && tries_ % 3 != 0)
      bot.tap(*cc->pauseBtn);
    else
      bot.press(Key::P);
    bot.wait(45);
    return;
  }
  if (phone && cc->confirmBtn && bot.onScreen(*cc->confirmBtn))
    bot.tap(*cc->confirmBtn);
  else
    bot.press(Key::Y);
  bot.wait(120);
}

}  // namespace drovan
