// The eleven hunting grounds as they load from the game's build list: each has its stands with
// their advantages, its ground tagged dirt or snow, spawn points with room round them and
// grazing and drinking places out of sight of every stand (prey that sees Keld within a hundred
// paces bolts), the places its animals' diets need, a walkable surface under them, its own sound
// and, in the snow, only snow skies; the cave keeps its birds under a roof with room above its
// sky marker. Once a stand is confirmed, only the region's own kinds come out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/BuildList.h"
#include "frontend/skydomeSystem.h"
#include "hunting/AnimalStats.h"
#include "hunting/getRegionInterests.h"
#include "hunting/huntPos.h"
#include "hunting/huntingMaster.h"
#include "hunting/huntingRegion.h"
#include "platform/core/Core.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

struct Ground {
  const char* scene;
  hRegions region;
  const char* groundTag;
  bool cave;
};

const Ground kGrounds[] = {
    {"hunt_plains", hRegions::plains, "GROUND_DIRT", false},
    {"hunt_desert", hRegions::desert, "GROUND_DIRT", false},
    {"hunt_grasslands", hRegions::grasslands, "GROUND_DIRT", false},
    {"hunt_forest", hRegions::forest, "GROUND_DIRT", false},
    {"hunt_swamp", hRegions::swampforest, "GROUND_DIRT", false},
    {"hunt_coastal", hRegions::coastal, "GROUND_DIRT", false},
    {"hunt_river", hRegions::river, "GROUND_DIRT", false},
    {"hunt_mountain", hRegions::mountain, "GROUND_DIRT", false},
    {"hunt_snowcap", hRegions::snowcap, "GROUND_SNOW", false},
    {"hunt_snowpeak", hRegions::snowpeak, "GROUND_SNOW", false},
    {"hunt_cave", hRegions::caves, "GROUND_DIRT", true},
};

