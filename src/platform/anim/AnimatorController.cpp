#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include "platform/anim/AnimatorStateInfo.h"

namespace drovan {

namespace {

// Exact comparison is kept to Int; a Float parameter can only be tested with Greater or Less. A
// type outside the enum reaches the last return and fits no mode.
bool conditionFits(ConditionMode mode, AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
      return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case AnimatorParameterType::Float:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case AnimatorParameterType::Int:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less ||
             mode == ConditionMode::Equals || mode == ConditionMode::NotEqual;
  }
  return false;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::make(
    AnimatorController definition, std::vector<std::string> earlierProblems) {
  auto c = std::make_shared<AnimatorController>(std::move(definition));
  // Must come before finalize(), which appends to problems_. That keeps the earlier lines first,
  // and assigning afterwards would wipe out what finalize() found.
  c->problems_ = std::move(earlierProblems);
  c->finalize();
  return c;
}

int AnimatorController::parameterIndex(std::string_view n) const {
  auto it = parameterIndex_.find(n);
  return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::stateIndex(int layer, std::string_view n) const {
  // The bound is the size of the lookup table, not of layers, so until finalize() has sized the
  // table every lookup gives -1.
  if (layer < 0 || layer >= static_cast<int>(stateIndex_.size())) return -1;
  const NameMap& m = stateIndex_[static_cast<size_t>(layer)];
  auto it = m.find(n);
  return it == m.end() ? -1 : it->second;
}

int AnimatorController::layerIndex(std::string_view n) const {
  auto it = layerIndex_.find(n);
  return it == layerIndex_.end() ? -1 : it->second;
}

const AnimatorState* AnimatorController::state(int layer, int index) const {
  if (layer < 0 || layer >= layerCount()) return nullptr;
  const auto& states = layers[static_cast<size_t>(layer)].states;
  if (index < 0 || index >= static_cast<int>(states.size())) return nullptr;
  return &states[static_cast<size_t>(index)];
}

// Returns the index of the binding for this curve's target, adding one if it is new, or -1 after
// reporting exactly one problem. The caller relies on that count to prefix the message. It must
// also have checked the channel, which indexes a group's channels array here.
int AnimatorController::bindCurve(const PropertyCurve& curve) {
  int pIndex = -1;
  if (curve.property == AnimProperty::Parameter) {
    pIndex = parameterIndex(curve.parameter);
    if (pIndex < 0 ||
        parameters[static_cast<size_t>(pIndex)].type != AnimatorParameterType::Float) {
      problem("curve writes '" + curve.parameter + "', which is not a float parameter");
      return -1;
    }
  }
  if (curve.property == AnimProperty::Setter && curve.parameter.empty()) {
    problem("a setter curve on '" + curve.path + "' names no setter");
    return -1;
  }
  // Bindings belong to the whole controller, so two states that fade the same path, property and
  // channel get the same index.
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const CurveBinding& b = bindings_[i];
    if (b.path == curve.path && b.property == curve.property && b.channel == curve.channel &&
        b.parameterIndex == pIndex && b.parameter == curve.parameter)
      return static_cast<int>(i);
  }
  int group = -1;
  // At most one group can match, since a new one is added only when none does. Setter curves also
  // compare the setter's name, so two setters on one path stay in separate groups.
  for (size_t g = 0; g < groups_.size(); ++g)
    if (groups_[g].path == curve.path && groups_[g].property == curve.property &&
        groups_[g].parameterIndex == pIndex &&
        (curve.property != AnimProperty::Setter || groups_[g].setter == curve.parameter))
      group = static_cast<int>(g);
  if (group < 0) {
    CurveBindingGroup g;
    g.path = curve.path;
    g.property = curve.property;
    g.parameterIndex = pIndex;
    if (curve.property == AnimProperty::Setter) g.setter = curve.parameter;
    groups_.push_back(g);
    group = static_cast<int>(groups_.size()) - 1;
  }
  CurveBinding b{curve.path, curve.property, curve.channel, curve.parameter, pIndex, group};
  bindings_.push_back(std::move(b));
  int index = static_cast<int>(bindings_.size()) - 1;
  // Channels without a curve stay -1: a lone colour curve on channel 3 gives {-1, -1, -1, index}.
  groups_[static_cast<size_t>(group)].channels[curve.channel] = index;
  return index;
}

void AnimatorController::finalize() {
  if (finalized_) return;
  finalized_ = true;
  const std::string who = "controller '" + name + "': ";

  for (size_t i = 0; i < parameters.size(); ++i) {
    if (!parameterIndex_.emplace(parameters[i].name, static_cast<int>(i)).second)
      problem(who + "parameter '" + parameters[i].name + "' is declared twice");
  }
  if (layers.empty()) layers.emplace_back();

  stateIndex_.resize(layers.size());
  for (size_t l = 0; l < layers.size(); ++l) {
    AnimatorLayer& layer = layers[l];
    if (!layerIndex_.emplace(layer.name, static_cast<int>(l)).second)
      problem(who + "layer '" + layer.name + "' is declared twice");
    NameMap& names = stateIndex_[l];
    for (size_t s = 0; s < layer.states.size(); ++s) {
      AnimatorState& st = layer.states[s];
      if (!names.emplace(st.name, static_cast<int>(s)).second)
        problem(who + "state '" + st.name + "' is declared twice in layer '" + layer.name + "'");
      st.nameHash = animatorHash(st.name);
      st.tagHash = st.tag.empty() ? 0 : animatorHash(st.tag);
      st.fullPathHash = animatorHash(layer.name + "." + st.name);
      if (!(st.length > 0.0f)) {
        problem(who + "state '" + st.name + "' has no length; it counts as 1 second");
        st.length = 1.0f;
      }
      if (!st.speedParameter.empty()) {
        st.speedParameterIndex = parameterIndex(st.speedParameter);
        if (st.speedParameterIndex < 0 ||
            parameters[static_cast<size_t>(st.speedParameterIndex)].type !=
                AnimatorParameterType::Float) {
          problem(who + "state '" + st.name + "' speed parameter '" + st.speedParameter +
                  "' is not a float parameter");
          st.speedParameterIndex = -1;
        }
      }
      if (!st.variants.empty()) {
        for (const std::string& missing : st.variantBy.resolve(*this))
          problem(who + "state '" + st.name + "' chooses its clip by unknown parameter '" +
                  missing + "'");
        std::stable_sort(
            st.variants.begin(), st.variants.end(),
            [](const ClipVariant& a, const ClipVariant& b) { return a.threshold < b.threshold; });
        for (ClipVariant& v : st.variants) {
          for (StateEvent& ev : v.events)
            ev.time = std::clamp(ev.time, 0.0f, 1.0f);
          std::stable_sort(
              v.events.begin(), v.events.end(),
              [](const StateEvent& a, const StateEvent& b) { return a.time < b.time; });
        }
      }
      for (ParamExpr* e : {&st.rootMotion.forward, &st.rootMotion.sideways, &st.rootMotion.vertical,
                           &st.rootMotion.turnRate})
        for (const std::string& missing : e->resolve(*this))
          problem(who + "state '" + st.name + "' root motion reads unknown parameter '" + missing +
                  "'");
      for (MotionCurve* c : {&st.rootMotion.forwardCurve, &st.rootMotion.sidewaysCurve,
                             &st.rootMotion.verticalCurve, &st.rootMotion.turnCurve})
        std::stable_sort(c->keys.begin(), c->keys.end(),
                         [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
      for (StateEvent& ev : st.events) {
        if (ev.time < 0.0f || ev.time > 1.0f) {
          problem(who + "state '" + st.name + "' event '" + ev.event.functionName +
                  "' lies outside 0..1");
          ev.time = std::clamp(ev.time, 0.0f, 1.0f);
        }
      }
      std::stable_sort(st.events.begin(), st.events.end(),
                       [](const StateEvent& a, const StateEvent& b) { return a.time < b.time; });
      st.curveBindings.clear();
      for (PropertyCurve& curve : st.curves) {
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
        if (curve.channel < 0 || curve.channel >= channelCount(curve.property)) {
          problem(who + "state '" + st.name + "' curve on '" + curve.path +
                  "' names a channel the property does not have");
          st.curveBindings.push_back(-1);
          continue;
        }
        int b = bindCurve(curve);
        if (b < 0) problems_.back().insert(0, who + "state '" + st.name + "' ");
        st.curveBindings.push_back(b);
      }
    }

    if (layer.defaultState.empty()) {
      layer.defaultStateIndex = layer.states.empty() ? -1 : 0;
    } else {
      layer.defaultStateIndex = stateIndex(static_cast<int>(l), layer.defaultState);
      if (layer.defaultStateIndex < 0) {
        problem(who + "default state '" + layer.defaultState + "' does not exist");
        layer.defaultStateIndex = layer.states.empty() ? -1 : 0;
      }
    }

    layer.anyStateTransitions.clear();
    layer.stateTransitions.assign(layer.states.size(), {});
    for (size_t t = 0; t < layer.transitions.size(); ++t) {
      AnimatorTransition& tr = layer.transitions[t];
      const std::string label =
          "transition '" + (tr.from.empty() ? "Any State" : tr.from) + "' -> '" + tr.to + "'";
      tr.toIndex = stateIndex(static_cast<int>(l), tr.to);
      tr.fromIndex = tr.from.empty() ? -1 : stateIndex(static_cast<int>(l), tr.from);
      bool ok = tr.toIndex >= 0;
      if (tr.toIndex < 0) problem(who + label + ": no state '" + tr.to + "'");
      if (!tr.from.empty() && tr.fromIndex < 0) {
        problem(who + label + ": no state '" + tr.from + "'");
        ok = false;
      }
      if (tr.conditions.empty() && !tr.hasExitTime) {
        problem(who + label + " has neither conditions nor an exit time; it is never taken");
        ok = false;
      }
      for (AnimatorCondition& c : tr.conditions) {
        c.parameterIndex = parameterIndex(c.parameter);
        if (c.parameterIndex < 0) {
          problem(who + label + " reads unknown parameter '" + c.parameter + "'");
          ok = false;
        } else if (!conditionFits(c.mode, parameters[static_cast<size_t>(c.parameterIndex)].type)) {
          problem(who + label + " tests parameter '" + c.parameter +
                  "' in a way its type does not allow");
          ok = false;
        }
      }
      if (!ok) continue;
      if (tr.from.empty())
        layer.anyStateTransitions.push_back(static_cast<int>(t));
      else
        layer.stateTransitions[static_cast<size_t>(tr.fromIndex)].push_back(static_cast<int>(t));
    }
  }
}

}  // namespace drovan
