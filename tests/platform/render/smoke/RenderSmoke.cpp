// Opens a window, draws a small scene with an interface for a few frames, saves a screenshot
// and checks it: not blank, the world in it, and the interface rectangle where it belongs.
// Run under Xvfb with software GL; exits 0 when every check holds.

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "SmokeWindow.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Material.h"
#include "platform/media/MediaService.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/GameWindow.h"
#include "platform/render/SoundOutput.h"
#include "platform/scene/Light.h"
#include "platform/ui/Ui.h"

using namespace drovan;

namespace {

// The checks read fixed pixel positions and at() does no range check, so a narrower window would
// need new positions: the panel count alone reaches x = 559.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Gives the object a material named after it and returns the renderer, so the caller can go on to
// add a collider, change the material or set the shadow mode.
MeshRenderer& addMesh(Engine& e, const char* name, const char* mesh, Vector3 pos, Color color,
                      Vector3 scale = Vector3::one()) {
  GameObject& o = e.createObject(name);
  o.transform().setPosition(pos);
  o.transform().setLocalScale(scale);
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = mesh;
  MaterialPtr m = Material::create(name);
  m->setColor(color);
  r.setSharedMaterial(m);
  return r;
}

// Nearly everything placed here has a matching check in main, which finds it by colour and
// position. Moving or recolouring an object or an element means changing its check too.
void buildScene(Engine& e) {
  GameObject& cam = e.createObject("camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 4, -10});
  cam.transform().lookAt({0, 1, 0});
  cam.addComponent<Camera>();

  GameObject& sun = e.createObject("sun");
  sun.transform().setEulerAngles({50, 30, 0});
  sun.addComponent<Light>();

  addMesh(e, "ground", "plane", {0, 0, 0}, {0.35f, 0.6f, 0.25f, 1}, {3, 1, 3});
  addMesh(e, "horse", "figure:horse", {0, 0, 0}, {0.45f, 0.28f, 0.16f, 1});
  // The centre at y = 0.75 with a height of 1.5 rests the box on the ground, since 0.75 - 1.5 / 2
  // = 0. Its strong red is what the crate count in main looks for.
  addMesh(e, "crate", "box", {-3, 0.75f, 0}, {0.9f, 0.1f, 0.1f, 1}, {1.5f, 1.5f, 1.5f})
      .gameObject()
      .addComponent<BoxCollider>();
  MeshRenderer& ball =
      addMesh(e, "ball", "sphere", {3, 1, 0}, {0.2f, 0.3f, 0.9f, 1}, {1.5f, 1.5f, 1.5f});
  // The material was made by addMesh for the ball, so these rim settings reach no other object of
  // the scene.
  ball.sharedMaterial()->setInt("_rimEffects", 1);
  ball.sharedMaterial()->setColor("_rimC", Color{1, 1, 0, 1});
  // A renderer that only casts shadows draws nothing (the renderer draws no shadows).
  addMesh(e, "caster", "box", {0, 1, -3}, {1, 0.5f, 0, 1}, {2, 2, 0.2f}).shadowCastingMode =
      ShadowCastingMode::ShadowsOnly;
  // A looping tone that makes its own samples: the sound output makes and mixes it (into the
  // dummy device under test).
  AudioClipPtr tone = e.service<MediaService>().clips().add("tone", 1.0f);
  tone->renderAtOnce = true;
  // Fills one second of mono sound. At 440 Hz that is a whole number of waves, so the last sample
  // runs on into the first and the loop has no jump.
  tone->render = [](AudioClip& c, int rate) {
    std::vector<float> s(static_cast<size_t>(rate));
    for (size_t i = 0; i < s.size(); ++i)
      s[i] = 0.2f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) /
                             static_cast<float>(rate));
    c.setSamples(s);
    c.frequency = rate;
    c.channels = 1;
    return true;
  };
  GameObject& music = e.createObject("music");
  auto& source = music.addComponent<AudioSource>();
  source.clip = tone;
  source.loop = true;
  // Started once and looping, this is the single voice that main expects to find still active
  // after the first ten frames.
  source.play();

