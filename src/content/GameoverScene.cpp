// The "Gameover" scene: a jail-cell dusk, a poster naming the loss, and the carried loot
// counting away.

#include "chase/gameover.h"
#include "content/ChaseContent.h"
#include "content/KeldOutfits.h"
#include "content/SceneKit.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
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
#include "state/LocalText.h"

namespace drovan {

namespace {

// Passed to both panels' animators, so the two endings run for the same 9 seconds.
constexpr float kSequenceSeconds = 9.0f;

// Builds one ending as a panel group holding a poster. The Animator goes on the group's object,
// not on the poster, and the returned reference is what ends up in the gameover component's
// GO_TYPE.
Animator& sequencePanel(Engine& engine, GameObject& parent, const std::string& name,
                        const std::string& headline, const std::string& line,
                        const std::string& forfeit) {
  RectTransform& panel = makePanelGroup(parent, name);
  RectTransform& poster = makeElement(panel.gameObject(), "Poster", {{0, 60}, {620, 380}});
  poster.gameObject().addComponent<Image>().color = palette::paper;
  // 580 by 340 inside the poster's 620 by 380 leaves an even margin of 20 on each side.
  makePanel(poster.gameObject(), "inner", {{0, 0}, {580, 340}},
            palette::paperDark.withAlpha(0.35f));
  Text& head =
      makeLabel(poster.gameObject(), "headline", headline, 64, {0, 90}, {580, 90}, palette::rust);
  head.outline = true;
  head.outlineColor = palette::night.withAlpha(0.6f);
  makeLabel(poster.gameObject(), "line", line, 28, {0, 10}, {560, 80}, palette::leather);
  // Sits in the gap between the texts: the line above reaches down to y -30 and the forfeit notice
  // starts at y -75.
  makePanel(poster.gameObject(), "rule", {{0, -40}, {460, 4}}, palette::leather);
  makeLabel(poster.gameObject(), "forfeit", forfeit, 26, {0, -95}, {560, 40}, palette::rust);
  Animator& a =
      panel.gameObject().addComponent<Animator>(chaseAnim::gameoverSequence(kSequenceSeconds));
  (void)engine;
  return a;
}

}  // namespace

void buildGameoverScene(Engine& engine) {
  makeGameState(engine);
  Camera& cam = makeCamera(engine, {0, 2.2f, -7}, {0, 1.2f, 2}, palette::night);
  cam.clearFlags = CameraClearFlags::SolidColor;
  makeProp(engine, "floor", "plane", {0, 0, 4}, {3, 1, 3},
           flatMaterial("goFloor", palette::leather, "plank"));
  makeProp(engine, "backWall", "box", {0, 3, 9}, {20, 6, 0.5f},
           flatMaterial("goWall", palette::darkWood, "brick"));
  MaterialPtr iron = flatMaterial("bars", Color{0.2f, 0.2f, 0.22f, 1});
  // Thirteen bars 0.7 apart, from x -4.2 to 4.2. At z -1.5 they stand between the camera at z -7
  // and Keld at z 4, so the view is through them. The 9.4 wide top rail runs 0.5 past the
  // outermost bars.
  for (int i = -6; i <= 6; ++i)
    makeProp(engine, "bar", "cylinder", {i * 0.7f, 2.5f, -1.5f}, {0.08f, 2.5f, 0.08f}, iron);
  makeProp(engine, "barTop", "box", {0, 4.9f, -1.5f}, {9.4f, 0.15f, 0.15f}, iron);
  dressAsKeld(makeProp(engine, "keld", "figure:rider", {1.2f, 0, 4}, Vector3::one(), palette::rust,
                       200.0f));
  makeProp(engine, "bench", "box", {1.2f, 0.4f, 4.6f}, {3, 0.2f, 1}, palette::leather);

  Canvas& canvas = createCanvas(engine, "GameoverCanvas");
  gameover& go = engine.createObject("Gameover").addComponent<gameover>();
  // There may be no save to ask, and then the texts fall back to English.
  const GlobalSave* gs = GlobalSave::GSinstance(engine);
  const Lang lang = gs ? gs->settings.language : Lang::English;
  auto say = [lang](const char* english, const char* spanish) {
    return LocalText{english, spanish}.in(lang);
  };
  const std::string forfeit =
      say("EVERY DOLLAR ON HIM IS FORFEIT", "PIERDE CADA DÓLAR QUE LLEVA ENCIMA");
  // The position in this list is what tells the endings apart: 0 is shot down, 1 is captured.
  // Braced initialisers run left to right, so the panels are also created in that order under the
  // canvas.
  go.GO_TYPE = {sequencePanel(engine, canvas.gameObject(), "died", say("SHOT DOWN", "ABATIDO"),
                              say("Keld was left for dead in the wilds.",
                                  "Dejaron a Keld por muerto en tierras salvajes."),
                              forfeit),
                sequencePanel(engine, canvas.gameObject(), "escaped", say("CAPTURED", "CAPTURADO"),
                              say("The law took Keld in, and his loot with him.",
                                  "La ley se llevó a Keld, y su botín con él."),
                              forfeit)};
  // Kept clear of the posters: they reach down to y -130, and this plate spans y -175 to -285.
  RectTransform& plate = makeElement(canvas.gameObject(), "lootPlate", {{0, -230}, {420, 110}});
  plate.gameObject().addComponent<Image>().color = palette::darkWood.withAlpha(0.9f);
  makeLabel(plate.gameObject(), "label", say("LOOT CARRIED", "BOTÍN ENCIMA"), 24, {0, 30},
            {400, 30}, palette::paperDark);
  Text& loot = makeLabel(plate.gameObject(), "loot", "$0", 52, {0, -14}, {400, 60},
                         Color{0.95f, 0.80f, 0.30f, 1});
  loot.outline = true;
  // The component gets the label itself, so it can rewrite the "$0" put there as a starting text.
  go.loot = loot;
  AudioSource& drain = go.gameObject().addComponent<AudioSource>();
  drain.clip = soundClip(engine, "coin");
  // The coin clip repeats for as long as the source plays. With playOnAwake off it stays silent
  // until something starts it, and the component holds the source for that.
  drain.loop = true;
  drain.playOnAwake = false;
  go.aSource = drain;
  makeFader(engine);
}

}  // namespace drovan
