/*
 * update() moves the volume one step a frame; the sequences only set the fadeIn direction and the
 * clip, then wait until the volume reaches 0 or musicVol(). The reporting methods pick a song and
 * start such a sequence, and changeActive, true while one runs, makes several of them drop their
 * request. Once leaving is set it is not cleared here, and no new fade-in or swap starts.
 */
#include "overworld/owMusicTrans.h"

#include <algorithm>

#include "overworld/overworld.h"
#include "overworld/owCities.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/media/AudioSource.h"
#include "state/GlobalSave.h"

namespace drovan {

float owMusicTrans::musicVol() const {
  return gs_ ? std::clamp(gs_->settings.musicVol, 0.0f, 1.0f) : 1.0f;
}

void owMusicTrans::start() {
  gs_ = GlobalSave::GSinstance(engine());
  if (!ow) ow = engine().findObjectOfType<overworld>();
  if (!aSource) aSource = getComponent<AudioSource>();
  if (aSource) {
    aSource->loop = true;
    aSource->category = AudioCategory::Music;
  }
}

void owMusicTrans::update() {
  if (overworld* hub = ow.get()) leaving = leaving || hub->leavingOverworld;
  if (!aSource) return;
  AudioSource& s = *aSource;
  // The sequences never call play(): a clip they set is started here. This is also why fadeOutSeq
  // must clear the clip after stop(), or this line would start it again.
  if (s.clip && !s.isPlaying()) s.play();
  const float step = time().unscaledDeltaTime();
  const float top = musicVol();
  s.volume = std::clamp(s.volume + (fadeIn ? step : -step), 0.0f, top);
  // Leaving takes a second step off in the same frame, so once fadeIn is false the volume falls by
  // 2 per second: from 1.0 to silence in about half a second.
  if (leaving && s.isPlaying()) {
    fadeIn = false;
    s.volume = std::clamp(s.volume - step, 0.0f, top);
  }
}

void owMusicTrans::fadeInMu(AudioClipPtr song) {
  if (leaving || swapping) return;
  startSequence(fadeInSeq(std::move(song)));
}

void owMusicTrans::fadeOutMu() {
  startSequence(fadeOutSeq());
}

void owMusicTrans::swapMu(AudioClipPtr song) {
  if (leaving) return;
  startSequence(swapSeq(std::move(song)));
}

Sequence owMusicTrans::fadeInSeq(AudioClipPtr song) {
  changeActive = true;
  if (aSource) {
    aSource->volume = 0.0f;
    if (aSource->clip != song) {
      aSource->stop();
      aSource->clip = std::move(song);
    }
  }
  fadeIn = true;
  co_await waitUntil([this] { return !aSource || aSource->volume >= musicVol(); });
  changeActive = false;
}

Sequence owMusicTrans::fadeOutSeq() {
  changeActive = true;
  fadeIn = false;
  co_await waitUntil([this] { return !aSource || aSource->volume <= 0.0f; });
  if (aSource) {
    aSource->stop();
    aSource->clip = nullptr;
  }
  changeActive = false;
}

Sequence owMusicTrans::swapSeq(AudioClipPtr song) {
  changeActive = true;
  swapping = true;
  fadeIn = false;
  co_await waitUntil([this] { return !aSource || aSource->volume <= 0.0f; });
  if (aSource) {
    aSource->stop();
    aSource->clip = std::move(song);
  }
  fadeIn = true;
  co_await waitUntil([this] { return !aSource || aSource->volume >= musicVol(); });
  swapping = false;
  changeActive = false;
}

AudioClipPtr owMusicTrans::themeFor(std::string_view town) const {
  constexpr std::string_view kOutskirts = "Outskirts";
  // The suffix has 9 characters, so a 12-character name ending in it keeps its first 3; the bare
  // word is left whole rather than cut to an empty name.
  if (town.size() > kOutskirts.size() && town.ends_with(kOutskirts))
    town.remove_suffix(kOutskirts.size());
  if (const overworld* hub = ow.get())
    for (const CityWaypoints& c : hub->CityWP)
      if (c.theme && cityName(c.cityID) == town) return c.theme;
  for (const TownTheme& t : townThemes)
    if (t.town == town) return t.clip;
  return nullptr;
}

void owMusicTrans::arrived(std::string_view loc) {
  AudioClipPtr song = themeFor(loc);
  fadeInMu(song ? song : fieldTheme);
}

void owMusicTrans::townEntered(std::string_view town, bool pursuitRunning) {
  if (pursuitRunning || changeActive) return;
  AudioClipPtr song = themeFor(town);
  // A town without a theme keeps the current music, and a theme already in the source is not
  // restarted.
  if (!song || (aSource && aSource->clip == song)) return;
  swapMu(song);
}

void owMusicTrans::pursuitStarted() {
  if (changeActive || !pursuitTheme || (aSource && aSource->clip == pursuitTheme)) return;
  swapMu(pursuitTheme);
}

void owMusicTrans::pursuing() {
  pursuitStarted();
}

void owMusicTrans::pursuitEnded() {
  // A pursuit that ends while its theme is still fading in would otherwise leave that theme
  // playing on: the fade-out waits for the running change instead of being dropped.
  startSequence(fadeOutAfterChange());
}

Sequence owMusicTrans::fadeOutAfterChange() {
  co_await waitWhile([this] { return changeActive; });
  // The clip is checked after the wait, since the change just finished may have put a town's theme
  // in the source, which must play on.
  if (aSource && aSource->clip == pursuitTheme) co_await fadeOutSeq();
}

void owMusicTrans::snowEntered() {
  if (changeActive || !aSource || !aSource->clip || aSource->clip == pursuitTheme) return;
  fadeOutMu();
}

}  // namespace drovan
