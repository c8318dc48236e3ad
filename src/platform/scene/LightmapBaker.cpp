#include "platform/scene/LightmapBaker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/Renderer.h"
#include "platform/ui/SpriteLibrary.h"

namespace drovan {

namespace {

// How the box mesh lays its faces out (ProceduralMesh::box): corner a at uv (0, 0), b at
// (1, 0), d at (0, 1), in the unit box's space; tiles +x, -x, +y along the bottom row and -y,
// +z, -z along the top.
struct Face {
  Vector3 a, b, d, normal;
};
constexpr float h = 0.5f;
const Face kFaces[6] = {
    {{h, -h, -h}, {h, h, -h}, {h, -h, h}, {1, 0, 0}},
    {{-h, -h, h}, {-h, h, h}, {-h, -h, -h}, {-1, 0, 0}},
    {{-h, h, -h}, {-h, h, h}, {h, h, -h}, {0, 1, 0}},
    {{-h, -h, h}, {-h, -h, -h}, {h, -h, h}, {0, -1, 0}},
    {{h, -h, h}, {h, h, h}, {-h, -h, h}, {0, 0, 1}},
    {{-h, -h, -h}, {-h, h, -h}, {h, -h, -h}, {0, 0, -1}},
};
constexpr float kInset = 0.03f;  // as ProceduralMesh::box insets its tiles

const Color kWindowGlow{1.0f, 0.8f, 0.45f, 1.0f};

struct Texel {
  Color day;
  Color night;
};

// Whether a point of a wall (metres from the wall's left and bottom edges) is glass, and how
// near it is to a pane (0 far .. 1 on the glass) for the glow around it.
float windowAt(float across, float up, float width, float height) {
  const float storey = 3.2f;
  const int floors = std::max(1, static_cast<int>(height / storey));
  const int columns = std::max(1, static_cast<int>(width / 2.4f));
  const float pitch = width / static_cast<float>(columns);
  const float cx = (std::floor(across / pitch) + 0.5f) * pitch;
  const int floor = std::clamp(static_cast<int>(up / storey), 0, floors - 1);
  const float cy = 1.5f + static_cast<float>(floor) * storey;
  const float dx = std::fabs(across - cx) - 0.4f, dy = std::fabs(up - cy) - 0.55f;
  const float outside = std::max(dx, dy);
  if (outside <= 0.0f) return 1.0f;
  return std::max(0.0f, 1.0f - outside / 0.45f) * 0.35f;
}

Texel lightAt(const Matrix4x4& model, const Face& f, float u, float v,
              const BuildingLightmapOptions& o) {
  const Vector3 local = f.a + (f.b - f.a) * u + (f.d - f.a) * v;
  const Vector3 world = model.multiplyPoint3x4(local);
  const Vector3 alongU = model.multiplyVector(f.b - f.a);
  const Vector3 alongV = model.multiplyVector(f.d - f.a);
  const Vector3 normal = model.multiplyVector(f.normal).normalized();
  const Vector3 bottom = model.multiplyPoint3x4({0, -h, 0});
  const float above = world.y - bottom.y;

  Texel t;
  // Day: the plain light, darker where the walls meet the ground, brighter round the windows.
  const float contact =
      std::fabs(normal.y) < 0.5f ? 0.8f + 0.2f * Mathf::clamp01(above / 1.2f) : 1.0f;
  const float dayLevel = o.dayLevel * contact;
  Color day{dayLevel, dayLevel, dayLevel, 1.0f};
  Color night{o.nightLevel, o.nightLevel, o.nightLevel * 1.15f, 1.0f};
  // A light's pool: strongest under it, fading out at its radius, weaker on faces turned away.
  auto pool = [&](const LightmapLamp& lamp, Color& into) {
    const Vector3 toLamp = lamp.position - world;
    const float d = toLamp.magnitude();
    if (d >= lamp.radius || lamp.radius <= 0.0f) return;
    const float fall = 1.0f - d / lamp.radius;
    const float facing = d > 1e-3f ? std::max(0.25f, Vector3::dot(normal, toLamp / d)) : 1.0f;
    const float k = fall * fall * facing * 0.9f;
    into.r += lamp.color.r * k;
    into.g += lamp.color.g * k;
    into.b += lamp.color.b * k;
  };
  for (const LightmapLamp& lamp : o.lamps)
    pool(lamp, night);
  for (const LightmapLamp& window : o.windows)
    pool(window, day);
  t.day = Color{Mathf::clamp01(day.r), Mathf::clamp01(day.g), Mathf::clamp01(day.b), 1.0f};
  // Windows on the walls of tall parts: warm glass by night, dark glass by day.
  const float wallHeight = alongU.magnitude();
  const float wallWidth = alongV.magnitude();
  if (o.windowWallHeight > 0.0f && std::fabs(normal.y) < 0.5f && wallHeight >= o.windowWallHeight &&
      wallWidth >= 1.5f && std::fabs(alongU.y) > 0.5f * wallHeight) {
    const float glass = windowAt(v * wallWidth, u * wallHeight, wallWidth, wallHeight);
    night.r += kWindowGlow.r * glass;
    night.g += kWindowGlow.g * glass;
    night.b += kWindowGlow.b * glass;
    if (glass >= 1.0f) t.day = t.day * Color{0.55f, 0.6f, 0.7f, 1.0f};
  }
  t.night = Color{Mathf::clamp01(night.r), Mathf::clamp01(night.g), Mathf::clamp01(night.b), 1};
  return t;
}

uint8_t byte(float x) {
  return static_cast<uint8_t>(std::lround(Mathf::clamp01(x) * 255.0f));
}

void put(std::vector<uint8_t>& rgba, int width, int x, int yFromBottom, int height, Color c) {
  // Sprite rows run top down.
  const size_t i = (static_cast<size_t>(height - 1 - yFromBottom) * static_cast<size_t>(width) +
                    static_cast<size_t>(x)) *
                   4;
  rgba[i] = byte(c.r);
  rgba[i + 1] = byte(c.g);
  rgba[i + 2] = byte(c.b);
  rgba[i + 3] = 255;
}

}  // namespace

BuildingLightmaps bakeBuildingLightmaps(Engine& engine, GameObject& root, const std::string& id,
                                        const BuildingLightmapOptions& options, bool night) {
  BuildingLightmaps out;
  std::vector<Renderer*> renderers = root.getComponentsInChildren<Renderer>(true);
  std::vector<MeshRenderer*> boxes;
  for (Renderer* r : renderers)
    if (auto* m = dynamic_cast<MeshRenderer*>(r); m && (m->mesh == "box" || m->mesh == "cube"))
      boxes.push_back(m);
  if (boxes.empty()) return out;

  const int face = std::clamp(options.facePixels, 4, 64);
  const int tileW = 3 * face, tileH = 2 * face;
  // Tile 0 is the plain tile for the shapes that are not boxes.
  const int tiles = static_cast<int>(boxes.size()) + 1;
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(tiles))));
  const int rows = (tiles + columns - 1) / columns;
  const int width = columns * tileW, height = rows * tileH;
  std::vector<uint8_t> day(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  std::vector<uint8_t> dark(day.size(), 0);
  auto tileOrigin = [&](int tile, int& x0, int& y0) {
    x0 = (tile % columns) * tileW;
    y0 = (tile / columns) * tileH;
  };
  auto scaleOffset = [&](int tile) {
    int x0, y0;
    tileOrigin(tile, x0, y0);
    return Vector4{static_cast<float>(tileW) / static_cast<float>(width),
                   static_cast<float>(tileH) / static_cast<float>(height),
                   static_cast<float>(x0) / static_cast<float>(width),
                   static_cast<float>(y0) / static_cast<float>(height)};
  };
  for (int tile = 0; tile < columns * rows; ++tile) {
    int x0, y0;
    tileOrigin(tile, x0, y0);
    for (int y = 0; y < tileH; ++y)
      for (int x = 0; x < tileW; ++x) {
        const float d = options.dayLevel, n = options.nightLevel;
        put(day, width, x0 + x, y0 + y, height, Color{d, d, d, 1});
        put(dark, width, x0 + x, y0 + y, height, Color{n, n, n * 1.15f, 1});
      }
  }
  for (size_t b = 0; b < boxes.size(); ++b) {
    const int tile = static_cast<int>(b) + 1;
    int x0, y0;
    tileOrigin(tile, x0, y0);
    const Matrix4x4& model = boxes[b]->transform().localToWorldMatrix();
    for (int f = 0; f < 6; ++f) {
      const int fx = (f % 3) * face, fy = (f / 3) * face;
      for (int y = 0; y < face; ++y)
        for (int x = 0; x < face; ++x) {
          // The texel's centre in the face's own 0..1, undoing the tile's inset.
          const float s = (static_cast<float>(x) + 0.5f) / static_cast<float>(face);
          const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(face);
          const float u = Mathf::clamp01((s - kInset) / (1.0f - 2.0f * kInset));
          const float v = Mathf::clamp01((t - kInset) / (1.0f - 2.0f * kInset));
          const Texel light = lightAt(model, kFaces[f], u, v, options);
          put(day, width, x0 + fx + x, y0 + fy + y, height, light.day);
          put(dark, width, x0 + fx + x, y0 + fy + y, height, light.night);
        }
    }
    boxes[b]->lightmapScaleOffset = scaleOffset(tile);
  }
  out.day = "lightmap:" + id + ":day";
  out.night = "lightmap:" + id + ":night";
  out.parts = static_cast<int>(boxes.size());
  SpriteLibrary& sprites = engine.service<SpriteLibrary>();
  sprites.addSprite(out.day, width, height, std::move(day));
  sprites.addSprite(out.night, width, height, std::move(dark));

  // The plain tile's centre, at no scale, for every part that is not a box.
  const Vector4 plain = scaleOffset(0);
  for (Renderer* r : renderers) {
    if (std::find(boxes.begin(), boxes.end(), r) == boxes.end())
      r->lightmapScaleOffset = {0.0f, 0.0f, plain.z + plain.x * 0.5f, plain.w + plain.y * 0.5f};
    // Copies of their own: the atlas fits this building's parts only.
    r->materials();
  }
  setLightmap(root, night ? out.night : out.day);
  return out;
}

void setLightmap(GameObject& root, const std::string& textureId) {
  if (textureId.empty()) return;
  for (Renderer* r : root.getComponentsInChildren<Renderer>(true))
    for (const MaterialPtr& m : r->sharedMaterials())
      if (m && takesLightmap(*m)) m->setTexture("_GI", textureId);
}

bool takesLightmap(const Material& material) {
  for (const char* selfLit : {"Unlit", "Particle", "Sprite", "UI"})
    if (material.shader.rfind(selfLit, 0) == 0) return false;
  return true;
}

}  // namespace drovan