  // A camera that draws into a texture, shown by an interface image (a minimap).
  GameObject& top = e.createObject("minimap camera");
  top.transform().setPosition({0, 30, 0});
  // A pitch of 90 degrees turns the camera straight down from 30 units above the origin.
  top.transform().setEulerAngles({90, 0, 0});
  Camera& topCam = top.addComponent<Camera>();
  // The same name is given as the sprite of the minimap image below; that is the link between the
  // camera and the interface.
  topCam.targetTexture = "minimap";
  topCam.targetWidth = 128;
  topCam.targetHeight = 128;
  topCam.depth = -1;

  GameObject& dust = e.createObject("dust");
  dust.transform().setPosition({0, 2, 2});
  dust.addComponent<ParticleEffect>().startSpeed = 1.0f;

  Canvas& canvas = createCanvas(e, "hud");
  // One interface unit stays one pixel, so the sizes below can be read as screen coordinates, and
  // the marker is still at (70, 50) after the window shrinks.
  canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
  RectTransform& box = createElement(canvas.gameObject(), "marker");
  // With anchors and pivot in the bottom left corner the marker covers x 20..120 and y 20..80. Its
  // centre is (70, 50), and x = 130 is just outside.
  box.anchorMin = box.anchorMax = box.pivot = {0, 0};
  box.anchoredPosition = {20, 20};
  box.sizeDelta = {100, 60};
  box.gameObject().addComponent<Image>().color = Color{1, 0, 1, 1};
  RectTransform& gauge = createElement(canvas.gameObject(), "gauge");
  // Hung from the bottom right corner, the gauge covers x w - 100 to w - 20 and y 20..100. Half
  // filled from below, its colour should stop at y = 60, between the samples at 35 and 85.
  gauge.anchorMin = gauge.anchorMax = gauge.pivot = {1, 0};
  gauge.anchoredPosition = {-20, 20};
  gauge.sizeDelta = {80, 80};
  Image& fill = gauge.gameObject().addComponent<Image>();
  fill.color = Color{1, 0.9f, 0, 1};
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Vertical;
  fill.fillAmount = 0.5f;
  RectTransform& map = createElement(canvas.gameObject(), "minimap");
  // Hung from the top right corner, the map covers 100 x 100 pixels centred on (w - 60, h - 60).
  map.anchorMin = map.anchorMax = map.pivot = {1, 1};
  map.anchoredPosition = {-10, -10};
  map.sizeDelta = {100, 100};
  map.gameObject().addComponent<Image>().sprite = "minimap";
  RectTransform& title = createElement(canvas.gameObject(), "title");
  // Hung from the middle of the top edge, the title box covers x 120..520 and y 290..350 at the
  // first window size, the area where main counts bright pixels.
  title.anchorMin = title.anchorMax = title.pivot = {0.5f, 1};
  title.anchoredPosition = {0, -10};
  title.sizeDelta = {400, 60};
  Text& text = title.gameObject().addComponent<Text>();
  text.text = "drovan";
  text.fontSize = 48;
  text.color = Color::white();
  text.alignment = TextAnchor::MiddleCenter;
  text.outline = true;
  text.outlineColor = Color::black();

  // A masked strip (x 200..300, y 20..80) whose cyan child reaches out to x 130..370: only the
  // part inside the mask may show.
  RectTransform& strip = createElement(canvas.gameObject(), "strip");
  strip.anchorMin = strip.anchorMax = strip.pivot = {0, 0};
  strip.anchoredPosition = {200, 20};
  strip.sizeDelta = {100, 60};
  strip.gameObject().addComponent<Mask>().showMaskGraphic = false;
  RectTransform& band = createElement(strip.gameObject(), "band");
  band.sizeDelta = {240, 40};
  band.gameObject().addComponent<Image>().color = Color{0, 1, 1, 1};
  // A sprite made in code (left pixel green, right pixel clear) at x 400..464, y 20..84.
  e.service<SpriteLibrary>().addSprite("test:half", 2, 1, {0, 255, 0, 255, 0, 0, 0, 0});
  RectTransform& half = createElement(canvas.gameObject(), "half");
  half.anchorMin = half.anchorMax = half.pivot = {0, 0};
  half.anchoredPosition = {400, 20};
  half.sizeDelta = {64, 64};
  half.gameObject().addComponent<Image>().sprite = "test:half";
}

struct Pixel {
  int r, g, b;
};

}  // namespace

