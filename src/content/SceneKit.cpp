#include "content/SceneKit.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/media/ClipLibrary.h"
#include "platform/media/MediaService.h"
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
