/*
 * Registers the listener with MediaService while enabled; disabling looks the service up without
 * requiring it to exist.
 */
#include "platform/media/AudioListener.h"

#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"

namespace drovan {

void AudioListener::onEnable() {
  engine().service<MediaService>().add(*this);
}

void AudioListener::onDisable() {
  if (auto* s = engine().findService<MediaService>()) s->remove(*this);
}

}  // namespace drovan
