#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/media/MeshRenderer.h"
#include "platform/scene/LightmapBaker.h"
#include "platform/ui/SpriteLibrary.h"

namespace drovan {
namespace {

// A saloon of two boxes (a tall front and a low porch roof) and a barrel that is no box.
struct Saloon : ::testing::Test {
  Engine engine;
  MaterialPtr wood = Material::create("wood");
  GameObject& root = engine.createObject("saloon");
  MeshRenderer& front = part("front", "box", {0, 3, 0}, {8, 6, 6});
  MeshRenderer& porch = part("porch", "box", {0, 2.6f, -4}, {8, 0.2f, 2});
  MeshRenderer& barrel = part("barrel", "cylinder", {3, 0.5f, -4}, {0.6f, 0.5f, 0.6f});
  MeshRenderer& elsewhere = [this]() -> MeshRenderer& {
    auto& r = engine.createObject("shed").addComponent<MeshRenderer>();
    r.mesh = "box";
    r.setSharedMaterial(wood);
    return r;
  }();

  MeshRenderer& part(const char* name, const char* mesh, Vector3 at, Vector3 size) {
    GameObject& o = engine.createObject(name, &root.transform());
    o.transform().setPosition(at);
    o.transform().setLocalScale(size);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.setSharedMaterial(wood);
    return r;
  }
  // The lightmap's texel (rgb 0..255) under a box part's face point (face 0..5 as the box
  // lays them out, u and v 0..1 across it).
  std::array<int, 3> texel(const std::string& id, const MeshRenderer& r, int face, float u,
                           float v) {
    const SpriteFrame* f = engine.service<SpriteLibrary>().find(id);
    EXPECT_NE(f, nullptr);
    if (!f) return {0, 0, 0};
    const float inset = 0.03f;
    Vector2 uv2{(static_cast<float>(face % 3) + inset + u * (1 - 2 * inset)) / 3.0f,
                (static_cast<float>(face / 3) + inset + v * (1 - 2 * inset)) / 2.0f};
    const Vector4 st = r.lightmapScaleOffset;
    const float x = (uv2.x * st.x + st.z) * static_cast<float>(f->width);
    const float yUp = (uv2.y * st.y + st.w) * static_cast<float>(f->height);
    const int px = std::clamp(static_cast<int>(x), 0, f->width - 1);
    const int py = std::clamp(f->height - 1 - static_cast<int>(yUp), 0, f->height - 1);
    const uint8_t* p = f->sheet->rgba.data() + (static_cast<size_t>(py) * f->sheet->width + px) * 4;
    return {p[0], p[1], p[2]};
  }
};

TEST_F(Saloon, EveryPartGetsATileAndItsOwnMaterialWithTheLightmap) {
  BuildingLightmaps maps = bakeBuildingLightmaps(engine, root, "saloon", {}, true);
  EXPECT_EQ(maps.parts, 2);
  EXPECT_EQ(maps.day, "lightmap:saloon:day");
  EXPECT_EQ(maps.night, "lightmap:saloon:night");
  EXPECT_TRUE(engine.service<SpriteLibrary>().hasSprite(maps.day));
  EXPECT_TRUE(engine.service<SpriteLibrary>().hasSprite(maps.night));
  // Tiles of their own, apart from each other; the barrel on a point of the plain tile.
  EXPECT_NE(front.lightmapScaleOffset, porch.lightmapScaleOffset);
  EXPECT_GT(front.lightmapScaleOffset.x, 0.0f);
  EXPECT_EQ(barrel.lightmapScaleOffset.x, 0.0f);
  EXPECT_EQ(barrel.lightmapScaleOffset.y, 0.0f);
  for (MeshRenderer* r : {&front, &porch, &barrel}) {
    ASSERT_NE(r->sharedMaterial(), wood);
    EXPECT_EQ(r->sharedMaterial()->getTexture("_GI"), maps.night);
  }
  // The shared asset and the shed outside the building are left alone.
  EXPECT_EQ(wood->getTexture("_GI"), "");
  EXPECT_EQ(elsewhere.sharedMaterial()->getTexture("_GI"), "");

  setLightmap(root, maps.day);
  for (MeshRenderer* r : {&front, &porch, &barrel})
    EXPECT_EQ(r->sharedMaterial()->getTexture("_GI"), maps.day);
  setLightmap(root, "");
  EXPECT_EQ(front.sharedMaterial()->getTexture("_GI"), maps.day);
}

TEST_F(Saloon, WindowsGlowByNightAndLampsThrowPools) {
  BuildingLightmapOptions o;
  o.lamps.push_back({{-3.0f, 1.5f, -4.5f}, 5.0f});  // at the porch's west end
  BuildingLightmaps maps = bakeBuildingLightmaps(engine, root, "saloon", o);
  // The front wall (-z, face 5: u up the wall, v across it from the west): its east window
  // sits 1.5 m up and 6.7 m across, out of the lamp's reach.
  auto glass = texel(maps.night, front, 5, 1.5f / 6.0f, 6.67f / 8.0f);
  auto wallByDay = texel(maps.day, front, 5, 0.3f / 6.0f, 0.02f);
  auto back = texel(maps.night, front, 4, 0.3f / 6.0f, 0.02f);
  auto glassByDay = texel(maps.day, front, 5, 1.5f / 6.0f, 6.67f / 8.0f);
  EXPECT_GT(glass[0], 200) << "a window glows warm at night";
  EXPECT_GT(glass[0], glass[2] + 60) << "warm, not white";
  EXPECT_LT(glassByDay[2], 128) << "dark glass by day";
  EXPECT_NEAR(wallByDay[0], 128, 30) << "by day the wall takes the plain light";
  EXPECT_LT(back[0], 80) << "the back wall, far from the lamp, lies in the moonlight";
  // The porch roof's underside (-y, face 3: v runs east) right over the lamp is in its pool.
  auto pool = texel(maps.night, porch, 3, 0.5f, 0.1f);
  EXPECT_GT(pool[0], back[0] + 60);
}

TEST_F(Saloon, DaylightPoolsRoundTheWindowsAndTheLevelsAreTheBuildingsOwn) {
  BuildingLightmapOptions o;
  o.windowWallHeight = 0.0f;
  o.dayLevel = 0.4f;
  o.nightLevel = 0.3f;
  // Daylight falling in a metre in front of the wall's west end.
  o.windows.push_back({{-3.5f, 1.5f, -4.0f}, 3.0f, Color{0.3f, 0.3f, 0.25f, 1}});
  BuildingLightmaps maps = bakeBuildingLightmaps(engine, root, "saloon", o);
  // The front wall (face 5) by the light and at its far end, 1.5 m up.
  auto nearWindow = texel(maps.day, front, 5, 0.25f, 0.05f);
  auto farEnd = texel(maps.day, front, 5, 0.25f, 0.95f);
  EXPECT_GT(nearWindow[0], farEnd[0] + 20) << "brighter by the window";
  EXPECT_NEAR(farEnd[0], 102, 6) << "the day level";
  auto night = texel(maps.night, front, 5, 0.25f, 0.05f);
  EXPECT_NEAR(night[0], 77, 4) << "the night level, no window glow without windows";
  EXPECT_GT(night[2], night[0]) << "moonlight is blue";
}

TEST_F(Saloon, GlowsKeepTheirOwnLightDayAndNight) {
  MeshRenderer& flame = part("flame", "sphere", {0, 1, -4}, {0.2f, 0.2f, 0.2f});
  flame.setSharedMaterial(Material::create("flame", "Unlit"));
  MeshRenderer& halo = part("halo", "sphere", {0, 1, -4}, {0.6f, 0.6f, 0.6f});
  halo.setSharedMaterial(Material::create("halo", "Particle"));
  BuildingLightmaps maps = bakeBuildingLightmaps(engine, root, "saloon", {}, true);
  setLightmap(root, maps.day);
  EXPECT_EQ(front.sharedMaterial()->getTexture("_GI"), maps.day);
  EXPECT_EQ(flame.sharedMaterial()->getTexture("_GI"), "");
  EXPECT_EQ(halo.sharedMaterial()->getTexture("_GI"), "");
}

TEST(LightmapBaker, ABuildingWithoutBoxesBakesNothing) {
  Engine engine;
  GameObject& root = engine.createObject("well");
  GameObject& o = engine.createObject("ring", &root.transform());
  o.addComponent<MeshRenderer>().mesh = "cylinder";
  BuildingLightmaps maps = bakeBuildingLightmaps(engine, root, "well");
  EXPECT_EQ(maps.parts, 0);
  EXPECT_TRUE(maps.day.empty());
  EXPECT_FALSE(engine.service<SpriteLibrary>().hasSprite("lightmap:well:day"));
}

}  // namespace
}  // namespace drovan
