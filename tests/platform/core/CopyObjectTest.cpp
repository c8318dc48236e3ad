/*
 * Checks that instantiating an object copies its whole tree: names, tags, layers, placements,
 * active flags and the components that offer a copy. Each test starts from a Posse, which has an
 * object with two levels below it and a Holster whose references point inside and outside that
 * tree. After the copying, afterCopy points those references at the matching parts of the new
 * tree. Components such as Brain, which have no copy of their own, are left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/CopyMap.h"
#include "platform/core/Core.h"

namespace drovan {
namespace {

/// Opts in: plain fields, and a reference that follows the copy when it points into the tree.
struct Holster : Component {
  int bullets = 6;
  Ref<GameObject> gun;
  Ref<Component> partner;
  int awakes = 0;
  void awake() override { ++awakes; }
  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
  // remap has three outcomes: a target with a copy gives that copy, a target outside the tree is
  // kept, and one inside the tree that was left out gives null. Without these calls the copy would
  // go on pointing into the source's tree.
  void afterCopy(const CopyMap& map) override {
    map.remap(gun);
    map.remap(partner);
  }
};

/// Does not opt in: left out of copies.
struct Brain : Component {
  int thoughts = 3;
};

struct Posse {
  Engine engine;
  GameObject& keld = engine.createObject("Keld");
  GameObject& hand = engine.createObject("hand", &keld.transform());
  GameObject& gun = engine.createObject("gun", &hand.transform());
  GameObject& outsider = engine.createObject("outsider");
  Holster& holster = keld.addComponent<Holster>();
  Posse() {
    keld.tag = "Player";
    keld.layer = 9;
    keld.transform().setPosition({10, 0, 5});
    keld.transform().setRotation(Quaternion::euler(0, 90, 0));
    keld.transform().setLocalScale({2, 2, 2});
    hand.transform().setLocalPosition({0.5f, 1.2f, 0});
    gun.transform().setLocalRotation(Quaternion::euler(0, 0, 45));
    keld.addComponent<Brain>();
    holster.bullets = 4;
    holster.gun = gun;
    holster.partner = outsider.addComponent<Brain>();
    // The holster has awoken once by the end of this, and the awake counts in the tests build on
    // that 1.
    engine.step(0.0f);
  }
};

void expectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(CopyObject, CopiesTheTreeWithPlacementsNamesAndOptedInComponents) {
  Posse p;
  GameObject& copy = p.engine.instantiate(p.keld);
  EXPECT_EQ(copy.name, "Keld(Clone)");
  EXPECT_EQ(copy.tag, "Player");
  EXPECT_EQ(copy.layer, 9);
  expectNear(copy.transform().position(), p.keld.transform().position());
  expectNear(copy.transform().lossyScale(), {2, 2, 2});
  Transform* gun = copy.transform().find("hand/gun");
  ASSERT_NE(gun, nullptr);
  // Nested positions match in world space only if the root's position, rotation and scale and the
  // hand's offset all came over.
  expectNear(gun->position(), p.gun.transform().position());
  EXPECT_NE(&gun->gameObject(), &p.gun);

  Holster* h = copy.getComponent<Holster>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->bullets, 4);
  // The count is copied state (1 from the source) plus the copy's own awake.
  EXPECT_EQ(h->awakes, 2) << "awake ran on the copy once the tree existed";
  EXPECT_EQ(h->gun.get(), &gun->gameObject()) << "a reference into the tree follows the copy";
  EXPECT_EQ(h->partner.get(), p.outsider.getComponent<Brain>()) << "outside the tree: kept";
  EXPECT_EQ(copy.getComponent<Brain>(), nullptr) << "a type without copy() is left out";
  // The source is untouched.
  EXPECT_EQ(p.holster.gun.get(), &p.gun);
  EXPECT_EQ(p.keld.name, "Keld");
}

TEST(CopyObject, PlacesTheCopyAtAGivenPoseAndUnderAParent) {
  Posse p;
  GameObject& stage = p.engine.createObject("stage");
  stage.transform().setPosition({0, 0, 100});
  stage.transform().setRotation(Quaternion::euler(0, 30, 0));
  // The pose is given in world space even with a parent: the stage stands at z 100 turned by 30
  // degrees, and the copy must still read (1, 2, 3) and face forward.
  GameObject& copy =
      p.engine.instantiate(p.keld, Vector3{1, 2, 3}, Quaternion::identity(), &stage.transform());
  EXPECT_EQ(copy.transform().parent(), &stage.transform());
  expectNear(copy.transform().position(), {1, 2, 3});
  expectNear(copy.transform().rotation() * Vector3::forward(), Vector3::forward());
  expectNear(copy.transform().lossyScale(), {2, 2, 2});
  // The hand keeps its place relative to the copy's root.
  expectNear(copy.transform().find("hand")->position(),
             copy.transform().transformPoint({0.5f, 1.2f, 0}));
}

TEST(CopyObject, InactiveAndDestroyedPartsAndReferencesToLeftOutComponents) {
  Posse p;
  p.hand.setActive(false);
  GameObject& spare = p.engine.createObject("spare", &p.keld.transform());
  // No step follows, so the spare is still waiting to be removed when the copy is made, and must
  // be left out anyway.
  p.engine.destroy(spare);
  p.holster.partner = p.keld.getComponent<Brain>();  // in the tree, but not copied
  GameObject& copy = p.engine.instantiate(p.keld);
  Transform* hand = copy.transform().find("hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(hand->gameObject().activeSelf());
  EXPECT_EQ(copy.transform().find("spare"), nullptr);
  EXPECT_EQ(copy.getComponent<Holster>()->partner.get(), nullptr);

  // A disabled component is copied disabled; an inactive source gives an inactive copy.
  p.holster.setEnabled(false);
  p.keld.setActive(false);
  GameObject& dark = p.engine.instantiate(p.keld);
  EXPECT_FALSE(dark.activeSelf());
  ASSERT_NE(dark.getComponent<Holster>(), nullptr);
  EXPECT_FALSE(dark.getComponent<Holster>()->enabled());
  EXPECT_EQ(dark.getComponent<Holster>()->awakes, 1) << "no awake of its own while inactive";
}

TEST(CopyObject, ACopyOfACopyAndDestroyingTheSourceLeaveTheCopyWhole) {
  Posse p;
  GameObject& first = p.engine.instantiate(p.keld);
  // The references are remapped a second time here, from first's tree to second's; one still
  // pointing at keld's gun would read null after the destroy below.
  GameObject& second = p.engine.instantiate(first);
  EXPECT_EQ(second.name, "Keld(Clone)(Clone)");
  p.engine.destroy(p.keld);
  p.engine.step(0.0f);
  Transform* gun = second.transform().find("hand/gun");
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(second.getComponent<Holster>()->gun.get(), &gun->gameObject());
  EXPECT_FALSE(first.destroyed());
}

}  // namespace
}  // namespace drovan
