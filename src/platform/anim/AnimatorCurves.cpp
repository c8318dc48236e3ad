// Animator: property curves. Each step, every layer blends the curves of the state it plays
// (and the one it fades into) by their weights; a channel only some states animate blends with
// the value it already has, and higher layers lay their result over the lower ones by the
// layer's weight. Channels no state animates are left as they are.

#include <cmath>

#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace drovan {

namespace {

// The state's place within its pass: looping states wrap, others hold at their ends.
float passTime(const AnimatorState& s, float normalizedTime) {
  // A pass that doesn't loop stays at its last key once finished: time 3.0 gives 1.
  if (!s.loop) return Mathf::clamp01(normalizedTime);
  // Keeps only the fraction of the pass count: 2.25 gives 0.25, and exactly 1.0 is already the
  // start of the next pass, 0. Using floor keeps negative times in range too, so -0.25 gives 0.75.
  return normalizedTime - std::floor(normalizedTime);
}

// The result is always true, so readProperty can return this call directly as its own success.
bool readColor(const Color& c, float out[4]) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
  return true;
}

}  // namespace

// Adds one state's share to the per-binding sums in accum_ without clearing them, so applyCurves
// can call it for both sides of a fade. With values 0.8 at weight 0.75 and 0.4 at weight 0.25, the
// sums become weighted 0.7 and weight 1.
void Animator::accumulateCurves(int layer, const Playing& p, float weight) {
  const AnimatorState* s = stateOf(layer, p.state);
  // A state with no weight must leave no trace, because applyCurves takes a positive weight sum as
  // the sign that this layer animates the binding.
  if (!s || weight <= 0.0f) return;
  const float t = passTime(*s, p.time);
  for (size_t i = 0; i < s->curves.size(); ++i) {
    int b = s->curveBindings[i];
    // A negative index means the curve has no binding, and it would be out of range for accum_.
    if (b < 0) continue;
    Accum& a = accum_[static_cast<size_t>(b)];
    a.weighted += s->curves[i].evaluate(t) * weight;
    a.weight += weight;
  }
}

// Finds the object a group's curves act on, keeping it in targets_ so that the path is searched
// only while no object is held. A failed search isn't stored, so an object that appears at the
// path later is found by a later call.
GameObject* Animator::bindingObject(int group) {
  const CurveBindingGroup& g = controller_->bindingGroups()[static_cast<size_t>(group)];
  // Parameters live in the animator itself, so there is no path to resolve.
  if (g.property == AnimProperty::Parameter) return &gameObject();
  BindingTarget& target = targets_[static_cast<size_t>(group)];
  if (GameObject* o = target.object.get()) return o;
  Transform* t = g.path.empty() ? &transform() : transform().find(g.path);
  if (!t) {
    warnOnce("path:" + g.path,
             "Animator on '" + gameObject().name + "': no object '" + g.path + "' for its curves");
    return nullptr;
  }
  target.object.reset(&t->gameObject());
  return &t->gameObject();
}

