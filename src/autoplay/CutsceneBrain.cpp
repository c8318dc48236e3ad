/*
 * Settles in enter() whether this scene is skipped, and think() follows that choice on every later
 * call. Both branches share reported_, so act() is called once per scene however often think()
 * runs.
 */
#include "autoplay/CutsceneBrain.h"

#include "frontend/CutsceneDynamics.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace drovan {

void CutsceneBrain::enter(Autoplayer& bot) {
  skip_ = bot.random().value() < 0.7f;
  reported_ = false;
  bot.wait(bot.random().range(30, 120));
}

void CutsceneBrain::think(Autoplayer& bot) {
  const CutsceneDynamics* cut = bot.engine().findObjectOfType<CutsceneDynamics>();
  if (!cut || cut->leaving()) {
    bot.wait(30);
    return;
  }
  if (!skip_) {
    if (!reported_) bot.act("watch-cutscene", "watches " + bot.scene() + " to the end");
    reported_ = true;
    bot.wait(120);
    return;
  }
  // Before the skip is offered, or once it has been made, no hold is started; the scene is looked
  // at again 30 frames later.
  if (!cut->youCould || cut->madeSkip) {
    bot.wait(30);
    return;
  }
  if (!reported_) bot.act("skip-cutscene", "holds on to skip " + bot.scene());
  reported_ = true;
  // A second and a half held, a finger in the middle of the screen or the space bar.
  const Input& in = bot.engine().input();
  // On mobile the test short-circuits, so no random number is drawn.
  if (in.isMobile() || bot.random().value() < 0.5f)
    bot.hold(
        {static_cast<float>(in.screenWidth()) * 0.5f, static_cast<float>(in.screenHeight()) * 0.5f},
        90);
  else
    bot.press(Key::Space, 90);
  bot.wait(30);
}

}  // namespace drovan
