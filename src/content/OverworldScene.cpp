#include "content/OverworldScene.h"

#include "content/OverworldAmbience.h"
#include "content/OverworldCharacters.h"
#include "content/OverworldRig.h"
#include "content/OverworldWorld.h"
#include "content/SceneKit.h"
#include "frontend/DevelopmentTools.h"
#include "frontend/minimapRender.h"
#include "overworld/OverworldNames.h"
#include "overworld/helperCutscenes.h"
#include "overworld/overworld.h"
#include "overworld/overworldNPC.h"
#include "overworld/owCollectible.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/ParticleEffect.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/Collider.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// Plans, built sites and hub entries are matched by index alone; buildWorld adds one site per plan
// in plan order. A hub with fewer entries than there are plans leaves the rest unused.
void fillTowns(Engine& engine, overworld& hub, const world::BuiltWorld& w) {
  const auto& plans = world::towns();
  for (size_t i = 0; i < plans.size() && i < hub.CityWP.size(); ++i) {
    const world::TownPlan& t = plans[i];
    const world::TownSite& site = w.towns[i];
    CityWaypoints& c = hub.CityWP[i];
    c.cityName = t.cityName;
    c.city_subtext = t.subtext;
    c.cityTrigger = site.trigger->getComponent<Collider>();
    c.spawnPoint = site.spawnPoint;
    c.signPoint = site.signPoint;
    c.wealthRange = t.wealthRange;
    c.maxCitizenCount = t.maxCitizenCount;
    c.maxLawmanCount = t.maxLawmanCount;
    c.rainProbability = t.rainProbability;
    c.waypoints.clear();
    for (GameObject* p : site.waypoints)
      c.waypoints.emplace_back(p);
    c.outskirt_waypoints.clear();
    for (GameObject* p : site.outskirts)
      c.outskirt_waypoints.emplace_back(p);
    c.theme = soundClip(engine, t.theme, 60.0f);
  }
}

void placePlaces(Engine& engine, const world::BuiltWorld& w) {
  Transform* holder = &engine.createObject("Places").transform();
  for (const world::PlaceRecord& p : w.places) {
    NpcPlacement np;
    np.style = p.kind;
    np.position = p.position;
    np.yawDegrees = p.yaw;
    np.hometown = p.town >= 0 ? static_cast<owCities>(p.town) : owCities::Ines;
    np.header = p.header;
    np.desc = p.desc;
    np.figure = p.figure;
    np.boxSize = p.boxSize;
    np.parent = holder;
    if (p.town >= 0) np.wealthRange = world::towns()[static_cast<size_t>(p.town)].wealthRange;
    if (p.kind == world::PlaceKind::wealth) np.wealthRange = np.wealthRange * 2.0f;
    if (p.kind == world::PlaceKind::totem)
      np.wealthRange = {static_cast<float>(p.cutscene), static_cast<float>(p.cutscene)};
    overworldNPC& npc = makeOverworldNPC(engine, np);
    switch (p.kind) {
      case world::PlaceKind::huntingZone: {
        npc.hzone = p.region;
        // The rider comes back from the hunt a step ahead of this marker.
        GameObject& back = engine.createObject("Respawn", &npc.transform());
        back.tag = std::string(owtags::Respawn);
        back.transform().setLocalPosition({0, 0, 6});
        back.transform().setLocalRotation(Quaternion::identity());
        break;
      }
      case world::PlaceKind::Hidezone:
        npc.HidePosDestination = p.hideDestination;
        npc.hideCam = p.hideCamera;
        break;
      default:
        break;
    }
  }
}

// Towns from Los Puercos on have sheriffs; their progress is UL_sheriff from 0.
constexpr int kFirstSheriffTown = static_cast<int>(owCities::LosPuercos);

// The story's hold on the world: the final mission's gate, and the sheriffs' offices, where a
// sheriff still standing is highlighted.
void wireStory(Engine& engine, overworld& hub, const world::BuiltWorld& w) {
  helperCutscenes* story = hub.HC.get();
  if (!story) return;
  story->valTrigger.reset(w.finalGate);
  story->highlight = std::string(kSheriffHighlight);
  story->HighlightPoints.clear();
  for (overworldNPC* office : engine.findObjectsOfType<overworldNPC>()) {
    const int town = static_cast<int>(office->Hometown);
    if (office->NPCstyle != overworldNPC::npcStyle::sheriff || town < kFirstSheriffTown) continue;
    story->HighlightPoints.push_back(
        {Ref<GameObject>(&office->gameObject()), town, town - kFirstSheriffTown});
  }
}

}  // namespace

void buildOverworldScene(Engine& engine) {
  // A scene started on its own (--scene) still has a game state; the one from the splash wins.
  makeGameState(engine);
  nameOverworldLayers(engine);
  // The ride's navigation: voxels of a metre and a half keep a world this size quick to build.
  // The mesh treats ground as a drop wherever neighbouring voxels two apart differ by more than
  // the step a horse takes (in whole voxels of 0.3 m), so that step decides the steepest
  // hillside ridden: 1.8 m over 3 m of ground lets a horse up about 30 degrees (the hills
  // below the snow and the way up to the final mission's gate); a knee-high step would stop
  // it at 17.
  NavMeshSettings& nav = engine.service<NavMeshService>().settings;
  nav = NavMeshSettings{};
  nav.agentRadius = 0.6f;
  nav.agentHeight = 2.2f;
  nav.agentMaxClimb = 1.9f;
  nav.agentMaxSlope = 50.0f;
  nav.cellSize = 1.5f;
  nav.cellHeight = 0.3f;
  nav.tileSize = 64;
  nav.minRegionArea = 12.0f;
  world::BuiltWorld w = world::buildWorld(engine, owlayers::kGround);
  OverworldRig rig = buildOverworldRig(engine, w.start);
  // The sky over the frontier rather than a flat colour.
  for (Camera* cam : engine.findObjectsOfType<Camera>())
    cam->clearFlags = CameraClearFlags::Skybox;
  fillTowns(engine, *rig.hub, w);
  buildOverworldAmbience(engine, rig.hub);
  rig.hub->undertaker = w.undertaker;
  for (GameObject* oil : w.oil) {
    owCollectible& c = oil->addComponent<owCollectible>();
    c.idleParticle = oil->getComponentInChildren<ParticleEffect>();
  }
  placePlaces(engine, w);
  wireStory(engine, *rig.hub, w);
  // Debug builds: "k" saves the picture the minimap is painted from.
  if constexpr (kDevelopmentTools)
    engine.createObject("minimapRender").addComponent<minimapRender>();
}

}  // namespace drovan
