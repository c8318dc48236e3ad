// Animator: posing a figure's skeleton from the states' clips, and timeline clips laid over it.

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/MediaService.h"
#include "platform/media/Renderer.h"

namespace drovan {

namespace {

// Maps a running normalized time into one pass. A looping state wraps with floor, so 2.25 gives
// 0.25, 1.0 gives 0 and a backwards -0.25 gives 0.75; any other state clamps and holds its first
// or last pose.
float passTime(const AnimatorState& s, float normalizedTime) {
  if (!s.loop) return Mathf::clamp01(normalizedTime);
  return normalizedTime - std::floor(normalizedTime);
}

}  // namespace

MediaService& Animator::mediaService() {
  if (!media_) media_ = &engine().service<MediaService>();
  return *media_;
}

// Rebuilds the table that clipOf reads: stateClips_[layer][state], parallel to the controller's
// layers and states. Without a controller, a skeleton or its definition the table stays empty, so
// each lookup yields null and poseSkeleton does nothing.
void Animator::bindClips() {
  clipsBound_ = true;
  anyClip_ = false;
  stateClips_.clear();
  skeletonsSeen_ = mediaService().skeletonsBuilt();
  skeleton_.reset(gameObject().getComponent<Skeleton>());
  const Skeleton* sk = skeleton_.get();
  if (!controller_ || !sk || !sk->definition()) return;
  const SkeletonDef& def = *sk->definition();
  // Clip root offsets are multiplied by the first bone's joint height when applied, so figures of
  // different sizes share clips: at a height of 0.9 an offset of -0.1 lowers the root by 0.09.
  // Heights under 0.01 fall back to 1, which also keeps a negative height from flipping the
  // offset.
  rootScale_ = def.bones.empty() || def.bones[0].joint.y < 0.01f ? 1.0f : def.bones[0].joint.y;
  const AnimationClipLibrary& library = engine().service<AnimationClipLibrary>();
  stateClips_.resize(controller_->layers.size());
  for (size_t l = 0; l < controller_->layers.size(); ++l) {
    const AnimatorLayer& layer = controller_->layers[l];
    stateClips_[l].resize(layer.states.size());
    for (size_t i = 0; i < layer.states.size(); ++i) {
      const AnimatorState& st = layer.states[i];
      StateClip& sc = stateClips_[l][i];
      auto bind = [&](StateClip& into, const std::string& name, bool named) {
        AnimationClipPtr clip = library.find(def.rig, name);
        if (!clip) {
          if (named)
            warnOnce("clip:" + name, "Animator on '" + gameObject().name + "': rig '" + def.rig +
                                         "' has no clip '" + name + "'");
          return;
        }
        // bones[i] holds the skeleton index for tracks[i]; sampleClip relies on the two lists
        // running in parallel. It must be filled before the clip pointer is moved away below.
        into.bones.reserve(clip->tracks.size());
        for (const BoneTrack& t : clip->tracks)
          into.bones.push_back(def.index(t.bone));
        into.clip = std::move(clip);
        anyClip_ = true;
      };
      if (st.variants.empty()) {
        // A state without a clip name tries its own name and stays silent when the rig has none;
        // only a name written in the content earns a warning.
        bind(sc, st.clip.empty() ? st.name : st.clip, !st.clip.empty());
        continue;
      }
      sc.variants.resize(st.variants.size());
      for (size_t v = 0; v < st.variants.size(); ++v)
        bind(sc.variants[v], st.variants[v].clip, true);
    }
  }
}

// Returns null unless the state has its own clip or at least one bound variant, so single variants
// inside the result can still lack a clip and callers must check them.
const Animator::StateClip* Animator::clipOf(int layer, int state) const {
  if (layer < 0 || state < 0 || layer >= static_cast<int>(stateClips_.size())) return nullptr;
  const auto& states = stateClips_[static_cast<size_t>(layer)];
  if (state >= static_cast<int>(states.size())) return nullptr;
  const StateClip& sc = states[static_cast<size_t>(state)];
  if (sc.clip) return &sc;
  for (const StateClip& v : sc.variants)
    if (v.clip) return &sc;
  return nullptr;
}

AnimationClipPtr Animator::stateClip(int layer, std::string_view state) const {
  if (!controller_) return nullptr;
  const int index = controller_->stateIndex(layer, state);
  const StateClip* sc = clipOf(layer, index);
  if (!sc) return nullptr;
  if (sc->variants.empty()) return sc->clip;
  const int v = nearestVariant(*stateOf(layer, index));
  return v >= 0 && v < static_cast<int>(sc->variants.size())
             ? sc->variants[static_cast<size_t>(v)].clip
             : nullptr;
}

float Animator::variantValue(const AnimatorState& s) const {
  return s.variantBy(AnimatorParams(*controller_, params_));
}

// Index of the variant whose threshold is closest to the value, or -1 without variants. The strict
// comparison gives a tie to the earlier one: thresholds 0 and 1 at value 0.5 choose index 0.
int Animator::nearestVariant(const AnimatorState& s) const {
  if (s.variants.empty()) return -1;
  const float value = variantValue(s);
  int best = 0;
  for (size_t i = 1; i < s.variants.size(); ++i)
    if (std::fabs(s.variants[i].threshold - value) <
        std::fabs(s.variants[static_cast<size_t>(best)].threshold - value))
      best = static_cast<int>(i);
  return best;
}

// Writes only the bones that the clips key, so the caller must fill out and offset with a starting
// pose first. Returns false, leaving both untouched, when there is no clip to sample.
bool Animator::samplePose(int layer, int state, float normalizedTime, std::vector<Quaternion>& out,
                          Vector3& offset, std::vector<char>* keyed) const {
  const StateClip* sc = clipOf(layer, state);
  const AnimatorState* s = stateOf(layer, state);
  if (!sc || !s) return false;
  if (sc->variants.empty()) {
    sampleClip(*sc, *s, normalizedTime, out, offset, keyed);
    return true;
  }
  // Between the two thresholds around the value, the two clips blend; beyond the ends the end
  // clip holds.
  const auto& vs = s->variants;
  const float value = variantValue(*s);
  size_t a = 0, b = 0;
  float w = 0.0f;
  if (value >= vs.back().threshold) {
    a = b = vs.size() - 1;
  } else if (value > vs.front().threshold) {
    // Relies on the variants being sorted by threshold. The value lies above the first threshold
    // here, so b reaches at least 1 and b - 1 cannot wrap. With thresholds 0, 1, 2 and value 1.5,
    // b stops at 2, a is 1 and w is 0.5.
    while (b + 1 < vs.size() && vs[b].threshold <= value)
      ++b;
    a = b - 1;
    const float span = vs[b].threshold - vs[a].threshold;
    w = span > 0.0f ? (value - vs[a].threshold) / span : 1.0f;
  }
  const StateClip& ca = sc->variants[a];
  const StateClip& cb = sc->variants[b];
  // When one of the two neighbours has no clip, the other poses alone at full strength instead of
  // blending towards nothing.
  if (a == b || w <= 0.0f || !cb.clip) {
    if (ca.clip) sampleClip(ca, *s, normalizedTime, out, offset, keyed);
    return ca.clip != nullptr;
  }
  if (w >= 1.0f || !ca.clip) {
    sampleClip(cb, *s, normalizedTime, out, offset, keyed);
    return true;
  }
  const size_t n = out.size();
  // Copied before the first clip writes into out, so both samples start from the caller's pose and
  // a bone keyed by only one clip blends with that starting value.
  variantPose_ = out;
  variantKeyed_.assign(n, 0);
  Vector3 offsetB = offset;
  sampleClip(cb, *s, normalizedTime, variantPose_, offsetB, &variantKeyed_);
  std::vector<char> keyedA(keyed ? n : 0, 0);
  sampleClip(ca, *s, normalizedTime, out, offset, keyed ? &keyedA : nullptr);
  for (size_t i = 0; i < n; ++i) {
    out[i] = blendRotations(out[i], variantPose_[i], w);
    if (keyed) (*keyed)[i] = static_cast<char>((*keyed)[i] || keyedA[i] || variantKeyed_[i]);
  }
  offset = Vector3::lerp(offset, offsetB, w);
  return true;
}

void Animator::sampleClip(const StateClip& sc, const AnimatorState& s, float normalizedTime,
                          std::vector<Quaternion>& out, Vector3& offset,
                          std::vector<char>* keyed) const {
  const AnimationClip& clip = *sc.clip;
  const ClipSpan span = clip.span(passTime(s, normalizedTime));
  const int n = static_cast<int>(out.size());
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const int b = sc.bones[i];
    if (b < 0 || b >= n) continue;
    out[static_cast<size_t>(b)] = clip.rotation(clip.tracks[i], span);
    if (keyed) (*keyed)[static_cast<size_t>(b)] = 1;
  }
  if (!clip.rootOffset.empty()) {
    // The offset track may hold fewer samples than the span's indices reach; clamping both makes
    // its last sample hold.
    const size_t last = clip.rootOffset.size() - 1;
    const Vector3 a = clip.rootOffset[std::min(span.a, last)];
    offset = a + (clip.rootOffset[std::min(span.b, last)] - a) * span.u;
  }
}

