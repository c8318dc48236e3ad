/*
 * Lets an engine go out of scope and checks the last hooks of its objects from two sides: a
 * journal of their order, and a service whose destructor expects its member count to be back at
 * zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace drovan {
namespace {

// Notes its last hooks into a journal that outlives the engine.
struct LastWords : Component {
  std::vector<std::string>* journal = nullptr;
  std::string id;
  void onDisable() override { journal->push_back(id + ".onDisable"); }
  void onDestroy() override { journal->push_back(id + ".onDestroy"); }
};

// Services outlive the objects: a component leaving a service in onDisable finds it alive.
struct Registry : EngineService {
  explicit Registry(Engine&) {}
  int members = 0;
  ~Registry() override { EXPECT_EQ(members, 0) << "every member left before the service went"; }
};
struct Member : Component {
  void onEnable() override { ++engine().service<Registry>().members; }
  void onDisable() override { --engine().service<Registry>().members; }
};

TEST(Teardown, AnEngineGoingAwayRunsTheLastHooksOfEveryObject) {
  std::vector<std::string> journal;
  {
    Engine engine;
    GameObject& parent = engine.createObject("parent");
    auto& p = parent.addComponent<LastWords>();
    p.journal = &journal;
    p.id = "parent";
    GameObject& child = engine.createObject("child", &parent.transform());
    auto& c = child.addComponent<LastWords>();
    c.journal = &journal;
    c.id = "child";
    engine.createObject("member").addComponent<Member>();
    // Inactive before the engine goes, so teardown must not disable it a second time: an unmatched
    // decrement would leave the count at -1.
    engine.createObject("inactive member").addComponent<Member>().gameObject().setActive(false);
    engine.step();
  }
  // The child finishes both hooks before its parent begins, so a parent is still there while its
  // child shuts down.
  EXPECT_EQ(journal, (std::vector<std::string>{"child.onDisable", "child.onDestroy",
                                               "parent.onDisable", "parent.onDestroy"}));
}

}  // namespace
}  // namespace drovan
