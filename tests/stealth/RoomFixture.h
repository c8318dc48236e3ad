#pragma once
// A small room for the stealth rules: a floor, the mission controller with its pause, prompt and
// takedown buttons, Keld on foot (body and movement, no animation unless asked) and lawmen placed
// by the test, walls on the wall layer and cover zones where a test puts them. The room is a
// scene of its own ("Room"), so a restart reloads it.

#include <functional>
#include <string>

#include "fixtures/InputDriver.h"
#include "frontend/lawIntSwitcher.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"
#include "stealth/lawmanStealth.h"
#include "stealth/stealthCC.h"
#include "stealth/stealthMovement.h"

namespace drovan::test {

inline constexpr int kRoomWallLayer = 8;

struct Room {
  Engine engine;
  InputDriver in{engine};
  /// Runs once more for each load of the room, after its floor, controller and Keld exist.
  std::function<void(Engine&)> furnish;
  int loads = 0;

  explicit Room(std::function<void(Engine&)> extra = {}) : furnish(std::move(extra)) {
    engine.scenes().add("Room", [this](Engine& e) {
      ++loads;
      GlobalSave& g = e.createObject("GlobalSave").addComponent<GlobalSave>();
      g.tutorial_stealth = true;
      GameObject& floor = e.createObject("floor");
      floor.transform().setPosition({0, -0.1f, 0});
      floor.addComponent<BoxCollider>().size = {60, 0.2f, 60};
      Canvas& canvas = createCanvas(e, "hud");
      auto button = [&](const char* name, Vector2 at) -> RectTransform& {
        RectTransform& rt = createElement(canvas.gameObject(), name);
        rt.anchoredPosition = at;
        rt.sizeDelta = {100, 60};
        rt.gameObject().addComponent<Image>();
        return rt;
      };
      GameObject& ccObj = e.createObject("stealthCC");
      stealthCC& cc = ccObj.addComponent<stealthCC>();
      cc.pauseBtn = button("pause", {500, 300});
      cc.confirmBtn = button("yes", {-100, 0});
      cc.cancelBtn = button("no", {100, 0});
      cc.takedownBtn = button("takedown", {0, 34});
      GameObject& k = e.createObject("Keld");
      k.layer = 9;
      Rigidbody& body = k.addComponent<Rigidbody>();
      body.constraints = RigidbodyConstraints::FreezeRotation;
      CapsuleCollider& cap = k.addComponent<CapsuleCollider>();
      cap.radius = 0.28f;
      cap.height = 1.8f;
      cap.center = {0, 0.9f, 0};
      k.addComponent<stealthMovement>();
      cc.keld = k;
      if (furnish) furnish(e);
    });
    engine.start(engine.scenes().indexOf("Room"));
    engine.step();
  }

  stealthCC& cc() { return *engine.findObjectOfType<stealthCC>(); }
  stealthMovement& keld() { return *engine.findObjectOfType<stealthMovement>(); }
  GlobalSave& gs() { return *GlobalSave::GSinstance(engine); }
  void seconds(float s) { engine.run(static_cast<int>(s * 60.0f + 0.5f)); }
  void placeKeld(Vector3 p) {
    keld().transform().setPosition(p);
    keld().getComponent<Rigidbody>()->setVelocity({});
  }
};

/// A lawman at `at` facing `yawDegrees`, seeing through walls on the room's wall layer.
inline lawmanStealth& addLawman(Engine& e, Vector3 at, float yawDegrees,
                                std::vector<Vector3> patrol = {}) {
  GameObject& o = e.createObject("lawman");
  o.tag = "chaser";
  o.transform().setPosition(at);
  o.transform().setRotation(Quaternion::euler(0, yawDegrees, 0));
  lawmanStealth& l = o.addComponent<lawmanStealth>();
  l.wallLayer = 1u << kRoomWallLayer;
  l.waypoints = std::move(patrol);
  return l;
}

/// A solid box; on the wall layer when `wall`.
inline GameObject& addBlock(Engine& e, Vector3 center, Vector3 size, bool wall) {
  GameObject& o = e.createObject(wall ? "wall" : "block");
  o.layer = wall ? kRoomWallLayer : 0;
  o.transform().setPosition(center);
  o.addComponent<BoxCollider>().size = size;
  return o;
}

/// A cover zone ("illusion").
inline GameObject& addCover(Engine& e, Vector3 center, Vector3 size) {
  GameObject& o = e.createObject("cover");
  o.tag = "illusion";
  o.transform().setPosition(center);
  BoxCollider& b = o.addComponent<BoxCollider>();
  b.isTrigger = true;
  b.size = size;
  return o;
}

}  // namespace drovan::test
