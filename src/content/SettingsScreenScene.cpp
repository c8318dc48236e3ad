#include "content/SettingsScreenScene.h"

#include "content/TitleScreenScene.h"
#include "frontend/settingsScreen.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaService.h"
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
  engine.createObject("GlobalSave").addComponent<GlobalSave>();

  makeWorldCamera(engine, {0.0f, 3.0f, -12.0f}, {0.0f, 4.5f, 40.0f});
  makeSun(engine, {-60.0f, 26.0f, 260.0f}, 46.0f);
  GameObject& bg = engine.createObject("BG");
  bg.transform().setPosition({0.0f, 0.0f, 40.0f});
  makeDesert(engine, bg);

  GameObject& controller = engine.createObject("settingsScreen");
  settingsScreen& screen = controller.addComponent<settingsScreen>();
  AudioSource& sfx = controller.addComponent<AudioSource>();
  sfx.playOnAwake = false;
  screen.aSource = &sfx;
  screen.aClips = {clipNamed(engine.service<MediaService>().clips(), "chime", 0.7f)};

  Canvas& canvas = createCanvas(engine, "SettingsCanvas", 0);
  GameObject& root = canvas.gameObject();
  Image& vignette = makeStretched(root, "Vignette").gameObject().addComponent<Image>();
  vignette.sprite = "vignette";
  vignette.color = col::night.withAlpha(0.85f);
  vignette.raycastTarget = false;

  makeBox(root, "Backdrop", {{0.0f, 10.0f}, {760.0f, 500.0f}}, col::night.withAlpha(0.6f));
  makeHeader(root, "Header", "SETTINGS", 56.0f, {0.0f, 215.0f});
  makeRule(root, "Rule", {0.0f, 178.0f}, 420.0f);
  screen.summary = &makeLabel(root, "Summary", "", 28.0f, {0.0f, 40.0f}, {700.0f, 240.0f},
                              col::dust, TextAnchor::MiddleCenter);
  const titleLayout::Box confirm{
      {settingsLayout::kConfirmX - 640.0f, settingsLayout::kConfirmY - 360.0f}, {300.0f, 64.0f}};
  screen.btn_confirm = &makeButton(root, "btn_confirm", "CONFIRM", confirm);

  screen.fader = &makeScreenFader(engine);
}

}  // namespace drovan
