#include "autoplay/HuntBrain.h"

#include "hunting/HuntingUIAdditional.h"
#include "hunting/huntPos.h"
#include "hunting/huntingMaster.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace drovan {

void HuntBrain::enter(Autoplayer& bot) {
  looked_ = shots_ = 0;
  shotsWanted_ = bot.random().range(2, 4);
  confirmed_ = asked_ = answered_ = false;
  bot.wait(bot.random().range(40, 80));
}

void HuntBrain::think(Autoplayer& bot) {
  Engine& e = bot.engine();
  const bool phone = e.input().isMobile();
  const Vector2 middle{static_cast<float>(e.input().screenWidth()) * 0.5f,
                       static_cast<float>(e.input().screenHeight()) * 0.5f};
  huntingMaster* hm = e.findObjectOfType<huntingMaster>();
  HuntingUIAdditional* hua = e.findObjectOfType<HuntingUIAdditional>();
  if (!hm || !hua) {
    bot.wait(30);
    return;
  }
  // Choosing the stand: a look at the next one or two, then the confirm button.
  if (huntPos* chooser = e.findObjectOfType<huntPos>(); chooser && !confirmed_) {
    if (looked_ < 2 && chooser->nextArro && bot.onScreen(*chooser->nextArro) &&
        bot.random().range(0, 2) > 0) {
      ++looked_;
      bot.act("hunt-stand", "looks at the next stand");
      bot.tap(*chooser->nextArro);
      bot.wait(bot.random().range(40, 90));
      return;
    }
    if (chooser->confirmBtn && bot.onScreen(*chooser->confirmBtn)) {
      confirmed_ = true;
      bot.act("hunt-stand", "hunts from this stand");
      bot.tap(*chooser->confirmBtn);
      bot.wait(150);
      return;
    }
    bot.wait(30);
    return;
  }
  if (hm->dead || !hm->SetLoc) {
    bot.wait(60);
    return;
  }
  // The prompt is up: answer yes.
  if (hua->UIE.promptButtons && hua->UIE.promptButtons->alpha >= 1.0f) {
    if (answered_) {
      bot.wait(60);
      return;
    }
    answered_ = true;
    bot.act("hunt-end", "ends the hunt");
    if (phone && hua->UIE.btn_YES)
      bot.tap(*hua->UIE.btn_YES);
    else
      bot.press(Key::Y);
    bot.wait(60);
    return;
  }
  if (hua->showLeavingStats || asked_) {
    bot.wait(60);
    return;
  }
  if (shots_ < shotsWanted_) {
    // Look about a little, then shoot.
    const float dx = static_cast<float>(bot.random().range(-120, 120));
    const float dy = static_cast<float>(bot.random().range(-20, 30));
    if (phone) {
      bot.drag(middle + Vector2{-200, 0}, middle + Vector2{-200 + dx, dy}, 20);
      if (hm->fireBtn && bot.onScreen(*hm->fireBtn)) bot.tap(*hm->fireBtn);
    } else {
      bot.movePointer(middle);
      bot.hold(middle, 1);
      bot.wait(2);
    }
    ++shots_;
    bot.act("hunt-shot", "fires a shot");
    bot.wait(bot.random().range(40, 90));
    return;
  }
  asked_ = true;
  bot.act("hunt-end", "asks to end the hunt");
  if (phone && hua->UIE.btn_PAUSE)
    bot.tap(*hua->UIE.btn_PAUSE);
  else
    bot.press(Key::P);
  bot.wait(90);
}

}  // namespace drovan
