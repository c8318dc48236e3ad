#pragma once
// Small physics scenes for the tests: an engine stepped one fixed step per frame, builders for
// grounds, boxes, spheres and terrains, and a component that records every contact report.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/Physics.h"

namespace drovan::test {

/// Records contact reports as "triggerEnter other", "collisionStay other", ...
struct ContactLog : Component {
  std::vector<std::string> events;
  std::vector<Collision> collisions;  // every collision report, in order

  void onTriggerEnter(Collider& o) override { note("triggerEnter", o); }
  void onTriggerStay(Collider& o) override { note("triggerStay", o); }
  void onTriggerExit(Collider& o) override { note("triggerExit", o); }
  void onCollisionEnter(const Collision& c) override { noteCollision("collisionEnter", c); }
  void onCollisionStay(const Collision& c) override { noteCollision("collisionStay", c); }
  void onCollisionExit(const Collision& c) override { noteCollision("collisionExit", c); }

  int count(const std::string& e) const {
    int n = 0;
    for (auto& x : events)
      n += x == e ? 1 : 0;
    return n;
  }
  void clear() {
    events.clear();
    collisions.clear();
  }

 private:
  void note(const char* what, Collider& o) {
    events.push_back(std::string(what) + " " + o.gameObject().name);
  }
  void noteCollision(const char* what, const Collision& c) {
    events.push_back(std::string(what) + " " + c.collider->gameObject().name);
    collisions.push_back(c);
  }
};

struct PhysicsScene {
  Engine engine;

  PhysicsWorld& physics() { return engine.service<PhysicsWorld>(); }
  /// Steps `n` frames of exactly one fixed step each.
  void steps(int n = 1) {
    for (int i = 0; i < n; ++i)
      engine.step(engine.time().fixedDeltaTime);
  }

  /// A static box whose top face is at y = `top`.
  GameObject& ground(float top = 0.0f, Vector3 size = {100, 1, 100}) {
    engine.beginBuild();
    GameObject& o = engine.createObject("ground");
    o.transform().setPosition({0, top - size.y * 0.5f, 0});
    o.addComponent<BoxCollider>().size = size;
    engine.endBuild();
    return o;
  }
  GameObject& box(const std::string& name, Vector3 pos, Vector3 size = Vector3::one(),
                  bool body = false, int layer = 0, bool isTrigger = false) {
    engine.beginBuild();
    GameObject& o = engine.createObject(name);
    o.layer = layer;
    o.transform().setPosition(pos);
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = isTrigger;
    if (body) o.addComponent<Rigidbody>();
    engine.endBuild();
    return o;
  }
  GameObject& sphere(const std::string& name, Vector3 pos, float radius = 0.5f, bool body = true,
                     bool kinematic = false) {
    engine.beginBuild();
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(pos);
    o.addComponent<SphereCollider>().radius = radius;
    if (body) o.addComponent<Rigidbody>().isKinematic = kinematic;
    engine.endBuild();
    return o;
  }
  GameObject& trigger(const std::string& name, Vector3 pos, Vector3 size) {
    return box(name, pos, size, false, 0, true);
  }
  /// A terrain of `samples` x `samples` points over `size` x `size` units, heights from `h`.
  template <class H>
  GameObject& terrain(int samples, float size, H h, Vector3 origin = Vector3::zero()) {
    auto data = std::make_shared<TerrainData>(TerrainData::flat(samples, samples, size, size));
    for (int z = 0; z < samples; ++z)
      for (int x = 0; x < samples; ++x)
        data->setHeight(x, z, h(x, z));
    engine.beginBuild();
    GameObject& o = engine.createObject("terrain");
    o.transform().setPosition(origin);
    o.addComponent<TerrainCollider>().terrainData = data;
    engine.endBuild();
    return o;
  }
};

}  // namespace drovan::test
