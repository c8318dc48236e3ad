/*
 * Moves a playhead along a timeline and applies what its tracks hold at that time. tick() chooses
 * the clock, advance() moves time_ and fires the signals passed on the way, and apply() then sets
 * activation states and calls the animation driver. Playback ends through halt(), which gives
 * objects back the active state saved by apply(). Bindings are looked up by asset and track index,
 * so switching assets switches the set in use.
 */
#include "platform/media/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"

namespace drovan {

namespace {

// How far inside the end the last moment is sampled while holding, so clips that end with
// the sequence still show their final frame.
constexpr double kHoldInset = 1e-6;

}  // namespace

void PlayableDirector::onEnable() {
  engine().service<MediaService>().add(*this);
  if (playOnAwake && playableAsset && state_ == PlayState::Stopped) play();
}

void PlayableDirector::onDisable() {
  // Disabling restores the bound objects and rewinds, but does not call the stopped handler. Since
  // the state is then Stopped, playOnAwake starts the sequence again on the next enable.
  halt(false);
  if (auto* s = engine().findService<MediaService>()) s->remove(*this);
}

double PlayableDirector::duration() const {
  return playableAsset ? playableAsset->duration() : 0.0;
}

double PlayableDirector::sampleTime() const {
  const double d = duration();
  // For a length of 10 this samples 9.999999, while time_ itself stays at 10.
  if (d > 0.0 && time_ >= d) return d - kHoldInset;
  return time_;
}

void PlayableDirector::play() {
  if (!playableAsset) return;
  state_ = PlayState::Playing;
  // Applied at once, so the first pose shows without waiting for a tick. Signals at the start time
  // fire in the first advance(), whose range includes its start.
  apply(sampleTime());
}

void PlayableDirector::play(TimelineAssetPtr asset) {
  // Must come before the asset changes, so that objects switched by the old sequence get their
  // state back.
  halt(false);
  playableAsset = std::move(asset);
  // halt() returns early when already stopped, so a time set by setTime() would otherwise survive.
  time_ = 0.0;
  play();
}

void PlayableDirector::pause() {
  if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void PlayableDirector::resume() {
  if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

void PlayableDirector::stop() {
  halt(true);
}

void PlayableDirector::halt(bool notify) {
  if (state_ == PlayState::Stopped) return;
  restoreActivation();
  state_ = PlayState::Stopped;
  time_ = 0.0;
  // The handler runs last, when state and time are already reset, so it can start playback again
  // without having that undone here.
  if (notify && stopped) stopped(*this);
}

void PlayableDirector::setTime(double seconds) {
  // The next advance() starts from this time, so signals in the stretch jumped over do not fire.
  time_ = std::max(0.0, seconds);
}

void PlayableDirector::evaluate() {
  apply(sampleTime());
}

void PlayableDirector::tick(float scaledSeconds, float realSeconds) {
  if (state_ != PlayState::Playing) return;
  switch (timeUpdateMode) {
    case DirectorUpdateMode::GameTime:
      advance(scaledSeconds);
      break;
    case DirectorUpdateMode::UnscaledGameTime:
      advance(realSeconds);
      break;
    case DirectorUpdateMode::Manual:
      break;
  }
}

void PlayableDirector::advance(double seconds) {
  if (!playableAsset) return;
  const double from = time_;
  const double to = from + std::max(0.0, seconds);
  const double d = duration();
  // The end of the range is left out: moving from 1.0 to 1.5 leaves a signal at 1.5 for the next
  // update, which starts there. Each signal thus fires once.
  if (to < d) {
    time_ = to;
    fireSignals(from, to, false);
  } else if (extrapolationMode == DirectorWrapMode::Loop && d > 0.0) {
    // With a length of 10, moving 0.5 from 9.8 fires the signals from 9.8 up to 10, wraps to 0.3
    // and fires those from 0 up to 0.3.
    if (from < d) fireSignals(from, d, false);
    time_ = std::fmod(to, d);
    fireSignals(0.0, time_, false);
  } else {
    // The closed range lets a signal exactly at the end fire. While holding, later updates start
    // at the end and skip this, so it does not repeat.
    if (from < d) fireSignals(from, d, true);
    time_ = d;
    if (extrapolationMode == DirectorWrapMode::None) {
      // The last moment is applied before halt() restores activation and rewinds, so the animation
      // driver still gets the final pose.
      apply(sampleTime());
      halt(true);
      return;
    }
  }
  // A signal handler may have stopped the director, and applying then would switch objects again
  // after their state was restored.
  if (state_ != PlayState::Stopped) apply(sampleTime());
}

void PlayableDirector::fireSignals(double from, double to, bool closed) {
  if (!onSignal || !playableAsset) return;
  // Copy what is needed first: a handler may replace the asset or the bindings.
  struct Due {
    double at;
    std::string name;
    Ref<GameObject> bound;
  };
  std::vector<Due> due;
  const auto& tracks = playableAsset->tracks;
  for (size_t ti = 0; ti < tracks.size(); ++ti) {
    const TimelineTrack& t = tracks[ti];
    if (t.muted || t.kind != TrackKind::Signal) continue;
    for (const TimelineClip& c : t.clips)
      if (c.start >= from && (c.start < to || (closed && c.start <= to)))
        due.push_back({c.start, c.signal, binding(static_cast<int>(ti))});
  }
  // Tracks are gathered one after another, so sorting puts their signals in time order. Equal
  // times keep track order, then clip order.
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  // onSignal is tested again for each signal because a handler may clear it.
  for (Due& s : due)
    if (onSignal) onSignal(s.name, s.bound.get());
}

void PlayableDirector::apply(double t) {
  if (!playableAsset) return;
  TimelineAssetPtr keep = playableAsset;  // a driver may swap the asset mid-pass
  const AnimationTrackDriver& driver = engine().service<MediaService>().animationTrackDriver();
  for (size_t ti = 0; ti < keep->tracks.size(); ++ti) {
    const TimelineTrack& track = keep->tracks[ti];
    if (track.muted) continue;
    if (track.kind == TrackKind::Activation) {
      GameObject* obj = binding(static_cast<int>(ti));
      if (!obj) continue;
      // The object is on if at least one clip covers the time, so a track with no clips keeps it
      // off.
      bool on = false;
      for (const TimelineClip& c : track.clips)
        on = on || c.contains(t);
      auto saved = std::find_if(savedActive_.begin(), savedActive_.end(),
                                [&](const SavedActive& s) { return s.object.get() == obj; });
      // The state is saved only at the first encounter, before any change. Saving it again would
      // record a value the sequence itself had set.
      if (saved == savedActive_.end())
        savedActive_.push_back({Ref<GameObject>(obj), obj->activeSelf()});
      if (obj->activeSelf() != on) obj->setActive(on);
    } else if (track.kind == TrackKind::Animation && driver) {
      GameObject* obj = binding(static_cast<int>(ti));
      if (!obj) continue;
      for (size_t ci = 0; ci < track.clips.size(); ++ci) {
        const TimelineClip& c = track.clips[ci];
        if (!c.contains(t)) continue;
        ActiveClip a;
        a.track = static_cast<int>(ti);
        a.clipIndex = static_cast<int>(ci);
        a.clip = &c;
        a.localTime = c.localTime(t);
        a.weight = track.weightAt(ci, t);
        a.binding = obj;
        driver(*obj, a);
      }
    }
  }
}

void PlayableDirector::restoreActivation() {
  std::vector<SavedActive> saved;
  // The list is emptied before any object changes, so a call back into the director during
  // setActive() cannot restore the same entries twice.
  saved.swap(savedActive_);
  for (SavedActive& s : saved)
    if (GameObject* o = s.object.get()) o->setActive(s.active);
}

void PlayableDirector::setBinding(int trackIndex, GameObject* object) {
  const TimelineAsset* a = playableAsset.get();
  // Removing the old entry first keeps at most one binding per asset and track, and makes a null
  // object an unbind.
  std::erase_if(bindings_, [&](const Binding& b) { return b.asset == a && b.track == trackIndex; });
  if (a && object) bindings_.push_back({a, trackIndex, Ref<GameObject>(object)});
}

bool PlayableDirector::setBinding(std::string_view trackName, GameObject* object) {
  if (!playableAsset) return false;
  const int i = playableAsset->trackIndex(trackName);
  if (i < 0) return false;
  setBinding(i, object);
  return true;
}

GameObject* PlayableDirector::binding(int trackIndex) const {
  const TimelineAsset* a = playableAsset.get();
  for (const Binding& b : bindings_)
    if (b.asset == a && b.track == trackIndex) return b.object.get();
  return nullptr;
}

GameObject* PlayableDirector::binding(std::string_view trackName) const {
  return playableAsset ? binding(playableAsset->trackIndex(trackName)) : nullptr;
}

std::vector<ActiveClip> PlayableDirector::activeClips(int trackIndex) const {
  std::vector<ActiveClip> out;
  // A paused director still reports its clips, but a stopped one reports none, even after
  // evaluate().
  if (!playableAsset || state_ == PlayState::Stopped) return out;
  if (trackIndex < 0 || trackIndex >= static_cast<int>(playableAsset->tracks.size())) return out;
  const TimelineTrack& track = playableAsset->tracks[static_cast<size_t>(trackIndex)];
  if (track.muted) return out;
  const double t = sampleTime();
  for (size_t ci = 0; ci < track.clips.size(); ++ci) {
    const TimelineClip& c = track.clips[ci];
    if (!c.contains(t)) continue;
    ActiveClip a;
    a.track = trackIndex;
    a.clipIndex = static_cast<int>(ci);
    // Points into the asset's own clip list, so the result must not outlive the asset or a change
    // to that list.
    a.clip = &c;
    a.localTime = c.localTime(t);
    a.weight = track.weightAt(ci, t);
    a.binding = binding(trackIndex);
    out.push_back(a);
  }
  return out;
}

std::vector<ActiveClip> PlayableDirector::activeClips() const {
  std::vector<ActiveClip> out;
  if (!playableAsset) return out;
  for (int i = 0; i < static_cast<int>(playableAsset->tracks.size()); ++i) {
    auto part = activeClips(i);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

std::vector<SubtitleCue> PlayableDirector::subtitles() const {
  std::vector<SubtitleCue> out;
  if (!playableAsset) return out;
  for (int i = 0; i < static_cast<int>(playableAsset->tracks.size()); ++i) {
    if (playableAsset->tracks[static_cast<size_t>(i)].kind != TrackKind::Subtitle) continue;
    // Muted tracks drop out here, because activeClips() returns nothing for them.
    for (const ActiveClip& a : activeClips(i))
      if (a.weight > 0.0f) out.push_back({a.clip->scriptLine, a.weight, a.track, a.clipIndex});
  }
  return out;
}

}  // namespace drovan
