#pragma once
// LevelMusic: a scene's music player. With DontDestroy on, the first player becomes the
// persistent musicInstance and keeps playing across scene changes; a later one destroys itself.
// While it plays, its source sounds at initVol scaled by the music volume setting.

#include "platform/core/Component.h"

namespace drovan {

class LevelMusic : public Component {
 public:
  /// Make this player persistent.
  bool DontDestroy = false;
  /// Its source's volume at its first frame.
  float initVol = 1.0f;

  /// The volume this player plays at before the music setting scales it: initVol once it has
  /// started, its source's volume before that.
  float settingFreeVolume() const;

  /// The persistent player of `engine`, or nullptr.
  static LevelMusic* musicInstance(Engine& engine);

  void awake() override;
  void start() override;
  void update() override;

 private:
  bool started_ = false;
};

}  // namespace drovan
