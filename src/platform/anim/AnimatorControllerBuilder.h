#pragma once
// AnimatorControllerBuilder: writes a controller in a few lines of content. Each state() or
// transition() opens an item that the following calls configure:
//
//   auto fader = AnimatorControllerBuilder("fader")
//       .state("fade_in").length(1).canvasAlpha("", {{0, 1}, {1, 0}})
//       .state("fade_out").length(1).canvasAlpha("", {{0, 0}, {1, 1}})
//       .build();
//
// Calls that need an open item and find none are reported among the controller's problems.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace drovan {

class AnimatorControllerBuilder {
 public:
  explicit AnimatorControllerBuilder(std::string name);

  // --- parameters ---
  AnimatorControllerBuilder& floatParam(std::string name, float defaultValue = 0.0f);
  AnimatorControllerBuilder& intParam(std::string name, int defaultValue = 0);
  AnimatorControllerBuilder& boolParam(std::string name, bool defaultValue = false);
  AnimatorControllerBuilder& trigger(std::string name);

  // --- layers (states and transitions go into the last layer opened; layer 0 exists) ---
  AnimatorControllerBuilder& layer(std::string name, float weight = 1.0f, bool ikPass = true);
  /// State the current layer starts in (default: its first state).
  AnimatorControllerBuilder& defaultState(std::string name);

  // --- states ---
  /// Opens a new state (1 second long, not looping, speed 1).
  AnimatorControllerBuilder& state(std::string name);
  AnimatorControllerBuilder& tag(std::string tag);
  /// Seconds of one pass at speed 1 (more than 0).
  AnimatorControllerBuilder& length(float seconds);
  AnimatorControllerBuilder& loop(bool on = true);
  AnimatorControllerBuilder& speed(float speed);
  /// Float parameter multiplying the state's speed.
  AnimatorControllerBuilder& speedParameter(std::string name);
  /// Root motion, units (or degrees) per second of state time; see RootMotionDef.
  AnimatorControllerBuilder& forward(ParamExpr unitsPerSecond);
  AnimatorControllerBuilder& sideways(ParamExpr unitsPerSecond);
  AnimatorControllerBuilder& vertical(ParamExpr unitsPerSecond);
  AnimatorControllerBuilder& turnRate(ParamExpr degreesPerSecond);
  /// The clip posing a figure in this state, by name in the figure's rig (default: the
  /// state's own name).
  AnimatorControllerBuilder& clip(std::string clipName);
  /// The state's pose is chosen by a parameter (or a sum of scaled parameters) among the
  /// variants that follow (see AnimatorState::variants).
  AnimatorControllerBuilder& clipBy(std::string parameter);
  AnimatorControllerBuilder& clipBy(ParamExpr value);
  /// A clip the state shows at `threshold` of its clipBy parameter; `pace` multiplies the
  /// state's speed there (see ClipVariant::pace).
  AnimatorControllerBuilder& variant(float threshold, std::string clipName, float pace = 1.0f);
  /// An event of the last variant, at normalized time 0..1 of the state; it fires while the
  /// parameter is nearest to that variant's threshold.
  AnimatorControllerBuilder& variantEvent(float normalizedTime, std::string functionName,
                                          std::string stringParameter = {}, int intParameter = 0,
                                          float floatParameter = 0.0f);
  /// Move the object by the clip's root-motion track too.
  AnimatorControllerBuilder& rootMotionFromClip(bool on = true);
  /// An event at normalized time 0..1 of the state.
  AnimatorControllerBuilder& event(float normalizedTime, std::string functionName,
                                   std::string stringParameter = {}, int intParameter = 0,
                                   float floatParameter = 0.0f);
  /// Any curve (see PropertyCurve).
  AnimatorControllerBuilder& curve(PropertyCurve curve);

