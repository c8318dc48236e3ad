#pragma once
// A small hunting ground for the animals: a flat dirt field with its navigation mesh, points
// of interest, the game state, the hunting controller with Keld's arms standing at the origin
// facing +z, and the hunting interface. The hunt has started (the stand is confirmed).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/HuntAnimals.h"
#include "hunting/AnimalStats.h"
#include "hunting/HuntingUIAdditional.h"
#include "hunting/animalAI.h"
#include "hunting/getRegionInterests.h"
#include "hunting/huntingMaster.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaService.h"
#include "platform/media/ParticleEffect.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "state/GlobalSave.h"

namespace drovan::test {

struct AnimalField {
  explicit AnimalField(std::vector<std::pair<const char*, Vector3>> interests = {}) {
    gs = &engine.createObject("GlobalSave").addComponent<GlobalSave>();
    GameObject& ground = engine.createObject("ground");
    ground.tag = "GROUND_DIRT";
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {800, 1, 800};
    ground.addComponent<NavMeshSource>().addPlane({0, 0.5f, 0}, {600, 600});
    for (const auto& [name, at] : interests) {
      GameObject& i = engine.createObject(name);
      i.tag = "interest";
      i.transform().setPosition(at);
    }
    gri = &engine.createObject("interests").addComponent<getRegionInterests>();
    GameObject& arms = engine.createObject("arms");
    arms.transform().setPosition({0, 1.6f, 0});
    static const auto armsController = AnimatorControllerBuilder("arms")
                                           .floatParam("hold")
                                           .floatParam("aim")
                                           .state("down")
                                           .state("FIRE")
                                           .state("RELOAD")
                                           .state("DEFENSE")
                                           .build();
    hm = &engine.createObject("huntingMaster").addComponent<huntingMaster>();
    hm->SetLoc = true;
    hm->FirstPersonRef.arms = &arms.addComponent<Animator>(armsController);
    hua = &engine.createObject("HUA").addComponent<HuntingUIAdditional>();
    hm->HUA = hua;
    registerAnimalTemplates(engine);
    engine.step();
  }

  /// An animal of `kind` ("deer", ...) at `at`, facing `yaw` degrees (0: +z, away from Keld).
  animalAI& spawn(const char* kind, Vector3 at, float yaw = 0.0f) {
    GameObject* o =
        engine.instantiate(std::string("animal_") + kind, at, Quaternion::euler(0, yaw, 0));
    EXPECT_NE(o, nullptr) << kind;
    return *o->getComponent<animalAI>();
  }
  /// Starts the hunt: interests, packs (after the animals are placed).
  void startHunt() {
    hm->INITALL();
    engine.step();
  }
  /// The controller's effect slots 0..8 and sounds 0..17 ("misc0", ...), and its own source.
  void withEffectsAndSounds() {
    for (int i = 0; i <= 8; ++i) {
      GameObject& fx = engine.createObject("effect" + std::to_string(i));
      ParticleEffect& p = fx.addComponent<ParticleEffect>();
      p.playOnAwake = false;
      p.looping = false;
      p.stop();
      fx.addComponent<AudioSource>().playOnAwake = false;
      hm->gunsmoke.push_back(&p);
    }
    for (int i = 0; i <= 17; ++i)
      hm->miscSounds.push_back(
          engine.service<MediaService>().clips().add("misc" + std::to_string(i), 0.5f));
    hm->aSource = &hm->gameObject().addComponent<AudioSource>();
  }
  /// A pond: ground tagged "GROUND_WATER" over x 100..140, z 0..40, its top at height 0.
  void withPond() {
    GameObject& pond = engine.createObject("pond");
    pond.tag = "GROUND_WATER";
    pond.transform().setPosition({120, -0.45f, 20});
    pond.addComponent<BoxCollider>().size = {40, 1, 40};
  }
  void seconds(float s) { engine.run(static_cast<int>(s * 60.0f + 0.5f)); }
  static AnimalStats& stats(animalAI& a) { return *a.gameObject().getComponent<AnimalStats>(); }
  static Vector3 at(const animalAI& a) { return a.transform().position(); }
  int stock(std::string_view name) const {
    for (const lootStorage& r : gs->UL_inventory)
      if (r.name == name) return r.amountStored;
    return -1;
  }

  Engine engine;
  GlobalSave* gs = nullptr;
  getRegionInterests* gri = nullptr;
  huntingMaster* hm = nullptr;
  HuntingUIAdditional* hua = nullptr;
};

}  // namespace drovan::test
