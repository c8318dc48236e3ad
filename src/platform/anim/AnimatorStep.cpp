// Animator: the per-frame step (time, transitions, events, root motion).

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/MediaService.h"

namespace drovan {

namespace {

// Passes of a looping state one step may walk through for its events; a frame far longer
// than a short loop fires each event at most this often.
constexpr int kMaxLoopsPerStep = 64;

}  // namespace

void Animator::frameStep() {
  float seconds = updateMode == AnimatorUpdateMode::UnscaledTime ? time().unscaledDeltaTime()
                                                                 : time().deltaTime();
  advance(seconds);
}

// Works in a fixed order: layers move their playheads and gather root motion and events, curves
// are applied, the skeleton is posed, and only then are events delivered and the object moved.
// Event handlers therefore run with this step's times and curves in place.
void Animator::advance(float seconds) {
  if (!controller_) return;
  const bool wasActive = isActiveAndEnabled();
  const float dt = seconds * speed;
  if (clipsBound_) {
    // A copy keeps the original's skeleton; an animator without one waits for a skeleton.
    const Skeleton* sk = skeleton_.get();
    // With a skeleton, bindings are dropped when it belongs to another object. Without one, they
    // are dropped only when the count of built skeletons differs from the one last seen, which
    // avoids binding again on every frame.
    if (sk ? &sk->gameObject() != &gameObject() : mediaService().skeletonsBuilt() != skeletonsSeen_)
      clipsBound_ = false;
  }
  if (!clipsBound_) bindClips();
  Vector3 motion;
  float yaw = 0.0f;
  for (int l = 0; l < layerCount(); ++l)
    stepLayer(l, dt, motion, yaw);
  timelineMotion(motion, yaw);
  applyCurves();
  // A curve may have switched this animator's own object off: then nothing more happens.
  if (wasActive && !isActiveAndEnabled()) return;
  posePending_ = !shownByACamera();
  if (!posePending_) poseSkeleton(timeline_);
  timelineLast_.swap(timeline_);
  timeline_.clear();
  deliverEvents();
  moveRoot(motion, yaw, std::fabs(seconds));
}

// During a fade both states keep playing, and on layer 0 their motion weights add up to 1: 0.1 s
// into a 0.25 s fade gives 0.6 and 0.4. Other layers pass weight 0, so their states never move the
// root.
void Animator::stepLayer(int layer, float dt, Vector3& motion, float& yaw) {
  LayerRun& L = layers_[static_cast<size_t>(layer)];
  if (L.current.state < 0) return;
  const bool base = layer == 0;
  if (L.inTransition) {
    // The magnitude is used so that a fade also progresses when the animator plays backwards.
    L.elapsed += std::fabs(dt);
    float w = L.duration > 0.0f ? Mathf::clamp01(L.elapsed / L.duration) : 1.0f;
    advanceState(layer, L.current, dt, base ? 1.0f - w : 0.0f, motion, yaw);
    advanceState(layer, L.next, dt, base ? w : 0.0f, motion, yaw);
    // A zero duration ends here on its first step. The destination keeps the time it has reached,
    // and its own transitions are tested in this same step.
    if (L.elapsed >= L.duration) {
      L.current = L.next;
      L.next = Playing{};
      L.inTransition = false;
    }
  } else {
    advanceState(layer, L.current, dt, base ? 1.0f : 0.0f, motion, yaw);
  }
  if (!L.inTransition) evaluateTransitions(layer);
}

void Animator::advanceState(int layer, Playing& p, float dt, float motionWeight, Vector3& motion,
                            float& yaw) {
  const AnimatorState* s = stateOf(layer, p.state);
  if (!s) return;
  const float clipDt = dt * effectiveSpeed(*s);
  p.prevTime = p.time;
  // Time is counted in passes: 0.5 s at effective speed 2 over a 4 s state adds 0.25.
  p.time += clipDt / s->length;
  // Events must be gathered before fresh is cleared, because that flag lets a newly entered state
  // fire an event at its starting point.
  if (fireEvents) collectEvents(*s, p, p.prevTime, p.time);
  p.fresh = false;

  if (motionWeight <= 0.0f) return;
  stateMotion(layer, p.state, p.prevTime, p.time, motionWeight, motion, yaw);
}

void Animator::stateMotion(int layer, int state, float t0, float t1, float weight, Vector3& motion,
                           float& yaw) const {
  const AnimatorState* s = stateOf(layer, state);
  if (!s || t0 == t1) return;
  const RootMotionDef& rm = s->rootMotion;
  if (rm.hasRates()) {
    // A state that does not loop stops moving once it has played to its end.
    float covered = (t1 - t0) * s->length;
    if (!s->loop) covered = (Mathf::clamp01(t1) - Mathf::clamp01(t0)) * s->length;
    if (covered != 0.0f) {
      AnimatorParams params(*controller_, params_);
      motion += Vector3(rm.sideways(params), rm.vertical(params), rm.forward(params)) *
                (covered * weight);
      yaw += rm.turnRate(params) * covered * weight;
    }
  }
  if (rm.hasCurves()) {
    motion +=
        Vector3(rm.sidewaysCurve.delta(t0, t1, s->loop), rm.verticalCurve.delta(t0, t1, s->loop),
                rm.forwardCurve.delta(t0, t1, s->loop)) *
        weight;
    yaw += rm.turnCurve.delta(t0, t1, s->loop) * weight;
  }
  if (s->rootMotionFromClip) {
    const StateClip* sc = clipOf(layer, state);
    if (sc && sc->clip && sc->clip->hasRootMotion()) {
      const AnimationClip& c = *sc->clip;
      Vector3 d;
      if (!s->loop) {
        d = c.motionAt(Mathf::clamp01(t1)) - c.motionAt(Mathf::clamp01(t0));
      } else {
        // Whole passes are added separately from the positions within a pass. From 0.75 to 1.25 on
        // a clip moving evenly by 2 m per pass, this gives 0.5 - 1.5 + 2 = 1 m. Playing backwards
        // makes the pass count negative.
        const float w0 = std::floor(t0), w1 = std::floor(t1);
        d = c.motionAt(t1 - w1) - c.motionAt(t0 - w0) +
            (c.motionAt(1.0f) - c.motionAt(0.0f)) * (w1 - w0);
      }
      motion += d * (weight * rootScale_);
    }
  }
}

void Animator::collectEvents(const AnimatorState& s, const Playing& p, float from, float to) {
  hits_.clear();
  collectEventList(s.events, s.loop, p, from, to);
  const int v = nearestVariant(s);
  if (v >= 0) collectEventList(s.variants[static_cast<size_t>(v)].events, s.loop, p, from, to);
  if (hits_.empty()) return;
  const bool forwardDir = to >= from;
  // The stable sort puts hits in playing order, and at equal times the state's own events stay
  // ahead of the variant's.
  std::stable_sort(hits_.begin(), hits_.end(), [forwardDir](const EventHit& a, const EventHit& b) {
    return forwardDir ? a.at < b.at : a.at > b.at;
  });
  for (const EventHit& h : hits_)
    pendingEvents_.push_back(*h.event);
}

void Animator::collectEventList(const std::vector<StateEvent>& events, bool loop, const Playing& p,
                                float from, float to) {
  if (events.empty()) return;
  // The window is (from, to] going forward and [to, from) going back; a state just entered
  // also owns the point it starts at.
  const bool forwardDir = to >= from;
  const float lo = forwardDir ? from : to;
  const float hi = forwardDir ? to : from;
  // Leaving out the start point stops an event from firing twice: one at 0.5 fires in the step
  // that ends there, not in the next one that begins there.
  const bool loInclusive = forwardDir ? p.fresh : true;
  const bool hiInclusive = forwardDir ? true : p.fresh;
  auto inside = [&](float x) {
    return (x > lo || (loInclusive && x == lo)) && (x < hi || (hiInclusive && x == hi));
  };
  for (const StateEvent& e : events) {
    if (!loop) {
      if (inside(e.time)) hits_.push_back({e.time, &e.event});
      continue;
    }
    // These bound the passes whose event point can lie in the window: 0.9 to 2.3 with an event at
    // 0.25 gives k = 1 and 2, so hits at 1.25 and 2.25. Both ends count here, so inside() must
    // still reject an open one.
    const float kFirst = std::ceil(lo - e.time);
    const float kLast = std::floor(hi - e.time);
    int passes = 0;
    for (float k = kFirst; k <= kLast && passes < kMaxLoopsPerStep; k += 1.0f, ++passes) {
      float at = k + e.time;
      if (inside(at)) hits_.push_back({at, &e.event});
    }
  }
}

// Reads parameters without changing them, so a trigger stays set when another condition fails. An
// empty list holds.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const ParameterSlot& s = params_[static_cast<size_t>(c.parameterIndex)];
    const bool isInt = controller_->parameters[static_cast<size_t>(c.parameterIndex)].type ==
                       AnimatorParameterType::Int;
    const float v = isInt ? static_cast<float>(s.i) : s.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = s.b;
        break;
      case ConditionMode::IfNot:
        ok = !s.b;
        break;
      case ConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = v < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = s.i == static_cast<int>(std::lround(c.threshold));
        break;
      case ConditionMode::NotEqual:
        ok = s.i != static_cast<int>(std::lround(c.threshold));
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::exitTimeReached(const AnimatorTransition& t, const AnimatorState& s,
                               const Playing& p) const {
  const float e = t.exitTime;
  if (s.loop && e < 1.0f) {
    // Each loop offers the exit point once: did this step pass some k + e?
    const float lo = std::min(p.prevTime, p.time);
    const float hi = std::max(p.prevTime, p.time);
    // With e = 0.75, a step from 1.7 to 1.8 goes from floor 0 to floor 1 and passes; 1.8 to 1.9
    // stays at 1 and does not. If the conditions fail on the passing step, the transition waits
    // for the next loop.
    return std::floor(hi - e) > std::floor(lo - e);
  }
  return p.time >= e;
}

// Any State transitions are tried before the state's own, each list in its order, and the first
// that passes ends the search, so at most one starts per call.
void Animator::evaluateTransitions(int layer) {
  LayerRun& L = layers_[static_cast<size_t>(layer)];
  const AnimatorLayer& def = controller_->layers[static_cast<size_t>(layer)];
  const AnimatorState* s = stateOf(layer, L.current.state);
  if (!s) return;
  auto tryTake = [&](int index) {
    const AnimatorTransition& t = def.transitions[static_cast<size_t>(index)];
    if (t.fromIndex < 0 && t.toIndex == L.current.state && !t.canTransitionToSelf) return false;
    if (t.hasExitTime && !exitTimeReached(t, *s, L.current)) return false;
    if (!conditionsHold(t)) return false;
    // Triggers are cleared only after every test has passed. Parameters are shared by the layers,
    // so a trigger used here is already unset for layers stepped later.
    for (const AnimatorCondition& c : t.conditions)
      if (controller_->parameters[static_cast<size_t>(c.parameterIndex)].type ==
          AnimatorParameterType::Trigger)
        params_[static_cast<size_t>(c.parameterIndex)].b = false;
    const float seconds = t.hasFixedDuration ? t.duration : t.duration * s->length;
    startTransition(layer, t.toIndex, seconds, t.offset);
    return true;
  };
  for (int i : def.anyStateTransitions)
    if (tryTake(i)) return;
  for (int i : def.stateTransitions[static_cast<size_t>(L.current.state)])
    if (tryTake(i)) return;
}

void Animator::deliverEvents() {
  if (pendingEvents_.empty()) return;
  std::vector<AnimationEvent> events;
  // The queue is emptied first so that handlers can cause new events to be queued without
  // disturbing this loop.
  events.swap(pendingEvents_);
  GameObject& o = gameObject();
  for (const AnimationEvent& e : events) {
    if (o.destroyed()) break;
    o.forEachWithHook(Hook::OnAnimEvent, [&](Component& c) { c.onAnimEvent(e); });
  }
}

// The results are stored before any hook runs, so they are current when onAnimatorMove is called.
// When such a hook exists, the transform is not written here, whatever applyRootMotion says.
void Animator::moveRoot(Vector3 localMotion, float yaw, float seconds) {
  Transform& t = transform();
  const Quaternion rot = t.rotation();
  // Displace along the heading halfway through the step's turn, so that a turning walk
  // follows its arc rather than its starting tangent.
  deltaPosition_ = (rot * Quaternion::angleAxis(yaw * 0.5f, Vector3::up())) * localMotion;
  deltaRotation_ = Quaternion::angleAxis(yaw, Vector3::up());
  rootPosition_ = t.position() + deltaPosition_;
  rootRotation_ = rot * deltaRotation_;
  velocity_ = seconds > 0.0f ? deltaPosition_ / seconds : Vector3::zero();
  angularVelocity_ = seconds > 0.0f ? yaw / seconds : 0.0f;

  GameObject& o = gameObject();
  if (o.destroyed()) return;
  if (o.hasHook(Hook::OnAnimatorMove)) {
    o.forEachWithHook(Hook::OnAnimatorMove, [](Component& c) { c.onAnimatorMove(); });
  } else if (applyRootMotion && (localMotion.sqrMagnitude() > 0.0f || yaw != 0.0f)) {
    t.setPositionAndRotation(rootPosition_, rootRotation_);
  }
}

}  // namespace drovan
