// The nine hunting animals side by side on a patch of prairie, outside the scene map
// (--scene AnimalPreview): each plays its clips in turn on the spot (idle, walk, trot, run,
// alert, graze, drink, attack, headshot, and a death), for looking at and for screenshots.

#include "content/AnimalPreview.h"

#include <string>

#include "content/GameAssets.h"
#include "content/HuntAnimals.h"
#include "content/SceneKit.h"
#include "content/figures/HuntAnimalFigures.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/core/Core.h"
#include "platform/media/MediaService.h"
#include "platform/media/MeshRenderer.h"
#include "platform/scene/Light.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuild.h"

namespace drovan {

namespace {

// Each clip of the kind for a few seconds, on the spot, then round again.
std::shared_ptr<const AnimatorController> previewController() {
  static const auto controller = [] {
    struct Step {
      const char* state;
      const char* clip;
      float seconds;
      bool loop;
    };
    const Step steps[] = {
        {"IDLE", "idle", 3.0f, false},         {"WALK", "walk", 3.0f, true},
        {"TROT", "trot", 3.0f, true},          {"RUN", "run", 3.0f, true},
        {"ALERT", "alert", 1.4f, false},       {"GRAZE", "graze", 4.0f, false},
        {"DRINK", "drink", 3.0f, false},       {"ATTACK", "attack", 1.6f, false},
        {"HEADSHOT", "headshot", 0.9f, false}, {"DIE FAST", "die fast", 2.0f, false},
        {"STAND", "idle", 1.0f, false},        {"DIE SLOW", "die slow", 3.5f, false},
    };
    AnimatorControllerBuilder b("animal preview");
    const size_t n = std::size(steps);
    for (const Step& s : steps) {
      b.state(s.state).clip(s.clip).loop(s.loop);
      // Gaits loop one stride a second; the others play over their own length.
      b.length(s.loop ? 1.0f : s.seconds);
    }
    for (size_t i = 0; i < n; ++i) {
      const Step& s = steps[i];
      const Step& next = steps[(i + 1) % n];
      b.transition(s.state, next.state).exitTime(s.loop ? s.seconds : 1.0f).fixedDuration(0.3f);
    }
    return b.build();
  }();
  return controller;
}

}  // namespace

void buildAnimalPreview(Engine& engine) {
  registerGameAssets(engine);
  makeCamera(engine, {0, 2.2f, -4.2f}, {0, 0.9f, 3.5f}, {0.62f, 0.74f, 0.86f, 1});
  GameObject& sun = engine.createObject("Sun");
  sun.transform().setEulerAngles({50, -30, 0});
  Light& light = sun.addComponent<Light>();
  light.color = {1.0f, 0.95f, 0.86f, 1};
  light.ambientColor = {0.45f, 0.45f, 0.5f, 1};
  makeProp(engine, "prairie", "plane", {0, 0, 4}, {6, 1, 4}, {0.55f, 0.6f, 0.36f, 1});

  // Large ones at the back, small ones in front, each turned a little toward the camera.
  struct Place {
    const char* kind;
    Vector3 at;
    float yaw;
  };
  const Place places[] = {
      {"moose", {-4.6f, 0, 6.5f}, 120}, {"bison", {-0.6f, 0, 7.0f}, 110},
      {"bear", {3.6f, 0, 6.2f}, 240},   {"deer", {-4.4f, 0, 2.6f}, 100},
      {"wolf", {-1.2f, 0, 2.4f}, 250},  {"lamb", {1.6f, 0, 2.6f}, 110},
      {"turkey", {4.0f, 0, 2.2f}, 230}, {"rabbit", {-1.4f, 0, -0.6f}, 120},
      {"frog", {1.2f, 0, -0.8f}, 230},
  };
  for (const Place& p : places) {
    MeshRenderer& r = makeProp(engine, p.kind, std::string("figure:animal_") + p.kind, p.at,
                               Vector3::one(), Color::white(), p.yaw);
    r.gameObject().addComponent<Animator>(previewController());
  }
  Canvas& canvas = createCanvas(engine, "PreviewCanvas", 10);
  makeLabel(canvas.gameObject(), "title", "Animals of the hunting grounds", 34, {0, 320}, {900, 60},
            palette::night);
}

}  // namespace drovan
