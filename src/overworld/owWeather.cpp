/*
 * Runs the overworld's hours and weather. Two endless sequences begun in start add hours and draw
 * for rain, and update turns the hour and the two timers into label, icon, sounds, effects, sky
 * colours and light. The timers are held both here and in the hub, so update pulls them first,
 * lets rain and then snow act on them, and pushes them back last. The hour itself lives in the
 * game state, without which update does nothing.
 */
#include "overworld/owWeather.h"

#include <array>
#include <cmath>

#include "overworld/overworld.h"
#include "overworld/owCities.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaService.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/scene/Light.h"
#include "platform/scene/LightService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// Volume change per second; a sound takes 2.5 s from silent to full or back.
constexpr float kFadePerSecond = 0.4f;

struct SkyKey {
  float hour;
  Color zenith;
  Color horizon;
  float fog;
};

// The sky over a day: deep blue nights, a warm dawn and dusk, a pale dusty noon.
constexpr std::array<SkyKey, 8> kSkyKeys{{
    {0.0f, {0.05f, 0.07f, 0.18f, 1}, {0.14f, 0.15f, 0.26f, 1}, 0.0013f},
    {4.5f, {0.08f, 0.10f, 0.24f, 1}, {0.30f, 0.24f, 0.32f, 1}, 0.0014f},
    {6.0f, {0.28f, 0.36f, 0.62f, 1}, {0.98f, 0.60f, 0.36f, 1}, 0.0014f},
    {8.5f, {0.32f, 0.52f, 0.84f, 1}, {0.94f, 0.82f, 0.64f, 1}, 0.0011f},
    {13.0f, {0.28f, 0.50f, 0.80f, 1}, {0.90f, 0.82f, 0.68f, 1}, 0.0010f},
    {18.0f, {0.34f, 0.44f, 0.74f, 1}, {0.96f, 0.70f, 0.44f, 1}, 0.0011f},
    {20.5f, {0.18f, 0.18f, 0.38f, 1}, {0.90f, 0.42f, 0.28f, 1}, 0.0013f},
    {22.5f, {0.06f, 0.08f, 0.20f, 1}, {0.16f, 0.16f, 0.28f, 1}, 0.0013f},
}};

// Blends the two keys around the hour. The last key runs to 24 and blends into the first, so
// midnight has no jump: 23.25 lies halfway between 22.5 and 24 and gives an even mix of keys 7 and
// 0.
SkyKey skyAt(float clock) {
  clock = Mathf::repeat(clock, 24.0f);
  for (size_t i = 0; i < kSkyKeys.size(); ++i) {
    const SkyKey& a = kSkyKeys[i];
    const SkyKey& b = kSkyKeys[(i + 1) % kSkyKeys.size()];
    float end = i + 1 < kSkyKeys.size() ? b.hour : 24.0f;
    if (clock >= a.hour && clock < end) {
      float t = Mathf::inverseLerp(a.hour, end, clock);
      return {clock, Color::lerp(a.zenith, b.zenith, t), Color::lerp(a.horizon, b.horizon, t),
              Mathf::lerp(a.fog, b.fog, t)};
    }
  }
  return kSkyKeys.front();
}

}  // namespace

// The bounds are inclusive and must match those in bandTint, or the label and the darkness would
// change at different hours. Hour 4 is still NIGHT, 5 is MORNING, and 24 or more falls through to
// NIGHT.
std::string_view owWeather::bandLabel(int hours) {
  if (hours <= 4) return "NIGHT";
  if (hours <= 8) return "MORNING";
  if (hours <= 19) return "DAY";
  if (hours <= 21) return "EVENING";
  return "NIGHT";
}

float owWeather::bandTint(int hours) {
  if (hours <= 4) return 0.6f;
  if (hours <= 8) return 0.3f;
  if (hours <= 19) return 0.0f;
  if (hours <= 21) return 0.3f;
  return 0.6f;
}

// Snow wins over rain, and EVENING counts as night here.
skyTypes owWeather::skyFor(std::string_view label, bool raining, bool snowing) {
  bool day = label == "DAY" || label == "MORNING";
  if (snowing) return day ? skyTypes::SnowDay : skyTypes::SnowNight;
  if (day) return raining ? skyTypes::StormDay : skyTypes::GeneralDay;
  return raining ? skyTypes::StormNight : skyTypes::GeneralNight;
}

