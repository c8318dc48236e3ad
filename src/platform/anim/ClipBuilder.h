#pragma once
// ClipBuilder: writes an AnimationClip in a few lines, the way the figures' cycles are made:
// each bone's rotation is a sum of terms in Euler degrees about the bone's own axes (a sine
// swing with a phase, a constant pose, a run of keys), sampled into keys over one pass.
//
//   AnimationClip walk = ClipBuilder("walk", 1.0f)
//       .swing("LeftUpperLeg", {30, 0, 0})          // forward and back once per pass
//       .swing("RightUpperLeg", {30, 0, 0}, 0.5f)   // half a pass later
//       .bob({0, 0.03f, 0})                          // the hips rise twice per pass
//       .build();
//
// Phases and times are fractions of one pass (0..1). Positive x turns a hanging limb back and
// a bone standing up forward (left-handed axes, y up, z forward).

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/math/Vector3.h"

namespace drovan {

class ClipBuilder {
 public:
  struct Key {
    float time;
    Vector3 value;
  };

  /// A looping clip of `lengthSeconds` per pass.
  explicit ClipBuilder(std::string name, float lengthSeconds = 1.0f);

  /// Loops (cycles) or plays once and holds its last pose.
  ClipBuilder& loop(bool on = true);
  /// Keys per pass the terms are sampled at (at least 2; default 24), besides the key times
  /// of keys() terms, which are always kept exactly.
  ClipBuilder& resolution(int keysPerPass);

  /// offset + amplitude x sin(2 pi (cycles x t + phase)), Euler degrees per axis.
  ClipBuilder& swing(const std::string& bone, Vector3 amplitude, float phase = 0.0f,
                     float cycles = 1.0f, Vector3 offset = {});
  /// A constant turn, Euler degrees.
  ClipBuilder& pose(const std::string& bone, Vector3 euler);
  /// Euler keys, linear between, holding the first before it and the last after it.
  ClipBuilder& keys(const std::string& bone, std::initializer_list<Key> keys);
  ClipBuilder& keys(const std::string& bone, std::vector<Key> keys);

  /// Root-bone offset (metres): a sine term ...
  ClipBuilder& bob(Vector3 amplitude, float phase = 0.0f, float cycles = 2.0f, Vector3 offset = {});
  /// ... and keys.
  ClipBuilder& offsetKeys(std::initializer_list<Key> keys);
  /// Root motion (metres from the pass start, the figure's own axes): keys ...
  ClipBuilder& motionKeys(std::initializer_list<Key> keys);
  /// ... or a straight line of `distance` along +z over the pass.
  ClipBuilder& moveForward(float distance);

  AnimationClip build() const;

 private:
  struct Term {
    enum Kind { Sine, Keys } kind = Sine;
    Vector3 amplitude;
    float phase = 0.0f;
    float cycles = 1.0f;
    Vector3 offset;
    std::vector<Key> keys;
    Vector3 at(float t) const;
  };
  struct Channel {
    std::string bone;  // "" for the root offset and motion
    std::vector<Term> terms;
    Vector3 at(float t) const;
  };
  Channel& channel(const std::string& bone);
  void addKeyTimes(const std::vector<Key>& keys);

  std::string name_;
  float length_ = 1.0f;
  bool loop_ = true;
  int resolution_ = 24;
  std::vector<Channel> bones_;
  Channel offset_;
  Channel motion_;
  std::vector<float> keyTimes_;
};

}  // namespace drovan
