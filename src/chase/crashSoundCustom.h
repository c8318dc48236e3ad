#pragma once
// crashSoundCustom: gives an obstacle its own crash sound, played when Keld rides into it.

#include "platform/core/Component.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class crashSoundCustom : public Component {
 public:
  AudioClipPtr CrashSound;
};

}  // namespace drovan
