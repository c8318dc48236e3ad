/*
 * Picks one subtitle cue per frame, resolves the label and scripts it belongs to, and writes text,
 * fade and voice from it. The binding of a cue's own track overrides that of the first subtitle
 * track, which in turn overrides the component's own fields. The last shown line is remembered so
 * that speech starts on a change and not on each frame.
 */
#include "frontend/SubtitleTrackMixer.h"

#include "frontend/CutsceneDynamics.h"
#include "frontend/VoiceLines.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/AudioSource.h"
#include "platform/media/PlayableDirector.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

void SubtitleTrackMixer::start() {
  // The base volume must be taken before lateUpdate overwrites it. Scaling from this copy gives
  // 0.8 x 0.5 = 0.4 on each frame; scaling the live value would shrink it further every time.
  if (voice) initVoiceVol_ = voice->volume;
}

void SubtitleTrackMixer::lateUpdate() {
  const GlobalSave* gs = GlobalSave::GSinstance(engine());
  if (voice) voice->volume = initVoiceVol_ * (gs ? Mathf::clamp01(gs->settings.voiceVol) : 1.0f);
  if (!director) return;
  const PlayableDirector& d = *director;
  Text* out = label.get();
  const std::vector<DialogueScriptPtr>* scripts = &languageScripts;
  // The label and the scripts of the object a subtitle track is bound to.
  auto takeBinding = [&](int track) {
    if (GameObject* bound = d.binding(track)) {
      if (Text* t = bound->getComponent<Text>()) out = t;
      if (auto* cd = bound->getComponent<CutsceneDynamics>()) scripts = &cd->LanguageScripts;
    }
  };
  // Resolved before looking at the cues, because with no active cue the bound label still has to
  // be found in order to be cleared.
  if (d.playableAsset)
    for (size_t i = 0; i < d.playableAsset->tracks.size(); ++i)
      if (d.playableAsset->tracks[i].kind == TrackKind::Subtitle) {
        takeBinding(static_cast<int>(i));
        break;
      }
  int winner = -1;
  float weight = 0.0f;
  for (const SubtitleCue& cue : d.subtitles()) {
    winner = cue.scriptLine;
    weight = cue.weight;
    takeBinding(cue.track);
  }
  if (!out) return;
  const Lang language = gs ? gs->settings.language : Lang::English;
  if (winner < 0) {
    out->text.clear();
    out->color = Color{1, 1, 1, 0};
    // Forgetting the line lets the same one be spoken again when it returns after a gap.
    shownLine_ = -1;
    return;
  }
  const DialogueScript* script = scriptFor(*scripts, language);
  out->text = script ? std::string(script->line(winner, log())) : std::string();
  out->color = Color{1, 1, 1, weight};
  // Two touching clips with the same line count as one showing, so the voice is not restarted
  // between them.
  if (winner != shownLine_) {
    shownLine_ = winner;
    if (voice)
      if (AudioClipPtr clip = voiceClip(engine(), language, winner)) voice->playOneShot(clip);
  }
}

}  // namespace drovan
