/*
 * Adds a set of visual showpieces to the yard and the canvas, then leaves them to small components
 * that run by themselves. Those components derive their state from the engine clock rather than
 * from counters, so each look is a repeating function of time. The saloon is the one with a set-up
 * order: its parts are built, its lightmaps are baked from them, and the two resulting names go to
 * the component that swaps them. That component also rewrites a canvas label, which therefore has
 * to exist first.
 */
#include "content/DemoLooks.h"

#include <cmath>
#include <string>

#include "content/SceneKit.h"
#include "platform/core/Core.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/Skeleton.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/scene/LightmapBaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"

namespace drovan {

namespace {

// Pulses a material's highlight between off and full, as a hunt's scan sweeps.
class HighlightPulse : public Component {
 public:
  MaterialPtr material;
  void update() override {
    if (!material) return;
    const float t = time().time();
    // The sine moves the value between 0.30 and 1.00, so the glow dims but does not reach zero;
    // one pulse takes 2 pi / 1.5, about 4.2 seconds.
    material->setFloat("_stealthM", 0.65f + 0.35f * std::sin(t * 1.5f));
  }
};

// Swaps a building between its day and night lightmaps every few seconds.
class DayNightSwap : public Component {
 public:
  std::string day, night;
  float seconds = 3.0f;
  Ref<Text> label;
  void update() override {
    // A full cycle is twice `seconds`: with 3, the clock reads day from 0 to 3 and night from 3 to
    // 6, then wraps.
    const bool isNight = std::fmod(time().time(), 2.0f * seconds) >= seconds;
    // Works only on a change, not each frame. `started_` lets the first update through even when
    // it is day, since `shown_` already reads false then and no lightmap has been set yet.
    if (isNight == shown_ && started_) return;
    started_ = true;
    shown_ = isNight;
    setLightmap(gameObject(), isNight ? night : day);
    if (Text* t = label.get())
      t->text = isNight ? "saloon: night lightmap" : "saloon: day lightmap";
  }

