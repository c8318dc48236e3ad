#pragma once
// owMusicTrans: the overworld's music. One looping source plays a town's theme, the field
// music or the pursuit theme; tunes change by fading out, swapping the clip and fading in, at
// one volume step per real second, never above the player's music volume.
//
// The rules of who may change the tune live here too (townEntered, pursuitStarted, ...), so the
// hub and the rider only report what happened.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class AudioSource;
class GlobalSave;
class overworld;

class owMusicTrans : public Component {
 public:
  /// The looping music source.
  Ref<AudioSource> aSource;
  /// The volume is rising (else falling).
  bool fadeIn = false;
  /// A swap runs (fade out, new clip, fade in).
  bool swapping = false;
  /// A fade or swap runs; callers other than arrival leave the music alone meanwhile.
  bool changeActive = false;
  /// Keld is leaving the overworld: the music dies away (follows the hub's leavingOverworld).
  bool leaving = false;
  /// The hub (found at start): it reports the arrival, pursuits and leaving, the rider reports
  /// towns and snow; its towns' themes (CityWP[i].theme) come before townThemes.
  Ref<overworld> ow;

  /// A town's theme, by the town's member name.
  struct TownTheme {
    std::string town;
    AudioClipPtr clip;
  };
  std::vector<TownTheme> townThemes;
  /// Out on the range, away from every town.
  AudioClipPtr fieldTheme;
  /// While lawmen chase Keld.
  AudioClipPtr pursuitTheme;

  void start() override;
  void update() override;

  /// Fades `song` in from silence (ignored while leaving or swapping).
  void fadeInMu(AudioClipPtr song);
  /// Fades the music out and removes the clip.
  void fadeOutMu();
  /// Fades out, swaps to `song` and fades in (ignored while leaving).
  void swapMu(AudioClipPtr song);

  /// The theme of the town named `town` (also "<town>Outskirts"), else nullptr.
  AudioClipPtr themeFor(std::string_view town) const;

  // --- what the hub and the rider report ---
  /// Keld arrives in the overworld at `loc`: the town's theme, or the field music out of town.
  void arrived(std::string_view loc);
  /// Keld rides into a town (no change during a pursuit or another change).
  void townEntered(std::string_view town, bool pursuitRunning);
  /// A pursuit begins / ends.
  void pursuitStarted();
  void pursuitEnded();
  /// Every frame while a lawman pursues: the pursuit theme comes in as soon as no other change
  /// runs (one that began before the pursuit does not keep it out).
  void pursuing();
  /// Keld rides into snow: the town or field music fades out (never the pursuit theme).
  void snowEntered();

  /// The player's music volume 0..1 (1 without a game state).
  float musicVol() const;

 private:
  Sequence fadeInSeq(AudioClipPtr song);
  Sequence fadeOutSeq();
  Sequence swapSeq(AudioClipPtr song);
  Sequence fadeOutAfterChange();
  GlobalSave* gs_ = nullptr;
};

}  // namespace drovan
