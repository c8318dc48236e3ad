/*
 * Samples a clip's key data at a pass time. span turns the time into two key indexes and a
 * fraction, and the samplers blend the values at those indexes. They cap each index at their own
 * last entry, so a track shorter than the key list holds its final value.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/math/Mathf.h"

namespace drovan {

ClipSpan AnimationClip::span(float t) const {
  ClipSpan s;
  if (times.size() < 2) return s;
  t = Mathf::clamp01(t);
  if (t <= times.front()) return s;
  if (t >= times.back()) {
    s.a = s.b = times.size() - 1;
    return s;
  }
  // upper_bound finds the first key later than t; the two returns above guarantee one exists and
  // is not key 0. With keys 0, 0.5, 1 and t 0.75, b is 2, a is 1 and u is 0.5.
  auto it = std::upper_bound(times.begin(), times.end(), t);
  s.b = static_cast<size_t>(it - times.begin());
  s.a = s.b - 1;
  const float d = times[s.b] - times[s.a];
  s.u = d > 0.0f ? (t - times[s.a]) / d : 0.0f;
  return s;
}

Quaternion AnimationClip::rotation(const BoneTrack& track, const ClipSpan& s) const {
  if (track.rotations.empty()) return Quaternion::identity();
  const size_t last = track.rotations.size() - 1;
  const Quaternion a = track.rotations[std::min(s.a, last)];
  if (s.u <= 0.0f || s.a == s.b) return a;
  return blendRotations(a, track.rotations[std::min(s.b, last)], s.u);
}

namespace {

Vector3 sampleVectors(const std::vector<Vector3>& v, const ClipSpan& s) {
  if (v.empty()) return Vector3::zero();
  const size_t last = v.size() - 1;
  const Vector3 a = v[std::min(s.a, last)];
  if (s.u <= 0.0f || s.a == s.b) return a;
  return a + (v[std::min(s.b, last)] - a) * s.u;
}

}  // namespace

Vector3 AnimationClip::offsetAt(float t) const {
  return sampleVectors(rootOffset, span(t));
}

Vector3 AnimationClip::motionAt(float t) const {
  return sampleVectors(rootMotion, span(t));
}

const BoneTrack* AnimationClip::track(const std::string& bone) const {
  for (const BoneTrack& t : tracks)
    if (t.bone == bone) return &t;
  return nullptr;
}

}  // namespace drovan
