#pragma once
// AnimatorState: one state of a controller layer, as data: name, tag, length, looping, speed,
// root-motion definition, events at normalized times and property curves.

#include <string>
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/anim/AnimatorParams.h"
#include "platform/anim/PropertyCurve.h"

namespace drovan {

/// A displacement over one pass of a state: its value at normalized time t (0..1) is how far
/// the object has come since the pass began (linear between keys, held outside them). A step
/// moves by the difference between its end and its start, so motion shows on the very frame a
/// state begins (a jump leaves the ground on its first frame).
struct MotionCurve {
  std::vector<CurveKey> keys;

  float at(float t) const;
  bool empty() const { return keys.empty(); }
  /// Displacement between normalized times t0 and t1 (looping passes add whole passes).
  float delta(float t0, float t1, bool loop) const;
};

/// Root motion of a state, in the animator object's own axes: rates per second of the state's
/// own time at speed 1 (so they scale with playback speed and state speed), plus displacement
/// curves over normalized time; all of them add up.
struct RootMotionDef {
  /// Units per second along the object's forward (+z).
  ParamExpr forward;
  /// Units per second along the object's right (+x).
  ParamExpr sideways;
  /// Units per second along the object's up (+y).
  ParamExpr vertical;
  /// Degrees per second about the object's up; positive turns right.
  ParamExpr turnRate;

  /// Metres (degrees for the turn) since the start of the pass, by normalized time.
  MotionCurve forwardCurve;
  MotionCurve sidewaysCurve;
  MotionCurve verticalCurve;
  MotionCurve turnCurve;

  bool hasRates() const {
    return !(forward.isZero() && sideways.isZero() && vertical.isZero() && turnRate.isZero());
  }
  bool hasCurves() const {
    return !(forwardCurve.empty() && sidewaysCurve.empty() && verticalCurve.empty() &&
             turnCurve.empty());
  }
  bool empty() const { return !hasRates() && !hasCurves(); }
};

/// An event placed at a normalized time (0..1) of a state.
struct StateEvent {
  float time = 0.0f;
  AnimationEvent event;
};

struct AnimatorState {
  /// Unique within its layer; the name game code plays and tests.
  std::string name;
  std::string tag;
  /// Seconds of one pass at speed 1; values of 0 or less count as 1.
  float length = 1.0f;
  /// Loops: events fire once per loop; otherwise the pose holds at the end (normalized time
  /// keeps counting past 1 either way).
  bool loop = false;
  /// Speed of this state (multiplies the animator's playback speed); may be negative.
  float speed = 1.0f;
  /// Optional float parameter multiplying `speed`; empty for none.
  std::string speedParameter;
  RootMotionDef rootMotion;
  /// The animation clip posing a figure's bones in this state, by name in the figure's rig
  /// (AnimationClipLibrary); empty: the clip named like the state, when the rig has one.
  std::string clip;
  /// Also move the object by the clip's root-motion track.
  bool rootMotionFromClip = false;
  /// One clip of a blend: shown fully where the blend parameter equals `threshold`, mixed with
  /// its neighbour in between; `pace` multiplies the state's speed there (a run cycles faster
  /// than a walk), blended the same way.
  struct BlendClip {
    float threshold = 0.0f;
    std::string clip;
    float pace = 1.0f;
  };
  /// A one-dimensional blend by a float parameter (a gait from walk to run); empty: the state
  /// shows its one clip. Thresholds rise from first to last.
  std::string blendParameter;
  std::vector<BlendClip> blend;
  /// The two blend clips around parameter value `v` and the share `u` (0..1) of the second.
  void blendAt(float v, int& first, int& second, float& u) const {
    first = second = 0;
    u = 0.0f;
    const int n = static_cast<int>(blend.size());
    if (n == 0 || v <= blend[0].threshold) return;
    first = second = n - 1;
    for (int i = 1; i < n; ++i) {
      if (v < blend[static_cast<size_t>(i)].threshold) {
        first = i - 1;
        second = i;
        const float lo = blend[static_cast<size_t>(i - 1)].threshold;
        const float hi = blend[static_cast<size_t>(i)].threshold;
        u = hi > lo ? (v - lo) / (hi - lo) : 1.0f;
        return;
      }
    }
  }
  /// The blended pace at parameter value `v` (1 without a blend).
  float blendPace(float v) const {
    if (blend.empty()) return 1.0f;
    int a, b;
    float u;
    blendAt(v, a, b, u);
    return blend[static_cast<size_t>(a)].pace +
           (blend[static_cast<size_t>(b)].pace - blend[static_cast<size_t>(a)].pace) * u;
  }
  /// Sorted by time when the controller is made.
  std::vector<StateEvent> events;
  std::vector<PropertyCurve> curves;

  // --- filled in by the controller ---
  int nameHash = 0;
  int tagHash = 0;
  int fullPathHash = 0;
  int speedParameterIndex = -1;
  int blendParameterIndex = -1;
  /// Per curve: index of its binding in the controller.
  std::vector<int> curveBindings;
};

}  // namespace drovan
