#pragma once
// AnimationClip: a pose over time as data. Every track shares the clip's key times (normalized
// time of one pass, 0..1, ascending); a bone track holds the bone's local rotation at each key
// (bones rest unrotated, see Skeleton), the root-offset track moves the root bone from its rest
// position (a trot's bob, a fall to the ground), and the root-motion track is the figure's own
// displacement from the start of the pass, in its own axes (a jump's rise and fall), which a
// state opts into (AnimatorState::rootMotionFromClip). Both are in rig units: one unit is the
// root bone's rest height above the figure's feet (an offset of y -1 lays the root on the
// ground), so one clip fits a hare and a bison alike. Between keys rotations are blended
// linearly (normalised) and positions linearly.
//
// Clips are written with ClipBuilder and kept by rig in the AnimationClipLibrary; a state
// names its clip (AnimatorState::clip, or its own name) and the animator samples it at the
// state's normalized time.

#include <cmath>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace drovan {

/// Normalised linear blend from a to b by t (0..1, not clamped) along the shorter way: the
/// inner loop of posing, kept inline and cheap.
inline Quaternion blendRotations(Quaternion a, Quaternion b, float t) {
  if (Quaternion::dot(a, b) < 0.0f) t = -t;
  const float s = t < 0.0f ? 1.0f + t : 1.0f - t;
  Quaternion q{a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t};
  const float m = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (m < 1e-12f) return a;
  const float k = 1.0f / std::sqrt(m);
  return {q.x * k, q.y * k, q.z * k, q.w * k};
}

struct BoneTrack {
  /// The bone's name in its skeleton.
  std::string bone;
  /// One rotation per key time.
  std::vector<Quaternion> rotations;
};

/// Where a sample falls between two keys.
struct ClipSpan {
  size_t a = 0;
  size_t b = 0;
  float u = 0.0f;
};

struct AnimationClip {
  std::string name;
  /// Seconds of one pass the clip was written for (a state playing it usually takes this).
  float length = 1.0f;
  /// A cycle (walk, gallop) rather than a one-off (jump, fall).
  bool loop = true;
  /// Normalized key times, ascending, at least one when any track has keys.
  std::vector<float> times;
  std::vector<BoneTrack> tracks;
  /// One offset per key time, or empty.
  std::vector<Vector3> rootOffset;
  /// One displacement per key time, or empty.
  std::vector<Vector3> rootMotion;

  /// The keys around pass time t (0..1; clamped).
  ClipSpan span(float t) const;
  Quaternion rotation(const BoneTrack& track, const ClipSpan& s) const;
  /// The track's rotation at pass time t.
  Quaternion rotation(const BoneTrack& track, float t) const { return rotation(track, span(t)); }
  /// Root offset at pass time t (zero without a track).
  Vector3 offsetAt(float t) const;
  /// Root displacement at pass time t (zero without a track).
  Vector3 motionAt(float t) const;
  bool hasRootMotion() const { return !rootMotion.empty(); }
  /// The track of a bone, or nullptr.
  const BoneTrack* track(const std::string& bone) const;
};

}  // namespace drovan
