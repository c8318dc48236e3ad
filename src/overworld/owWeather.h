#pragma once
// owWeather: the overworld's clock and weather. It advances the in-game hour in the chosen time
// style (the game state rolls the day over), names the time of day, rains in towns and snows in
// the high country, clears the clouds at night, darkens the world through "_dark" and writes
// the sky the next mission scene is to show (`SkyType`). It also sets the look of the sky for
// the hour: the sun and moon, the sky colours, the fog and the ambient light.
//
// The overworld hub owns it (on the same object) and calls enterSnowArea() while the rider is
// in a "snowTrigger" and stopWeather() when Keld leaves for a hunt or a stealth mission.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "state/skyTypes.h"

namespace drovan {

class GlobalSave;
class ParticleEffect;
class AudioSource;
class SpriteRenderer;
class Text;
class Image;
class Light;
class overworld;

class owWeather : public Component {
 public:
  /// A town's chance of rain: it rains when a draw of 2..9 is at most this (1 never rains).
  struct TownRain {
    std::string name;  // the town's member name, as `loc` holds it
    int rainProbability = 3;
  };
  std::vector<TownRain> towns;

  /// Night darkness 0..0.6, eased towards the band's target; copied to "_dark".
  float skyTint = 0.0f;
  /// Seconds of rain (snow) left.
  float rainTimeout = 0.0f;
  float snowTimeout = 0.0f;
  /// The last rain draw, 2..9.
  int rainRando = 0;

  Ref<ParticleEffect> rainPS;
  /// The snow effect; its first child is the snow cloud.
  Ref<ParticleEffect> snowPS;
  Ref<AudioSource> rainSound;
  Ref<AudioSource> snowSound;
  /// Start colours of the snow effect and its cloud (their alphas fade with the snow).
  Color snowCol{1.0f, 1.0f, 1.0f, 0.0f};
  Color snowCloudCol{0.9f, 0.92f, 0.95f, 0.0f};
  /// The cloud sprites, cleared at night.
  std::vector<Ref<SpriteRenderer>> clouds;
  /// The pause menu's time-of-day label and the weather icon.
  Ref<Text> TimeOfDayText;
  Ref<Image> weatherLabel;
  /// Icons: [0] sun, [1] moon, [2] rain, [3] snow.
  std::vector<std::string> weatherSprites{"icon:sun", "icon:moon", "icon:raining",
                                          "icon:snowflake-1"};
  /// The scene's sun, turned and dimmed with the hour (optional).
  Ref<Light> sun;
  /// The hub (found at start): its towns' rain chances and its rain and snow timers, which the
  /// rider holds in snow areas and departures clear, are the ones used.
  Ref<overworld> ow;
  /// The rain and snow effects stay this far above and ahead of the main camera.
  Vector3 effectOffset{0.0f, 14.0f, 10.0f};

  void start() override;
  void update() override;

  /// Forever: waits `bySeconds` of game time, then adds one hour.
  Sequence hourChanges(float bySeconds);
  /// The rain timer: every so often tests the town Keld is in for rain.
  Sequence weatherTest();

  /// Holds the snow for 3 s more (the rider is in a snow area).
  void enterSnowArea() { snowTimeout = 3.0f; }
  /// Stops rain and snow at once (leaving for a mission).
  void stopWeather();

  bool raining() const { return rainTimeout > 0.0f; }
  bool snowing() const { return snowTimeout > 0.0f; }
  /// The time-of-day label of an hour: "NIGHT", "MORNING", "DAY" or "EVENING".
  static std::string_view bandLabel(int hours);
  /// The sky tint the band of an hour moves towards.
  static float bandTint(int hours);
  /// The sky handed to missions for a label and the weather.
  static skyTypes skyFor(std::string_view label, bool raining, bool snowing);
  /// The rain probability of the town named `loc`; 0 when Keld is in no town.
  int rainProbabilityAt(std::string_view loc) const;
  /// The label shown now.
  const std::string& timeOfDay() const { return label_; }
  /// Hours and the fraction of the current hour gone (smooth sun and moon).
  float clockHours() const;

 private:
  void easeFade(AudioSource* source, bool up, float dt);
  void pullHubTimers();
  void pushHubTimers();
  void followCamera();
  void applySkyLook(float clock);

  GlobalSave* gs_ = nullptr;
  std::string label_;
  float hourSeconds_ = 0.0f;  // seconds of the running hour timer's step (0: none)
  float hourStartedAt_ = 0.0f;
  float pushedRain_ = 0.0f;
  float pushedSnow_ = 0.0f;
};

}  // namespace drovan
