/*
 * Makes one press per think, chosen by the menu the title screen reports, then waits before
 * looking again. The next call reads the menu afresh, so a press that had no effect is simply made
 * again. actedIn_ and fresh_ carry the last menu and the new-or-continue choice between calls.
 */
#include "autoplay/TitleBrain.h"

#include "frontend/titleScreen.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace drovan {

void TitleBrain::think(Autoplayer& bot) {
  titleScreen* title = bot.engine().findObjectOfType<titleScreen>();
  if (!title) {
    bot.wait(30);
    return;
  }
  const int menu = title->currentMenu();
  const bool repeat = menu == actedIn_;
  actedIn_ = menu;
  auto tapIfShown = [&](const Ref<RectTransform>& button, const char* kind, const char* text) {
    if (!button || !bot.onScreen(*button)) return false;
    if (!repeat) bot.act(kind, text);
    bot.tap(*button);
    bot.wait(bot.random().range(30, 60));
    return true;
  };
  switch (menu) {
    case titleScreen::kTitle:
      if (!repeat) bot.act("title", "opens the main menu");
      bot.press(Key::Space);
      bot.wait(40);
      return;
    case titleScreen::kMainMenu:
      if (!tapIfShown(title->mmOptions.storymode, "title", "chooses story mode")) bot.wait(20);
      return;
    case titleScreen::kStoryMenu: {
      // Only a subtext that is present and not empty means there is no save; a missing one counts
      // as having a save.
      const Ref<Text>& noSave = title->smOptions.continueSubtext;
      bool hasSave = !(noSave && !noSave->text.empty());
      // A player with a save continues it on the first visit; later visits start over now and
      // then.
      if (!repeat) fresh_ = !hasSave || (visits_ > 1 && bot.random().value() < newGameChance);
      bool fresh = fresh_;
      if (fresh) {
        if (!tapIfShown(title->smOptions.nuGame, "new-game", "starts a new game")) bot.wait(20);
      } else if (!tapIfShown(title->smOptions.conGame, "continue", "continues the saved game")) {
        bot.wait(20);
      }
      return;
    }
    case titleScreen::kWarning:
      if (!tapIfShown(title->smOptions.warningBtnYes, "new-game", "confirms starting over"))
        bot.wait(20);
      return;
    default:
      bot.wait(30);
      return;
  }
}

}  // namespace drovan