// The hub's own towns come first. A hub town with a chance of 0 does not end the search, so the
// towns list can still supply one.
int owWeather::rainProbabilityAt(std::string_view loc) const {
  if (const overworld* hub = ow.get()) {
    for (const CityWaypoints& c : hub->CityWP)
      if (cityName(c.cityID) == loc && c.rainProbability > 0) return c.rainProbability;
  }
  for (const TownRain& t : towns)
    if (t.name == loc) return t.rainProbability;
  return 0;
}

void owWeather::start() {
  gs_ = GlobalSave::GSinstance(engine());
  if (!ow) ow = engine().findObjectOfType<overworld>();
  if (!sun) sun = engine().service<LightService>().sun();
  if (!gs_) {
    log().warning("owWeather: no game state; the clock stands still");
    return;
  }
  // Seconds of game time per in-game hour; 30 makes a day last 12 minutes, 15 makes it 6. With
  // SyncDevice it stays 0, so no hour sequence starts and this class leaves the hour alone.
  float step = 0.0f;
  switch (gs_->settings._timeStyle) {
    case TimeStyle::SyncDevice:
      break;
    case TimeStyle::x2:
      step = 30.0f;
      break;
    case TimeStyle::x3:
      step = 15.0f;
      break;
    case TimeStyle::x4:
      step = 9.0f;
      break;
  }
  if (step > 0.0f) {
    if (gs_->loc.size() < 3) gs_->hours = engine().deviceClock().localHour();
    startSequence(hourChanges(step));
  }
  startSequence(weatherTest());
  // Starts on the band's target, so the scene does not open with a fade from zero darkness.
  skyTint = bandTint(gs_->hours);
  label_ = std::string(bandLabel(gs_->hours));
}

Sequence owWeather::hourChanges(float bySeconds) {
  hourSeconds_ = bySeconds;
  for (;;) {
    // Noted before the wait, so that clockHours can tell how much of the running hour has gone.
    hourStartedAt_ = time().time();
    co_await waitSeconds(bySeconds);
    if (gs_) gs_->hours += 1;
  }
}

Sequence owWeather::weatherTest() {
  float wait = 30.0f;
  for (;;) {
    co_await waitSeconds(wait);
    // The wait sits at the top of the loop, so skipping a round still suspends and cannot spin.
    if (snowing() || !gs_) continue;
    // Outside every town (outskirts, a fresh start, back from a hunt or a lost chase) there is
    // nothing to rain on this round; the timer goes on all the same.
    int probability = rainProbabilityAt(gs_->loc);
    rainRando = random().range(2, 9);
    if (probability > 0 && probability >= rainRando) {
      // The rain ends about a second before the next test: a chance of 5 gives 29 s of rain and a
      // wait of 30 s. The new wait also stays in force for later rounds without rain.
      rainTimeout = static_cast<float>(probability) * 6.0f - 1.0f;
      wait = static_cast<float>(probability) * 6.0f;
    }
  }
}

void owWeather::stopWeather() {
  rainTimeout = 0.0f;
  snowTimeout = 0.0f;
  // Pushed at once, so that a hub value changed since the last frame is not pulled back in by the
  // next update and does not restart the weather.
  pushHubTimers();
  if (rainPS) rainPS->stop();
  if (snowPS) snowPS->stop();
  if (rainSound) rainSound->stop();
  if (snowSound) snowSound->stop();
}

// Adds the elapsed part of the hour: 12 s into a 30 s hour, 7 becomes 7.4. The clamp keeps the sun
// from running past the next hour before the sequence adds it. Without a game state it is noon.
float owWeather::clockHours() const {
  if (!gs_) return 12.0f;
  float h = static_cast<float>(gs_->hours);
  if (hourSeconds_ > 0.0f) h += Mathf::clamp01((time().time() - hourStartedAt_) / hourSeconds_);
  return h;
}

// Called every frame with the wanted direction. A stopped source starts looping from silence, and
// on the way down it is stopped only once its volume reaches 0, so neither end is abrupt.
void owWeather::easeFade(AudioSource* source, bool up, float dt) {
  if (!source) return;
  if (up) {
    if (!source->isPlaying()) {
      source->volume = 0.0f;
      source->loop = true;
      source->play();
    }
    if (source->volume < 1.0f)
      source->volume = std::min(1.0f, source->volume + kFadePerSecond * dt);
  } else if (source->isPlaying()) {
    source->volume -= kFadePerSecond * dt;
    if (source->volume <= 0.0f) {
      source->volume = 0.0f;
      source->stop();
    }
  }
}

