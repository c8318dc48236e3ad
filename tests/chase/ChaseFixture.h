#pragma once
// The real chase course in a full build list, started with a game state handed over from the
// overworld; helpers to find its pieces and step it.

#include <gtest/gtest.h>

#include <string>

#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/VeskRider.h"
#include "chase/controlCenter.h"
#include "content/BuildList.h"
#include "fixtures/InputDriver.h"
#include "platform/core/Engine.h"
#include "state/GlobalSave.h"

namespace drovan::test {

struct ChaseRun {
  explicit ChaseRun(int notoriety = 2, std::string loc = "Ines", EngineConfig config = {},
                    Lang language = Lang::English, bool tutorialDone = true)
      : engine(config), drive(engine) {
    registerBuildList(engine);
    // The overworld hands over: a game state that lives on, with the town and the notoriety.
    engine.scenes().add("HandOver", [notoriety, loc](Engine& e) {
      GlobalSave& g = e.createObject("GlobalSave").addComponent<GlobalSave>();
      g.notoriety = notoriety;
      g.loc = loc;
    });
    engine.start(engine.scenes().indexOf("HandOver"));
    engine.step();
    gs = GlobalSave::GSinstance(engine);
    gs->notoriety = notoriety;
    gs->loc = loc;
    gs->tutorial2 = tutorialDone;
    gs->settings.language = language;
    engine.scenes().loadScene("chase_ines");
    engine.step();
    engine.step();
    cc = engine.findObjectOfType<controlCenter>();
  }

  std::string scene() { return engine.scenes().activeScene().name; }
  GameControlAction* keld() { return cc ? cc->drovanRider.get() : nullptr; }
  std::vector<VeskChaser*> chasers() { return engine.findObjectsOfType<VeskChaser>(); }
  void frames(int n) { engine.run(n); }
  /// Steps until `done` or `limit` frames; true when done.
  template <class F>
  bool until(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.step();
    }
    return done();
  }

  Engine engine;
  InputDriver drive;
  GlobalSave* gs = nullptr;
  controlCenter* cc = nullptr;
};

}  // namespace drovan::test

#include "chase/chaseLayers.h"
#include "content/ChaseContent.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/TerrainData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace drovan::test {

/// A small chase: flat ground, Keld galloping north from the origin, a referee with a HUD and
/// prompt group, the chase templates, and no chasers until a test places them.
struct MiniChase {
  explicit MiniChase(bool boss = false, EngineConfig config = {}) : engine(config), drive(engine) {
    engine.scenes().add("mini", [this, boss](Engine& e) { build(e, boss); });
    engine.start(0);
    engine.step();
  }

  void build(Engine& e, bool boss) {
    registerChaseTemplates(e);
    gs = &e.createObject("GlobalSave").addComponent<GlobalSave>();
    gs->bossStage = boss;
    gs->tutorial2 = true;
    PhysicsWorld& physics = e.service<PhysicsWorld>();
    physics.setLayerCollision(chaseLayers::FreshDrop, chaseLayers::Rider, false);
    physics.setLayerCollision(chaseLayers::FreshDrop, chaseLayers::Chaser, false);
    physics.setLayerCollision(chaseLayers::Rider, chaseLayers::Rider, false);
    GameObject& land = e.createObject("land");
    land.tag = "ground";
    land.layer = chaseLayers::Ground;
    land.transform().setPosition({-200, 0, -200});
    land.addComponent<TerrainCollider>().terrainData =
        std::make_shared<TerrainData>(TerrainData::flat(2, 2, 400, 400));

    GameObject& camObj = e.createObject("Main Camera");
    camObj.transform().setPosition({0, 30, -60});
    camObj.transform().lookAt({0, 0, 100});
    Camera& cam = camObj.addComponent<Camera>();
    cam.isMain = true;
    cam.farClipPlane = 2000.0f;

    GameObject& ccObj = e.createObject("controlCenter");
    cc = &ccObj.addComponent<controlCenter>();
    cc->spawnTemplates = {"", "spikes", "dynamite", "molotov", "oil", "", "beartrap", "chaser"};
    Canvas& canvas = createCanvas(e, "hud");
    RectTransform& hud = createElement(canvas.gameObject(), "HUD");
    cc->UIE.HUD = hud.gameObject().addComponent<CanvasGroup>();
    RectTransform& prompt = createElement(canvas.gameObject(), "Prompt");
    cc->UIE.promptButtons = prompt.gameObject().addComponent<CanvasGroup>();
    cc->UIE.promptButtons->alpha = 0.0f;

    GameObject& k = e.createObject("Keld");
    k.tag = "Player";
    k.layer = chaseLayers::Rider;
    Rigidbody& body = k.addComponent<Rigidbody>();
    body.mass = 450.0f;
    body.constraints = RigidbodyConstraints::FreezeRotation;
    BoxCollider& box = k.addComponent<BoxCollider>();
    box.size = {1.2f, 2.0f, 2.6f};
    box.center = {0, 1.0f, 0};
    Animator& anim = k.addComponent<Animator>(chaseAnim::horse(14.0f));
    rider = &k.addComponent<VeskRider>();
    rider->groundLayer = chaseLayers::groundMask;
    rider->anim = anim;
    rider->rg = body;
    keld = &k.addComponent<GameControlAction>();
    keld->rider_keld = *rider;
    keld->cc = *cc;
    cc->drovanRider = *keld;
  }

  /// A chaser made from the level's template at `at`, facing north.
  VeskChaser& chaserAt(Vector3 at) {
    GameObject* c = engine.instantiate("chaser", at);
    return *c->getComponent<VeskChaser>();
  }
  /// Runs until the start sequence has shown the HUD.
  void pastIntro() { engine.run(260); }
  void frames(int n) { engine.run(n); }

  Engine engine;
  InputDriver drive;
  GlobalSave* gs = nullptr;
  controlCenter* cc = nullptr;
  GameControlAction* keld = nullptr;
  VeskRider* rider = nullptr;
};

}  // namespace drovan::test
