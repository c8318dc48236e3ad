#pragma once
// PlayableDirector: plays a TimelineAsset. While playing, time advances each frame in
// MediaService::frameUpdate (before animation) by game time, real time or not at all
// (timeUpdateMode), then the sequence is evaluated:
//   animation tracks: each active clip is handed to the engine's animation track driver
//                     (MediaService::setAnimationTrackDriver) with its bound object;
//   activation tracks: the bound object is active exactly while a clip covers the time;
//   signal tracks: each signal whose time the playhead passed since the last evaluation
//                  (in normal playback or across a loop, not across a jump) goes to onSignal;
//   subtitle and video tracks: read by game code through activeClips() / subtitles().
// At the end: Hold keeps the last moment and stays playing; Loop wraps; None stops and
// returns the time to 0.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/media/TimelineAsset.h"

namespace drovan {

enum class DirectorWrapMode { Hold, Loop, None };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };
enum class PlayState { Stopped, Paused, Playing };

/// A clip covering the current time, with what it needs to be applied.
struct ActiveClip {
  int track = -1;
  int clipIndex = -1;
  const TimelineClip* clip = nullptr;
  /// Source seconds (TimelineClip::localTime at the director's time).
  double localTime = 0.0;
  /// 0..1 (see TimelineTrack::weightAt).
  float weight = 0.0f;
  /// The track's bound object, or nullptr.
  GameObject* binding = nullptr;
};

/// A subtitle showing at the current time.
struct SubtitleCue {
  int scriptLine = 0;
  /// Opacity 0..1 from the clip's blend weight.
  float weight = 0.0f;
  int track = -1;
  int clipIndex = -1;
};

class PlayableDirector : public Component {
 public:
  TimelineAssetPtr playableAsset;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  /// Plays when the director becomes active and enabled with an asset.
  bool playOnAwake = true;
  /// Called with a signal's name and its track's bound object (may be null).
  std::function<void(std::string_view signal, GameObject* bound)> onSignal;
  /// Called when playback stops (stop(), or the end in None mode).
  std::function<void(PlayableDirector&)> stopped;

  void onEnable() override;
  void onDisable() override;

  /// Starts or resumes; from stopped it starts at time 0. Nothing without an asset.
  void play();
  /// Switches to `asset` and plays it from time 0.
  void play(TimelineAssetPtr asset);
  /// Holds at the current time.
  void pause();
  /// Continues after pause().
  void resume();
  /// Stops and returns the time to 0 (activation-bound objects return to their state from
  /// before playback).
  void stop();
  /// Applies the sequence at the current time now (also while paused or stopped).
  void evaluate();

  PlayState state() const { return state_; }
  bool isPlaying() const { return state_ == PlayState::Playing; }
  /// Seconds from the sequence start.
  double time() const { return time_; }
  /// Jumps to `seconds` (clamped at 0); evaluated at the next update or evaluate().
  void setTime(double seconds);
  /// Length of the asset in seconds (0 without one).
  double duration() const;

  /// Binds an object to track `trackIndex` of the current asset (null unbinds). Bindings
  /// belong to their asset, so each asset played on this director keeps its own.
  void setBinding(int trackIndex, GameObject* object);
  /// Binds the last track of that name; false when the asset has no such track.
  bool setBinding(std::string_view trackName, GameObject* object);
  /// The object bound to a track, or nullptr.
  GameObject* binding(int trackIndex) const;
  GameObject* binding(std::string_view trackName) const;
  void clearBindings() { bindings_.clear(); }

  /// Clips covering the current time on one track (in clip order), or on every track.
  std::vector<ActiveClip> activeClips(int trackIndex) const;
  std::vector<ActiveClip> activeClips() const;
  /// Subtitle clips of weight above 0 at the current time, in track then clip order (the
  /// last one is the one to show).
  std::vector<SubtitleCue> subtitles() const;

  /// Advances by this frame's time (MediaService calls this; picks by timeUpdateMode).
  void tick(float scaledSeconds, float realSeconds);

 private:
  void advance(double seconds);
  /// Signals with from <= time < to (to included when `closed`).
  void fireSignals(double from, double to, bool closed);
  void apply(double t);
  void halt(bool notify);
  void restoreActivation();
  /// The time clips are sampled at: just inside the end while holding the last moment.
  double sampleTime() const;

  PlayState state_ = PlayState::Stopped;
  double time_ = 0.0;
  struct Binding {
    const TimelineAsset* asset;
    int track;
    Ref<GameObject> object;
  };
  std::vector<Binding> bindings_;
  struct SavedActive {
    Ref<GameObject> object;
    bool active;
  };
  std::vector<SavedActive> savedActive_;
};

}  // namespace drovan