// Takes an optional screenshot path; the later pictures add a suffix to it. A missing window or an
// unreadable picture ends the run at once with 1, while a failed check is only counted, so one run
// reports them all.
int main(int argc, char** argv) {
  std::string path = argc > 1 ? argv[1] : "render_smoke.png";
  EngineConfig cfg;
  cfg.headless = false;
  cfg.screenWidth = kWidth;
  cfg.screenHeight = kHeight;
  cfg.echoLog = true;
  Engine engine(cfg);
  buildScene(engine);

  std::string error;
  auto window = smoke::openWindow(engine, "render_smoke");
  if (!window) return 1;
  for (int i = 0; i < 10 && !engine.quitRequested(); ++i)
    engine.step();  // the fixed frame time; no waiting for the clock
  if (!window->saveScreenshot(path, error)) {
    std::fprintf(stderr, "render_smoke: screenshot failed: %s\n", error.c_str());
    return 1;
  }

  int w = 0, h = 0, n = 0;
  // The last argument forces three channels whatever the file holds (n gets the file's own count),
  // which at() relies on when it steps three bytes per pixel.
  unsigned char* img = stbi_load(path.c_str(), &w, &h, &n, 3);
  if (!img) {
    std::fprintf(stderr, "render_smoke: cannot read back %s\n", path.c_str());
    return 1;
  }
  // Pixels by screen position, origin at the bottom left like the interface.
  auto at = [&](int x, int y) {
    // The file's rows run from the top, so y = 0 maps to row h - 1. The capture is by reference:
    // after a later load into img, w and h the same function reads the new picture, and it must
    // not be called between a free and the next load.
    const unsigned char* p =
        img +
        (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    return Pixel{p[0], p[1], p[2]};
  };
  int failures = 0;
  auto check = [&](bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok) ++failures;
  };

  check(w == kWidth && h == kHeight,
        "screenshot is " + std::to_string(w) + " x " + std::to_string(h));
  std::set<int> colours;
  int red = 0, bright = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Pixel p = at(x, y);
      // Keeps the top five bits of each channel, so close shades count as one colour. Magenta
      // (255, 0, 255) becomes 31, 0, 31, packed as 31775.
      colours.insert((p.r / 8) << 10 | (p.g / 8) << 5 | (p.b / 8));
      // Red must be over twice both other channels, which keeps the magenta marker out because its
      // blue equals its red.
      if (p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b) ++red;
      if (y > h - 70 && x > w / 2 - 200 && x < w / 2 + 200 && p.r > 230 && p.g > 230 && p.b > 230)
        ++bright;
    }
  }
  int orange = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Pixel p = at(x, y);
      // The shadows-only box is (255, 128, 0) unlit, which passes: 128 lies between 60 and 178.5.
      // The yellow gauge at (255, 230, 0) has too much green, and the crate too little.
      if (p.r > 150 && p.g > 60 && p.g < 0.7 * p.r && p.b < 40) ++orange;
    }
  check(orange == 0, std::to_string(orange) + " pixels of the shadows-only box");
  check(colours.size() >= 40, std::to_string(colours.size()) + " distinct colours");
  Pixel m = at(70, 50);
  check(m.r > 250 && m.g < 5 && m.b > 250, "interface rectangle at (70, 50) is magenta (" +
                                               std::to_string(m.r) + "," + std::to_string(m.g) +
                                               "," + std::to_string(m.b) + ")");
  Pixel outside = at(130, 50);
  check(!(outside.r > 250 && outside.g < 5 && outside.b > 250), "the rectangle ends at x = 120");
  Pixel gaugeTop = at(w - 60, 85), gaugeBottom = at(w - 60, 35);
  check(gaugeBottom.r > 240 && gaugeBottom.g > 200 && gaugeBottom.b < 20 &&
            !(gaugeTop.r > 240 && gaugeTop.g > 200 && gaugeTop.b < 20),
        "the half-filled gauge shows its lower half");
  auto cyan = [](Pixel p) { return p.r < 40 && p.g > 220 && p.b > 220; };
  check(cyan(at(250, 50)), "the masked band shows inside its mask");
  // Both points lie within the band's own 130..370 but outside the mask's 200..300, so an
  // unclipped band would be cyan at both.
  check(!cyan(at(180, 50)) && !cyan(at(330, 50)), "the mask clips the band at x 200 and 300");
  // The two source pixels are stretched to 32 screen pixels each and meet at x = 432. The samples
  // lie 24 pixels to either side, away from any blending at the seam.
  Pixel halfLeft = at(408, 50), halfRight = at(456, 50);
  check(halfLeft.g > 200 && halfLeft.r < 40 && halfLeft.b < 40 &&
            !(halfRight.g > 200 && halfRight.r < 40 && halfRight.b < 40),
        "a sprite made in code draws its pixels, transparent where they are clear");
  Pixel sky = at(w / 2, h - 2);
  check(sky.b > sky.r, "sky above the horizon");
  check(red > 100, std::to_string(red) + " pixels of the red crate");
  check(bright > 50, std::to_string(bright) + " pixels of the title text");
  // Seen from above, the minimap's middle is the green ground (and the horse), not white.
  Pixel mapGround = at(w - 60 + 35, h - 60 + 35);
  check(mapGround.g > mapGround.r && mapGround.g > mapGround.b && mapGround.g < 250,
        "the minimap image shows the camera's texture (" + std::to_string(mapGround.r) + "," +
            std::to_string(mapGround.g) + "," + std::to_string(mapGround.b) + ")");
  // Without a sound output there is nothing to count, and the check is skipped rather than failed.
  if (window->sound()) check(window->sound()->activeVoices() == 1, "the theme is being mixed");
  // F3 shows the debug panel in the top-left corner, over the sky, and the crate's collider.
  Pixel before = at(520, h - 60);
  stbi_image_free(img);
  InputEvent f3;
  f3.type = InputEventType::KeyDown;
  f3.key = Key::F3;
  f3.hasPosition = false;
  // The key is only queued here; the steps that follow let the engine take it in and draw the
  // result.
  engine.queueInput(f3);
  engine.step();  // the fixed frame time; no waiting for the clock
  engine.step();  // the fixed frame time; no waiting for the clock
  std::string overlayPath = path + ".overlay.png";
  if (!window->saveScreenshot(overlayPath, error)) {
    std::fprintf(stderr, "render_smoke: screenshot failed: %s\n", error.c_str());
    return 1;
  }
  img = stbi_load(overlayPath.c_str(), &w, &h, &n, 3);
  if (!img) return 1;
  Pixel after = at(520, h - 60);
  // The sum of the three channels has to fall by more than 150, about 50 each: a spot of 570 must
  // end below 420.
  check(after.r + after.g + after.b < before.r + before.g + before.b - 150,
        "the debug panel darkens the top-left corner");
  int panelText = 0;
  for (int y = h - 90; y < h - 5; ++y)
    for (int x = 5; x < 560; ++x)
      if (at(x, y).g > 200) ++panelText;
  check(panelText > 200, std::to_string(panelText) + " pixels of the panel's text");
  stbi_image_free(img);

  // A resolution request resizes the window; antialiasing draws the world multisampled.
  engine.display().setResolution(480, 270, false);
  engine.display().antiAliasing = 4;
  // The request and the multisampling take effect through stepping, so frames must pass before the
  // size is asked for or a picture is saved.
  for (int i = 0; i < 3; ++i)
    engine.step();  // the fixed frame time; no waiting for the clock
  check(engine.input().screenWidth() == 480 && engine.input().screenHeight() == 270,
        "the engine sees the new size " + std::to_string(engine.input().screenWidth()) + " x " +
            std::to_string(engine.input().screenHeight()));
  std::string smallPath = path + ".small.png";
  if (!window->saveScreenshot(smallPath, error)) {
    std::fprintf(stderr, "render_smoke: screenshot failed: %s\n", error.c_str());
    return 1;
  }
  img = stbi_load(smallPath.c_str(), &w, &h, &n, 3);
  if (!img) return 1;
  check(w == 480 && h == 270,
        "the screenshot follows: " + std::to_string(w) + " x " + std::to_string(h));
  Pixel marker = at(70, 50);
  check(marker.r > 250 && marker.g < 5 && marker.b > 250, "the marker keeps its pixel place");
  stbi_image_free(img);

  // Searches the log of the run up to here, so an error from the first frames counts as much as
  // one after the resize.
  bool glErrors = engine.log().containsPart("render: GL_");
  check(!glErrors, "no GL errors");
  window.reset();
  return failures == 0 ? 0 : 1;
}
