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

/// One pose of a state that a parameter chooses among (see AnimatorState::variants).
struct ClipVariant {
  /// The parameter's value at which this clip poses the figure alone.
  float threshold = 0.0f;
  /// Clip name in the figure's rig.
  std::string clip;
  /// Fired with the state's own events while this variant is the one the value lies nearest to.
  std::vector<StateEvent> events;
  /// Multiplies the state's speed where this clip poses alone, blended between thresholds like
  /// the pose (a run cycles faster than a walk).
  float pace = 1.0f;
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
  /// A pose chosen by parameters (a one-dimensional blend): when `variants` is not empty they
  /// take the place of `clip`, and `variantBy` (a parameter, or a sum of scaled parameters) is
  /// the value that chooses; at a value between two thresholds the two clips blend by where it
  /// lies, beyond the ends the end clip holds. Each variant brings its own events (the reload
  /// of a revolver loads six cartridges, a shotgun's two).
  ParamExpr variantBy;
  /// Sorted by threshold when the controller is made.
  std::vector<ClipVariant> variants;
  /// The variants' pace at a value of variantBy (1 without variants).
  float variantPace(float value) const {
    if (variants.empty() || value <= variants.front().threshold)
      return variants.empty() ? 1.0f : variants.front().pace;
    if (value >= variants.back().threshold) return variants.back().pace;
    size_t b = 1;
    while (b + 1 < variants.size() && variants[b].threshold <= value)
      ++b;
    const ClipVariant& lo = variants[b - 1];
    const ClipVariant& hi = variants[b];
    const float span = hi.threshold - lo.threshold;
    const float w = span > 0.0f ? (value - lo.threshold) / span : 1.0f;
    return lo.pace + (hi.pace - lo.pace) * w;
  }
  /// Sorted by time when the controller is made.
  std::vector<StateEvent> events;
  std::vector<PropertyCurve> curves;

  // --- filled in by the controller ---
  int nameHash = 0;
  int tagHash = 0;
  int fullPathHash = 0;
  int speedParameterIndex = -1;
  /// Per curve: index of its binding in the controller.
  std::vector<int> curveBindings;
};

}  // namespace drovan
