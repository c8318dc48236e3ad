#include "platform/anim/AnimatorControllerBuilder.h"

namespace drovan {

// The first layer exists from the start, so states can be added without calling layer(). That
// layer keeps the default name and weight, and the first layer() call adds index 1.
AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name) {
  def_.name = std::move(name);
  def_.layers.emplace_back();
}

// Stores a default for each value kind, with the callers passing zero or false for those that do
// not fit the type. Repeated names are accepted here and reported by finalize().
void AnimatorControllerBuilder::addParam(std::string name, AnimatorParameterType type, float f,
                                         int i, bool b) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = type;
  p.defaultFloat = f;
  p.defaultInt = i;
  p.defaultBool = b;
  def_.parameters.push_back(std::move(p));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::floatParam(std::string name, float v) {
  addParam(std::move(name), AnimatorParameterType::Float, v, 0, false);
  return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::intParam(std::string name, int v) {
  addParam(std::move(name), AnimatorParameterType::Int, 0.0f, v, false);
  return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::boolParam(std::string name, bool v) {
  addParam(std::move(name), AnimatorParameterType::Bool, 0.0f, 0, v);
  return *this;
}
// Takes no default: a trigger starts out unset.
AnimatorControllerBuilder& AnimatorControllerBuilder::trigger(std::string name) {
  addParam(std::move(name), AnimatorParameterType::Trigger, 0.0f, 0, false);
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::layer(std::string name, float weight,
                                                            bool ikPass) {
  AnimatorLayer l;
  l.name = std::move(name);
  l.defaultWeight = weight;
  l.ikPass = ikPass;
  def_.layers.push_back(std::move(l));
  // The new layer has no states or transitions yet. Leaving the old item open would let a setter
  // call back() on an empty vector.
  open_ = Open::None;
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::defaultState(std::string name) {
  currentLayer().defaultState = std::move(name);
  return *this;
}

// Gives the state being edited, or null after recording which call came too early. Open::State is
// set only after state() has added an entry, so back() has something to return. Use the pointer at
// once: the next state added can move the vector's storage.
AnimatorState* AnimatorControllerBuilder::openState(const char* call) {
  if (open_ != Open::State) {
    early_.push_back("controller '" + def_.name + "': " + call + "() needs an open state");
    return nullptr;
  }
  return &currentLayer().states.back();
}

// The counterpart of openState() for transitions. Opening a transition closes the state, so a call
// such as length() after transition() is reported, not applied to the state before it.
AnimatorTransition* AnimatorControllerBuilder::openTransition(const char* call) {
  if (open_ != Open::Transition) {
    early_.push_back("controller '" + def_.name + "': " + call + "() needs an open transition");
    return nullptr;
  }
  return &currentLayer().transitions.back();
}

AnimatorControllerBuilder& AnimatorControllerBuilder::state(std::string name) {
  AnimatorState s;
  s.name = std::move(name);
  currentLayer().states.push_back(std::move(s));
  open_ = Open::State;
  return *this;
}

// Generates one setter per field. #fn turns the method's name into the text used in the problem
// line, and the value is moved only when a state is open. Calling a setter twice keeps the last
// value.
#define DROVAN_STATE_SETTER(fn, type, field, expr)                   \
  AnimatorControllerBuilder& AnimatorControllerBuilder::fn(type v) { \
    if (AnimatorState* s = openState(#fn)) s->field = expr;          \
    return *this;                                                    \
  }
// Parameter names given to speedParameter() or inside a ParamExpr may be declared later in the
// chain, because they are looked up only in finalize().
DROVAN_STATE_SETTER(tag, std::string, tag, std::move(v))
DROVAN_STATE_SETTER(length, float, length, v)
DROVAN_STATE_SETTER(loop, bool, loop, v)
DROVAN_STATE_SETTER(speed, float, speed, v)
DROVAN_STATE_SETTER(speedParameter, std::string, speedParameter, std::move(v))
DROVAN_STATE_SETTER(forward, ParamExpr, rootMotion.forward, std::move(v))
DROVAN_STATE_SETTER(sideways, ParamExpr, rootMotion.sideways, std::move(v))
DROVAN_STATE_SETTER(vertical, ParamExpr, rootMotion.vertical, std::move(v))
DROVAN_STATE_SETTER(turnRate, ParamExpr, rootMotion.turnRate, std::move(v))
DROVAN_STATE_SETTER(clip, std::string, clip, std::move(v))
DROVAN_STATE_SETTER(rootMotionFromClip, bool, rootMotionFromClip, v)
#undef DROVAN_STATE_SETTER

namespace {

// Keys are copied in the order given; finalize() sorts them by time.
MotionCurve motionCurve(std::initializer_list<AnimatorControllerBuilder::Key1> keys) {
  MotionCurve c;
  for (const auto& k : keys)
    c.keys.push_back({k.time, k.value});
  return c;
}

}  // namespace

// These replace the whole curve on each call, whereas curve() adds another one to the state.
#define DROVAN_MOTION_CURVE(fn, field)                                                      \
  AnimatorControllerBuilder& AnimatorControllerBuilder::fn(std::initializer_list<Key1> k) { \
    if (AnimatorState* s = openState(#fn)) s->rootMotion.field = motionCurve(k);            \
    return *this;                                                                           \
  }
DROVAN_MOTION_CURVE(forwardCurve, forwardCurve)
DROVAN_MOTION_CURVE(sidewaysCurve, sidewaysCurve)
DROVAN_MOTION_CURVE(verticalCurve, verticalCurve)
DROVAN_MOTION_CURVE(turnCurve, turnCurve)
#undef DROVAN_MOTION_CURVE

AnimatorControllerBuilder& AnimatorControllerBuilder::clipBy(std::string parameter) {
  return clipBy(ParamExpr::param(std::move(parameter)));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::clipBy(ParamExpr value) {
  if (AnimatorState* s = openState("clipBy")) s->variantBy = std::move(value);
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::variant(float threshold, std::string clipName,
                                                              float pace) {
  if (AnimatorState* s = openState("variant"))
    s->variants.push_back({threshold, std::move(clipName), {}, pace});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::variantEvent(float t,
                                                                   std::string functionName,
                                                                   std::string stringParameter,
                                                                   int intParameter,
                                                                   float floatParameter) {
  AnimatorState* s = openState("variantEvent");
  if (!s) return *this;
  if (s->variants.empty()) {
    early_.push_back("controller '" + def_.name +
                     "': variantEvent() before any variant of state '" + s->name + "'");
    return *this;
  }
  StateEvent e;
  e.time = t;
  e.event.functionName = std::move(functionName);
  e.event.stringParameter = std::move(stringParameter);
  e.event.intParameter = intParameter;
  e.event.floatParameter = floatParameter;
  s->variants.back().events.push_back(std::move(e));
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::event(float t, std::string functionName,
                                                            std::string stringParameter,
                                                            int intParameter,
                                                            float floatParameter) {
  // Events may be added in any order. finalize() clamps their times to 0..1 and sorts them, and
  // events at the same time keep the order of these calls.
  if (AnimatorState* s = openState("event")) {
    StateEvent e;
    e.time = t;
    e.event.functionName = std::move(functionName);
    e.event.stringParameter = std::move(stringParameter);
    e.event.intParameter = intParameter;
    e.event.floatParameter = floatParameter;
    s->events.push_back(std::move(e));
  }
  return *this;
}

// The property curve methods below all end up here, so this is their one check for an open state.
// Its message names curve(), not the method first called, and a four-channel colour outside a
// state records it four times.
AnimatorControllerBuilder& AnimatorControllerBuilder::curve(PropertyCurve c) {
  if (AnimatorState* s = openState("curve")) s->curves.push_back(std::move(c));
  return *this;
}

// Adds one curve per inner key list. channelIndices[i] is the target channel of perChannel[i], so
// it needs at least as many entries: imageAlpha() passes one list with {3}, imageColor() four
// lists with {0, 1, 2, 3}.
AnimatorControllerBuilder& AnimatorControllerBuilder::channels(
    std::string path, AnimProperty property, const std::vector<std::vector<CurveKey>>& perChannel,
    const std::vector<int>& channelIndices, bool constant) {
  for (size_t i = 0; i < perChannel.size(); ++i) {
    PropertyCurve c;
    c.path = path;
    c.property = property;
    c.channel = channelIndices[i];
    c.interpolation = constant ? CurveInterpolation::Constant : CurveInterpolation::Linear;
    c.keys = perChannel[i];
    curve(std::move(c));
  }
  return *this;
}

namespace {
// Wraps the keys of a single-channel property in the nested form channels() expects.
std::vector<std::vector<CurveKey>> split1(
    std::initializer_list<AnimatorControllerBuilder::Key1> k) {
  std::vector<std::vector<CurveKey>> out(1);
  for (auto& key : k)
    out[0].push_back({key.time, key.value});
  return out;
}
}  // namespace

AnimatorControllerBuilder& AnimatorControllerBuilder::canvasAlpha(std::string path,
                                                                  std::initializer_list<Key1> k,
                                                                  bool constant) {
  return channels(std::move(path), AnimProperty::CanvasGroupAlpha, split1(k), {0}, constant);
}
// Alpha is channel 3, the slot imageColor() gives to value.a. Both methods used on one path
// therefore share a binding for alpha, and this one leaves red, green and blue without a curve.
AnimatorControllerBuilder& AnimatorControllerBuilder::imageAlpha(std::string path,
                                                                 std::initializer_list<Key1> k,
                                                                 bool constant) {
  return channels(std::move(path), AnimProperty::ImageColor, split1(k), {3}, constant);
}
// Uses channel 3 for the same reason as imageAlpha(), here matching textColor().
AnimatorControllerBuilder& AnimatorControllerBuilder::textAlpha(std::string path,
                                                                std::initializer_list<Key1> k,
                                                                bool constant) {
  return channels(std::move(path), AnimProperty::TextColor, split1(k), {3}, constant);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::imageFill(std::string path,
                                                                std::initializer_list<Key1> k,
                                                                bool constant) {
  return channels(std::move(path), AnimProperty::ImageFill, split1(k), {0}, constant);
}
// Has no path, since the target is a parameter of the controller itself. The parameter must be of
// type Float; with any other type, or an unknown name, bindCurve() rejects the curve and its
// binding becomes -1.
AnimatorControllerBuilder& AnimatorControllerBuilder::parameterCurve(std::string parameter,
                                                                     std::initializer_list<Key1> k,
                                                                     bool constant) {
  PropertyCurve c;
  c.property = AnimProperty::Parameter;
  c.parameter = std::move(parameter);
  c.interpolation = constant ? CurveInterpolation::Constant : CurveInterpolation::Linear;
  for (auto& key : k)
    c.keys.push_back({key.time, key.value});
  return curve(std::move(c));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::setterCurve(std::string path,
                                                                  std::string setter,
                                                                  std::initializer_list<Key1> k,
                                                                  bool constant) {
  PropertyCurve c;
  c.path = std::move(path);
  c.property = AnimProperty::Setter;
  // The setter's name travels in the parameter field. bindCurve() does not look it up as a
  // parameter, but rejects it when empty.
  c.parameter = std::move(setter);
  c.interpolation = constant ? CurveInterpolation::Constant : CurveInterpolation::Linear;
  for (auto& key : k)
    c.keys.push_back({key.time, key.value});
  return curve(std::move(c));
}

// Splits each colour key into four float keys with the same time. A key at 0.5 with the colour (1,
// 0, 0, 1) adds 1, 0, 0 and 1 to channels 0 to 3. The order must stay r, g, b, a to agree with the
// index list below.
AnimatorControllerBuilder& AnimatorControllerBuilder::imageColor(std::string path,
                                                                 std::initializer_list<KeyColor> k,
                                                                 bool constant) {
  std::vector<std::vector<CurveKey>> ch(4);
  for (auto& key : k) {
    ch[0].push_back({key.time, key.value.r});
    ch[1].push_back({key.time, key.value.g});
    ch[2].push_back({key.time, key.value.b});
    ch[3].push_back({key.time, key.value.a});
  }
  return channels(std::move(path), AnimProperty::ImageColor, ch, {0, 1, 2, 3}, constant);
}
// Splits keys just as imageColor() does, but targets the text colour.
AnimatorControllerBuilder& AnimatorControllerBuilder::textColor(std::string path,
                                                                std::initializer_list<KeyColor> k,
                                                                bool constant) {
  std::vector<std::vector<CurveKey>> ch(4);
  for (auto& key : k) {
    ch[0].push_back({key.time, key.value.r});
    ch[1].push_back({key.time, key.value.g});
    ch[2].push_back({key.time, key.value.b});
    ch[3].push_back({key.time, key.value.a});
  }
  return channels(std::move(path), AnimProperty::TextColor, ch, {0, 1, 2, 3}, constant);
}
// Channel 0 carries x and channel 1 carries y, each as a curve of its own.
AnimatorControllerBuilder& AnimatorControllerBuilder::anchoredPosition(
    std::string path, std::initializer_list<Key2> k, bool constant) {
  std::vector<std::vector<CurveKey>> ch(2);
  for (auto& key : k) {
    ch[0].push_back({key.time, key.value.x});
    ch[1].push_back({key.time, key.value.y});
  }
  return channels(std::move(path), AnimProperty::AnchoredPosition, ch, {0, 1}, constant);
}

namespace {
// Splits vector keys into x, y and z lists, in the order of the {0, 1, 2} passed by the three
// methods below.
std::vector<std::vector<CurveKey>> split3(
    std::initializer_list<AnimatorControllerBuilder::Key3> k) {
  std::vector<std::vector<CurveKey>> ch(3);
  for (auto& key : k) {
    ch[0].push_back({key.time, key.value.x});
    ch[1].push_back({key.time, key.value.y});
    ch[2].push_back({key.time, key.value.z});
  }
  return ch;
}
}  // namespace

AnimatorControllerBuilder& AnimatorControllerBuilder::localPosition(std::string path,
                                                                    std::initializer_list<Key3> k,
                                                                    bool constant) {
  return channels(std::move(path), AnimProperty::LocalPosition, split3(k), {0, 1, 2}, constant);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::localScale(std::string path,
                                                                 std::initializer_list<Key3> k,
                                                                 bool constant) {
  return channels(std::move(path), AnimProperty::LocalScale, split3(k), {0, 1, 2}, constant);
}
// The angles are stored as three independent float curves, not combined into one rotation.
AnimatorControllerBuilder& AnimatorControllerBuilder::localEulerAngles(
    std::string path, std::initializer_list<Key3> k, bool constant) {
  return channels(std::move(path), AnimProperty::LocalEulerAngles, split3(k), {0, 1, 2}, constant);
}

// Stores on and off as 1 and 0. Interpolation is fixed to constant, with no argument for it,
// because a linear curve would pass through values such as 0.5 that are neither.
AnimatorControllerBuilder& AnimatorControllerBuilder::active(std::string path,
                                                             std::initializer_list<KeyActive> k) {
  std::vector<std::vector<CurveKey>> ch(1);
  for (auto& key : k)
    ch[0].push_back({key.time, key.active ? 1.0f : 0.0f});
  return channels(std::move(path), AnimProperty::GameObjectActive, ch, {0}, true);
}

AnimatorControllerBuilder& AnimatorControllerBuilder::transition(std::string from, std::string to) {
  // An empty source means Any State to finalize(), so it is refused here to keep a missing name
  // from becoming a transition out of every state. Closing the open item makes a following when()
  // report a problem, where it would otherwise add its condition to the previous transition.
  if (from.empty()) {
    early_.push_back("controller '" + def_.name +
                     "': transition() needs a source state; use anyState()");
    open_ = Open::None;
    return *this;
  }
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  currentLayer().transitions.push_back(std::move(t));
  open_ = Open::Transition;
  return *this;
}

// Leaves from empty, which is the mark finalize() uses to put the transition in the layer's Any
// State list.
AnimatorControllerBuilder& AnimatorControllerBuilder::anyState(std::string to) {
  AnimatorTransition t;
  t.to = std::move(to);
  currentLayer().transitions.push_back(std::move(t));
  open_ = Open::Transition;
  return *this;
}

// Adds to the conditions already there; it does not replace them. The parameter's existence, and
// whether its type allows this mode, are checked in finalize().
AnimatorControllerBuilder& AnimatorControllerBuilder::when(std::string parameter,
                                                           ConditionMode mode, float threshold) {
  if (AnimatorTransition* t = openTransition("when"))
    t->conditions.push_back({std::move(parameter), mode, threshold});
  return *this;
}
// Suits Bool and Trigger parameters; on a Float or Int, conditionFits() turns the condition down
// and the transition is dropped.
AnimatorControllerBuilder& AnimatorControllerBuilder::ifTrue(std::string p) {
  return when(std::move(p), ConditionMode::If);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::ifFalse(std::string p) {
  return when(std::move(p), ConditionMode::IfNot);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::greater(std::string p, float v) {
  return when(std::move(p), ConditionMode::Greater, v);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::less(std::string p, float v) {
  return when(std::move(p), ConditionMode::Less, v);
}
// The threshold field is a float shared by all modes, so the integer is converted; whole numbers
// up to 16777216 convert exactly. Only Int parameters accept this mode.
AnimatorControllerBuilder& AnimatorControllerBuilder::equals(std::string p, int v) {
  return when(std::move(p), ConditionMode::Equals, static_cast<float>(v));
}
AnimatorControllerBuilder& AnimatorControllerBuilder::notEquals(std::string p, int v) {
  return when(std::move(p), ConditionMode::NotEqual, static_cast<float>(v));
}

// The flag, not the value, switches the exit time on, so 0 is a real exit time. It also lets a
// transition without conditions pass finalize(), which would otherwise leave it out.
AnimatorControllerBuilder& AnimatorControllerBuilder::exitTime(float t) {
  if (AnimatorTransition* tr = openTransition("exitTime")) {
    tr->hasExitTime = true;
    tr->exitTime = t;
  }
  return *this;
}
// Shares one field with fixedDuration(), and the flag tells the unit. The later call wins:
// duration(0.25f) followed by fixedDuration(0.2f) leaves 0.2 seconds.
AnimatorControllerBuilder& AnimatorControllerBuilder::duration(float normalized) {
  if (AnimatorTransition* tr = openTransition("duration")) {
    tr->duration = normalized;
    tr->hasFixedDuration = false;
  }
  return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::fixedDuration(float seconds) {
  if (AnimatorTransition* tr = openTransition("fixedDuration")) {
    tr->duration = seconds;
    tr->hasFixedDuration = true;
  }
  return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::offset(float t) {
  if (AnimatorTransition* tr = openTransition("offset")) tr->offset = t;
  return *this;
}
AnimatorControllerBuilder& AnimatorControllerBuilder::canTransitionToSelf(bool on) {
  if (AnimatorTransition* tr = openTransition("canTransitionToSelf")) tr->canTransitionToSelf = on;
  return *this;
}

// Passes copies, since make() takes its arguments by value. The builder keeps its contents, so it
// can be extended and built again without touching a controller it has already returned.
std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::build() {
  return AnimatorController::make(def_, early_);
}

}  // namespace drovan
