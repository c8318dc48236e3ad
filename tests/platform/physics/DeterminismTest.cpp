/*
 * Builds the same crowded scene twice from scratch and compares the two runs as text. runPile
 * steps the scene while the Journal components append their reports to one shared stream, then
 * returns the final poses followed by those reports. A difference in a pose bit, a step number or
 * the order of reports therefore makes the two strings differ.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "PhysicsScene.h"

namespace drovan::test {
namespace {

// Records every report with the step it came in.
struct Journal : Component {
  // Must be set before the first step, because note() writes through it unchecked.
  std::ostringstream* out = nullptr;
  void onCollisionEnter(const Collision& c) override { note("enter", c.collider.get()); }
  void onCollisionExit(const Collision& c) override { note("exit", c.collider.get()); }
  void onTriggerEnter(Collider& o) override { note("trigger", &o); }
  void note(const char* what, Collider* other) {
    *out << time().fixedStepCount() << ' ' << gameObject().name << ' ' << what << ' '
         << (other ? other->gameObject().name : "?") << '\n';
  }
};

// A heap of boxes and balls dropped on a bumpy terrain, a trigger on the way, a kinematic sweeper.
std::string runPile() {
  PhysicsScene s;
  std::ostringstream journal;
  s.terrain(41, 40.0f, [](int x, int z) { return 0.3f * std::sin(x * 0.7f) * std::cos(z * 0.5f); },
            {-20, 0, -20});
  s.trigger("zone", {0, 2, 0}, {6, 1, 6});
  std::vector<GameObject*> items;
  for (int i = 0; i < 24; ++i) {
    // Four columns, six layers, and z shuffled by (i * 7) % 5. Item 5, for example, starts at
    // (-0.3, 5.2, -1.2).
    Vector3 p(static_cast<float>(i % 4) * 0.7f - 1.0f, 4.0f + static_cast<float>(i / 4) * 1.2f,
              static_cast<float>((i * 7) % 5) * 0.6f - 1.2f);
    GameObject& o = i % 3 == 0 ? s.sphere("s" + std::to_string(i), p, 0.4f)
                               : s.box("b" + std::to_string(i), p, {0.6f, 0.5f, 0.7f}, true);
    o.transform().setEulerAngles({static_cast<float>(i * 13), static_cast<float>(i * 29), 0});
    o.addComponent<Journal>().out = &journal;
    items.push_back(&o);
  }
  GameObject& sweeper = s.box("sweeper", {-8, 0.8f, 0}, {1, 1, 8}, true);
  sweeper.getComponent<Rigidbody>()->isKinematic = true;
  sweeper.getComponent<Rigidbody>()->setVelocity({2, 0, 0});
  s.steps(300);
  std::ostringstream state;
  for (GameObject* o : items) {
    Vector3 p = o->transform().position();
    Quaternion q = o->transform().rotation();
    // Three position floats and four rotation floats, copied as raw bits so that rounding in text
    // output cannot hide a small difference.
    uint32_t bits[7];
    std::memcpy(bits, &p, sizeof(p));
    std::memcpy(bits + 3, &q, sizeof(q));
    for (uint32_t b : bits)
      state << std::hex << b << ' ';
    state << '\n';
  }
  return state.str() + journal.str();
}

TEST(Determinism, SameSceneTwiceGivesTheSameEndStateAndReports) {
  std::string first = runPile();
  std::string second = runPile();
  EXPECT_EQ(first, second);
  // Two runs without reports would also compare equal, so these checks prove that contacts
  // happened.
  EXPECT_NE(first.find("trigger zone"), std::string::npos) << "the scene did exercise triggers";
  EXPECT_NE(first.find("enter terrain"), std::string::npos);
}

}  // namespace
}  // namespace drovan::test
