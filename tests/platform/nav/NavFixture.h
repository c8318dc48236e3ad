#pragma once
// Small navigation worlds for the tests: a flat ground, carving boxes, agents.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Core.h"
#include "platform/nav/Nav.h"

namespace drovan::test {

class NavWorld : public ::testing::Test {
 protected:
  Engine engine;
  NavMeshService& nav = engine.service<NavMeshService>();

  /// A flat floor of `size` (x, z) centred at `center`.
  NavMeshSource& ground(Vector2 size = {20, 20}, Vector3 center = {}, int area = NavArea::Walkable,
                        const std::string& name = "ground") {
    GameObject& o = engine.createObject(name);
    auto& s = o.addComponent<NavMeshSource>();
    s.area = area;
    s.addPlane(center, size);
    return s;
  }
  /// A carving box: world centre and full size.
  NavMeshObstacle& obstacle(Vector3 center, Vector3 size) {
    GameObject& o = engine.createObject("obstacle");
    o.transform().setPosition(center);
    auto& ob = o.addComponent<NavMeshObstacle>();
    ob.size = size;
    return ob;
  }
  NavMeshAgent& agent(Vector3 at, const std::string& name = "agent") {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(at);
    return o.addComponent<NavMeshAgent>();
  }
  void runSeconds(float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i)
      engine.step();
  }
  /// Steps until `done` holds or `seconds` pass; true when it held.
  template <class F>
  bool runUntil(float seconds, F done) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      engine.step();
      if (done()) return true;
    }
    return false;
  }
};

inline float flatDistance(Vector3 a, Vector3 b) {
  return Vector3::distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

}  // namespace drovan::test
