/*
 * Checks how components and tagged objects are found: on one object, down its children, up its
 * parents and across the whole scene. Several tests start from a Tree and compare labels, so order
 * counts as much as content. After a change they ask again, because an answer kept from before the
 * change would show up as a wrong label. Destroyed things must drop out before the engine steps as
 * well as after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace drovan {
namespace {

struct Gear : Component {
  std::string label;
};
struct Spur : Gear {};
struct Other : Component {};

// rider
//   saddle (Gear "saddle")
//     bag (Spur "left", Gear "right")
//   horse [inactive] (Gear "horse")
//     shoe (Gear "shoe")
//   rope (Other)
struct Tree {
  // The engine comes first because every reference below is initialised from it, and so it is also
  // destroyed last.
  Engine engine;
  GameObject& rider = engine.createObject("rider");
  GameObject& saddle = engine.createObject("saddle", &rider.transform());
  GameObject& bag = engine.createObject("bag", &saddle.transform());
  GameObject& horse = engine.createObject("horse", &rider.transform());
  GameObject& shoe = engine.createObject("shoe", &horse.transform());
  GameObject& rope = engine.createObject("rope", &rider.transform());
  Tree() {
    add(saddle, "saddle");
    // The Spur goes on before the plain Gear, so "left" precedes "right" in lookups within the
    // bag.
    bag.addComponent<Spur>().label = "left";
    add(bag, "right");
    add(horse, "horse");
    add(shoe, "shoe");
    rope.addComponent<Other>();
    horse.setActive(false);
  }
  void add(GameObject& o, const char* label) { o.addComponent<Gear>().label = label; }
};

std::vector<std::string> labels(const std::vector<Gear*>& gears) {
  std::vector<std::string> out;
  for (const Gear* g : gears)
    out.push_back(g->label);
  return out;
}

TEST(ComponentLookup, InChildrenIsDepthFirstInOrderAndSkipsInactiveUnlessAsked) {
  Tree t;
  using L = std::vector<std::string>;
  EXPECT_EQ(labels(t.rider.getComponentsInChildren<Gear>()), (L{"saddle", "left", "right"}));
  // The flag takes in the switched-off horse and the shoe below it. They follow the saddle's whole
  // branch because the search finishes one child before the next.
  EXPECT_EQ(labels(t.rider.getComponentsInChildren<Gear>(true)),
            (L{"saddle", "left", "right", "horse", "shoe"}));
  EXPECT_EQ(labels(t.bag.getComponentsInChildren<Gear>()), (L{"left", "right"}))
      << "the object's own come first";
  EXPECT_EQ(t.rider.getComponentsInChildren<Spur>().size(), 1u) << "derived types only";
  EXPECT_TRUE(t.horse.getComponentsInChildren<Gear>().empty()) << "inactive: nothing";
  EXPECT_EQ(t.horse.getComponentInChildren<Gear>(), nullptr);
  EXPECT_EQ(t.horse.getComponentInChildren<Gear>(true)->label, "horse");
  EXPECT_EQ(t.rider.getComponentInChildren<Gear>()->label, "saddle");
  // The rope is the last child, so the search has to pass the saddle and horse branches without
  // stopping at a Gear.
  EXPECT_EQ(t.rider.getComponentInChildren<Other>(), t.rope.getComponent<Other>());
}

TEST(ComponentLookup, InParentFindsTheNearestFromTheObjectItselfUp) {
  Tree t;
  EXPECT_EQ(t.bag.getComponentInParent<Gear>()->label, "left") << "its own first";
  EXPECT_EQ(t.bag.getComponentInParent<Spur>()->label, "left");
  // The shoe sits under the switched-off horse and is found all the same: looking up does not skip
  // inactive objects as looking down does by default.
  EXPECT_EQ(t.shoe.getComponentInParent<Gear>()->label, "shoe");
  // Only the component goes, not its object, so the search can still start from the shoe and climb
  // to the horse.
  t.engine.destroy(*t.shoe.getComponent<Gear>());
  t.engine.step(0.0f);
  EXPECT_EQ(t.shoe.getComponentInParent<Gear>()->label, "horse") << "destroyed ones are skipped";
  EXPECT_EQ(t.rope.getComponentInParent<Gear>(), nullptr) << "nothing above has one";
  EXPECT_EQ(t.rider.getComponentInParent<Other>(), nullptr) << "never looks down";
}

TEST(ComponentLookup, AComponentDestroyedThisFrameIsGoneAtOnce) {
  Tree t;
  t.engine.destroy(*t.saddle.getComponent<Gear>());
  using L = std::vector<std::string>;
  // No step has run since the destroy, yet the saddle's Gear is gone, while the bag below still
  // answers because the saddle object itself was not destroyed.
  EXPECT_EQ(labels(t.rider.getComponentsInChildren<Gear>()), (L{"left", "right"}));
  EXPECT_EQ(t.bag.getComponentInParent<Other>(), nullptr);
}

// The scene-wide lookups keep their answers while the scene changes under them: components
// added, destroyed (alone or with their object), objects switched off and on, a scene swapped.
TEST(ComponentLookup, SceneWideFindsFollowEveryChangeInCreationOrder) {
  Tree t;
  Engine& e = t.engine;
  using L = std::vector<std::string>;
  EXPECT_EQ(labels(e.findObjectsOfType<Gear>()), (L{"saddle", "left", "right"}));
  EXPECT_EQ(e.findObjectOfType<Spur>()->label, "left");

  t.horse.setActive(true);
  EXPECT_EQ(labels(e.findObjectsOfType<Gear>()), (L{"saddle", "left", "right", "horse", "shoe"}))
      << "switched on: found, in the order the objects were made";
  t.saddle.setActive(false);
  EXPECT_EQ(e.findObjectOfType<Gear>()->label, "horse") << "a switched-off branch is skipped";
  t.saddle.setActive(true);

  // Order follows the objects' creation, not the components': this Spur is added last but sits on
  // the oldest object, so it comes before the bag's.
  t.rider.addComponent<Spur>().label = "late";
  EXPECT_EQ(e.findObjectOfType<Spur>()->label, "late") << "the rider was made first";
  GameObject& spare = e.createObject("spare");
  spare.addComponent<Gear>().label = "spare";
  EXPECT_EQ(labels(e.findObjectsOfType<Gear>()).back(), "spare");

  e.destroy(*t.rider.getComponent<Spur>());
  EXPECT_EQ(e.findObjectOfType<Spur>()->label, "left") << "a destroyed one is gone at once";
  e.destroy(t.bag);
  EXPECT_EQ(e.findObjectOfType<Spur>(), nullptr) << "so are those of a destroyed object";
  e.step(0.0f);
  EXPECT_EQ(labels(e.findObjectsOfType<Gear>()), (L{"saddle", "horse", "shoe", "spare"}));

  e.scenes().add("Empty", [](Engine& en) { en.createObject("lone").addComponent<Other>(); });
  // Starting a scene drops the tree built by hand before it, so only what the scene's own builder
  // made can be found.
  ASSERT_TRUE(e.start(0));
  EXPECT_TRUE(e.findObjectsOfType<Gear>().empty()) << "the old scene's objects are gone";
  ASSERT_NE(e.findObjectOfType<Other>(), nullptr);
  EXPECT_EQ(e.findObjectOfType<Other>()->gameObject().name, "lone");
}

// getComponent keeps its answer for each asked type: it must follow components added after a
// miss, destroyed ones, and answer for a base type and a derived one apart.
TEST(ComponentLookup, AnObjectsFindsFollowAddedAndDestroyedComponents) {
  Engine e;
  GameObject& o = e.createObject("cart");
  // Both misses come before any component is added; a null kept from here would hide the
  // components added below.
  EXPECT_EQ(o.getComponent<Gear>(), nullptr);
  EXPECT_EQ(o.getComponent<Spur>(), nullptr);
  Other& other = o.addComponent<Other>();
  EXPECT_EQ(o.getComponent<Other>(), &other);
  Spur& spur = o.addComponent<Spur>();
  spur.label = "spur";
  EXPECT_EQ(o.getComponent<Gear>(), &spur) << "added after a miss, found as its base";
  EXPECT_EQ(o.getComponent<Spur>(), &spur);
  Gear& plain = o.addComponent<Gear>();
  EXPECT_EQ(o.getComponent<Gear>(), &spur) << "the first added still comes first";
  // With the first match destroyed, the next in order takes over for the base type, while the
  // derived type has no other match.
  e.destroy(spur);
  EXPECT_EQ(o.getComponent<Gear>(), &plain) << "a destroyed one is passed over at once";
  EXPECT_EQ(o.getComponent<Spur>(), nullptr);
  e.step(0.0f);
  EXPECT_EQ(o.getComponent<Gear>(), &plain);
  EXPECT_EQ(o.getComponent<Other>(), &other);
  e.destroy(o);
  EXPECT_EQ(o.getComponent<Other>(), nullptr) << "nothing on a destroyed object";
}

// The tag listings follow every change: tags set, changed and cleared in any order, copies,
// objects switched off, destroyed, and a scene swapped; answers keep creation order.
TEST(ComponentLookup, TagFindsFollowEveryChangeInCreationOrder) {
  Engine e;
  auto names = [&](std::string_view tag) {
    std::vector<std::string> out;
    for (GameObject* o : e.findGameObjectsWithTag(tag))
      out.push_back(o->name);
    return out;
  };
  using L = std::vector<std::string>;
  GameObject& a = e.createObject("a");
  GameObject& b = e.createObject("b");
  GameObject& c = e.createObject("c", &a.transform());
  c.tag = "posse";
  a.tag = "posse";
  EXPECT_EQ(names("posse"), (L{"a", "c"})) << "creation order, not the order tags were set";
  b.tag = "posse";
  EXPECT_EQ(names("posse"), (L{"a", "b", "c"}));
  EXPECT_EQ(names("Untagged"), L{});
  b.tag = "Untagged";
  EXPECT_EQ(names("posse"), (L{"a", "c"}));
  EXPECT_EQ(names("Untagged"), (L{"b"}));
  c.tag = std::string("gang");
  EXPECT_EQ(names("posse"), (L{"a"}));
  EXPECT_EQ(e.findWithTag("gang"), &c);
  // Taking the tag from another object must move c between the listings just as assigning text
  // does.
  c.tag = a.tag;
  EXPECT_TRUE(c.compareTag("posse"));

  a.setActive(false);
  EXPECT_EQ(names("posse"), L{}) << "a switched-off branch is skipped";
  EXPECT_EQ(e.findWithTag("posse"), nullptr);
  a.setActive(true);
  // The copy takes c along as its child. Only the root's name gains "(Clone)", so "c" appears
  // twice, once from each tree.
  GameObject& copy = e.instantiate(a);
  EXPECT_EQ(copy.tag, "posse");
  EXPECT_EQ(names("posse"), (L{"a", "c", "a(Clone)", "c"}));

  // The original c goes with its parent; the "c" still listed is the copy's child.
  e.destroy(a);
  EXPECT_EQ(names("posse"), (L{"a(Clone)", "c"})) << "destroyed: gone at once";
  e.step(0.0f);
  EXPECT_EQ(names("posse"), (L{"a(Clone)", "c"}));
  GameObject& late = e.createObject("late");
  late.tag = "posse";
  EXPECT_EQ(names("posse"), (L{"a(Clone)", "c", "late"}));

  e.scenes().add("Empty", [](Engine& en) { en.createObject("lone").tag = "posse"; });
  ASSERT_TRUE(e.start(0));
  EXPECT_EQ(names("posse"), (L{"lone"})) << "the old scene's objects are gone";
  EXPECT_EQ(names("gang"), L{});
}

}  // namespace
}  // namespace drovan