  // Curve shorthands: keys are (normalized time, value); `constant` holds each key's value.
  struct Key1 {
    float time;
    float value;
  };
  struct Key2 {
    float time;
    Vector2 value;
  };
  struct Key3 {
    float time;
    Vector3 value;
  };
  struct KeyColor {
    float time;
    Color value;
  };
  /// Root motion as displacement curves over normalized time (metres, degrees for the turn,
  /// since the pass began; see MotionCurve): keys are (normalized time, displacement).
  AnimatorControllerBuilder& forwardCurve(std::initializer_list<Key1> keys);
  AnimatorControllerBuilder& sidewaysCurve(std::initializer_list<Key1> keys);
  AnimatorControllerBuilder& verticalCurve(std::initializer_list<Key1> keys);
  AnimatorControllerBuilder& turnCurve(std::initializer_list<Key1> keys);
  AnimatorControllerBuilder& canvasAlpha(std::string path, std::initializer_list<Key1> keys,
                                         bool constant = false);
  AnimatorControllerBuilder& imageAlpha(std::string path, std::initializer_list<Key1> keys,
                                        bool constant = false);
  AnimatorControllerBuilder& textAlpha(std::string path, std::initializer_list<Key1> keys,
                                       bool constant = false);
  AnimatorControllerBuilder& imageColor(std::string path, std::initializer_list<KeyColor> keys,
                                        bool constant = false);
  AnimatorControllerBuilder& textColor(std::string path, std::initializer_list<KeyColor> keys,
                                       bool constant = false);
  AnimatorControllerBuilder& imageFill(std::string path, std::initializer_list<Key1> keys,
                                       bool constant = false);
  AnimatorControllerBuilder& anchoredPosition(std::string path, std::initializer_list<Key2> keys,
                                              bool constant = false);
  AnimatorControllerBuilder& localPosition(std::string path, std::initializer_list<Key3> keys,
                                           bool constant = false);
  AnimatorControllerBuilder& localScale(std::string path, std::initializer_list<Key3> keys,
                                        bool constant = false);
  AnimatorControllerBuilder& localEulerAngles(std::string path, std::initializer_list<Key3> keys,
                                              bool constant = false);
  /// Active from keys whose value is true; always constant between keys.
  struct KeyActive {
    float time;
    bool active;
  };
  AnimatorControllerBuilder& active(std::string path, std::initializer_list<KeyActive> keys);
  /// Drives a registered setter (AnimationService::registerSetter) on the object at `path`.
  AnimatorControllerBuilder& setterCurve(std::string path, std::string setter,
                                         std::initializer_list<Key1> keys, bool constant = false);
  /// Writes a float parameter of the animator by the state's time.
  AnimatorControllerBuilder& parameterCurve(std::string parameter, std::initializer_list<Key1> keys,
                                            bool constant = false);

  // --- transitions ---
  /// Opens a transition from a state (no exit time, 0.25 of the source's length, no offset).
  AnimatorControllerBuilder& transition(std::string from, std::string to);
  /// Opens an Any State transition.
  AnimatorControllerBuilder& anyState(std::string to);
  AnimatorControllerBuilder& when(std::string parameter, ConditionMode mode,
                                  float threshold = 0.0f);
  /// Bool true or trigger set.
  AnimatorControllerBuilder& ifTrue(std::string parameter);
  /// Bool false.
  AnimatorControllerBuilder& ifFalse(std::string parameter);
  AnimatorControllerBuilder& greater(std::string parameter, float threshold);
  AnimatorControllerBuilder& less(std::string parameter, float threshold);
  AnimatorControllerBuilder& equals(std::string parameter, int value);
  AnimatorControllerBuilder& notEquals(std::string parameter, int value);
  AnimatorControllerBuilder& exitTime(float normalizedTime);
  /// Cross-fade over a fraction of the source state's length.
  AnimatorControllerBuilder& duration(float normalized);
  AnimatorControllerBuilder& fixedDuration(float seconds);
  /// Normalized time the destination starts at.
  AnimatorControllerBuilder& offset(float normalizedTime);
  AnimatorControllerBuilder& canTransitionToSelf(bool on = true);

  /// The finished, shared controller (see AnimatorController::make for its checks).
  std::shared_ptr<const AnimatorController> build();
  /// The definition so far (before the checks of build()).
  const AnimatorController& definition() const { return def_; }

 private:
  AnimatorLayer& currentLayer() { return def_.layers.back(); }
  AnimatorState* openState(const char* call);
  AnimatorTransition* openTransition(const char* call);
  void addParam(std::string name, AnimatorParameterType type, float f, int i, bool b);
  AnimatorControllerBuilder& channels(std::string path, AnimProperty property,
                                      const std::vector<std::vector<CurveKey>>& perChannel,
                                      const std::vector<int>& channelIndices, bool constant);

  AnimatorController def_;
  std::vector<std::string> early_;  // problems found while building
  enum class Open { None, State, Transition } open_ = Open::None;
};

}  // namespace drovan
