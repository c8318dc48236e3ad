#include "content/SceneKit.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/media/ClipLibrary.h"
#include "platform/media/Material.h"
#include "platform/media/MediaService.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace drovan {

AudioClipPtr soundClip(Engine& engine, const std::string& name) {
  ClipLibrary& clips = engine.service<MediaService>().clips();
  if (AudioClipPtr c = clips.find(name)) return c;
  return clips.add(name, 1.0f);
}

Camera& makeCamera(Engine& engine, Vector3 position, Vector3 target, Color background) {
  GameObject& o = engine.createObject("Main Camera");
  o.tag = "MainCamera";
  o.transform().setPosition(position);
  o.transform().lookAt(target);
  Camera& cam = o.addComponent<Camera>();
  cam.isMain = true;
  cam.backgroundColor = background;
  cam.clearFlags = CameraClearFlags::SolidColor;
  return cam;
}

MeshRenderer& makeProp(Engine& engine, const std::string& name, const std::string& mesh,
                       Vector3 position, Vector3 scale, Color color, float yawDegrees) {
  GameObject& o = engine.createObject(name);
  o.transform().setPosition(position);
  o.transform().setRotation(Quaternion::euler(0, yawDegrees, 0));
  o.transform().setLocalScale(scale);
  MeshRenderer& r = o.addComponent<MeshRenderer>();
  r.mesh = mesh;
  MaterialPtr m = Material::create(name);
  m->setColor(color);
  r.setSharedMaterial(std::move(m));
  return r;
}

void makeDesert(Engine& engine, int seed, float radius) {
  makeProp(engine, "ground", "plane", {0, 0, 0}, {radius * 0.4f, 1, radius * 0.4f}, palette::sand);
  // A fixed little generator, so a scene looks the same every run whatever the game's draws.
  uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1u;
  auto next = [&state](float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 14; ++i) {
    Vector3 p{next(-radius, radius), 0, next(4.0f, radius)};
    float h = next(1.2f, 3.0f);
    makeProp(engine, "cactus", "cylinder", p + Vector3{0, h * 0.5f, 0}, {0.35f, h, 0.35f},
             palette::sage);
    makeProp(engine, "cactusArm", "cylinder", p + Vector3{0.35f, h * 0.6f, 0},
             {0.2f, h * 0.35f, 0.2f}, palette::sage);
  }
  for (int i = 0; i < 8; ++i) {
    Vector3 p{next(-radius, radius), 0.2f, next(2.0f, radius)};
    float s = next(0.4f, 1.2f);
    makeProp(engine, "rock", "sphere", p, {s * 1.4f, s, s},
             palette::rust * 0.8f + palette::sand * 0.2f);
  }
}

std::shared_ptr<const AnimatorController> faderController() {
  static const auto controller = AnimatorControllerBuilder("fader")
                                     .state("fade_in")
                                     .length(1.0f)
                                     .canvasAlpha("", {{0, 1}, {1, 0}})
                                     .imageColor("", {{0, Color::black()}}, true)
                                     .state("fade_out")
                                     .length(1.0f)
                                     .canvasAlpha("", {{0, 0}, {1, 1}})
                                     .imageColor("", {{0, Color::black()}}, true)
                                     .state("fadeToWhite")
                                     .length(1.0f)
                                     .canvasAlpha("", {{0, 0}, {1, 1}})
                                     .imageColor("", {{0, Color::white()}}, true)
                                     .state("clear")
                                     .canvasAlpha("", {{0, 0}}, true)
                                     .defaultState("fade_in")
                                     .build();
  return controller;
}

Animator& makeFader(Engine& engine) {
  Canvas& canvas = createCanvas(engine, "FaderCanvas", 100);
  RectTransform& screen = makeFullScreen(canvas.gameObject(), "fader");
  Image& img = screen.gameObject().addComponent<Image>();
  img.color = Color::black();
  img.raycastTarget = false;
  screen.gameObject().addComponent<CanvasGroup>().blocksRaycasts = false;
  return screen.gameObject().addComponent<Animator>(faderController());
}

RectTransform& makeFullScreen(GameObject& parent, const std::string& name) {
  RectTransform& rt = createElement(parent, name);
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  return rt;
}

Text& makeLabel(GameObject& parent, const std::string& name, const std::string& text,
                float fontSize, Vector2 position, Vector2 size, Color color) {
  RectTransform& rt = createElement(parent, name);
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  Text& t = rt.gameObject().addComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = TextAnchor::MiddleCenter;
  t.raycastTarget = false;
  return t;
}

Image& makePanel(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                 Color color) {
  RectTransform& rt = createElement(parent, name);
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  Image& img = rt.gameObject().addComponent<Image>();
  img.color = color;
  return img;
}

RectTransform& makeButton(GameObject& parent, const std::string& name, const std::string& label,
                          Vector2 position, Vector2 size, Color color) {
  Image& img = makePanel(parent, name, position, size, color);
  makeLabel(img.gameObject(), "label", label, size.y * 0.45f, {0, 0}, size, palette::dust);
  return *img.getComponent<RectTransform>();
}

}  // namespace drovan