// Compares with the value last pushed, not with the current one. A change made here, such as rain
// begun by weatherTest, therefore survives while the hub's copy is untouched. If both sides
// changed, the hub's value is taken.
void owWeather::pullHubTimers() {
  overworld* hub = ow.get();
  if (!hub) return;
  // The hub's value wins when someone else changed it since the last frame.
  if (hub->rainTimeout != pushedRain_) rainTimeout = hub->rainTimeout;
  if (hub->snowTimeout != pushedSnow_) snowTimeout = hub->snowTimeout;
}

void owWeather::pushHubTimers() {
  overworld* hub = ow.get();
  if (!hub) return;
  hub->rainTimeout = pushedRain_ = rainTimeout;
  hub->snowTimeout = pushedSnow_ = snowTimeout;
}

void owWeather::followCamera() {
  Camera* cam = Camera::main(engine());
  if (!cam) return;
  Transform& c = cam->transform();
  Vector3 fwd = c.forward();
  Vector3 flat = Vector3{fwd.x, 0.0f, fwd.z};
  // A camera looking straight up or down has no flat direction to normalise, so world forward
  // stands in.
  flat = flat.sqrMagnitude() > 1e-6f ? flat.normalized() : Vector3::forward();
  Vector3 at = c.position() + Vector3::up() * effectOffset.y + flat * effectOffset.z;
  Quaternion down = Quaternion::euler(90.0f, 0.0f, 0.0f);  // effects emit along their forward
  // An effect with a parent is left where its parent carries it.
  if (rainPS && !rainPS->transform().parent()) rainPS->transform().setPositionAndRotation(at, down);
  if (snowPS && !snowPS->transform().parent()) snowPS->transform().setPositionAndRotation(at, down);
}

void owWeather::update() {
  if (!gs_) return;
  const float dt = time().deltaTime();
  pullHubTimers();
  followCamera();

  // 1. Time of day.
  skyTint = Mathf::lerp(skyTint, bandTint(gs_->hours), dt);
  label_ = std::string(bandLabel(gs_->hours));
  std::string icon = weatherSprites.size() > 1
                         ? weatherSprites[label_ == "DAY" || label_ == "MORNING" ? 0 : 1]
                         : "";
  if (TimeOfDayText) TimeOfDayText->text = label_;

  // 2. Clouds clear at night.
  const bool night = label_ == "NIGHT";
  for (auto& c : clouds) {
    if (!c) continue;
    // At night only the alpha heads for 0 and the tint is kept. The way back to opaque white runs
    // at 50 times the rate, so clouds thin out slowly and return quickly.
    Color target = night ? Color{c->color.r, c->color.g, c->color.b, 0.0f} : Color::white();
    c->color = Color::lerp(c->color, target, dt * (night ? 0.2f : 10.0f));
  }

  // 3. Rain.
  if (rainTimeout > 0.0f) {
    // Clamped at 0, the value that raining() and the next pull read as dry.
    rainTimeout = std::max(0.0f, rainTimeout - dt);
    if (rainPS && !rainPS->isPlaying()) rainPS->play();
    if (weatherSprites.size() > 2) icon = weatherSprites[2];
    easeFade(rainSound.get(), true, dt);
  } else {
    if (rainPS && rainPS->isPlaying()) rainPS->stop();
    easeFade(rainSound.get(), false, dt);
  }

  // 4. Snow (it cancels the rain).
  if (snowPS) {
    // Takes the alphas eased on the previous frame. Only the first child that has a particle
    // effect is treated as the cloud.
    snowPS->startColor = snowCol;
    for (Transform* child : snowPS->transform().children())
      if (auto* cloud = child->gameObject().getComponent<ParticleEffect>()) {
        cloud->startColor = snowCloudCol;
        break;
      }
  }
  if (snowTimeout > 0.0f) {
    snowTimeout = std::max(0.0f, snowTimeout - dt);
    snowCol.a = Mathf::lerp(snowCol.a, 1.0f, dt);
    snowCloudCol.a = Mathf::lerp(snowCloudCol.a, 0.5f, dt);
    // The rain step has already run this frame, so the rain effect and its sound begin to end on
    // the next one. The snow icon replaces the rain icon right away.
    rainTimeout = 0.0f;
    if (snowPS && !snowPS->isPlaying()) snowPS->play();
    if (weatherSprites.size() > 3) icon = weatherSprites[3];
    easeFade(snowSound.get(), true, dt);
  } else {
    snowCol.a = Mathf::lerp(snowCol.a, 0.0f, dt);
    snowCloudCol.a = Mathf::lerp(snowCloudCol.a, 0.0f, dt);
    if (snowPS && snowPS->isPlaying()) snowPS->stop(true);
    easeFade(snowSound.get(), false, dt);
  }
  if (weatherLabel) weatherLabel->sprite = icon;

  // 5. The sky the next mission shows.
  gs_->SkyType = skyFor(label_, raining(), snowing());

  // 6. Night darkness for every shader.
  engine().service<MediaService>().setGlobalFloat("_dark", skyTint);

  // Comes after the rain and snow steps, so the sky is greyed by the weather as it stands this
  // frame.
  applySkyLook(clockHours());
  // Must stay last: it records the final timer values that the next pull compares with the hub's.
  pushHubTimers();
}