// The pending flag survives while the figure is hidden, so the first call that finds it visible
// poses it.
void Animator::poseIfShown() {
  if (!posePending_ || !shownByACamera()) return;
  posePending_ = false;
  poseSkeleton(timelineLast_);
}

bool Animator::shownByACamera() const {
  if (cullingMode == AnimatorCullingMode::AlwaysAnimate) return true;
  if (!body_) body_ = getComponent<Renderer>();
  const Renderer* body = body_.get();
  // An object without a Renderer counts as shown.
  return !body || body->isVisible();
}

void Animator::poseSkeleton(const std::vector<TimelineDrive>& timeline) {
  if (!anyClip_) return;
  Skeleton* sk = skeleton_.get();
  if (!sk) return;
  const int n = sk->boneCount();
  if (n == 0) return;
  const size_t count = static_cast<size_t>(n);
  pose_.assign(count, Quaternion::identity());
  Vector3 offset;
  for (int l = 0; l < layerCount(); ++l) {
    const LayerRun& L = layers_[static_cast<size_t>(l)];
    if (L.current.state < 0) continue;
    // A cross-fade with zero duration counts as complete, which also avoids dividing by zero.
    const float progress =
        L.inTransition ? (L.duration > 0.0f ? Mathf::clamp01(L.elapsed / L.duration) : 1.0f) : 0.0f;
    if (l == 0) {
      // The base layer poses every bone: a state without a clip holds the rest pose.
      samplePose(0, L.current.state, L.current.time, pose_, offset, nullptr);
      if (L.inTransition) {
        // If the next state has no clip, this stays identity and the base layer fades to the rest
        // pose.
        scratch_.assign(count, Quaternion::identity());
        Vector3 next;
        samplePose(0, L.next.state, L.next.time, scratch_, next, nullptr);
        for (size_t b = 0; b < count; ++b)
          pose_[b] = blendRotations(pose_[b], scratch_[b], progress);
        offset = Vector3::lerp(offset, next, progress);
      }
      continue;
    }
    // Higher layers turn only the bones their clips key; during a cross-fade the state the
    // blend shows more of stands for the layer.
    if (L.weight <= 0.0f) continue;
    const Playing& p = L.inTransition && progress >= 0.5f ? L.next : L.current;
    scratch_.assign(count, Quaternion::identity());
    keyed_.assign(count, 0);
    Vector3 ignored;
    if (!samplePose(l, p.state, p.time, scratch_, ignored, &keyed_)) continue;
    for (size_t b = 0; b < count; ++b)
      if (keyed_[b]) pose_[b] = blendRotations(pose_[b], scratch_[b], L.weight);
  }

  if (!timeline.empty()) {
    float total = 0.0f;
    Vector3 timelineOffset;
    timelinePose_.assign(count, Quaternion::identity());
    for (const TimelineDrive& d : timeline) {
      if (d.weight <= 0.0f) continue;
      scratch_.assign(count, Quaternion::identity());
      Vector3 off;
      samplePose(0, d.state, d.time, scratch_, off, nullptr);
      total += d.weight;
      // A running weighted average: weights 0.25 and 0.75 give shares of 1 and then 0.75, so the
      // first clip ends up with a quarter.
      const float share = d.weight / total;
      for (size_t b = 0; b < count; ++b)
        timelinePose_[b] = blendRotations(timelinePose_[b], scratch_[b], share);
      timelineOffset = Vector3::lerp(timelineOffset, off, share);
    }
    // A total weight of 0.6 keeps 40 percent of the layers' pose; totals above 1 replace it
    // entirely.
    const float w = std::min(total, 1.0f);
    if (w > 0.0f) {
      for (size_t b = 0; b < count; ++b)
        pose_[b] = blendRotations(pose_[b], timelinePose_[b], w);
      offset = Vector3::lerp(offset, timelineOffset, w);
    }
  }

  for (int b = 0; b < n; ++b) {
    Transform* t = sk->bone(b);
    if (!t) continue;
    t->setLocalRotation(pose_[static_cast<size_t>(b)]);
    // Set from the rest position each time, so offsets never accumulate over frames.
    if (b == 0) t->setLocalPosition(sk->restPosition(0) + offset * rootScale_);
  }
}

