/*
 * Turns swings, poses and keyed curves into a sampled AnimationClip. Each builder call adds a term
 * to a bone's channel, to the root offset or to the root motion, and returns the builder so that
 * calls chain. Terms add up, so a later call on a bone layers over earlier ones instead of
 * replacing them. Nothing is sampled until build(), which evaluates each channel at one shared
 * list of times running from 0 to 1 over a pass.
 */
#include "platform/anim/ClipBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace drovan {

Vector3 ClipBuilder::Term::at(float t) const {
  if (kind == Sine) {
    // Phase counts in turns, not radians: 0.25 starts the sine at its peak. Whole cycles make t =
    // 0 and t = 1 agree, so a loop closes without a jump.
    const float s = std::sin(2.0f * Mathf::PI * (cycles * t + phase));
    return offset + amplitude * s;
  }
  if (keys.empty()) return Vector3::zero();
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    // Stops at the first key later than t. With keys at 0, 0.4 and 1, t = 0.7 falls halfway along
    // the last pair.
    if (t >= keys[i].time) continue;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float d = b.time - a.time;
    return d > 0.0f ? a.value + (b.value - a.value) * ((t - a.time) / d) : a.value;
  }
  return keys.back().value;
}

// Sums Euler angles per axis; build() turns only the total into a quaternion.
Vector3 ClipBuilder::Channel::at(float t) const {
  Vector3 v;
  for (const Term& term : terms)
    v += term.at(t);
  return v;
}

ClipBuilder::ClipBuilder(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds > 0.0f ? lengthSeconds : 1.0f) {}

ClipBuilder& ClipBuilder::loop(bool on) {
  loop_ = on;
  return *this;
}

ClipBuilder& ClipBuilder::resolution(int keysPerPass) {
  resolution_ = std::max(2, keysPerPass);
  return *this;
}

// Finds or creates the bone's channel, so a bone gets one track however many terms it has.
ClipBuilder::Channel& ClipBuilder::channel(const std::string& bone) {
  for (Channel& c : bones_)
    if (c.bone == bone) return c;
  bones_.push_back({bone, {}});
  return bones_.back();
}

// Records the key times so build() samples exactly there; otherwise a peak between two grid points
// would be cut off.
void ClipBuilder::addKeyTimes(const std::vector<Key>& keys) {
  for (const Key& k : keys)
    keyTimes_.push_back(Mathf::clamp01(k.time));
}

ClipBuilder& ClipBuilder::swing(const std::string& bone, Vector3 amplitude, float phase,
                                float cycles, Vector3 offset) {
  Term t;
  t.amplitude = amplitude;
  t.phase = phase;
  t.cycles = cycles;
  t.offset = offset;
  channel(bone).terms.push_back(t);
  return *this;
}

ClipBuilder& ClipBuilder::pose(const std::string& bone, Vector3 euler) {
  // With zero amplitude the sine vanishes and only the constant offset is left.
  return swing(bone, Vector3::zero(), 0.0f, 0.0f, euler);
}

ClipBuilder& ClipBuilder::keys(const std::string& bone, std::initializer_list<Key> list) {
  return keys(bone, std::vector<Key>(list));
}

ClipBuilder& ClipBuilder::keys(const std::string& bone, std::vector<Key> list) {
  // Term::at needs ascending times; the stable sort keeps keys of equal time in the order given.
  std::stable_sort(list.begin(), list.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
  addKeyTimes(list);
  Term t;
  t.kind = Term::Keys;
  t.keys = std::move(list);
  channel(bone).terms.push_back(std::move(t));
  return *this;
}

ClipBuilder& ClipBuilder::bob(Vector3 amplitude, float phase, float cycles, Vector3 offset) {
  Term t;
  t.amplitude = amplitude;
  t.phase = phase;
  t.cycles = cycles;
  t.offset = offset;
  offset_.terms.push_back(t);
  return *this;
}

ClipBuilder& ClipBuilder::offsetKeys(std::initializer_list<Key> list) {
  std::vector<Key> k(list);
  std::stable_sort(k.begin(), k.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  addKeyTimes(k);
  Term t;
  t.kind = Term::Keys;
  t.keys = std::move(k);
  offset_.terms.push_back(std::move(t));
  return *this;
}

ClipBuilder& ClipBuilder::motionKeys(std::initializer_list<Key> list) {
  std::vector<Key> k(list);
  std::stable_sort(k.begin(), k.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  addKeyTimes(k);
  Term t;
  t.kind = Term::Keys;
  t.keys = std::move(k);
  motion_.terms.push_back(std::move(t));
  return *this;
}

ClipBuilder& ClipBuilder::moveForward(float distance) {
  return motionKeys({{0.0f, Vector3::zero()}, {1.0f, {0, 0, distance}}});
}

AnimationClip ClipBuilder::build() const {
  AnimationClip clip;
  clip.name = name_;
  clip.length = length_;
  clip.loop = loop_;
  std::vector<float>& times = clip.times;
  for (int i = 0; i <= resolution_; ++i)
    times.push_back(static_cast<float>(i) / static_cast<float>(resolution_));
  times.insert(times.end(), keyTimes_.begin(), keyTimes_.end());
  // Sorting comes first because unique only drops neighbours.
  std::sort(times.begin(), times.end());
  // Keys closer than this are one key (the grid and a key time that almost meet).
  times.erase(std::unique(times.begin(), times.end(),
                          [](float a, float b) { return std::fabs(a - b) < 1e-5f; }),
              times.end());
  for (const Channel& c : bones_) {
    BoneTrack track;
    track.bone = c.bone;
    track.rotations.reserve(times.size());
    for (float t : times)
      track.rotations.push_back(Quaternion::euler(c.at(t)));
    clip.tracks.push_back(std::move(track));
  }
  // Left empty when no term was added; otherwise it holds one entry per time, like the tracks.
  if (!offset_.terms.empty())
    for (float t : times)
      clip.rootOffset.push_back(offset_.at(t));
  if (!motion_.terms.empty())
    for (float t : times)
      clip.rootMotion.push_back(motion_.at(t));
  return clip;
}

}  // namespace drovan