void owWeather::applySkyLook(float clock) {
  MediaService& media = engine().service<MediaService>();
  SkyKey sky = skyAt(clock);
  // Storm and snow grey the sky and thicken the air.
  float grey = raining() ? 0.6f : (snowing() ? 0.45f : 0.0f);
  Color overcast{0.52f, 0.55f, 0.60f, 1.0f};
  Color zenith = Color::lerp(sky.zenith, overcast * 0.8f, grey);
  Color horizon = Color::lerp(sky.horizon, overcast, grey);
  media.setGlobalColor("_SkyZenith", zenith);
  media.setGlobalColor("_SkyHorizon", horizon);
  media.setGlobalColor("_SkyGround",
                       Color::lerp(Color{0.42f, 0.36f, 0.30f, 1}, overcast * 0.6f, grey));
  // Rain gives 1 + 2.5 * 0.6 = 2.5 times the hour's fog, snow about 2.1 times.
  media.setGlobalFloat("_FogDensity", sky.fog * (1.0f + 2.5f * grey));

  // The sun rises in the east at five and sets in the west at nineteen; the moon runs opposite.
  float a = (Mathf::repeat(clock, 24.0f) - 5.0f) / 14.0f * Mathf::PI;
  // The angle runs from 0 at five to PI at nineteen, so at twelve it is PI / 2 and the sun stands
  // highest, tilted a little by the fixed z.
  Vector3 toSun = Vector3{std::cos(a), std::sin(a), 0.35f}.normalized();
  Vector3 toMoon = Vector3{-toSun.x, -toSun.y, 0.25f}.normalized();
  // The fourth component is the disc's strength: dimmed by the overcast, and 0 once the disc is
  // well below the horizon.
  media.setGlobalVector("_SunDirection", Vector4(toSun, toSun.y > -0.1f ? 1.0f - grey : 0.0f));
  media.setGlobalVector("_MoonDirection",
                        Vector4(toMoon, toMoon.y > -0.1f ? 1.0f - grey * 0.8f : 0.0f));
  // Already 0.2 with the sun on the horizon, full from a height of about 0.27, and 0 from about
  // 0.07 below, which leaves a short twilight.
  float daylight = Mathf::clamp01(toSun.y * 3.0f + 0.2f);
  Color ambientTint = Color::lerp(Color{0.55f, 0.6f, 0.85f, 1}, Color::white(), daylight);
  media.setGlobalColor("_AmbientTint", Color::lerp(ambientTint, overcast * 1.3f, grey * 0.5f));

  if (sun) {
    // The one scene light serves as sun while there is daylight and as moon afterwards.
    Vector3 from = daylight > 0.0f || toMoon.y <= 0.0f ? toSun : toMoon;
    // Lifts a low light to a height of about 0.15, so that around sunrise and sunset it does not
    // shine flat along the ground or from below.
    if (from.y < 0.15f) from = Vector3{from.x, 0.15f, from.z}.normalized();
    sun->transform().setRotation(Quaternion::lookRotation(from * -1.0f));
    sun->intensity = Mathf::lerp(0.35f, 1.0f, daylight) * (1.0f - 0.4f * grey);
    Color warm{1.0f, 0.78f, 0.55f, 1.0f};
    Color noon{1.0f, 0.96f, 0.88f, 1.0f};
    Color moon{0.65f, 0.72f, 0.95f, 1.0f};
    sun->color = daylight > 0.0f ? Color::lerp(warm, noon, Mathf::clamp01(toSun.y * 2.0f)) : moon;
  }
}

}  // namespace drovan
