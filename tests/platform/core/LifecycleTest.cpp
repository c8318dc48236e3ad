/*
 * Checks the order in which the engine calls component hooks, and how activity, destruction, scene
 * changes and templates act on components. Components that record or count their hooks are
 * attached to objects, the engine is stepped, and the result is compared with what those frames
 * should do. Destroying an object and loading a scene are completed by a step, so tests look both
 * before and after it. References and lookups, in contrast, treat a destroyed object as gone at
 * once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace drovan {
namespace {

// Records every hook it receives into a shared journal.
struct Recorder : Component {
  // Hooks that run before a test sets this go unrecorded, so a test that wants awake must set it
  // while the build is still open.
  std::vector<std::string>* journal = nullptr;
  std::string id;
  void note(const std::string& what) {
    if (journal) journal->push_back(id + "." + what);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
};

struct UpdateOnly : Component {
  int updates = 0;
  void update() override { ++updates; }
};

struct Silent : Component {};

TEST(Lifecycle, HookMaskNamesOnlyOverriddenHooks) {
  EXPECT_EQ(detail::hookMaskOf<Silent>(), 0u);
  // The mask holds one bit per overridden hook, so a type with a single hook equals that bit and
  // one with none is 0.
  EXPECT_EQ(detail::hookMaskOf<UpdateOnly>(), static_cast<uint32_t>(Hook::Update));
  uint32_t rec = detail::hookMaskOf<Recorder>();
  EXPECT_TRUE(rec & Hook::FixedUpdate);
  EXPECT_TRUE(rec & Hook::LateUpdate);
  EXPECT_FALSE(rec & Hook::OnAnimatorMove);
}

TEST(Lifecycle, FrameOrderWithinAndAcrossFrames) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  engine.beginBuild();
  GameObject& a = engine.createObject("a");
  auto& ra = a.addComponent<Recorder>();
  ra.journal = &j;
  ra.id = "A";
  GameObject& b = engine.createObject("b");
  auto& rb = b.addComponent<Recorder>();
  rb.journal = &j;
  rb.id = "B";
  EXPECT_TRUE(j.empty()) << "awake waits for the build to finish";
  engine.endBuild();
  EXPECT_EQ(j, (std::vector<std::string>{"A.awake", "A.onEnable", "B.awake", "B.onEnable"}));
  j.clear();
  engine.step(0.02f);  // exactly one fixed step
  // Each phase runs over all objects before the next phase begins, so A and B alternate instead of
  // one finishing its frame first.
  EXPECT_EQ(j, (std::vector<std::string>{"A.start", "B.start", "A.fixedUpdate", "B.fixedUpdate",
                                         "A.update", "B.update", "A.lateUpdate", "B.lateUpdate"}));
  j.clear();
  engine.destroy(a);
  EXPECT_TRUE(j.empty()) << "destroy is deferred to the end of the frame";
  // 0.01 s is less than the 0.02 s fixed step, so no fixedUpdate runs. A takes no part in the
  // updates and gets only its closing hooks, after B's lateUpdate.
  engine.step(0.01f);
  EXPECT_EQ(j,
            (std::vector<std::string>{"B.update", "B.lateUpdate", "A.onDisable", "A.onDestroy"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  Engine engine;
  struct Spawner : Component {
    UpdateOnly* spawned = nullptr;
    void update() override {
      if (!spawned) spawned = &engine().createObject("child").addComponent<UpdateOnly>();
    }
  };
  auto& s = engine.createObject("s").addComponent<Spawner>();
  engine.step();
  ASSERT_NE(s.spawned, nullptr);
  // The child is made in the middle of the update phase and must not join it, so its first update
  // comes in the next step.
  EXPECT_EQ(s.spawned->updates, 0);
  engine.step();
  EXPECT_EQ(s.spawned->updates, 1);
}

TEST(Lifecycle, DisabledAndInactiveComponentsAreSkipped) {
  Engine engine;
  GameObject& parent = engine.createObject("parent");
  GameObject& child = engine.createObject("child", &parent.transform());
  auto& u = child.addComponent<UpdateOnly>();
  engine.step();
  EXPECT_EQ(u.updates, 1);
  u.setEnabled(false);
  engine.step();
  EXPECT_EQ(u.updates, 1);
  u.setEnabled(true);
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  engine.step();
  EXPECT_EQ(u.updates, 1);
  parent.setActive(true);
  engine.step();
  EXPECT_EQ(u.updates, 2);
}

// activeInHierarchy follows every flag and parent change at once, deep trees included, and a
// parent's onEnable already sees its children switched on with it.
TEST(Lifecycle, ActivityFollowsFlagsAndParentsAtOnce) {
  struct Peek : Component {
    GameObject* below = nullptr;
    std::vector<bool> seen;
    // Runs while the tree is being switched on, so it notes whether the object below already reads
    // as active at that moment.
    void onEnable() override {
      if (below) seen.push_back(below->activeInHierarchy());
    }
  };
  Engine e;
  GameObject& a = e.createObject("a");
  GameObject& b = e.createObject("b", &a.transform());
  GameObject& c = e.createObject("c", &b.transform());
  GameObject& loose = e.createObject("loose");
  Peek& peek = a.addComponent<Peek>();
  peek.below = &c;
  auto states = [&] {
    return std::vector<bool>{a.activeInHierarchy(), b.activeInHierarchy(), c.activeInHierarchy(),
                             loose.activeInHierarchy()};
  };
  using S = std::vector<bool>;
  EXPECT_EQ(states(), (S{true, true, true, true}));
  a.setActive(false);
  EXPECT_EQ(states(), (S{false, false, false, true}));
  c.transform().setParent(&loose.transform());
  EXPECT_EQ(states(), (S{false, false, true, true}));
  loose.setActive(false);
  EXPECT_EQ(states(), (S{false, false, false, false}));
  // c goes back while both a and loose are off. From here those two come on and b goes off, which
  // leaves b as the one flag in the way.
  c.transform().setParent(&b.transform());
  loose.setActive(true);
  b.setActive(false);
  a.setActive(true);
  EXPECT_EQ(states(), (S{true, false, false, true})) << "b's own flag still holds c off";
  b.setActive(true);
  EXPECT_EQ(states(), (S{true, true, true, true}));
  a.setActive(false);
  a.setActive(true);
  EXPECT_EQ(peek.seen.back(), true) << "c was on again when a's onEnable ran";
  GameObject& d = e.createObject("d", &c.transform());
  a.setActive(false);
  EXPECT_FALSE(d.activeInHierarchy()) << "made under the tree, it follows it";
  c.transform().setParent(&loose.transform());
  EXPECT_TRUE(d.activeInHierarchy()) << "moved out with its parent, it follows it again";
  // c and d moved under loose before this, so destroying b takes neither of them and leaves a
  // without children.
  e.destroy(b);
  e.step(0.0f);
  EXPECT_TRUE(a.transform().children().empty());
  EXPECT_EQ(e.find("d"), &d);
}

TEST(Lifecycle, RefReadsNullFromTheMomentOfDestroy) {
  Engine engine;
  GameObject& o = engine.createObject("o");
  auto& u = o.addComponent<UpdateOnly>();
  GameObject& child = engine.createObject("c", &o.transform());
  Ref<GameObject> ro(o);
  Ref<UpdateOnly> ru(u);
  // A reference converted from another must notice the destroy as well, although it was not made
  // from the object itself.
  Ref<Component> rc(ru);
  Ref<GameObject> rchild(child);
  EXPECT_TRUE(ro && ru && rc && rchild);
  engine.destroy(o);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(ru);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rchild) << "children go with their parent";
  engine.step();
  // A new object may reuse the slot; the old ref must still read null.
  GameObject& fresh = engine.createObject("fresh");
  EXPECT_FALSE(ro);
  EXPECT_EQ(Ref<GameObject>(fresh).get(), &fresh);
}

TEST(Lifecycle, DelayedDestroyHappensAfterGameTime) {
  Engine engine;
  GameObject& o = engine.createObject("o");
  Ref<GameObject> r(o);
  engine.destroy(o, 0.5f);
  // 29 steps of 1/60 s make about 0.483 s, short of 0.5, and 31 make about 0.517. The 30th lands
  // on the limit, where rounding could tip it either way, so nothing is checked between.
  for (int i = 0; i < 29; ++i)
    engine.step(1.0f / 60.0f);
  EXPECT_TRUE(r);
  engine.step(1.0f / 60.0f);
  engine.step(1.0f / 60.0f);
  EXPECT_FALSE(r);
}

TEST(Lifecycle, FindByTypeTagAndName) {
  Engine engine;
  GameObject& a = engine.createObject("alpha");
  a.tag = "Player";
  a.addComponent<UpdateOnly>();
  GameObject& b = engine.createObject("beta");
  b.tag = "Player";
  GameObject& hidden = engine.createObject("hidden");
  hidden.addComponent<Silent>();
  hidden.setActive(false);
  EXPECT_EQ(engine.findObjectOfType<UpdateOnly>(), a.getComponent<UpdateOnly>());
  EXPECT_EQ(engine.findObjectOfType<Silent>(), nullptr) << "inactive objects are not found";
  EXPECT_EQ(engine.findGameObjectsWithTag("Player").size(), 2u);
  EXPECT_EQ(engine.findWithTag("Player"), &a);
  EXPECT_EQ(engine.find("beta"), &b);
  EXPECT_EQ(a.getComponentInChildren<UpdateOnly>(), a.getComponent<UpdateOnly>());
}

struct Keeper : Component {
  // Static, so it counts over all instances and outlasts the engine; a test must reset it before
  // use.
  static inline int awakes = 0;
  bool primary = false;
  void awake() override {
    ++awakes;
    // The first Keeper to claim becomes the engine's shared one and survives a scene change. A
    // later one does not replace it and is gone after the next step.
    primary = claimSingleInstance(*this);
  }
};

TEST(Scenes, LoadKeepsPersistentObjectsAndDuplicateDestroysItself) {
  Engine engine;
  Keeper::awakes = 0;
  int builtB = 0;
  engine.scenes().add("A", [](Engine& e) { e.createObject("keeper").addComponent<Keeper>(); });
  engine.scenes().add("B", [&](Engine& e) {
    ++builtB;
    e.createObject("keeper").addComponent<Keeper>();
    e.createObject("scenery");
  });
  ASSERT_TRUE(engine.start(0));
  Ref<Keeper> first = engine.shared<Keeper>();
  ASSERT_TRUE(first);
  // Made outside the scene's builder and without a claim to persist, so it goes with scene A.
  engine.createObject("junk");
  EXPECT_TRUE(engine.scenes().loadScene("B"));
  EXPECT_EQ(builtB, 0) << "the switch waits for the end of the frame";
  engine.step();
  EXPECT_EQ(builtB, 1);
  EXPECT_EQ(engine.scenes().activeScene().name, "B");
  EXPECT_EQ(engine.find("junk"), nullptr);
  EXPECT_NE(engine.find("scenery"), nullptr);
  EXPECT_EQ(engine.shared<Keeper>().get(), first.get()) << "the first instance survives";
  engine.step();
  EXPECT_EQ(engine.findObjectsOfType<Keeper>().size(), 1u);
  // One awake for each scene's builder: the duplicate does awaken before it is removed.
  EXPECT_EQ(Keeper::awakes, 2);
}

TEST(Scenes, UnknownSceneIsLoggedAndChangesNothing) {
  Engine engine;
  engine.scenes().add("Only", [](Engine& e) { e.createObject("thing"); });
  engine.start(0);
  // Both ways of loading refuse a missing name at the call: one returns false, the other null.
  EXPECT_FALSE(engine.scenes().loadScene("Nowhere"));
  EXPECT_EQ(engine.scenes().loadSceneAsync("Nowhere"), nullptr);
  engine.step();
  EXPECT_EQ(engine.scenes().activeScene().name, "Only");
  EXPECT_NE(engine.find("thing"), nullptr);
  EXPECT_TRUE(engine.log().containsPart("Nowhere"));
}

TEST(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  Engine engine;
  engine.scenes().add("First", [](Engine&) {});
  engine.scenes().add("Second", [](Engine& e) { e.createObject("second"); });
  engine.start(0);
  engine.scenes().backgroundLoadSeconds = 0.2f;
  auto op = engine.scenes().loadSceneAsync("Second");
  ASSERT_TRUE(op);
  // Set before any step, since the load would otherwise switch scenes once it is done.
  op->allowSceneActivation = false;
  float last = 0.0f;
  for (int i = 0; i < 60; ++i) {
    engine.step();
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine.scenes().activeScene().name, "First");
  op->allowSceneActivation = true;
  // The load is already finished, so one step is enough to switch and to move progress from 0.9 to
  // 1.
  engine.step();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(engine.scenes().activeScene().name, "Second");
}

TEST(Scenes, ReloadByIndexRebuildsTheActiveScene) {
  Engine engine;
  int builds = 0;
  engine.scenes().add("Level", [&](Engine& e) {
    ++builds;
    e.createObject("thing");
  });
  engine.start(0);
  engine.scenes().reloadActiveScene();
  engine.step();
  // One build from start and one from the reload. The single untagged object shows that the first
  // build's was removed and not added to.
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(engine.findGameObjectsWithTag("Untagged").size(), 1u);
}

TEST(Templates, InstantiateBuildsTreeBeforeAwake) {
  Engine engine;
  struct FindsChild : Component {
    bool sawChild = false;
    void awake() override { sawChild = transform().find("barrel") != nullptr; }
  };
  engine.addTemplate("gun", [](Engine& e) -> GameObject& {
    GameObject& root = e.createObject("gun");
    root.addComponent<FindsChild>();
    // Added after FindsChild, so awake sees the barrel only if it waits until the whole builder
    // has returned.
    e.createObject("barrel", &root.transform());
    return root;
  });
  GameObject* g = engine.instantiate("gun", {1, 2, 3});
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->getComponent<FindsChild>()->sawChild);
  EXPECT_EQ(g->transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(engine.instantiate("nothing"), nullptr);
  EXPECT_TRUE(engine.log().containsPart("nothing"));
}

}  // namespace
}  // namespace drovan