namespace {

// Reads the channels of one property; false when the object lacks the component.
bool readProperty(GameObject& o, AnimProperty property, float out[4]) {
  Transform& t = o.transform();
  switch (property) {
    case AnimProperty::CanvasGroupAlpha:
      if (auto* g = o.getComponent<CanvasGroup>()) {
        out[0] = g->alpha;
        return true;
      }
      return false;
    case AnimProperty::AnchoredPosition:
    case AnimProperty::SizeDelta:
      if (auto* r = o.getComponent<RectTransform>()) {
        Vector2 v = property == AnimProperty::AnchoredPosition ? r->anchoredPosition : r->sizeDelta;
        out[0] = v.x;
        out[1] = v.y;
        return true;
      }
      return false;
    case AnimProperty::LocalPosition:
    case AnimProperty::LocalScale:
    case AnimProperty::LocalEulerAngles: {
      Vector3 v = property == AnimProperty::LocalPosition ? t.localPosition()
                  : property == AnimProperty::LocalScale  ? t.localScale()
                                                          : t.localEulerAngles();
      out[0] = v.x;
      out[1] = v.y;
      out[2] = v.z;
      return true;
    }
    case AnimProperty::ImageColor:
      if (auto* i = o.getComponent<Image>()) return readColor(i->color, out);
      return false;
    case AnimProperty::ImageFill:
      if (auto* i = o.getComponent<Image>()) {
        out[0] = i->fillAmount;
        return true;
      }
      return false;
    case AnimProperty::TextColor:
      if (auto* x = o.getComponent<Text>()) return readColor(x->color, out);
      return false;
    // The flag becomes 1 or 0 so that it can be blended like any other channel.
    case AnimProperty::GameObjectActive:
      out[0] = o.activeSelf() ? 1.0f : 0.0f;
      return true;
    case AnimProperty::Parameter:
    case AnimProperty::Setter:
      return false;  // handled by the animator itself
  }
  return false;
}

// Writes the whole property, so v must hold sound values even for channels without curves;
// applyCurves ensures this by starting from what readProperty returned. A missing component makes
// the write a no-op.
void writeProperty(GameObject& o, AnimProperty property, const float v[4]) {
  Transform& t = o.transform();
  switch (property) {
    case AnimProperty::CanvasGroupAlpha:
      if (auto* g = o.getComponent<CanvasGroup>()) g->alpha = v[0];
      return;
    case AnimProperty::AnchoredPosition:
      if (auto* r = o.getComponent<RectTransform>()) r->anchoredPosition = {v[0], v[1]};
      return;
    case AnimProperty::SizeDelta:
      if (auto* r = o.getComponent<RectTransform>()) r->sizeDelta = {v[0], v[1]};
      return;
    case AnimProperty::LocalPosition: {
      Vector3 p{v[0], v[1], v[2]};
      if (!(p == t.localPosition())) t.setLocalPosition(p);
      return;
    }
    case AnimProperty::LocalScale: {
      Vector3 s{v[0], v[1], v[2]};
      if (!(s == t.localScale())) t.setLocalScale(s);
      return;
    }
    case AnimProperty::LocalEulerAngles: {
      // The comparison is between rotations, not angles, since different Euler triples can
      // describe the same rotation.
      Quaternion q = Quaternion::euler(v[0], v[1], v[2]);
      if (!(q == t.localRotation())) t.setLocalRotation(q);
      return;
    }
    case AnimProperty::ImageColor:
      if (auto* i = o.getComponent<Image>()) i->color = {v[0], v[1], v[2], v[3]};
      return;
    case AnimProperty::ImageFill:
      if (auto* i = o.getComponent<Image>()) i->fillAmount = v[0];
      return;
    case AnimProperty::TextColor:
      if (auto* x = o.getComponent<Text>()) x->color = {v[0], v[1], v[2], v[3]};
      return;
    // A blended value counts as active from 0.5 up, so a fade from 1 to 0 switches the object off
    // just after its midpoint. setActive is called only when the state really changes.
    case AnimProperty::GameObjectActive:
      // Activating here may enable components (even this animator's own object): it is the
      // last write of the step for this object.
      if (o.activeSelf() != (v[0] >= 0.5f)) o.setActive(v[0] >= 0.5f);
      return;
    case AnimProperty::Parameter:
    case AnimProperty::Setter:
      return;
  }
}

}  // namespace

// Leaves out untouched when it returns false, which happens if the setter isn't registered, the
// object isn't found or the setter has no value for it. applyCurves then leaves the group alone
// for this step.
bool Animator::readSetter(int group, float& out) {
  const CurveBindingGroup& g = controller_->bindingGroups()[static_cast<size_t>(group)];
  auto* service = engine().findService<AnimationService>();
  const PropertySetter* setter = service ? service->findSetter(g.setter) : nullptr;
  if (!setter) {
    warnOnce("setter:" + g.setter, "Animator on '" + gameObject().name + "': no setter '" +
                                       g.setter + "' is registered for its curves");
    return false;
  }
  GameObject* o = bindingObject(group);
  if (!o) return false;
  std::optional<float> v = setter->get(*o);
  if (!v) {
    warnOnce("setter:" + g.path + ":" + g.setter, "Animator on '" + gameObject().name + "': '" +
                                                      g.path + "' has nothing for setter '" +
                                                      g.setter + "'");
    return false;
  }
  out = *v;
  return true;
}

