#pragma once
// TimelineAsset: a sequence as data: named tracks of timed clips. Animation clips name the
// animator state the bound object plays; subtitle clips carry a script line number and fade
// in and out with their ease times; video clips name a video; signal clips mark a moment
// (their start) at which the director reports the signal's name. Clips on one track that
// overlap cross-fade over the overlap. Times are seconds from the sequence's start.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace drovan {

enum class TrackKind { Animation, Subtitle, Video, Signal, Activation };

struct TimelineClip {
  std::string displayName;
  /// Seconds from the sequence start; never negative.
  double start = 0.0;
  /// Seconds long (a video clip's duration is its video's length; signals may be 0).
  double duration = 1.0;
  /// Seconds over which the weight rises from 0 at the start and falls to 0 at the end.
  double easeInDuration = 0.0;
  double easeOutDuration = 0.0;
  /// Seconds into the source (animation state, video) at the clip's start.
  double clipIn = 0.0;
  /// Source seconds per sequence second.
  double timeScale = 1.0;

  /// Animation: the animator state the bound object plays.
  std::string animationState;
  /// Subtitle: the script line shown while the clip is active.
  int scriptLine = 0;
  /// Video: the video id, and seconds added to the clip time when seeking the player.
  std::string videoId;
  double videoOffset = 0.0;
  /// Signal: the name reported when the playhead passes `start`.
  std::string signal;

  double end() const { return start + duration; }
  /// True when `time` lies in [start, end).
  bool contains(double time) const { return time >= start && time < end(); }
  /// Source time at sequence time `time`: (time − start) × timeScale + clipIn.
  double localTime(double time) const { return (time - start) * timeScale + clipIn; }
};

struct TimelineTrack {
  std::string name;
  TrackKind kind = TrackKind::Animation;
  /// A muted track yields no active clips and no signals.
  bool muted = false;
  std::vector<TimelineClip> clips;

  /// Adds a clip and returns it for further set-up (valid until the next addClip).
  TimelineClip& addClip(double start, double duration);
  /// Weight 0..1 of clip `index` at `time`: 0 outside it, eased (smooth step) over its ease
  /// times or over the overlap with its neighbours, whichever is longer, 1 in between.
  float weightAt(size_t index, double time) const;
};

struct TimelineAsset {
  std::string name;
  std::vector<TimelineTrack> tracks;
  /// Fixed length in seconds; negative: the end of the last clip.
  double fixedDuration = -1.0;

  /// A new shared asset.
  static std::shared_ptr<TimelineAsset> create(std::string name);
  /// Adds a track and returns it for further set-up (valid until the next addTrack).
  TimelineTrack& addTrack(std::string trackName, TrackKind kind);
  /// Seconds long (fixedDuration when set, else the latest clip end; 0 when empty).
  double duration() const;
  /// Index of the last track with that name, or -1.
  int trackIndex(std::string_view trackName) const;
};

using TimelineAssetPtr = std::shared_ptr<TimelineAsset>;

}  // namespace drovan
