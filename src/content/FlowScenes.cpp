/*
 * Builds the scenes that carry the player between parts of the game: the splash, the loading
 * screen and a generic placeholder for any other named scene. Each builder creates its visuals
 * first and then a controlling component, which receives references to the pieces it drives. The
 * splash and the placeholder both ask for a game state, so either can be the scene a run starts
 * from. For a placeholder, the scene's name alone decides where its button leads, whether it goes
 * through the loading scene and whether it saves first.
 */
#include "content/FlowScenes.h"

#include "content/KeldOutfits.h"
#include "content/SceneKit.h"
#include "flow/LevelMusic.h"
#include "flow/SceneExitButton.h"
#include "flow/SceneMap.h"
#include "flow/advertisementScript.h"
#include "flow/loading.h"
#include "flow/sceneJumpa.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// The splash logo fades in, holds and fades out over the splash's length.
std::shared_ptr<const AnimatorController> splashController() {
  // Key times are fractions of the splash length: the alpha rises over the first 15 percent, holds
  // for 70 and falls over the last 15. The empty path means the animator's own object, the card,
  // and "logo" names its child, so renaming that label would stop the scaling.
  static const auto controller =
      AnimatorControllerBuilder("splash")
          .state("splash")
          .length(sceneJumpa::kSplashSeconds)
          .canvasAlpha("", {{0.0f, 0.0f}, {0.15f, 1.0f}, {0.85f, 1.0f}, {1.0f, 0.0f}})
          .localScale("logo", {{0.0f, {0.9f, 0.9f, 1}}, {1.0f, {1.05f, 1.05f, 1}}})
          .build();
  return controller;
}

}  // namespace

void buildSplashScene(Engine& engine) {
  makeCamera(engine, {0, 1, -10}, {0, 1, 0}, palette::night);

  // The game state lives from here to the end of the run.
  makeGameState(engine);

  GameObject& music = engine.createObject("SplashMusic");
  AudioSource& source = music.addComponent<AudioSource>();
  source.clip = soundClip(engine, "theme_title");
  source.loop = true;
  // The music does not start by itself; the source is handed to the scene's sceneJumpa component
  // along with the animator.
  source.playOnAwake = false;
  source.category = AudioCategory::Music;
  music.addComponent<LevelMusic>().DontDestroy = true;

  Canvas& canvas = createCanvas(engine, "SplashCanvas");
  // The backdrop is a sibling of the card, not a child, so it stays solid while the card's
  // CanvasGroup fades the lettering.
  RectTransform& backdrop = makeFullScreen(canvas.gameObject(), "backdrop");
  backdrop.gameObject().addComponent<Image>().color = palette::night;
  RectTransform& card = makeFullScreen(canvas.gameObject(), "card");
  card.gameObject().addComponent<CanvasGroup>().alpha = 0.0f;
  Text& logo =
      makeLabel(card.gameObject(), "logo", "drovan", 140, {0, 40}, {900, 180}, palette::sand);
  logo.outline = true;
  makeLabel(card.gameObject(), "tagline", "a western on horseback", 34, {0, -80}, {900, 60},
            palette::dust);
  Animator& anim = card.gameObject().addComponent<Animator>(splashController());
  // With the animator disabled, the card keeps the alpha of zero set above and stays invisible
  // until the animator is enabled.
  anim.setEnabled(false);

  sceneJumpa& jump = engine.createObject("SceneJump").addComponent<sceneJumpa>();
  jump.moosic = source;
  jump.anim = anim;
}

