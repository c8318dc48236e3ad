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

/// Builds the weather on one object "owAmbience" and gives the music its tunes. With `hub` (the
/// rig has built its map and music), the hub gets the weather, its towns and music the tunes and
/// its map the big map's view of this world; without one, a map and a music player are built
/// too, the map following `rider`.
OverworldAmbience buildOverworldAmbience(Engine& engine, overworld* hub = nullptr,
                                         GameObject* rider = nullptr);

}  // namespace drovan
