#pragma once
// AnimatorState: one state of a controller layer, as data: name, tag, length, looping, speed,
// root-motion definition, events at normalized times and property curves.

#include <string>
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/anim/AnimatorParams.h"
#include "platform/anim/PropertyCurve.h"

namespace drovan {

/// Root motion of a state, in the animator object's own axes, per second of the state's own
/// time at speed 1 (so it scales with playback speed and state speed).
struct RootMotionDef {
  /// Units per second along the object's forward (+z).
  ParamExpr forward;
  /// Units per second along the object's right (+x).
  ParamExpr sideways;
  /// Units per second along the object's up (+y).
  ParamExpr vertical;
  /// Degrees per second about the object's up; positive turns right.
  ParamExpr turnRate;

  bool empty() const {
    return forward.isZero() && sideways.isZero() && vertical.isZero() && turnRate.isZero();
  }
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
