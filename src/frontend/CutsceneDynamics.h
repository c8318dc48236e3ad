#pragma once
// CutsceneDynamics: the controller of a story cutscene scene. It plays the scene's timeline on
// its director, offers hold-to-skip after five seconds (a second of holding any key, button or
// finger jumps the timeline to posToSkipTo), counts the cutscene as play time, writes the
// cutscene's hand-over (the opening goes through the loading scene to "OverworldLOAD"; cutscene 4
// marks the coming chase as the boss chase) and loads sceneJump once the timeline is at 99 %,
// or once the director has stopped after playing. Its object's Text shows the subtitles of the
// timeline's subtitle tracks (SubtitleTrackMixer).

#include <string>
#include <vector>

#include "frontend/DialogueScript.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class GlobalSave;
class Image;
class PlayableDirector;
class Text;

class CutsceneDynamics : public Component {
 public:
  /// Seconds after the start before skipping opens.
  static constexpr float kSkipOpensAfter = 5.0f;
  /// Share of the timeline's duration at which the scene leaves.
  static constexpr double kEndShare = 0.99;

  Ref<GlobalSave> GS;
  /// The cutscene's number: 0 the opening, 4 the one before the boss chase.
  int currentCutscene = 0;
  /// Script files by language (Lang order).
  std::vector<DialogueScriptPtr> LanguageScripts;
  Ref<PlayableDirector> director;
  /// Scene loaded at the end.
  std::string sceneJump = "Overworld";
  /// Seconds of the timeline a skip jumps to.
  float posToSkipTo = 0.0f;
  /// The skip label ("Hold to skip" / "Skipping"); its first child is the skip bar.
  Ref<Text> skippa;
  /// The skip bar's fill, 0..1 (a second of real time fills it).
  Ref<Image> barFilla;
  /// Skipping is open.
  bool youCould = false;
  bool madeSkip = false;

  void start() override;
  void update() override;

  /// True once the scene has asked for sceneJump.
  bool leaving() const { return leaving_; }

 private:
  Sequence skipSequence();
  void showSkipBar(bool on);
  bool anythingHeld() const;

  bool leaving_ = false;
  bool sawPlaying_ = false;
};

}  // namespace drovan
