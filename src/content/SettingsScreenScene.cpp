/*
 * Assembles the settings screen over the title's diorama: a controller object with its sound
 * source, then one canvas for the text and the confirm button, and last the fader. The controller
 * component is made first, and later steps store in it pointers to the source, clip, summary,
 * button and fader they create.
 */
#include "content/SettingsScreenScene.h"

#include "content/SceneKit.h"
#include "content/TitleScreenScene.h"
#include "frontend/settingsScreen.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"

namespace drovan {

using namespace titleParts;

void buildSettingsScreen(Engine& engine) {
  // A screen started on its own brings a game state; a persistent one wins.
  makeGameState(engine);

  makeDiorama(engine);

  GameObject& controller = engine.createObject("settingsScreen");
  settingsScreen& screen = controller.addComponent<settingsScreen>();
  AudioSource& sfx = controller.addComponent<AudioSource>();
  sfx.playOnAwake = false;
  screen.aSource = &sfx;
  screen.aClips = {soundClip(engine, "chime", 0.7f)};

  Canvas& canvas = createCanvas(engine, "SettingsCanvas", 0);
  GameObject& root = canvas.gameObject();
  makeVignette(root);

  makePanel(root, "Backdrop", {{0.0f, 10.0f}, {760.0f, 500.0f}}, palette::night.withAlpha(0.6f));
  makeHeader(root, "Header", "SETTINGS", 56.0f, {0.0f, 215.0f});
  makeRule(root, "Rule", {0.0f, 178.0f}, 420.0f);
  screen.summary =
      &makeLabel(root, "Summary", "", 28.0f, {0.0f, 40.0f}, {700.0f, 240.0f}, palette::dust);
  // The layout constants are screen pixels from the bottom left, while a CanvasBox counts from the
  // parent's centre, so half of the 1280 x 720 screen is taken off: (640, 190) becomes (0, -170).
  const CanvasBox confirm{{settingsLayout::kConfirmX - 640.0f, settingsLayout::kConfirmY - 360.0f},
                          {300.0f, 64.0f}};
  screen.btn_confirm = &makeButton(root, "btn_confirm", "CONFIRM", confirm);

  screen.fader = &makeFader(engine, kFadeInSeconds);
}

}  // namespace drovan
