// Opens a window and draws a first-person rig (a red gun) held behind a blue wall that stands
// right before the eye: the gun must show whole over the wall, at the same size whatever the
// world camera's zoom. Then a post-process volume takes the colour out of the view, as a
// hunt's scan does, by its weight. Run under Xvfb with software GL; exits 0 when every check
// holds.

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SmokeWindow.h"
#include "platform/camera/Camera.h"
#include "platform/camera/FirstPersonCamera.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/core/Engine.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/render/GameWindow.h"

using namespace drovan;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

MeshRenderer& addBox(Engine& e, const char* name, Transform* parent, Vector3 localPos,
                     Vector3 scale, Color color) {
  GameObject& o = e.createObject(name, parent);
  o.transform().setLocalPosition(localPos);
  o.transform().setLocalScale(scale);
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = "box";
  MaterialPtr m = Material::create(name);
  m->setColor(color);
  r.setSharedMaterial(m);
  return r;
}

struct Pixel {
  int r, g, b;
};

}  // namespace

int main(int argc, char** argv) {
  std::string path = argc > 1 ? argv[1] : "first_person_smoke.png";
  EngineConfig cfg;
  cfg.headless = false;
  cfg.screenWidth = kWidth;
  cfg.screenHeight = kHeight;
  Engine engine(cfg);

  GameObject& eye = engine.createObject("camera");
  eye.tag = "MainCamera";
  eye.transform().setPosition({0, 1.6f, 0});
  Camera& world = eye.addComponent<Camera>();
  world.clearFlags = CameraClearFlags::SolidColor;
  world.backgroundColor = {0, 0, 0, 1};
  // A wall a few centimetres past the near plane, filling the view; the gun "lies behind" it.
  addBox(engine, "wall", nullptr, {0, 1.6f, 0.45f}, {4, 4, 0.1f}, {0.1f, 0.2f, 0.95f, 1});
  FirstPersonCamera& fp = FirstPersonCamera::create(world);
  MeshRenderer& gun = addBox(engine, "gun", &eye.transform(), {0, -0.05f, 0.7f},
                             {0.08f, 0.08f, 0.5f}, {0.95f, 0.1f, 0.1f, 1});
  fp.adopt(gun.gameObject());

  std::string error;
  auto window = smoke::openWindow(engine, "first_person_smoke");
  if (!window) return 1;

  int failures = 0;
  auto check = [&](bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok) ++failures;
  };
  // Draws a few frames and counts the gun's pixels; `centre` and `corner` get two samples.
  auto shoot = [&](const std::string& file, Pixel& centre, Pixel& corner) {
    for (int i = 0; i < 3; ++i)
      engine.step();
    if (!window->saveScreenshot(file, error)) {
      std::fprintf(stderr, "first_person_smoke: screenshot failed: %s\n", error.c_str());
      std::exit(1);
    }
    int w = 0, h = 0, n = 0;
    unsigned char* img = stbi_load(file.c_str(), &w, &h, &n, 3);
    if (!img || w != kWidth || h != kHeight) {
      std::fprintf(stderr, "first_person_smoke: cannot read back %s\n", file.c_str());
      std::exit(1);
    }
    auto at = [&](int x, int y) {
      const unsigned char* p =
          img +
          (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
      return Pixel{p[0], p[1], p[2]};
    };
    int red = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Pixel p = at(x, y);
        if (p.r > 2 * p.b + 20 && p.r > 2 * p.g + 20) ++red;
      }
    centre = at(w / 2, h / 2 - 12);
    corner = at(20, h - 20);
    stbi_image_free(img);
    return red;
  };

  Pixel centre{}, corner{};
  const int wide = shoot(path, centre, corner);
  check(centre.r > 2 * centre.b && centre.r > 60,
        "the gun shows over the wall that stands before it (" + std::to_string(centre.r) + ", " +
            std::to_string(centre.g) + ", " + std::to_string(centre.b) + ")");
  check(corner.b > 2 * corner.r && corner.b > 60, "the wall fills the rest of the view");
  check(wide > 300, std::to_string(wide) + " pixels of the gun");

  world.fieldOfView = 20.0f;  // the world camera zooms to aim; the rig keeps its own lens
  const int zoomed = shoot(path + ".zoomed.png", centre, corner);
  check(std::abs(zoomed - wide) * 50 < wide, "the gun keeps its size when the world zooms (" +
                                                 std::to_string(wide) + " and " +
                                                 std::to_string(zoomed) + " pixels)");

  world.cullingMask = ~0;  // a scene that resets the world camera's layers
  Pixel c2{}, k2{};
  shoot(path + ".mask.png", c2, k2);
  check(c2.r > 2 * c2.b, "the gun still shows over the wall after the world camera's mask changed");

  world.renderPostProcessing = true;
  PostProcessVolume& scan = engine.createObject("scan").addComponent<PostProcessVolume>();
  scan.look.saturation = 0.0f;
  scan.weight = 1.0f;
  Pixel c3{}, k3{};
  shoot(path + ".grey.png", c3, k3);
  check(std::abs(k3.r - k3.b) < 6 && std::abs(k3.g - k3.b) < 6 && k3.b > 20,
        "a volume without saturation greys the wall (" + std::to_string(k3.r) + ", " +
            std::to_string(k3.g) + ", " + std::to_string(k3.b) + ")");
  scan.weight = 0.5f;
  Pixel c4{}, k4{};
  shoot(path + ".half.png", c4, k4);
  check(k4.b > k4.r + 40 && k4.b < corner.b,
        "at half weight the wall keeps half its colour (" + std::to_string(k4.r) + ", " +
            std::to_string(k4.g) + ", " + std::to_string(k4.b) + ")");
  return failures == 0 ? 0 : 1;
}
