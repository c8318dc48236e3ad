#pragma once
// A small overworld: a flat walkable yard with its navigation mesh, nine towns of a spawn
// point, waypoints and outskirts each, Pau's town trigger, an undertaker spot, and the real rig
// (hub, rider, cameras, display). Empty scenes stand for where the overworld leads, and count
// how often each was loaded.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/OverworldRig.h"
#include "fixtures/InputDriver.h"
#include "overworld/OverworldNames.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/Physics.h"
#include "state/GlobalSave.h"

namespace drovan::test {

inline Vector3 spawnOf(int town) {
  return {-40.0f + 10.0f * static_cast<float>(town), 0.0f, 60.0f};
}
inline Vector3 outskirtOf(int town, int i) {
  return {-40.0f + 10.0f * static_cast<float>(town), 0.0f, -60.0f - 5.0f * static_cast<float>(i)};
}
inline const Vector3 kUndertaker{70.0f, 0.0f, 70.0f};
inline const Vector3 kPauTown{0.0f, 0.0f, 30.0f};

struct OwWorld {
  /// Called inside the scene build, after the rig, to add a test's own pieces.
  std::function<void(Engine&, OverworldRig&)> extra;
  std::map<std::string, int> loads;

  void build(Engine& e) {
    nameOverworldLayers(e);
    GameObject& floor = e.createObject("floor");
    floor.tag = std::string(owtags::GROUND_DIRT);
    floor.layer = owlayers::kGround;
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().size = {260, 1, 260};
    floor.addComponent<NavMeshSource>().addPlane({0, 0.5f, 0}, {240, 240});
    OverworldRig rig = buildOverworldRig(e, Vector3::zero());
    overworld& hub = *rig.hub;
    auto point = [&e](const std::string& name, Vector3 p) -> GameObject& {
      GameObject& o = e.createObject(name);
      o.transform().setPosition(p);
      return o;
    };
    for (int i = 0; i < kOwCityCount; ++i) {
      CityWaypoints& town = hub.CityWP[static_cast<size_t>(i)];
      town.cityName = "TOWN" + std::to_string(i);
      town.spawnPoint = point("spawn", spawnOf(i));
      for (int k = 0; k < 4; ++k)
        town.outskirt_waypoints.push_back(point("outskirt", outskirtOf(i, k)));
      town.maxCitizenCount = 0;
      town.maxLawmanCount = 0;
    }
    GameObject& trigger = point("pauTrigger", kPauTown);
    trigger.tag = std::string(owtags::owCityTrigger);
    BoxCollider& box = trigger.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {20, 10, 20};
    hub.CityWP[1].cityTrigger = box;
    hub.CityWP[1].cityName = "PAU";
    hub.undertaker->transform().setPosition(kUndertaker);
    if (extra) extra(e, rig);
  }
};

/// The engine with the fixture overworld loaded and its first frames run.
struct OverworldScene {
  explicit OverworldScene(bool phone = false, joystickStyle style = joystickStyle::DpadLarge,
                          std::function<void(Engine&, OverworldRig&)> extra = {},
                          std::function<void(GlobalSave&)> before = {})
      : engine(config(phone)), drive(engine) {
    GlobalSave& g = engine.createObject("GlobalSave").addComponent<GlobalSave>();
    engine.step();
    g.settings.joystickMode = style;
    g.saveSettings();
    // A player who has had the first visit's introduction and tutorial.
    g.tutorial = true;
    g.saveData();
    g.saveData();
    if (before) before(g);
    world.extra = std::move(extra);
    engine.scenes().add("Overworld", [this](Engine& e) { world.build(e); });
    for (const char* name : {"LoadingScreen", "chase_ines", "chase_cadena", "cut_cutscene4",
                             "hunt_plains", "law_stealth1", "law_stealth2"}) {
      const std::string n = name;
      engine.scenes().add(n, [this, n](Engine& e) {
        ++world.loads[n];
        e.createObject(n);
      });
    }
    engine.scenes().backgroundLoadSeconds = 0.1f;
    engine.start(engine.scenes().indexOf("Overworld"));
    engine.step();
    hub = engine.findObjectOfType<overworld>();
    rider = engine.findObjectOfType<overworldControl>();
    gs = GlobalSave::GSinstance(engine);
  }

  static EngineConfig config(bool phone) {
    EngineConfig c;
    c.mobile = phone;
    c.assetDir = std::string(DROVAN_SOURCE_DIR) + "/data";  // the dialogue scripts
    return c;
  }

  std::string scene() { return engine.scenes().activeScene().name; }
  Animator& riderAnim() { return *rider->anim; }
  /// Runs frames until `seconds` of real time have passed.
  void seconds(float s) { engine.run(static_cast<int>(s * 60.0f + 0.5f)); }

  Engine engine;
  InputDriver drive;
  OwWorld world;
  overworld* hub = nullptr;
  overworldControl* rider = nullptr;
  GlobalSave* gs = nullptr;
};

}  // namespace drovan::test

namespace drovan::test {

/// A standing character made the way the world makes them.
inline overworldNPC& standing(Engine& e, overworldNPC::npcStyle style, Vector3 at,
                              owCities town = owCities::Ines) {
  NpcPlacement p;
  p.style = style;
  p.position = at;
  p.hometown = town;
  p.figure = style == overworldNPC::npcStyle::law ? "figure:lawrider" : "figure:townsfolk";
  p.header = "HEADER";
  p.desc = "DESC";
  return makeOverworldNPC(e, p);
}

/// Brings `npc` against the horse's nose while the rider's "speed" is held at `speed`, for
/// `steps` fixed steps (each frame one step long), after parking it far away for a moment so
/// the touch is a new one.
inline void touch(OverworldScene& s, overworldNPC& npc, float speed, int steps = 4) {
  npc.transform().setPosition(s.rider->transform().position() + Vector3{60, 0, 60});
  for (int i = 0; i < 3; ++i) {
    s.riderAnim().setFloat(owanim::speed, speed);
    s.engine.step(0.021f);
  }
  const Transform& h = s.rider->transform();
  npc.transform().setPosition(h.position() + h.forward() * 1.6f);
  for (int i = 0; i < steps; ++i) {
    s.riderAnim().setFloat(owanim::speed, speed);
    s.engine.step(0.021f);
  }
}

}  // namespace drovan::test
