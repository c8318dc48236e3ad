#pragma once
// SubtitleTrackMixer: shows the subtitles of a director's subtitle tracks in a label. Each
// frame, after the director has moved, the last subtitle clip with a weight above 0 wins: its
// script line (in the game's current language) is written into the label in white at the
// clip's weight, so clips fade their lines in and out; with none, the label is empty and
// transparent. The scripts are the bound object's CutsceneDynamics' LanguageScripts when the
// track is bound to one, else languageScripts. When a line starts to show and a voice clip of
// it exists (VoiceLines), the voice source speaks it; the source sounds at its volume at
// creation scaled by the voice volume setting, following the setting as it moves.

#include <vector>

#include "frontend/DialogueScript.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class AudioSource;
class GlobalSave;
class PlayableDirector;
class Text;

class SubtitleTrackMixer : public Component {
 public:
  Ref<PlayableDirector> director;
  /// The label written when no track binding names one (the subtitle track's bound object's
  /// Text otherwise).
  Ref<Text> label;
  /// Scripts by language when the bound object holds none.
  std::vector<DialogueScriptPtr> languageScripts;
  /// Speaks each line as it starts to show (optional).
  Ref<AudioSource> voice;

  void start() override;
  void lateUpdate() override;

  /// The line shown now (-1 for none).
  int shownLine() const { return shownLine_; }

 private:
  int shownLine_ = -1;
  /// The voice source's volume at creation.
  float initVoiceVol_ = 1.0f;
};

}  // namespace drovan
