/*
 * Applies one entry of skydomeSets at a time and keeps the weather anchor near the followed point.
 * start settles which sky is wanted and applies it; update then compares the wanted sky with temp,
 * the one last applied, and calls updateWeather when they differ. Another object can therefore
 * change the weather just by writing the game state's SkyType.
 */
#include "frontend/skydomeSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaService.h"
#include "platform/media/ParticleEffect.h"
#include "state/GlobalSave.h"

namespace drovan {

void applySkyMaterial(Engine& engine, const Material& sky) {
  MediaService& media = engine.service<MediaService>();
  // A property the material lacks is skipped, so its global keeps the value it had before, such as
  // the previous sky's.
  for (const char* name : {"_SkyZenith", "_SkyHorizon", "_SkyGround", "_AmbientTint"})
    if (auto c = sky.findColor(name)) media.setGlobalColor(name, *c);
  if (auto f = sky.findFloat("_FogDensity")) media.setGlobalFloat("_FogDensity", *f);
  for (const char* name : {"_SunDirection", "_MoonDirection"})
    if (sky.hasProperty(name)) media.setGlobalVector(name, sky.getVector(name));
}

skyTypes skydomeSystem::currentSky() const {
  // Without a game state this returns the applied sky itself, so update sees no change.
  return gs_ ? gs_->SkyType : temp;
}

void skydomeSystem::start() {
  gs_ = GlobalSave::GSinstance(engine());
  ambient_ = &gameObject().addComponent<AudioSource>();
  ambient_->playOnAwake = false;
  ambient_->loop = true;
  ambient_->volume = 0.66f;

  if (gs_ && forceSnow) {
    // The high country has only snow: a storm there is a snow storm, and the boss rides at night.
    if (inChase && gs_->bossStage) gs_->SkyType = skyTypes::SnowNight;
    // Runs after the boss rule, whose SnowNight falls through to default unchanged. The result is
    // written to the game state, so other readers of SkyType see the snow form too.
    switch (gs_->SkyType) {
      case skyTypes::GeneralDay:
      case skyTypes::StormDay:
        gs_->SkyType = skyTypes::SnowDay;
        break;
      case skyTypes::GeneralNight:
      case skyTypes::StormNight:
        gs_->SkyType = skyTypes::SnowNight;
        break;
      default:
        break;
    }
  }
  updateWeather();
  startingOffsetY = offset.y;
}

void skydomeSystem::updateWeather() {
  const skyTypes sky = currentSky();
  const size_t index = static_cast<size_t>(sky);
  // Every set's effect is stopped, as the sky being left isn't looked up. Clearing also removes
  // particles already in the air.
  for (skyset& s : skydomeSets)
    if (s.linkedPS) s.linkedPS->stop(true, ParticleStopBehavior::StopEmittingAndClear);
  if (ambient_) ambient_->stop();
  // Recorded before the range check, so a sky without a set warns once instead of every frame.
  temp = sky;
  if (index >= skydomeSets.size()) {
    log().warning("skydomeSystem: no sky set for this sky");
    return;
  }
  skyset& set = skydomeSets[index];
  if (set.skyMat) applySkyMaterial(engine(), *set.skyMat);
  if (set.customSound && ambient_) {
    ambient_->clip = set.customSound;
    ambient_->play();
  }
  if (set.linkedPS) set.linkedPS->play();
  if (setTrailSet) setTrailSet(set.initTrailSet);
  engine().service<MediaService>().setGlobalFloat("_dark", set.night ? 0.5f : 0.0f);
}

void skydomeSystem::update() {
  if (inChase && ps_rain) {
    bool over = chaseOver && chaseOver();
    if (over) offset.z = 0.0f;
    // Falling straight once the chase is over, else leaning into the camera's face.
    ps_rain->startRotation.x = over ? 90.0f : rainPushRotation;
  }
  if (currentSky() != temp) updateWeather();
  // A changed offset.y drifts back to its value at start: a 0.02 second frame closes a fifth of
  // the gap.
  offset.y = Mathf::lerp(offset.y, startingOffsetY, time().deltaTime() * 10.0f);
  if (weatherTracker && followPoint) {
    Transform& f = followPoint->transform();
    Vector3 fwd = f.forward();
    Vector3 flat = Vector3{fwd.x, 0.0f, fwd.z};
    // Only the heading is followed, so the anchor stays level when the point tilts. Looking
    // straight up or down leaves no heading, and identity avoids normalising a near-zero vector.
    Quaternion heading = flat.sqrMagnitude() > 1e-6f ? Quaternion::lookRotation(flat.normalized())
                                                     : Quaternion::identity();
    weatherTracker->transform().setPositionAndRotation(
        f.position() + Vector3::up() * offset.y + (heading * Vector3::forward()) * offset.z,
        heading);
  }
}

void skydomeSystem::setUnscaled(bool unscaled) {
  if (!masterSKY) return;
  for (ParticleEffect* p : masterSKY->getComponentsInChildren<ParticleEffect>())
    p->useUnscaledTime = unscaled;
}

void skydomeSystem::PlayUnscaled() {
  setUnscaled(true);
}

void skydomeSystem::PlayScaled() {
  setUnscaled(false);
}

}  // namespace drovan
