/*
 * Clones an object with Engine::instantiate() and compares the renderers on the clone with those
 * on the source. Plain values such as mesh name, sorting order, sprite and colour must carry over.
 * References go one of two ways: shared material assets stay the same object, while a renderer's
 * own material copies and the bones inside the cloned hierarchy must lead to new objects belonging
 * to the clone. The sources therefore differ from default values before they are cloned.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/media/SpriteRenderer.h"

namespace drovan {
namespace {

TEST(RendererCopy, CopiesMeshOrderAndSharedMaterialsButNotOwnMaterialCopies) {
  Engine engine;
  GameObject& lawman = engine.createObject("lawman");
  MaterialPtr coat = Material::create("coat");
  MeshRenderer& body = lawman.addComponent<MeshRenderer>();
  body.mesh = "figure:lawman";
  body.sortingOrder = 3;
  body.setSharedMaterials({coat, Material::create("hat")});
  MaterialPtr own = body.material();  // slot 0 becomes this renderer's own copy
  own->setFloat("_injSet", 0.0f);

  GameObject& copy = engine.instantiate(lawman);
  auto* r = copy.getComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->mesh, "figure:lawman");
  EXPECT_EQ(r->sortingOrder, 3);
  ASSERT_EQ(r->sharedMaterials().size(), 2u);
  EXPECT_EQ(r->sharedMaterials()[1], body.sharedMaterials()[1]) << "the asset stays shared";
  ASSERT_NE(r->sharedMaterials()[0], nullptr);
  // Slot 0 was already an own copy when the object was cloned. Sharing that pointer would let the
  // clone's changes show on the source.
  EXPECT_NE(r->sharedMaterials()[0], own) << "an own copy is copied again";
  EXPECT_TRUE(r->ownsMaterial(0));
  // Different pointers alone would not show that the property storage is separate, so 1 is written
  // through the clone and the source must still read 0.
  r->material()->setFloat("_injSet", 1.0f);
  EXPECT_EQ(own->findFloat("_injSet"), 0.0f) << "the source's material is untouched";
  EXPECT_EQ(r->material()->findFloat("_injSet"), 1.0f);
}

TEST(RendererCopy, SkinnedBonesPointIntoTheCopyAndSpritesKeepTheirPicture) {
  Engine engine;
  GameObject& deer = engine.createObject("deer");
  GameObject& hips = engine.createObject("hips", &deer.transform());
  GameObject& head = engine.createObject("head", &hips.transform());
  auto& skin = deer.addComponent<SkinnedMeshRenderer>();
  skin.mesh = "figure:deer";
  skin.rootBone = hips;
  skin.bones = {hips, head};
  auto& sign = head.addComponent<SpriteRenderer>();
  sign.sprite = "icon:deer";
  sign.color = Color::red();

  GameObject& copy = engine.instantiate(deer);
  auto* s = copy.getComponent<SkinnedMeshRenderer>();
  ASSERT_NE(s, nullptr);
  Transform* cHips = copy.transform().find("hips");
  Transform* cHead = copy.transform().find("hips/head");
  ASSERT_TRUE(cHips && cHead);
  // Addresses are compared because the source deer has children with the same names, so a bone
  // left pointing at them would pass a name check.
  EXPECT_EQ(s->rootBone.get(), &cHips->gameObject());
  ASSERT_EQ(s->bones.size(), 2u);
  EXPECT_EQ(s->bones[1].get(), &cHead->gameObject());
  auto* cs = cHead->gameObject().getComponent<SpriteRenderer>();
  ASSERT_NE(cs, nullptr);
  EXPECT_EQ(cs->sprite, "icon:deer");
  EXPECT_EQ(cs->color, Color::red());
}

}  // namespace
}  // namespace drovan
