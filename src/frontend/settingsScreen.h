#pragma once
// settingsScreen: the stand-alone settings screen. It loads the game data when it starts and,
// when its confirm button is tapped, plays its first sound, saves the game data, fades out at
// 1.6 times speed and returns to the title screen a second later. It also shows the current
// settings on an optional label.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class Animator;
class AudioSource;
class GlobalSave;
class RectTransform;
class Text;

class settingsScreen : public Component {
 public:
  /// Playback speed of the fade out, and the seconds until the title is loaded.
  static constexpr float kFadeSpeed = 1.6f;
  static constexpr float kLeaveSeconds = 1.0f;

  /// The game state (found at creation when not set).
  Ref<GlobalSave> gs;
  Ref<RectTransform> btn_confirm;
  Ref<AudioSource> aSource;
  /// Slot 0 is the confirm sound.
  std::vector<AudioClipPtr> aClips;
  /// The screen fader (state "fade_out").
  Ref<Animator> fader;
  /// Shows the current settings, one per line (may be empty).
  Ref<Text> summary;

  void start() override;
  void update() override;

  /// The confirm button has been tapped (later taps are ignored).
  bool confirmed() const { return confirmed_; }

 private:
  Sequence confirm();
  bool confirmed_ = false;
};

}  // namespace drovan
