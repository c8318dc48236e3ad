// The hub's sounds, vocal lines with their subtitles, particles and the town title card.
#include "frontend/cutsceneDialogue.h"
#include "overworld/OverworldNames.h"
#include "overworld/overworld.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/ui/Text.h"

namespace drovan {

namespace {

// Dialogue line of each vocal id; ids from 12 on have no subtitle.
constexpr int kVocalLines[] = {1, 2, 3, 14, 15, 7, 8, 9, 12, 13, 16, 17};

}  // namespace

int overworld::dialogueLineForVocal(int id) {
  if (id < 0 || id >= static_cast<int>(std::size(kVocalLines))) return -1;
  return kVocalLines[id];
}

void overworld::SoundFromSM(int id) {
  if (id < 0 || id >= static_cast<int>(smClips.size())) {
    log().warning("overworld: no interface clip " + std::to_string(id));
    return;
  }
  if (AudioSource* s = smSource.get()) s->playOneShot(smClips[static_cast<size_t>(id)]);
}

// A line that is still playing wins: the new one is dropped, not queued. Without an audio source
// the subtitle is still shown.
void overworld::SoundFromVocal(int id) {
  AudioSource* s = vocalSource.get();
  if (s && s->isPlayingAny()) return;
  if (id < 0 || id >= static_cast<int>(vocalClips.size())) {
    log().warning("overworld: no vocal clip " + std::to_string(id));
    return;
  }
  if (s) {
    s->clip = vocalClips[static_cast<size_t>(id)];
    s->play();
  }
  determineScriptDisplay(id);
}

// Steps through a range one line per call. For 3..4 the calls play 3, 4, then 3 again, since 5
// lies outside. `lastID` is shared by all ranges, so switching to a range that does not contain it
// starts at that range's beginning.
void overworld::SoundFromVocal(int idRangeBegin, int idRangeEnd) {
  AudioSource* s = vocalSource.get();
  // Tested here as well as in the overload below, so that a dropped line does not advance `lastID`
  // and get skipped.
  if (s && s->isPlayingAny()) return;
  if (lastID < idRangeBegin || lastID > idRangeEnd || lastID >= static_cast<int>(vocalClips.size()))
    lastID = idRangeBegin;
  SoundFromVocal(lastID);
  ++lastID;
}

void overworld::determineScriptDisplay(int id) {
  const int line = dialogueLineForVocal(id);
  if (line < 0) return;
  if (cutsceneDialogue* c = cutDia.get()) {  // the line of the dialogue script, for 3 s
    c->DisplayTextLine(line, 3.0f);
    subtitleTime = 3.0f;
    return;
  }
  // Without a `cutsceneDialogue` the line comes from `dialogueLines` and goes to the HUD text.
  if (line >= static_cast<int>(dialogueLines.size())) {
    log().warning("overworld: no dialogue line " + std::to_string(line));
    return;
  }
  if (Text* t = HUD.subtitle.get()) t->text = dialogueLines[static_cast<size_t>(line)];
  subtitleTime = 3.0f;
}

void overworld::playParticles(Vector3 pos, int id) {
  if (id < 0 || id >= static_cast<int>(owParticles.size())) {
    log().warning("overworld: no particle effect " + std::to_string(id));
    return;
  }
  // Each id has one effect object, which is moved and replayed; a second call moves it away from
  // its earlier place.
  if (ParticleEffect* fx = owParticles[static_cast<size_t>(id)].get()) {
    fx->transform().setPosition(pos);
    fx->play();
  }
}

void overworld::showCity(const std::string& cityName, const std::string& subtext) {
  startSequence(showCitySeq(cityName, subtext));
}

// The strings are taken by value because the caller's references may be gone by the time the wait
// ends.
Sequence overworld::showCitySeq(std::string cityName, std::string subtext) {
  // Holds the title back until the fader's current animation has played through once. A missing
  // fader or controller counts as finished, so the title cannot hang.
  co_await waitUntil([this] {
    const Animator* f = fader.get();
    return !f || !f->hasController() || f->getCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f;
  });
  if (Animator* label = UIE.cityLabel.get()) label->play(owanim::owCityIn, 0, 0.0f);
  if (Text* n = UIE.cityNameLabel.get()) n->text = cityName;
  if (Text* s = UIE.citySubtextLabel.get()) s->text = subtext;
  co_await waitRealSeconds(1.0f);
}

}  // namespace drovan
