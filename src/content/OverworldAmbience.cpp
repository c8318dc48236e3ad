/*
 * Puts together the overworld's weather, music and map, and connects them to the hub when there is
 * one. Music and map are taken from the hub if it has them and built here otherwise; either way
 * the same settings are then applied. The weather is built anew, with its effects and sound loops
 * silent until the weather component uses them. The connections run both ways: the parts point to
 * the hub, and the hub gets the parts back along with rain chances and town themes.
 */
#include "content/OverworldAmbience.h"

#include "content/OverworldMap.h"
#include "content/OverworldTunes.h"
#include "content/SceneKit.h"
#include "content/WorldLayout.h"
#include "overworld/OverworldNames.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "overworld/owCities.h"
#include "overworld/owMinimap.h"
#include "overworld/owMusicTrans.h"
#include "overworld/owWeather.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/physics/Physics.h"

namespace drovan {

namespace {

// How readily it rains in each town (a draw of 2..9 at most this): the dry south rarely, the
// wooded north and the hills often.
constexpr int kRain[kOwCityCount] = {3, 4, 2, 3, 2, 5, 6, 7, 4};

// Sets what rain and snow have in common. World space lets drops already falling keep their course
// when the emitter moves.
ParticleEffect& weatherEffect(Engine& engine, const std::string& name) {
  GameObject& o = engine.createObject(name);
  ParticleEffect& fx = o.addComponent<ParticleEffect>();
  fx.playOnAwake = false;
  fx.looping = true;
  fx.simulationSpace = ParticleSimulationSpace::World;
  fx.shapeAngle = 0.0f;
  // A fixed seed repeats the same pattern from run to run. It depends on the length of the name
  // alone: "rain" and "snow" both give 4 * 7919 = 31676.
  fx.randomSeed = static_cast<uint32_t>(name.size() * 7919u);
  return fx;
}

// Starts stopped and at volume 0, so the owner must both play it and raise the volume before it is
// heard.
AudioSource& loop(GameObject& host, const std::string& clip, float length) {
  AudioSource& s = host.addComponent<AudioSource>();
  s.clip = soundClip(host.engine(), clip, length);
  s.loop = true;
  s.playOnAwake = false;
  s.volume = 0.0f;
  return s;
}

}  // namespace

OverworldAmbience buildOverworldAmbience(Engine& engine, overworld* hub, GameObject* rider) {
  OverworldAmbience out;
  GameObject& host = engine.createObject("owAmbience");

  // --- clock and weather ---
  owWeather& w = host.addComponent<owWeather>();
  // Names and rain values are matched by index, so both tables must list the towns in the same
  // order. A value of 3 means rain on 2 of the 8 possible draws (2 and 3), a value of 7 on 6 of
  // them.
  for (int i = 0; i < kOwCityCount; ++i)
    w.towns.push_back({std::string(kOwCityNames[static_cast<size_t>(i)]), kRain[i]});
  w.ow = hub;
  // Fills in just those towns that have no chance of their own: a town set to 5 keeps 5, one at 0
  // takes the table's value. The cityID is the index here, so it must lie below kOwCityCount.
  if (hub)
    for (CityWaypoints& c : hub->CityWP)
      if (c.rainProbability <= 0) c.rainProbability = kRain[static_cast<int>(c.cityID)];

  ParticleEffect& rain = weatherEffect(engine, "rain");
  rain.texture = "streak";
  rain.rateOverTime = 1600.0f;
  // Room to spare: 1600 drops a second living 0.8 s make about 1280 at a time. A drop falls 30 *
  // 0.8 = 24 units in its life.
  rain.maxParticles = 3000;
  rain.startLifetime = 0.8f;
  rain.startSpeed = 30.0f;
  rain.startSize = 1.6f;
  rain.shapeRadius = 26.0f;
  rain.startColor = Color{0.82f, 0.86f, 0.94f, 0.75f};
  rain.endColor = Color{1, 1, 1, 0.6f};
  w.rainPS = &rain;
  ParticleEffect& snow = weatherEffect(engine, "snow");
  snow.texture = "dot";
  snow.rateOverTime = 260.0f;
  snow.startLifetime = 4.0f;
  snow.startSpeed = 3.0f;
  snow.startSize = 0.35f;
  snow.shapeRadius = 32.0f;
  snow.shapeAngle = 20.0f;
  w.snowPS = &snow;
  // The weather gets no pointer to the cloud. It is a child of the snow object and so goes where
  // the snow goes.
  GameObject& cloudObj = engine.createObject("snowCloud", &snow.gameObject().transform());
  ParticleEffect& cloud = cloudObj.addComponent<ParticleEffect>();
  cloud.playOnAwake = false;
  cloud.texture = "cloud";
  cloud.rateOverTime = 6.0f;
  cloud.startLifetime = 6.0f;
  cloud.startSpeed = 0.5f;
  cloud.startSize = 18.0f;
  cloud.shapeRadius = 30.0f;
  cloud.simulationSpace = ParticleSimulationSpace::World;
  w.rainSound = &loop(host, "rain_loop", 6.0f);
  w.snowSound = &loop(host, "wind_loop", 8.0f);
  out.weather = &w;

  // --- music ---
  OverworldTuneClips tunes = registerOverworldTunes(engine);
  // A hub may exist without a music player, so the test below is on the player, not the hub.
  owMusicTrans* music = hub ? hub->OMT.get() : nullptr;
  if (!music) {
    GameObject& musicObj = engine.createObject("owMusic");
    AudioSource& src = musicObj.addComponent<AudioSource>();
    src.playOnAwake = false;
    src.loop = true;
    src.volume = 0.0f;
    src.category = AudioCategory::Music;
    music = &musicObj.addComponent<owMusicTrans>();
    music->aSource = &src;
  }
  music->ow = hub;
  // Emptied first, since a player taken from the hub may already hold themes that would end up
  // beside the new ones.
  music->townThemes.clear();
  for (auto& [town, clip] : tunes.towns)
    music->townThemes.push_back({town, clip});
  music->fieldTheme = tunes.field;
  music->pursuitTheme = tunes.pursuit;
  if (hub) {
    hub->OMT = music;
    hub->weather = &w;
    // Towns and tunes are matched by name, not by index. A town without a tune in the list keeps
    // the theme it had.
    for (CityWaypoints& c : hub->CityWP)
      for (auto& [town, clip] : tunes.towns)
        if (cityName(c.cityID) == town) c.theme = clip;
  }
  out.music = music;

  // --- map ---
  owMinimap* map = hub ? hub->owMM.get() : nullptr;
  if (!map) {
    // A rider passed in wins over the hub's. If neither exists, the map is built with a null
    // rider.
    if (!rider && hub && hub->rider) rider = &hub->rider->gameObject();
    map = &buildOverworldMap(engine, host, rider);
  }
  map->ow = hub;
  // Taps on the big map find the ground under them.
  map->groundLayers = LayerMask::bit(owlayers::kGround);
  // The hub's one map (its mask takes the display's frame when the map starts).
  if (hub) hub->owMM = map;
  // The lawmen are looked up by the map itself (every two seconds rather than every frame).
  map->lawmen = nullptr;
  // The big map looks over the whole country from the south, a little tilted.
  const float half = world::kWorldHalf;
  // Both offsets scale with the world, so the angle holds at any size, about 48 degrees downward.
  // With a half width of 1000 the camera stands at (0, 1450, -1350) and looks at (0, 0, -60).
  map->bigMapPosition = {0.0f, half * 1.45f, -half * 1.35f};
  // Target minus position, so bigMapPosition must be set before this.
  Vector3 look = Vector3{0.0f, 0.0f, -half * 0.06f} - map->bigMapPosition;
  map->bigMapEuler = Quaternion::lookRotation(look.normalized()).eulerAngles();
  map->bigMapFov = 60.0f;
  out.map = map;
  return out;
}

}  // namespace drovan
