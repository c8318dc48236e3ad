#include "flow/LevelMusic.h"

#include "platform/core/Engine.h"
#include "platform/core/SingleInstance.h"
#include "platform/media/AudioSource.h"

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
}

}  // namespace drovan