float flat(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

struct LoadedGround {
  explicit LoadedGround(const Ground& g) {
    registerBuildList(engine);
    engine.scenes().add("HandOver",
                        [](Engine& e) { e.createObject("GlobalSave").addComponent<GlobalSave>(); });
    engine.start(engine.scenes().indexOf("HandOver"));
    engine.step();
    gs = GlobalSave::GSinstance(engine);
    gs->loc = std::string("HUNT_") + "region";
    gs->huntRegion = g.region;
    gs->tutorial3 = true;
    gs->SkyType = skyTypes::GeneralDay;
    gs->huntingFrequency = 1.0f;
    engine.scenes().loadScene(g.scene);
    engine.step();
    engine.step();
    hm = engine.findObjectOfType<huntingMaster>();
    chooser = engine.findObjectOfType<huntPos>();
  }
  std::vector<Vector3> interests(const char* name) {
    std::vector<Vector3> out;
    for (GameObject* o : engine.findGameObjectsWithTag("interest"))
      if (o->name == name) out.push_back(o->transform().position());
    return out;
  }
  Engine engine;
  GlobalSave* gs = nullptr;
  huntingMaster* hm = nullptr;
  huntPos* chooser = nullptr;
};

class HuntPlaces : public ::testing::TestWithParam<Ground> {};

TEST_P(HuntPlaces, StandsOverAFieldWhereAnimalsGoAboutTheirBusinessOutOfSight) {
  const Ground& g = GetParam();
  LoadedGround w(g);
  ASSERT_NE(w.hm, nullptr);
  ASSERT_NE(w.chooser, nullptr);

  const std::vector<GameObject*> stands = w.engine.findGameObjectsWithTag("huntingPosition");
  ASSERT_GE(stands.size(), 3u);
  ASSERT_LE(stands.size(), 5u);
  std::set<int> advantages;
  for (GameObject* s : stands) {
    ASSERT_NE(s->getComponent<huntPosDetail>(), nullptr);
    advantages.insert(static_cast<int>(s->getComponent<huntPosDetail>()->aType));
  }
  EXPECT_GE(advantages.size(), 3u) << "the stands differ in what they offer";

  // The ground under the stands carries the region's tag.
  PhysicsWorld& physics = w.engine.service<PhysicsWorld>();
  for (GameObject* s : stands) {
    // (A little off the stand's point, which may lie on a corner of the ground's grid.)
    auto hit =
        physics.raycast(s->transform().position() + Vector3{0.3f, 5, 0.3f}, Vector3::down(), 20,
                        LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(hit && hit->collider)
        << "no ground under the stand at " << s->transform().position().x << ", "
        << s->transform().position().y << ", " << s->transform().position().z;
    EXPECT_EQ(hit->collider->gameObject().tag, g.groundTag);
  }

  auto nearestStand = [&](Vector3 p) {
    float best = 1e9f;
    for (GameObject* s : stands)
      best = std::min(best, flat(p, s->transform().position()));
    return best;
  };
  const std::vector<Vector3> spawns = w.interests("interest_spawn");
  const std::vector<Vector3> plants = w.interests("interest_plant");
  const std::vector<Vector3> waters = w.interests("interest_water");
  const std::vector<Vector3> meats = w.interests("interest_meat");
  ASSERT_GE(spawns.size(), 3u);
  EXPECT_GE(plants.size(), 2u);
  EXPECT_GE(waters.size(), 1u);
  EXPECT_GE(meats.size(), 2u);
  NavMeshService& nav = w.engine.service<NavMeshService>();
  for (Vector3 p : spawns) {
    EXPECT_GT(nearestStand(p), 110.0f) << "spawn point " << p.x << ", " << p.z;
    // Room for a herd: the ground within fifteen units is ground, not water, and near level.
    for (float dx : {-15.0f, 0.0f, 14.0f})
      for (float dz : {-15.0f, 0.0f, 14.0f}) {
        auto hit = physics.raycast(p + Vector3{dx + 0.3f, 30, dz + 0.3f}, Vector3::down(), 80);
        ASSERT_TRUE(hit && hit->collider) << p.x << ", " << p.z;
        EXPECT_EQ(hit->collider->gameObject().tag, g.groundTag) << p.x + dx << ", " << p.z + dz;
        EXPECT_NEAR(hit->point.y, p.y, 1.2f) << p.x + dx << ", " << p.z + dz;
      }
    EXPECT_TRUE(nav.samplePosition(p, 2.0f).has_value()) << "no walkable ground at a spawn point";
  }
  for (const std::vector<Vector3>* list : {&plants, &waters})
    for (Vector3 p : *list) {
      EXPECT_GT(nearestStand(p), 100.0f)
          << "a calm place in sight of a stand: " << p.x << ", " << p.z;
      // Within reach of the walkable ground (an animal arrives within nine units).
      EXPECT_TRUE(nav.samplePosition(p, 5.0f).has_value()) << p.x << ", " << p.z;
    }

  // Its own sound of the place, and snow only in the high country.
  bool ambience = false;
  for (AudioSource* a : w.engine.findObjectsOfType<AudioSource>())
    if (a->loop && a->clip && a->clip->name.starts_with("ambience_")) ambience = true;
  EXPECT_TRUE(ambience);
  skydomeSystem* sky = w.engine.findObjectOfType<skydomeSystem>();
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->forceSnow, std::string(g.groundTag) == "GROUND_SNOW");

  // The cave's birds fly from its marker, with room to climb 32 units under the roof.
  ASSERT_TRUE(w.hm->HR);
  if (g.cave) {
    ASSERT_TRUE(w.hm->HR->skyLevl);
    const Vector3 m = w.hm->HR->skyLevl->transform().position();
    const float radius = w.hm->bs.distanceLimitations;
    for (int k = 0; k < 8; ++k) {
      const float a = static_cast<float>(k) * 0.785f;
      const Vector3 on{std::sin(a) * radius, m.y, std::cos(a) * radius};
      EXPECT_FALSE(physics.raycast(on, Vector3::up(), 34.0f).has_value()) << "headroom at " << k;
    }
    EXPECT_TRUE(physics.raycast({0, m.y, radius + 20.0f}, Vector3::up(), 100.0f).has_value())
        << "the chamber has a roof";
  } else {
    EXPECT_FALSE(w.hm->HR->skyLevl);
  }

  // A stand confirmed: only the region's own kinds come out.
  std::set<std::string> own;
  for (bool herd : {true, false})
    for (const huntingRegion::SpawnLine& l : huntingRegion::regionSpawns(g.region, herd))
      own.insert(huntingRegion::nimalName(l.species));
  w.chooser->confirm();
  ASSERT_TRUE([&] {
    for (int i = 0; i < 200 && !w.hm->SetLoc; ++i)
      w.engine.step();
    return w.hm->SetLoc;
  }());
  w.engine.run(2);
  int spawned = 0;
  for (AnimalStats* s : w.engine.findObjectsOfType<AnimalStats>()) {
    std::string kind = s->gameObject().name;
    if (kind.starts_with("animal_")) kind = kind.substr(7);
    EXPECT_TRUE(own.count(kind)) << kind << " in " << g.scene;
    ++spawned;
  }
  EXPECT_GT(spawned, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryGround, HuntPlaces, ::testing::ValuesIn(kGrounds),
                         [](const ::testing::TestParamInfo<Ground>& i) {
                           return std::string(i.param.scene);
                         });

}  // namespace
}  // namespace drovan
