/*
 * Keeps an animator's playback state: per layer, the state playing and the one being faded into,
 * plus one value slot per controller parameter. Setting a controller sizes the curve buffers and
 * then resets layers and parameters to its defaults, so indices looked up in the controller also
 * fit these arrays. Game calls go through a name lookup that logs a problem once and returns -1,
 * on which the caller does nothing or returns a neutral value. Play and cross-fade calls change
 * the layer at once, and the query methods read the same layer data back.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/anim/AnimationService.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

namespace drovan {

Animator::Animator() {
  for (int b = 0; b < kHumanBoneCount; ++b)
    boneNames_[static_cast<size_t>(b)] = defaultBoneName(static_cast<HumanBodyBones>(b));
}

// The controller is set before the component is enabled, so its problems are not logged here;
// onEnable reports them once there is an engine to log to.
Animator::Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
  setController(std::move(controller));
}

// registered_ is tested first so that an animator that was never enabled does not ask for an
// engine. The service is looked up with findService and may be absent by now.
Animator::~Animator() {
  if (registered_)
    if (auto* s = engine().findService<AnimationService>()) s->remove(*this);
}

void Animator::onEnable() {
  engine().service<AnimationService>().add(*this);
  registered_ = true;
  if (controller_)
    for (const std::string& p : controller_->problems())
      warnOnce("problem:" + p, "Animator on '" + gameObject().name + "': " + p);
}

// Without keepAnimatorStateOnDisable, parameters set and fades started before disabling are lost,
// and the next enable starts from the default states.
void Animator::onDisable() {
  if (auto* s = engine().findService<AnimationService>()) s->remove(*this);
  registered_ = false;
  if (!keepAnimatorStateOnDisable) resetToDefaults();
}

// Logs a text the first time its key is seen since the last setController. The early return comes
// before the key is stored, so a warning raised before attachment is not used up and can still be
// logged later. warned_ is mutable because const queries warn too.
void Animator::warnOnce(const std::string& key, const std::string& text) const {
  // Before the component is attached there is no engine to tell.
  if (objectHandle().generation == 0) return;
  if (warned_.insert(key).second) log().warning(text);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  // The new controller must be in place before the sizing below and before resetToDefaults, since
  // both read it. Clearing warned_ lets the new controller report names the old one had already
  // warned about.
  controller_ = std::move(controller);
  targets_.clear();
  warned_.clear();
  if (controller_) {
    targets_.resize(controller_->bindingGroups().size());
    accum_.assign(controller_->bindings().size(), {});
    blended_.assign(controller_->bindings().size(), 0.0f);
    touched_.assign(controller_->bindings().size(), 0);
    // Four channels per binding group, so 3 groups take 12 floats; a group state of 0 marks its
    // values as not read yet.
    groupValues_.assign(controller_->bindingGroups().size() * 4, 0.0f);
    groupState_.assign(controller_->bindingGroups().size(), 0);
  }
  // Clips were bound by layer and state index of the previous controller, so they are dropped and
  // found again on the next step.
  clipsBound_ = false;
  stateClips_.clear();
  resetToDefaults();
  if (controller_ && registered_)
    for (const std::string& p : controller_->problems())
      warnOnce("problem:" + p, "Animator on '" + gameObject().name + "': " + p);
}

// Returns to the start of the controller: default parameters, default states, no fade, no
// undelivered events, no root motion and no timeline clips. Without a controller the parameter and
// layer lists stay empty, so layerCount() is 0 and layer queries return their empty values.
void Animator::resetToDefaults() {
  params_.clear();
  layers_.clear();
  pendingEvents_.clear();
  deltaPosition_ = Vector3::zero();
  deltaRotation_ = Quaternion::identity();
  velocity_ = Vector3::zero();
  angularVelocity_ = 0.0f;
  timeline_.clear();
  timelineLast_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) {
    ParameterSlot s;
    s.f = p.defaultFloat;
    s.i = p.defaultInt;
    // Only Bool parameters take the default; a trigger starts unset whatever its defaultBool says.
    // Slots are pushed in the controller's parameter order, which is what lets a parameter index
    // address params_ directly.
    s.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
    params_.push_back(s);
  }
  layers_.resize(controller_->layers.size());
  for (size_t l = 0; l < layers_.size(); ++l) {
    LayerRun& L = layers_[l];
    L.current = Playing{controller_->layers[l].defaultStateIndex, 0.0f, 0.0f, true};
    // The base layer counts fully regardless of its defaultWeight; setLayerWeight likewise refuses
    // layer 0.
    L.weight = l == 0 ? 1.0f : controller_->layers[l].defaultWeight;
  }
}

int Animator::layerCount() const {
  return static_cast<int>(layers_.size());
}

int Animator::getLayerIndex(std::string_view name) const {
  return controller_ ? controller_->layerIndex(name) : -1;
}

float Animator::getLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::setLayerWeight(int layer, float weight) {
  if (layer <= 0 || layer >= layerCount()) return;
  layers_[static_cast<size_t>(layer)].weight = Mathf::clamp01(weight);
}

bool Animator::hasState(int layer, std::string_view state) const {
  return controller_ && controller_->stateIndex(layer, state) >= 0;
}

const AnimatorState* Animator::stateOf(int layer, int index) const {
  return controller_ ? controller_->state(layer, index) : nullptr;
}

// A result of 0 or more also guarantees that the layer is valid, so callers index layers_ without
// checking again.
int Animator::findState(int layer, std::string_view name, const char* call) const {
  if (!controller_) {
    warnOnce("nocontroller", "Animator on '" + gameObject().name + "' has no controller (" + call +
                                 " '" + std::string(name) + "')");
    return -1;
  }
  if (layer < 0 || layer >= layerCount()) {
    warnOnce("layer:" + std::to_string(layer),
             "Animator on '" + gameObject().name + "': no layer " + std::to_string(layer));
    return -1;
  }
  int i = controller_->stateIndex(layer, name);
  if (i < 0)
    warnOnce("state:" + std::string(name), "Animator on '" + gameObject().name + "': " + call +
                                               " of unknown state '" + std::string(name) + "'");
  return i;
}

// --- playing ---

void Animator::play(std::string_view state, int layer, float normalizedTime) {
  int idx = findState(layer, state, "play");
  if (idx < 0) return;
  LayerRun& L = layers_[static_cast<size_t>(layer)];
  // kContinue is minus infinity, so it has to be handled before the finite check below, which
  // would turn it into a plain restart at 0.
  if (normalizedTime == kContinue) {
    // The state asked for is already fading in: it becomes the current one with its time kept, and
    // the fade ends at once instead of restarting it.
    if (L.inTransition && L.next.state == idx) {
      L.current = L.next;
      L.inTransition = false;
      return;
    }
    if (L.current.state == idx) {
      L.inTransition = false;
      return;
    }
    normalizedTime = 0.0f;
  }
  if (!std::isfinite(normalizedTime)) normalizedTime = 0.0f;
  // prevTime equals the start time, so no stretch of the state counts as passed yet; fresh keeps
  // events lying exactly at the start due.
  L.current = Playing{idx, normalizedTime, normalizedTime, true};
  L.inTransition = false;
}

void Animator::crossFade(std::string_view state, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
  int idx = findState(layer, state, "crossFade");
  if (idx < 0) return;
  const LayerRun& L = layers_[static_cast<size_t>(layer)];
  // The duration is a share of the current state's length: 0.25 of a 2 second state fades for 0.5
  // seconds. During a running fade that is still the source state, even if startTransition then
  // goes on from the destination.
  int from = L.current.state >= 0 ? L.current.state : idx;
  float seconds = normalizedDuration * stateSeconds(layer, from);
  startTransition(layer, idx, seconds, normalizedTimeOffset);
}

void Animator::crossFadeInFixedTime(std::string_view state, float seconds, int layer,
                                    float fixedTimeOffset) {
  int idx = findState(layer, state, "crossFadeInFixedTime");
  if (idx < 0) return;
  // Seconds become normalized time of the destination: an offset of 0.5 seconds into a 2 second
  // state is 0.25. A zero length would give a non-finite offset, which startTransition replaces
  // with 0.
  startTransition(layer, idx, seconds, fixedTimeOffset / stateSeconds(layer, idx));
}

float Animator::stateSeconds(int layer, int state) const {
  const AnimatorState* s = stateOf(layer, state);
  return s ? s->length : 1.0f;
}

void Animator::startTransition(int layer, int to, float seconds, float offset) {
  LayerRun& L = layers_[static_cast<size_t>(layer)];
  if (!std::isfinite(offset)) offset = 0.0f;
  // A repeated request for the same destination leaves the running fade untouched, so calling
  // crossFade every frame does not restart it. For another destination the progress decides the
  // new source: 0.3 of 0.5 seconds is 0.6, so the old destination becomes current; at 0.2 seconds
  // it is 0.4 and the old source stays.
  if (L.inTransition) {
    if (L.next.state == to) return;
    // Interrupted: fade on from whichever of the two the blend shows more of.
    if (L.duration <= 0.0f || L.elapsed / L.duration >= 0.5f) L.current = L.next;
    L.inTransition = false;
  }
  Playing dest{to, offset, offset, true};
  // Written as a negated test so that NaN switches at once, as zero and negative durations do. A
  // layer with no current state has nothing to fade from and switches too.
  if (!(seconds > 0.0f) || L.current.state < 0) {
    L.current = dest;
    return;
  }
  L.next = dest;
  L.inTransition = true;
  L.elapsed = 0.0f;
  L.duration = seconds;
}

// --- parameters ---

int Animator::findParam(std::string_view name, AnimatorParameterType want, const char* call) const {
  if (!controller_) {
    warnOnce("nocontroller", "Animator on '" + gameObject().name + "' has no controller (" + call +
                                 " '" + std::string(name) + "')");
    return -1;
  }
  int i = controller_->parameterIndex(name);
  if (i < 0) {
    warnOnce("param:" + std::string(name), "Animator on '" + gameObject().name + "': parameter '" +
                                               std::string(name) + "' does not exist");
    return -1;
  }
  AnimatorParameterType have = controller_->parameters[static_cast<size_t>(i)].type;
  // Triggers share the bool field of the slot, so getBool and setBool accept them; setTrigger and
  // resetTrigger do not accept a Bool in return.
  bool fits = have == want ||
              (want == AnimatorParameterType::Bool && have == AnimatorParameterType::Trigger);
  if (!fits) {
    warnOnce("kind:" + std::string(name), "Animator on '" + gameObject().name + "': " + call +
                                              " on parameter '" + std::string(name) +
                                              "' of another type");
    return -1;
  }
  return i;
}

void Animator::setFloat(std::string_view name, float value) {
  int i = findParam(name, AnimatorParameterType::Float, "setFloat");
  if (i < 0) return;
  ParameterSlot& s = params_[static_cast<size_t>(i)];
  s.f = value;
  // A direct set drops the damping velocity, so a later damped call starts from rest rather than
  // carrying on an earlier movement.
  s.dampVelocity = 0.0f;
}

void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  int i = findParam(name, AnimatorParameterType::Float, "setFloat");
  if (i < 0) return;
  ParameterSlot& s = params_[static_cast<size_t>(i)];
  // Each call moves the value one step only, so it has to be repeated every frame with that
  // frame's time to reach the target.
  s.f = Mathf::smoothDamp(s.f, value, s.dampVelocity, dampTime, deltaTime);
}

float Animator::getFloat(std::string_view name) const {
  int i = findParam(name, AnimatorParameterType::Float, "getFloat");
  return i < 0 ? 0.0f : params_[static_cast<size_t>(i)].f;
}

void Animator::setBool(std::string_view name, bool value) {
  int i = findParam(name, AnimatorParameterType::Bool, "setBool");
  if (i >= 0) params_[static_cast<size_t>(i)].b = value;
}

bool Animator::getBool(std::string_view name) const {
  int i = findParam(name, AnimatorParameterType::Bool, "getBool");
  return i >= 0 && params_[static_cast<size_t>(i)].b;
}

void Animator::setInteger(std::string_view name, int value) {
  int i = findParam(name, AnimatorParameterType::Int, "setInteger");
  if (i >= 0) params_[static_cast<size_t>(i)].i = value;
}

int Animator::getInteger(std::string_view name) const {
  int i = findParam(name, AnimatorParameterType::Int, "getInteger");
  return i < 0 ? 0 : params_[static_cast<size_t>(i)].i;
}

void Animator::setTrigger(std::string_view name) {
  int i = findParam(name, AnimatorParameterType::Trigger, "setTrigger");
  if (i >= 0) params_[static_cast<size_t>(i)].b = true;
}

void Animator::resetTrigger(std::string_view name) {
  int i = findParam(name, AnimatorParameterType::Trigger, "resetTrigger");
  if (i >= 0) params_[static_cast<size_t>(i)].b = false;
}

bool Animator::hasParameter(std::string_view name) const {
  return controller_ && controller_->parameterIndex(name) >= 0;
}

AnimatorParams Animator::parameters() const {
  if (controller_) return AnimatorParams(*controller_, params_);
  // Static empties give the returned view something to refer to after this call ends.
  static const AnimatorController kEmpty;
  static const std::vector<ParameterSlot> kNoSlots;
  return AnimatorParams(kEmpty, kNoSlots);
}

// --- state queries ---

float Animator::effectiveSpeed(const AnimatorState& s) const {
  // The factors multiply: a state speed of 1.5 with a speed parameter of 2 and a variant pace of 1
  // gives 3. The animator's own speed is not included here.
  float m =
      s.speedParameterIndex >= 0 ? params_[static_cast<size_t>(s.speedParameterIndex)].f : 1.0f;
  if (!s.variants.empty()) m *= s.variantPace(variantValue(s));
  return s.speed * m;
}

AnimatorStateInfo Animator::infoOf(int layer, const Playing& p) const {
  AnimatorStateInfo info;
  const AnimatorState* s = stateOf(layer, p.state);
  if (!s) return info;
  info.shortNameHash = s->nameHash;
  info.fullPathHash = s->fullPathHash;
  info.tagHash = s->tagHash;
  info.normalizedTime = p.time;
  info.length = s->length;
  info.speed = s->speed;
  // Reports the parameter alone; the variant pace that effectiveSpeed also applies is not part of
  // the info.
  info.speedMultiplier =
      s->speedParameterIndex >= 0 ? params_[static_cast<size_t>(s->speedParameterIndex)].f : 1.0f;
  info.loop = s->loop;
  return info;
}

AnimatorStateInfo Animator::getCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return infoOf(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::getNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const LayerRun& L = layers_[static_cast<size_t>(layer)];
  return L.inTransition ? infoOf(layer, L.next) : AnimatorStateInfo{};
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].inTransition;
}

float Animator::transitionProgress(int layer) const {
  if (!isInTransition(layer)) return 0.0f;
  const LayerRun& L = layers_[static_cast<size_t>(layer)];
  // The clamp hides any overshoot past the end of the fade, and a fade without duration reads as
  // complete instead of dividing by zero.
  return L.duration > 0.0f ? Mathf::clamp01(L.elapsed / L.duration) : 1.0f;
}

std::string_view Animator::currentStateName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const AnimatorState* s = stateOf(layer, layers_[static_cast<size_t>(layer)].current.state);
  // The view points at the name held by the controller's state, so copy it if it must outlast the
  // controller.
  return s ? std::string_view(s->name) : std::string_view{};
}

}  // namespace drovan
