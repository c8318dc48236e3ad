/*
 * Covers how materials are shared, copied and read. A renderer holds shared materials until
 * material() or materials() is called, which replaces them with copies of its own, so later writes
 * stay on that renderer. A material keeps its properties by name and mirrors the ones the renderer
 * draws into fixed slots, with a stamp that tells when a slot texture changed. Values a material
 * lacks can be filled from the engine's globals through MediaService.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/media/Material.h"
#include "platform/media/MediaService.h"
#include "platform/media/MeshRenderer.h"

namespace drovan {
namespace {

// Two renderers start on one shared material, so a test can change one side and look for the
// effect, or its absence, on the other.
struct TwoRenderers : ::testing::Test {
  Engine engine;
  MaterialPtr coat = Material::create("coat");
  MeshRenderer& r1 = engine.createObject("lawman1").addComponent<MeshRenderer>();
  MeshRenderer& r2 = engine.createObject("lawman2").addComponent<MeshRenderer>();
  TwoRenderers() {
    coat->setFloat("_dark", 0.0f);
    r1.setSharedMaterial(coat);
    r2.setSharedMaterial(coat);
  }
};

TEST_F(TwoRenderers, InstanceChangesStayOnTheirRenderer) {
  MaterialPtr mine = r1.material();
  ASSERT_NE(mine, nullptr);
  EXPECT_NE(mine, coat);
  EXPECT_EQ(mine->name, "coat (Instance)");
  EXPECT_EQ(r1.material(), mine);  // made once
  // The copy has taken the asset's place in the slot, so the shared getter returns the copy too,
  // and ownsMaterial is what tells the two states apart.
  EXPECT_EQ(r1.sharedMaterial(), mine);
  EXPECT_TRUE(r1.ownsMaterial(0));

  mine->setInt("_rimEffects", 1);
  EXPECT_EQ(r1.material()->getInt("_rimEffects"), 1);
  // The fallback of -1 shows that the property is absent, which a default of 0 could not tell from
  // a stored zero.
  EXPECT_EQ(r2.sharedMaterial()->getInt("_rimEffects", -1), -1);
  EXPECT_FALSE(coat->hasProperty("_rimEffects"));
}

TEST_F(TwoRenderers, SharedChangesReachEveryRendererStillOnTheAsset) {
  r1.material()->setFloat("_dark", 0.25f);  // r1 has its own copy from here on
  // r2 has not called material(), so this pointer is the asset itself and the write lands in coat.
  // The copy on r1 was made before it and keeps 0.25.
  r2.sharedMaterial()->setFloat("_dark", 0.5f);
  EXPECT_FLOAT_EQ(coat->getFloat("_dark"), 0.5f);
  EXPECT_FLOAT_EQ(r2.sharedMaterial()->getFloat("_dark"), 0.5f);
  EXPECT_FLOAT_EQ(r1.material()->getFloat("_dark"), 0.25f);
}

TEST_F(TwoRenderers, AssigningAgainDropsTheCopy) {
  r1.material()->setColor("_rimC", Color::white());
  auto gun = Material::create("gunMat");
  // Assigning puts gun itself in the slot, not a copy, so the renderer owns nothing until
  // material() is called again below.
  r1.setMaterial(gun);
  EXPECT_EQ(r1.sharedMaterial(), gun);
  EXPECT_FALSE(r1.ownsMaterial(0));
  EXPECT_NE(r1.material(), gun);
  // The rim colour was written to the dropped copy of coat and must not carry over to the new
  // material.
  EXPECT_FALSE(gun->hasProperty("_rimC"));
}

TEST_F(TwoRenderers, EveryMaterialSlotGetsItsOwnCopy) {
  auto second = Material::create("skin");
  // The empty slot must keep its place, so the result has three entries and the indices still
  // match.
  r1.setSharedMaterials({coat, second, nullptr});
  auto mats = r1.materials();
  ASSERT_EQ(mats.size(), 3u);
  EXPECT_NE(mats[0], coat);
  EXPECT_NE(mats[1], second);
  EXPECT_EQ(mats[2], nullptr);
  for (auto& m : mats)
    if (m) m->setFloat("_stealthM", 0.7f);
  EXPECT_FALSE(second->hasProperty("_stealthM"));
  // The vectors hold pointers, so equality here means the same objects and not merely equal
  // contents.
  EXPECT_EQ(r1.materials(), mats);  // the same copies on the next call
  MeshRenderer& bare = engine.createObject("bare").addComponent<MeshRenderer>();
  // A renderer with no materials gives null, so callers must check before writing through it.
  EXPECT_EQ(bare.material(), nullptr);
  EXPECT_TRUE(bare.materials().empty());
}

TEST(MaterialTest, PropertiesByKindWithFallbacks) {
  Material m("sign");
  m.setFloat("_flash", 0.5f);
  m.setInt("_injSet", 1);
  m.setColor("_TintColor", Color::red());
  m.setTexture("_GI", "nightLightmap");
  m.setVector("_Wind", {1, 2, 3, 4});
  EXPECT_FLOAT_EQ(m.getFloat("_flash"), 0.5f);
  EXPECT_EQ(m.getInt("_injSet"), 1);
  EXPECT_FLOAT_EQ(m.getFloat("_injSet"), 1.0f);  // one space for floats and integers
  // The property exists as a float, so the fallback of 9 is not used and the stored 0.5 is rounded
  // to 0.
  EXPECT_EQ(m.getInt("_flash", 9), 0);           // 0.5 rounds to even
  EXPECT_EQ(m.getColor("_TintColor"), Color::red());
  EXPECT_EQ(m.getTexture("_GI"), "nightLightmap");
  EXPECT_EQ(m.getVector("_Wind"), (Vector4{1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(m.getFloat("_missing", 3.0f), 3.0f);
  EXPECT_EQ(m.getTexture("_missing"), "");
  // The setters without a name write to the properties _Color and _MainTex, as the two reads below
  // show.
  m.setColor(Color::blue());
  m.setMainTexture("horseCoat");
  EXPECT_EQ(m.getColor("_Color"), Color::blue());
  EXPECT_EQ(m.getTexture("_MainTex"), "horseCoat");
  auto copy = m.instantiate();
  EXPECT_EQ(copy->getTexture("_GI"), "nightLightmap");
}

TEST(MaterialTest, GlobalShaderValuesFillInWhatAMaterialLacks) {
  Engine engine;
  MediaService& media = engine.service<MediaService>();
  media.setGlobalFloat("_dark", 0.5f);
  EXPECT_FLOAT_EQ(engine.globalFloat("_dark"), 0.5f);  // one set of globals for everyone
  Material own("lawman");
  Material plain("sign");
  own.setFloat("_dark", 0.9f);
  // The material's own value wins, then the global one, then the caller's fallback: 0.9 for own,
  // 0.5 for plain, and 2.0 for a name that neither has.
  EXPECT_FLOAT_EQ(media.resolveFloat(own, "_dark"), 0.9f);
  EXPECT_FLOAT_EQ(media.resolveFloat(plain, "_dark"), 0.5f);
  EXPECT_FLOAT_EQ(media.resolveFloat(plain, "_other", 2.0f), 2.0f);
  media.setGlobalColor("_FogColor", Color::gray());
  EXPECT_EQ(media.resolveColor(plain, "_FogColor"), Color::gray());
  media.setGlobalInt("_quality", 2);
  EXPECT_EQ(media.globalInt("_quality"), 2);
  media.setGlobalTexture("_Sky", "dusk");
  EXPECT_EQ(media.globalTexture("_Sky"), "dusk");
}

// The values the renderer draws are found in their slots whichever way they were set, and
// names without a slot never land in one.
TEST(MaterialTest, DrawnValuesLandInTheirSlotsByName) {
  struct Case {
    const char* name;
    int floatSlot;
    int colorSlot;
  };
  // A slot of -1 means the name has none. The last two names, one letter short of _dark and a few
  // beyond it, would be caught by a lookup that compared only part of the name.
  const Case cases[] = {
      {"_dark", MaterialSlots::Dark, -1},
      {"_rimEffects", MaterialSlots::RimEffects, -1},
      {"_injSet", MaterialSlots::InjSet, -1},
      {"_stealthM", MaterialSlots::StealthM, -1},
      {"_StencilComp", MaterialSlots::StencilComp, -1},
      {"_Color", -1, MaterialSlots::MainColor},
      {"_rimC", -1, MaterialSlots::RimC},
      {"_TintColor", -1, MaterialSlots::TintColor},
      {"_Glossiness", -1, -1},
      {"_dar", -1, -1},
      {"_darkness", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Material m("m");
    // An integer goes to the float slot as 3.0, because numbers share one space. The colour is set
    // under the same name to show that a name with a float slot fills no colour slot, and the
    // other way round.
    m.setInt(c.name, 3);
    m.setColor(c.name, Color{0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(MaterialSlots::floatSlot(c.name), c.floatSlot);
    EXPECT_EQ(MaterialSlots::colorSlot(c.name), c.colorSlot);
    // Every slot is visited, not just the expected one, so a value that also landed in a wrong
    // slot fails the test.
    for (int f = 0; f < MaterialSlots::FloatCount; ++f) {
      const bool mine = f == c.floatSlot;
      EXPECT_EQ(m.slots().hasFloatAt(static_cast<MaterialSlots::Float>(f)), mine);
      if (mine) {
        EXPECT_EQ(m.slots().floats[f], 3.0f);
      }
    }
    for (int k = 0; k < MaterialSlots::ColorCount; ++k) {
      const bool mine = k == c.colorSlot;
      EXPECT_EQ(m.slots().hasColorAt(static_cast<MaterialSlots::ColorSlot>(k)), mine);
      if (mine) {
        EXPECT_EQ(m.slots().colors[k], (Color{0.1f, 0.2f, 0.3f, 0.4f}));
      }
    }
    // The by-name store keeps every value, slot or not.
    EXPECT_EQ(m.getInt(c.name), 3);
  }
}

// A renderer keeps resolved textures by the material's stamp: it must change with every
// texture slot change and differ between a material and its copy.
TEST(MaterialTest, TextureStampMovesWithTheTextureSlots) {
  MaterialPtr m = Material::create("wall");
  const uint64_t fresh = m->textureStamp();
  m->setTexture("_Detail", "noise");
  EXPECT_EQ(m->textureStamp(), fresh);  // no slot, nothing drawn changes
  m->setTexture("_GI", "lightmap:day");
  const uint64_t day = m->textureStamp();
  EXPECT_NE(day, fresh);
  EXPECT_EQ(m->slotTexture(MaterialSlots::GI), "lightmap:day");
  m->setTexture("_GI", "lightmap:day");
  EXPECT_EQ(m->textureStamp(), day);  // the same texture again
  m->setMainTexture("wood");
  EXPECT_NE(m->textureStamp(), day);
  EXPECT_EQ(m->slotTexture(MaterialSlots::MainTex), "wood");

  MaterialPtr copy = m->instantiate();
  // The copy holds the same textures but needs its own stamp. With an equal one, textures kept for
  // one material could be taken for those of the other after either changed.
  EXPECT_NE(copy->textureStamp(), m->textureStamp());
  EXPECT_EQ(copy->slotTexture(MaterialSlots::GI), "lightmap:day");
  Material assigned("other");
  const uint64_t before = assigned.textureStamp();
  // Assignment needs a third stamp: keeping the old one would hide the new textures, and taking
  // the source's would make two separate materials look like one.
  assigned = *m;
  EXPECT_NE(assigned.textureStamp(), before);
  EXPECT_NE(assigned.textureStamp(), m->textureStamp());
  EXPECT_EQ(assigned.slotTexture(MaterialSlots::MainTex), "wood");
}

}  // namespace
}  // namespace drovan
