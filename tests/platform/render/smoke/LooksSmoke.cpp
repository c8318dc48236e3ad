// The looks that materials, lightmaps, shaped masks and blend shapes ask for, checked on the
// pixels of a window: an injured and a highlighted ball beside plain ones, a tint colour, a
// lightmapped quad and one drawn from a tile of its lightmap, a star-shaped interface mask
// with a mask inside it, and a loading gate shut and open. Run under Xvfb with software GL;
// exits 0 when every check holds.

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "SmokeWindow.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/render/GameWindow.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshCatalog.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Ui.h"

using namespace drovan;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Pixel {
  int r = 0, g = 0, b = 0;
  int sum() const { return r + g + b; }
};

template <class R>
R& add(Engine& e, const char* name, const char* mesh, Vector3 at, Vector3 scale, Color color,
       const char* shader = "Standard") {
  GameObject& o = e.createObject(name);
  o.transform().setPosition(at);
  o.transform().setLocalScale(scale);
  auto& r = o.addComponent<R>();
  r.mesh = mesh;
  MaterialPtr m = Material::create(name, shader);
  m->setColor(color);
  r.setSharedMaterial(m);
  return r;
}

// A star of five points (tips on a circle of the picture's half size, the notches between
// them at 0.4 of it): opaque inside, clear outside.
std::vector<uint8_t> starPixels(int size) {
  float vx[10], vy[10];
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 5.0f;
    const float r = i % 2 == 0 ? 1.0f : 0.4f;
    vx[i] = r * std::sin(a);
    vy[i] = r * std::cos(a);
  }
  std::vector<uint8_t> px(static_cast<size_t>(size * size) * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float px0 = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      // Rows run top down; up is +y.
      const float py0 = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f;
      bool inside = false;
      for (int i = 0, j = 9; i < 10; j = i++)
        if ((vy[i] > py0) != (vy[j] > py0) &&
            px0 < (vx[j] - vx[i]) * (py0 - vy[i]) / (vy[j] - vy[i]) + vx[i])
          inside = !inside;
      px[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + 3] =
          inside ? 255 : 0;
    }
  return px;
}