 private:
  bool shown_ = false;
  bool started_ = false;
};

// Opens and shuts the loading gate: up to 100 and back, a pause shut between.
class GateCycle : public Component {
 public:
  void update() override {
    auto* gun = getComponent<SkinnedMeshRenderer>();
    if (!gun) return;
    const float phase = std::fmod(time().time(), 3.0f) / 3.0f;
    // The first 0.7 of the three-second cycle is half a sine wave, the rest is shut. Scaling by
    // 1.6 and capping at 1 flattens the top: the gate is fully open from about 0.45 to 1.65
    // seconds and shut from 2.1 to 3.
    const float open = phase < 0.7f ? std::sin(phase / 0.7f * 3.14159265f) : 0.0f;
    gun->setBlendShapeWeight(0, 100.0f * std::min(1.0f, open * 1.6f));
  }
};

void buildSaloon(Engine& engine, Text& label) {
  GameObject& saloon = engine.createObject("lightmappedSaloon");
  saloon.transform().setPosition({9, 0, 5});
  MaterialPtr wood = flatMaterial("saloonWood", {0.62f, 0.42f, 0.26f, 1}, "wood");
  MaterialPtr trim = flatMaterial("saloonTrim", {0.42f, 0.27f, 0.16f, 1});
  // Positions are local to the saloon, because each part is parented to it; the front faces
  // negative z.
  auto part = [&](const char* name, const char* mesh, Vector3 at, Vector3 size, MaterialPtr m) {
    makeProp(engine, name, mesh, at, size, std::move(m), &saloon.transform());
  };
  part("walls", "box", {0, 2, 0}, {6, 4, 4}, wood);
  part("falseFront", "box", {0, 4.7f, -2.05f}, {6.4f, 1.6f, 0.2f}, wood);
  part("porchRoof", "box", {0, 2.75f, -2.9f}, {6.2f, 0.15f, 1.8f}, trim);
  part("boardwalk", "box", {0, 0.1f, -2.9f}, {6.6f, 0.2f, 1.9f}, trim);
  for (float x : {-2.9f, 2.9f})
    part("porchPost", "box", {x, 1.4f, -3.7f}, {0.16f, 2.6f, 0.16f}, trim);
  part("lampPost", "box", {-3.6f, 1.2f, -3.9f}, {0.1f, 2.4f, 0.1f},
       flatMaterial("lampPost", palette::night));
  part("lamp", "sphere", {-3.6f, 2.5f, -3.9f}, {0.3f, 0.3f, 0.3f},
       flatMaterial("lamp", {1.0f, 0.85f, 0.5f, 1}, "", "Unlit"));
  BuildingLightmapOptions options;
  // The lamp is given in world space, so the saloon's own position (9, 0, 5) is added by hand and
  // must change if the building moves. It sits just below the lamp sphere and 0.2 nearer the
  // facade.
  options.lamps.push_back({{9 - 3.6f, 2.4f, 5 - 3.7f}, 5.5f});
  // Baking is handed the saloon's root, so it comes after the last part has been attached.
  BuildingLightmaps maps = bakeBuildingLightmaps(engine, saloon, "demoSaloon", options);
  DayNightSwap& swap = saloon.addComponent<DayNightSwap>();
  swap.day = maps.day;
  swap.night = maps.night;
  swap.label = label;
}

void buildFigures(Engine& engine) {
  // Injured: torn and bloodied, as a lawman after his takedown.
  MeshRenderer& hurt = makeProp(engine, "injuredTownsman", "figure:townsfolk", {3.0f, 0, -8.5f},
                                Vector3::one(), palette::paleRust, 200);
  Skeleton::articulate(hurt.gameObject(), "figure:townsfolk");
  hurt.material()->setInt("_injSet", 1);
  // Highlighted: the glow of a hunt's scan, pulsing.
  MeshRenderer& lit = makeProp(engine, "highlightedTownsman", "figure:townsfolk", {5.0f, 0, -8.0f},
                               Vector3::one(), palette::sage, 160);
  Skeleton::articulate(lit.gameObject(), "figure:townsfolk");
  // The pulse writes to the material this figure is drawn with, so it holds that one rather than a
  // new one.
  lit.gameObject().addComponent<HighlightPulse>().material = lit.material();
}

void buildRevolver(Engine& engine) {
  // A gunsmith's sign: a big revolver on a post.
  makeProp(engine, "signPost", "box", {0.8f, 1.0f, -13.0f}, {0.15f, 2.0f, 0.15f},
           palette::darkWood);
  GameObject& gun = engine.createObject("demoRevolver");
  gun.transform().setPosition({0.8f, 2.4f, -13.0f});
  // Its right side, where the gate is, turned to the yard's camera.
  gun.transform().setEulerAngles({0, 110, 0});
  gun.transform().setLocalScale({8, 8, 8});
  auto& r = gun.addComponent<SkinnedMeshRenderer>();
  r.mesh = "figure:revolver";
  r.setSharedMaterial(flatMaterial("revolver", Color::white()));
  // Needs the SkinnedMeshRenderer on this same object: the cycle looks it up there and does
  // nothing without it.
  gun.addComponent<GateCycle>();
}

void buildPoster(GameObject& canvas) {
  // A wanted poster seen through a star (the law's badge); the mask's own star is not drawn.
  Image& star = makePanel(canvas, "starMask", {{-530, 150}, {150, 150}}, Color::white());
  star.sprite = "icon:round-star";
  Mask& mask = star.gameObject().addComponent<Mask>();
  mask.shape = MaskShape::Image;
  mask.showMaskGraphic = false;
  // The poster is 240 across and the star 150, so the star's outline, not the poster's edge,
  // decides what shows. The face and the lettering are children of the star too, so they are cut
  // by the same mask.
  makePanel(star.gameObject(), "poster", {{0, 0}, {240, 240}}, palette::paper).sprite = "noise";
  Image& face = makePanel(star.gameObject(), "outlaw", {{0, 10}, {90, 90}}, palette::night);
  face.sprite = "icon:robber-hand";
  makeLabel(star.gameObject(), "wanted", "WANTED", 26, {0, -45}, {200, 30}, palette::rust);
}

}  // namespace

void buildDemoLooks(Engine& engine, GameObject& canvas) {
  // Starts with the daytime wording, which matches the first lightmap the swap sets.
  Text& label = makeLabel(canvas, "lightmapLabel", "saloon: day lightmap", 20, {440, 300},
                          {360, 30}, palette::night);
  buildSaloon(engine, label);
  buildFigures(engine);
  buildRevolver(engine);
  buildPoster(canvas);
}

}  // namespace drovan
