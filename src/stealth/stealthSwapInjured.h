#pragma once
// stealthSwapInjured: the blow of a takedown, on an object of the takedown's stage. The sequence
// calls NOWCHANGE at the moment the blow lands: the lawman's copy takes on his injured look and
// the blow is heard, once.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class AudioSource;
class stealthCutscenes;

class stealthSwapInjured : public Component {
 public:
  /// The takedown it belongs to (found above it when not set).
  Ref<stealthCutscenes> cutscene;
  Ref<AudioSource> source;
  AudioClipPtr blowSound;
  /// The blow has landed.
  bool changed = false;

  void awake() override;
  /// The blow lands.
  void NOWCHANGE();
};

}  // namespace drovan
