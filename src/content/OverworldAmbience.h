#pragma once
// The overworld's clock, weather, music and map: the rain and snow effects with their loops,
// the town themes, the map camera and its interface. They follow the hub and the rider once
// those exist (each finds them when it starts), so the builder may run before or after the rig.

namespace drovan {

class Engine;
class GameObject;
class owWeather;
class owMusicTrans;
class owMinimap;
class overworld;

struct OverworldAmbience {
  owWeather* weather = nullptr;
  owMusicTrans* music = nullptr;
  owMinimap* map = nullptr;
};

/// Builds them on one object "owAmbience"; `rider` is what the docked map follows (null: the
/// hub's rider). With `hub`, its towns get their themes and the map its mask.
OverworldAmbience buildOverworldAmbience(Engine& engine, overworld* hub = nullptr,
                                         GameObject* rider = nullptr);

}  // namespace drovan