void buildScene(Engine& e, SkinnedMeshRenderer*& shut, SkinnedMeshRenderer*& open) {
  GameObject& cam = e.createObject("camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 0, -10});
  Camera& c = cam.addComponent<Camera>();
  c.orthographic = true;
  c.orthographicSize = 5.0f;
  c.clearFlags = CameraClearFlags::SolidColor;
  c.backgroundColor = Color{0.1f, 0.1f, 0.1f, 1};
  GameObject& sun = e.createObject("sun");
  sun.transform().setEulerAngles({0, 0, 0});  // shining along +z, at the camera's side
  sun.addComponent<Light>();

  // Top row: plain, injured; plain, highlighted (spheres 2 wide at y = 3).
  const Color cloth{0.75f, 0.75f, 0.72f, 1};
  add<MeshRenderer>(e, "plain", "sphere", {-7, 3, 0}, {2, 2, 2}, cloth);
  add<MeshRenderer>(e, "injured", "sphere", {-4.5f, 3, 0}, {2, 2, 2}, cloth)
      .sharedMaterial()
      ->setInt("_injSet", 1);
  add<MeshRenderer>(e, "plain2", "sphere", {-1.5f, 3, 0}, {2, 2, 2}, {0.3f, 0.3f, 0.35f, 1});
  add<MeshRenderer>(e, "highlit", "sphere", {1, 3, 0}, {2, 2, 2}, {0.3f, 0.3f, 0.35f, 1})
      .sharedMaterial()
      ->setFloat("_stealthM", 1.0f);
  add<MeshRenderer>(e, "tinted", "box", {4, 3, 0}, {1.5f, 1.5f, 1.5f}, Color::white(), "Unlit")
      .sharedMaterial()
      ->setColor("_TintColor", Color{1, 0, 0, 1});

  // Middle row: lightmaps. A lightmap of two texels, black left and white right.
  e.service<SpriteLibrary>().addSprite("lightmap:test", 2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
  // The quad faces -z, towards the camera; its uv2 runs 0..1 left to right as seen.
  MeshRenderer& lit =
      add<MeshRenderer>(e, "lit", "quad", {-5, 0, 0}, {3, 2, 1}, {0.4f, 0.4f, 0.4f, 1}, "Unlit");
  lit.sharedMaterial()->setTexture("_GI", "lightmap:test");
  MeshRenderer& tile =
      add<MeshRenderer>(e, "tile", "quad", {-1, 0, 0}, {3, 2, 1}, {0.4f, 0.4f, 0.4f, 1}, "Unlit");
  tile.sharedMaterial()->setTexture("_GI", "lightmap:test");
  tile.lightmapScaleOffset = {0.25f, 1.0f, 0.75f, 0.0f};  // only the white texel's middle
  add<MeshRenderer>(e, "bare", "quad", {3, 0, 0}, {2, 2, 1}, {0.4f, 0.4f, 0.4f, 1}, "Unlit");

  // Bottom row: a gate (red) on a frame (grey) that its blend shape swings 1.5 down.
  std::vector<FigurePart> parts(2);
  parts[0].scale = {2.0f, 0.6f, 0.3f};
  parts[0].color = {0.5f, 0.5f, 0.5f, 1};
  parts[1].position = {0, 0.6f, 0};
  parts[1].scale = {0.6f, 0.6f, 0.3f};
  parts[1].color = {0.9f, 0.1f, 0.1f, 1};
  FigureBlendShape gate{"gate", {{1, {0, -0.9f, 0}, {0, 0, 0}, {0.6f, 0.6f, 0.3f}}}};
  e.service<MeshCatalog>().defineFigure("figure:testgate", parts, nullptr, {gate});
  shut = &add<SkinnedMeshRenderer>(e, "shut", "figure:testgate", {-3, -3, 0}, {1, 1, 1},
                                   Color::white(), "Unlit");
  open = &add<SkinnedMeshRenderer>(e, "open", "figure:testgate", {1, -3, 0}, {1, 1, 1},
                                   Color::white(), "Unlit");
  open->setBlendShapeWeight(0, 100.0f);

  // Interface: a star mask (120 px, at 460..580 x 120..240) holding a cyan sheet, and inside
  // it a round mask holding a magenta square.
  e.service<SpriteLibrary>().addSprite("test:star", 64, 64, starPixels(64));
  Canvas& canvas = createCanvas(e, "hud");
  canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
  RectTransform& star = createElement(canvas.gameObject(), "star");
  star.anchorMin = star.anchorMax = star.pivot = {0, 0};
  star.anchoredPosition = {460, 120};
  star.sizeDelta = {120, 120};
  star.gameObject().addComponent<Image>().sprite = "test:star";
  Mask& mask = star.gameObject().addComponent<Mask>();
  mask.shape = MaskShape::Image;
  mask.showMaskGraphic = false;
  RectTransform& sheet = createElement(star.gameObject(), "sheet");
  sheet.sizeDelta = {200, 200};
  sheet.gameObject().addComponent<Image>().color = Color{0, 1, 1, 1};
  RectTransform& round = createElement(star.gameObject(), "round");
  round.sizeDelta = {40, 40};
  round.gameObject().addComponent<Image>().sprite = "circle";
  round.gameObject().addComponent<Mask>().shape = MaskShape::Image;
  RectTransform& inner = createElement(round.gameObject(), "inner");
  inner.sizeDelta = {100, 100};
  inner.gameObject().addComponent<Image>().color = Color{1, 0, 1, 1};
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = argc > 1 ? argv[1] : "render_looks.png";
  EngineConfig cfg;
  cfg.headless = false;
  cfg.screenWidth = kWidth;
  cfg.screenHeight = kHeight;
  cfg.echoLog = true;
  Engine engine(cfg);
  SkinnedMeshRenderer *shut = nullptr, *open = nullptr;
  buildScene(engine, shut, open);
  std::string error;
  auto window = smoke::openWindow(engine, "render_looks", false);
  if (!window) return 1;
  for (int i = 0; i < 4; ++i)
    engine.step();
  if (!window->saveScreenshot(path, error)) {
    std::fprintf(stderr, "render_looks: screenshot failed: %s\n", error.c_str());
    return 1;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* img = stbi_load(path.c_str(), &w, &h, &n, 3);
  if (!img || w != kWidth || h != kHeight) {
    std::fprintf(stderr, "render_looks: cannot read back %s\n", path.c_str());
    return 1;
  }
  // Pixels by screen position, origin at the bottom left like the interface.
  auto at = [&](int x, int y) {
    const unsigned char* p =
        img +
        (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    return Pixel{p[0], p[1], p[2]};
  };
  Camera* cam = engine.findObjectOfType<Camera>();
  auto screen = [&](Vector3 world) {
    Vector3 s = cam->worldToScreenPoint(world);
    return std::pair<int, int>{static_cast<int>(s.x), static_cast<int>(s.y)};
  };
  auto worldAt = [&](Vector3 world) {
    auto [x, y] = screen(world);
    return at(x, y);
  };
  // Over a disc of a ball (radius in world units), the count of pixels passing `test`.
  auto countIn = [&](Vector3 centre, float radius, auto test) {
    auto [cx, cy] = screen(centre);
    auto [ex, ey] = screen(centre + Vector3{radius, 0, 0});
    const int r = std::abs(ex - cx);
    int count = 0;
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r && test(at(x, y))) ++count;
    return count;
  };
  int failures = 0;
  auto check = [&](bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok) ++failures;
  };
  auto fmt = [](Pixel p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
  };

  auto bloody = [](Pixel p) { return p.r > 60 && p.r > 2 * p.g && p.r > 2 * p.b; };
  const int plainRed = countIn({-7, 3, 0}, 0.95f, bloody);
  const int injuredRed = countIn({-4.5f, 3, 0}, 0.95f, bloody);
  check(plainRed == 0 && injuredRed > 150, "the injured ball is bloodied (" +
                                               std::to_string(injuredRed) + " red pixels, " +
                                               std::to_string(plainRed) + " on the plain one)");
  long plainSum = 0, litSum = 0;
  countIn({-1.5f, 3, 0}, 0.95f, [&](Pixel p) { return (plainSum += p.sum(), false); });
  countIn({1, 3, 0}, 0.95f, [&](Pixel p) { return (litSum += p.sum(), false); });
  Pixel rimPlain = worldAt({-1.5f + 0.9f, 3, 0}), rimLit = worldAt({1 + 0.9f, 3, 0});
  check(
      litSum > plainSum * 13 / 10 && rimLit.r > rimLit.b + 60 && rimPlain.r < rimPlain.b + 20,
      "the highlighted ball glows warm at its outline " + fmt(rimLit) + " beside " + fmt(rimPlain));
  Pixel tinted = worldAt({4, 3, 0});
  check(tinted.r > 200 && tinted.g < 30 && tinted.b < 30,
        "_TintColor reddens white " + fmt(tinted));

  Pixel left = worldAt({-6.2f, 0, 0}), right = worldAt({-3.8f, 0, 0}), bare = worldAt({3, 0, 0});
  check(left.sum() < 30, "black in the lightmap darkens the lit colour " + fmt(left));
  check(right.r > bare.r + 60 && right.r > 170,
        "white in the lightmap brightens it past the plain colour " + fmt(right) + " vs " +
            fmt(bare));
  Pixel tileLeft = worldAt({-2.2f, 0, 0}), tileRight = worldAt({0.2f, 0, 0});
  check(tileLeft.r > 170 && tileRight.r > 170,
        "a renderer's tile of the lightmap is all it samples " + fmt(tileLeft) + " " +
            fmt(tileRight));

  auto red = [](Pixel p) { return p.r > 150 && p.g < 60 && p.b < 60; };
  check(red(worldAt({-3, -3 + 0.6f, 0})) && !red(worldAt({-3, -3 - 0.9f, 0})),
        "with no weight the gate is shut");
  check(!red(worldAt({1, -3 + 0.6f, 0})) && red(worldAt({1, -3 - 0.9f, 0})),
        "at weight 100 the blend shape has swung the gate open");

  auto cyan = [](Pixel p) { return p.r < 40 && p.g > 200 && p.b > 200; };
  auto magenta = [](Pixel p) { return p.r > 200 && p.g < 40 && p.b > 200; };
  check(cyan(at(502, 155)) && cyan(at(520, 225)) && cyan(at(480, 195)),
        "the sheet shows inside the star, out to its tips " + fmt(at(502, 155)) +
            fmt(at(520, 225)) + fmt(at(480, 195)));
  check(!cyan(at(463, 123)) && !cyan(at(577, 123)) && !cyan(at(463, 237)),
        "and not in the star's rect outside its points " + fmt(at(463, 123)));
  check(magenta(at(520, 180)),
        "the inner mask shows its square at its middle " + fmt(at(520, 180)));
  check(!magenta(at(520 - 23, 183)) && cyan(at(520 - 23, 183)),
        "the square stops at the round mask's edge, the star's sheet around it");

  stbi_image_free(img);
  // A second frame with the gate shut again: the blended copy gives way to the plain mesh.
  open->setBlendShapeWeight(0, 0.0f);
  engine.step();
  std::string againPath = path + ".shut.png";
  if (!window->saveScreenshot(againPath, error)) return 1;
  img = stbi_load(againPath.c_str(), &w, &h, &n, 3);
  if (!img) return 1;
  check(red(worldAt({1, -3 + 0.6f, 0})), "weight 0 again shuts the gate");
  stbi_image_free(img);
  std::printf("%s\n", failures == 0 ? "all checks hold" : "some checks failed");
  return failures == 0 ? 0 : 1;
}
