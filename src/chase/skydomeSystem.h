#pragma once
// skydomeSystem (mission side): lights a mission scene with the sky the overworld handed over
// in SkyType: the sky gradient, the fog and sun colours, darkness, a weather effect and its
// ambient loop, and the chase rider's trail set. The weather anchor follows the rider, lifted
// while the rider is under a roof. A set per sky type; a later weather engineer adds to it.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/media/AudioClip.h"
#include "state/skyTypes.h"

namespace drovan {

class AudioSource;
class GameControlAction;
class GlobalSave;
class ParticleEffect;
class controlCenter;

class skydomeSystem : public Component {
 public:
  struct skyset {
    std::string name;
    /// The sky material as colours: zenith, horizon, below the horizon; sun and ambient light.
    Color zenith, horizon, ground, sun, ambient;
    float fogDensity = 0.004f;
    Ref<ParticleEffect> linkedPS;
    bool night = false;
    AudioClipPtr customSound;
    /// The chase rider's ground-kind set in this sky.
    int initTrailSet = 0;
  };

  /// One per skyTypes value, by value.
  std::vector<skyset> skydomeSets;
  Ref<GameObject> weatherTracker;
  Ref<GameObject> followPoint;
  /// y above and z ahead of the follow point.
  Vector2 offset{0.0f, 10.0f};
  Ref<ParticleEffect> ps_rain;
  float rainPushRotation = 55.0f;
  bool forceSnow = false;
  skyTypes temp = skyTypes::GeneralDay;
  float startingOffsetY = 0.0f;

  void start() override;
  void update() override;
  /// Applies the sky of the game state's SkyType.
  void updateWeather();
  /// The sky type in force (the game state's, or GeneralDay without one).
  skyTypes current() const;

 private:
  Ref<GlobalSave> gs_;
  Ref<GameControlAction> rider_;
  Ref<controlCenter> cc_;
  Ref<AudioSource> ambient_;
};

}  // namespace drovan