// Works in two passes: the first reads current values and blends the layers into blended_, the
// second writes the results. Nothing is written until all layers are blended, so no read sees a
// half-applied step. The controller must not be null here.
void Animator::applyCurves() {
  const AnimatorController* ctrl = controller_.get();
  const auto& bindings = ctrl->bindings();
  if (bindings.empty()) return;
  const auto& groups = controller_->bindingGroups();
  std::fill(touched_.begin(), touched_.end(), char{0});
  // Group values as read before this step, filled when a group is first touched.
  std::vector<float>& groupValues = groupValues_;
  // Per group: 0 is not tried yet this step, 1 is read and usable, 2 is tried without success.
  std::vector<char>& groupState = groupState_;
  std::fill(groupState.begin(), groupState.end(), char{0});

  for (int l = 0; l < layerCount(); ++l) {
    const LayerRun& L = layers_[static_cast<size_t>(l)];
    // The sums belong to one layer only; layers are combined later through blended_.
    std::fill(accum_.begin(), accum_.end(), Accum{});
    // Share of the destination state: 0.1 s into a 0.4 s fade gives 0.25, leaving 0.75 for the
    // current state. A zero duration gives 0, which also avoids the division.
    float w = L.inTransition && L.duration > 0.0f ? Mathf::clamp01(L.elapsed / L.duration) : 0.0f;
    accumulateCurves(l, L.current, 1.0f - w);
    if (L.inTransition) accumulateCurves(l, L.next, w);
    // The base layer counts in full, whatever weight it stores.
    const float layerWeight = l == 0 ? 1.0f : L.weight;

    for (size_t b = 0; b < bindings.size(); ++b) {
      const Accum& a = accum_[b];
      if (a.weight <= 0.0f) continue;
      const CurveBinding& binding = bindings[b];
      const size_t g = static_cast<size_t>(binding.group);
      if (groupState[g] == 0) {
        // Marked as failed before trying, so that further bindings and layers don't repeat a
        // failed read in this step.
        groupState[g] = 2;
        if (binding.property == AnimProperty::Parameter) {
          // Each group owns four consecutive floats, one per channel, so group 3 starts at index
          // 12.
          groupValues[g * 4] = params_[static_cast<size_t>(binding.parameterIndex)].f;
          groupState[g] = 1;
        } else if (binding.property == AnimProperty::Setter) {
          groupState[g] = readSetter(binding.group, groupValues[g * 4]) ? 1 : 2;
        } else if (GameObject* o = bindingObject(binding.group)) {
          if (readProperty(*o, binding.property, &groupValues[g * 4]))
            groupState[g] = 1;
          else
            warnOnce("component:" + binding.path + ":" + std::to_string(int(binding.property)),
                     "Animator on '" + gameObject().name + "': '" + binding.path +
                         "' lacks the component its curves animate");
        }
      }
      if (groupState[g] != 1) continue;
      // The first layer to reach a binding starts from the value read before the step; later
      // layers start from the result below them.
      if (!touched_[b]) {
        blended_[b] = groupValues[g * 4 + static_cast<size_t>(binding.channel)];
        touched_[b] = 1;
      }
      // Whatever weight the states leave open goes to the existing value. If only the incoming
      // state has the curve, with value 1 at weight 0.25 over an existing 0.2, this gives 0.25 +
      // 0.75 * 0.2 = 0.4; a layer weight of 0.5 then yields 0.3. The min keeps the remainder from
      // going negative when the weights sum above 1.
      const float layerValue = a.weighted + (1.0f - Mathf::min(1.0f, a.weight)) * blended_[b];
      blended_[b] = Mathf::lerpUnclamped(blended_[b], layerValue, layerWeight);
    }
  }

  for (size_t g = 0; g < groups.size(); ++g) {
    if (groupState[g] != 1) continue;
    const CurveBindingGroup& group = groups[g];
    float* v = &groupValues[g * 4];
    // Only channels blended in this step are replaced. A curve on alpha alone therefore writes
    // back the red, green and blue that were read.
    for (int c = 0; c < 4; ++c)
      if (group.channels[c] >= 0 && touched_[static_cast<size_t>(group.channels[c])])
        v[c] = blended_[static_cast<size_t>(group.channels[c])];
    if (group.property == AnimProperty::Parameter) {
      params_[static_cast<size_t>(group.parameterIndex)].f = v[0];
      continue;
    }
    if (group.property == AnimProperty::Setter) {
      // Setter and object are looked up again because earlier writes in this loop can run other
      // code that changes what is there.
      auto* service = engine().findService<AnimationService>();
      const PropertySetter* setter = service ? service->findSetter(group.setter) : nullptr;
      GameObject* o = bindingObject(static_cast<int>(g));
      if (setter && o) setter->set(*o, v[0]);
      // The setter may have replaced the controller. The groups reference belongs to the old one,
      // so the loop must not go on.
      if (controller_.get() != ctrl) return;
      continue;
    }
    if (GameObject* o = bindingObject(static_cast<int>(g))) writeProperty(*o, group.property, v);
    if (controller_.get() != ctrl) return;  // an activation hook swapped the controller
  }
}

}  // namespace drovan
