/*
 * Applies one sky set to the scene and keeps the weather anchor with the rider. The sky type lives
 * in the shared game state; start may turn it into a snow type, and update compares it with the
 * last one applied, so a change made elsewhere is picked up on the next frame. updateWeather then
 * stops the old effects and sets colours, fog, sound and trails.
 */
#include "chase/skydomeSystem.h"

#include "chase/GameControlAction.h"
#include "chase/controlCenter.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaService.h"
#include "platform/media/ParticleEffect.h"
#include "state/GlobalSave.h"

namespace drovan {

skyTypes skydomeSystem::current() const {
  return gs_ ? gs_->SkyType : skyTypes::GeneralDay;
}

void skydomeSystem::start() {
  gs_ = GlobalSave::GSinstance(engine());
  rider_ = engine().findObjectOfType<GameControlAction>();
  cc_ = engine().findObjectOfType<controlCenter>();
  AudioSource& a = gameObject().addComponent<AudioSource>();
  a.volume = 0.66f;
  a.playOnAwake = false;
  a.loop = true;
  ambient_ = a;
  if (!followPoint && rider_) followPoint = rider_->gameObject();
  // This must come before updateWeather, which reads the changed type. A boss stage becomes
  // SnowNight whatever its sky was, and the switch then leaves it alone.
  if (forceSnow && gs_) {
    if (gs_->bossStage) gs_->SkyType = skyTypes::SnowNight;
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
  const skyTypes sky = current();
  for (skyset& s : skydomeSets)
    if (s.linkedPS) s.linkedPS->stop();
  if (ambient_) ambient_->stop();
  // Recorded before the range test, so a type with no set is tried once and not again on each
  // frame.
  temp = sky;
  const size_t i = static_cast<size_t>(sky);
  if (i >= skydomeSets.size()) return;
  const skyset& s = skydomeSets[i];
  MediaService& media = engine().service<MediaService>();
  media.setGlobalColor("_SkyZenith", s.zenith);
  media.setGlobalColor("_SkyHorizon", s.horizon);
  media.setGlobalColor("_SkyGround", s.ground);
  media.setGlobalColor("_SunColor", s.sun);
  media.setGlobalColor("_AmbientColor", s.ambient);
  engine().setGlobalFloat("_FogDensity", s.fogDensity);
  if (ambient_ && s.customSound) {
    ambient_->clip = s.customSound;
    ambient_->play();
  }
  if (s.linkedPS) s.linkedPS->play();
  if (rider_) rider_->_RiderEffects.set = rider_->initEnvironmentSet = s.initTrailSet;
  engine().setGlobalFloat("_dark", s.night ? 0.5f : 0.0f);
}

void skydomeSystem::update() {
  if (cc_ && ps_rain) {
    const bool over = cc_->chaseOver;
    ps_rain->transform().setLocalRotation(Quaternion::euler(over ? 90.0f : rainPushRotation, 0, 0));
    if (over) offset.x = 0.0f;
  }
  if (current() != temp) updateWeather();
  // Draws a changed height back to its starting value: from 20 towards 10, a 0.02 s frame gives
  // 18.
  offset.y = Mathf::lerp(offset.y, startingOffsetY, time().deltaTime() * 10.0f);
  if (weatherTracker && followPoint) {
    Transform& f = followPoint->transform();
    Vector3 fwd = f.forward();
    fwd.y = 0.0f;
    // A follow point facing straight up or down has no horizontal direction to normalize, so world
    // forward stands in.
    fwd = fwd.sqrMagnitude() > 1e-6f ? fwd.normalized() : Vector3::forward();
    weatherTracker->transform().setPositionAndRotation(
        f.position() + Vector3::up() * offset.y + fwd * offset.x, Quaternion::lookRotation(fwd));
  }
}

}  // namespace drovan
