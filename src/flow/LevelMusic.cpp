/*
 * Holds a music source at its own starting volume times the music setting; start must read that
 * volume before update begins overwriting it.
 */
#include "flow/LevelMusic.h"

#include "platform/core/Engine.h"
#include "platform/core/SingleInstance.h"
#include "platform/math/Mathf.h"
#include "platform/media/AudioSource.h"
#include "state/GlobalSave.h"

namespace drovan {

LevelMusic* LevelMusic::musicInstance(Engine& engine) {
  return engine.shared<LevelMusic>().get();
}

void LevelMusic::awake() {
  if (!DontDestroy) return;
  claimSingleInstance(*this);
}

void LevelMusic::start() {
  if (auto* source = getComponent<AudioSource>()) initVol = source->volume;
  started_ = true;
}

float LevelMusic::settingFreeVolume() const {
  // Until start has run, initVol has not been read from the source.
  if (started_) return initVol;
  const auto* source = getComponent<AudioSource>();
  return source ? source->volume : initVol;
}

void LevelMusic::update() {
  const GlobalSave* gs = GlobalSave::GSinstance(engine());
  // Without a game state the setting counts as full volume.
  if (auto* source = getComponent<AudioSource>())
    source->volume = initVol * (gs ? Mathf::clamp01(gs->settings.musicVol) : 1.0f);
}

}  // namespace drovan