// Records a drive on layer 0, one per state. The time is stored unwrapped: 3 seconds into a 2
// second state is 1.5, which passTime later wraps to 0.5 or holds at 1.
void Animator::playFromTimeline(std::string_view state, double stateSeconds, float weight) {
  const int idx = findState(0, state, "playFromTimeline");
  if (idx < 0) return;
  const float length = std::max(stateOf(0, idx)->length, 1e-6f);
  TimelineDrive d{idx, static_cast<float>(stateSeconds / length), Mathf::clamp01(weight)};
  // The director may evaluate more than once in a frame (play, then its tick): the last wins.
  for (TimelineDrive& e : timeline_)
    if (e.state == idx) {
      e = d;
      return;
    }
  timeline_.push_back(d);
}

// Expects the motion the state machine produced and scales it down by the timeline's share before
// the clips' motion comes in. Zero total weight leaves it unchanged and returns before the
// division by total.
void Animator::timelineMotion(Vector3& motion, float& yaw) {
  if (timeline_.empty()) return;
  float total = 0.0f;
  for (const TimelineDrive& d : timeline_)
    total += d.weight;
  const float w = std::min(total, 1.0f);
  motion *= 1.0f - w;
  yaw *= 1.0f - w;
  if (total <= 0.0f) return;
  // Each timeline clip moves the figure by what its own time covered since the last step.
  for (const TimelineDrive& d : timeline_)
    for (const TimelineDrive& last : timelineLast_)
      if (last.state == d.state)
        stateMotion(0, d.state, last.time, d.time, d.weight * w / total, motion, yaw);
}

}  // namespace drovan
