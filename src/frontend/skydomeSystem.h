#pragma once
// skydomeSystem: the sky of a mission scene (chase, hunt, stealth). It shows the sky the
// overworld handed over in `SkyType`: the set's sky look, its weather effect and its ambient
// loop, the chase rider's trail set and the night darkness. Its weather effects follow a point
// (the chase camera's target, the hunter) so rain and snow always fall around the player.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"
#include "platform/media/Material.h"
#include "state/skyTypes.h"

namespace drovan {

class GameObject;
class Engine;
class ParticleEffect;
class AudioSource;
class GlobalSave;

class skydomeSystem : public Component {
 public:
  /// One sky, by skyTypes value (skydomeSets[0] is GeneralDay, ...).
  struct skyset {
    std::string name;
    /// The sky look: "_SkyZenith", "_SkyHorizon", "_SkyGround", "_AmbientTint" colours,
    /// "_FogDensity", and "_SunDirection" / "_MoonDirection" vectors (w: how bright).
    MaterialPtr skyMat;
    /// The weather effect (rain, snow), if any.
    Ref<ParticleEffect> linkedPS;
    bool night = false;
    /// Looping ambient sound (wind, rain), if any.
    AudioClipPtr customSound;
    /// The chase rider's trail and effect set.
    int initTrailSet = 0;
  };
  std::vector<skyset> skydomeSets;

  /// The weather effects' anchor, and the point it follows.
  Ref<GameObject> weatherTracker;
  Ref<GameObject> followPoint;
  /// y above and z ahead of the followed point.
  Vector3 offset{0.0f, 12.0f, 8.0f};
  Ref<ParticleEffect> ps_rain;
  /// Degrees the rain leans towards the camera during a chase.
  float rainPushRotation = 55.0f;
  /// This scene has only snow skies (the high country).
  bool forceSnow = false;
  /// Parent of every sky particle effect.
  Ref<GameObject> masterSKY;
  /// The sky last applied.
  skyTypes temp = skyTypes::GeneralDay;
  float startingOffsetY = 0.0f;

  /// Wiring to the scene's controller (set by the scene; all optional): this is a chase, the
  /// chase is over, the rider takes a trail set (current and initial).
  bool inChase = false;
  std::function<bool()> chaseOver;
  std::function<void(int)> setTrailSet;

  void start() override;
  void update() override;

  /// Applies the sky of the game state's SkyType.
  void updateWeather();
  /// Every effect under masterSKY runs on real (unscaled) or game time.
  void PlayUnscaled();
  void PlayScaled();

  /// The sky to show: the handed-over one, or its snow form when the scene forces snow.
  skyTypes currentSky() const;
  /// The ambient loop's source (created at start).
  AudioSource* ambience() const { return ambient_.get(); }

 private:
  void setUnscaled(bool unscaled);
  GlobalSave* gs_ = nullptr;
  Ref<AudioSource> ambient_;
};

/// Copies a sky look's properties into the global shader values the renderer reads.
void applySkyMaterial(Engine& engine, const Material& sky);

}  // namespace drovan