void buildLoadingScene(Engine& engine) {
  makeCamera(engine, {0, 1, -10}, {0, 1, 0}, palette::night);
  Canvas& canvas = createCanvas(engine, "LoadingCanvas");
  RectTransform& backdrop = makeFullScreen(canvas.gameObject(), "backdrop");
  backdrop.gameObject().addComponent<Image>().color = palette::leather;
  makeLabel(canvas.gameObject(), "title", "LOADING", 48, {0, 60}, {600, 80}, palette::sand);

  makePanel(canvas.gameObject(), "barBack", {{0, -40}, {808, 40}}, palette::night);
  // Made after its backing so that it draws on top, and 8 smaller each way, which leaves a border
  // of 4 all round.
  Image& bar = makePanel(canvas.gameObject(), "bar", {{0, -40}, {800, 32}}, palette::rust);
  bar.type = ImageType::Filled;
  bar.fillMethod = FillMethod::Horizontal;
  // Starts empty; the loading component holds the bar and the spinner.
  bar.fillAmount = 0.0f;

  Image& spinner =
      makePanel(canvas.gameObject(), "spinner", {{560, -280}, {64, 64}}, palette::sand);
  spinner.getComponent<RectTransform>()->anchorMin = {0.5f, 0.5f};

  Animator& fader = makeFader(engine);
  loading& controller = engine.createObject("Loading").addComponent<loading>();
  controller.loadingBar = bar;
  controller.spinner = *spinner.getComponent<RectTransform>();
  controller.fade = fader;
}

void buildStandInScene(Engine& engine, const std::string& name) {
  // A scene started on its own (--scene) still has a game state; the one from the splash wins.
  makeGameState(engine);

  // Where the scene map leads from this scene.
  std::string destination(scenes::Overworld);
  bool viaLoading = false;
  bool saveFirst = false;
  std::string what = "Ride on";
  // The exact name is tested before the prefix, which would match it too. The other cutscenes take
  // the empty branch and keep the defaults: "cut_cutscene3" leads straight to the overworld, with
  // no loading scene and no save.
  if (name == "cut_cutscene1") {
    destination = scenes::OverworldLOAD;
    viaLoading = true;
  } else if (name.starts_with("cut_cutscene")) {
  } else if (name == scenes::Overworld || name == scenes::OverworldLOAD) {
    destination = scenes::TitleScreen;
    saveFirst = true;
    what = "Quit to title";
  } else if (name.starts_with("chase_") || name.starts_with("hunt_") ||
             name.starts_with("law_stealth")) {
    viaLoading = true;
    what = "Back to the overworld";
    // Missions that can be lost hold the continuation object.
    engine.createObject("advertisementScript").addComponent<advertisementScript>();
  } else if (name == scenes::Gameover) {
    saveFirst = true;
  }

  makeCamera(engine, {0, 3, -8}, {0, 1, 4}, palette::sky);
  // The seed comes from the name, so a scene gets the same desert on every visit: "cut_cutscene2"
  // gives 13 * 7 + 50 = 141 and "cut_cutscene3" gives 142. The name must not be empty, because
  // back() needs a last character.
  makeScatteredDesert(engine, static_cast<int>(name.size()) * 7 + name.back());
  // Horse and rider share one position and heading instead of being parented, so moving one means
  // moving the other.
  makeProp(engine, "horse", "figure:horse", {1.5f, 0, 2}, Vector3::one(), palette::leather, -30);
  dressAsKeld(
      makeProp(engine, "rider", "figure:rider", {1.5f, 0, 2}, Vector3::one(), palette::rust, -30));

  Canvas& canvas = createCanvas(engine, "StandInCanvas");
  makePanel(canvas.gameObject(), "plate", {{0, 230}, {760, 180}},
            palette::leather.withAlpha(0.85f));
  makeLabel(canvas.gameObject(), "sceneName", name, 56, {0, 260}, {740, 80}, palette::sand);
  makeLabel(canvas.gameObject(), "note", "This place is still being built.", 26, {0, 190},
            {740, 50}, palette::dust);
  RectTransform& button = makeButton(canvas.gameObject(), "continue", what, {{0, -270}, {360, 70}});

  // Carries the choices made above to the button, whose label is only text and has no effect on
  // where it leads.
  SceneExitButton& exit = engine.createObject("Exit").addComponent<SceneExitButton>();
  exit.button = button;
  exit.destination = destination;
  exit.viaLoadingScene = viaLoading;
  exit.saveFirst = saveFirst;
  makeFader(engine);
}

}  // namespace drovan
