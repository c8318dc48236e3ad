/*
 * Reads an animator's parameters as numbers and evaluates expressions built from them. Lookups by
 * name become an index and mostly end in floatAt, which converts by the declared type. An
 * expression must be resolved against its controller before its terms can read anything but 0.
 */
#include "platform/anim/AnimatorParams.h"

#include "platform/anim/AnimatorController.h"

namespace drovan {

float AnimatorParams::floatAt(int index) const {
  if (index < 0 || index >= static_cast<int>(slots_->size())) return 0.0f;
  // Slots and controller parameters share one index, so both lists must have the same order and
  // length.
  const ParameterSlot& s = (*slots_)[static_cast<size_t>(index)];
  switch (controller_->parameters[static_cast<size_t>(index)].type) {
    case AnimatorParameterType::Float:
      return s.f;
    case AnimatorParameterType::Int:
      return static_cast<float>(s.i);
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
      return s.b ? 1.0f : 0.0f;
  }
  return 0.0f;
}

float AnimatorParams::getFloat(std::string_view name) const {
  return floatAt(controller_->parameterIndex(name));
}

int AnimatorParams::getInteger(std::string_view name) const {
  int i = controller_->parameterIndex(name);
  if (i < 0) return 0;
  // Reading the int directly avoids float rounding, which would turn 16777217 into 16777216. Other
  // types go through floatAt and truncate, so 2.9 reads as 2.
  if (controller_->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Int)
    return (*slots_)[static_cast<size_t>(i)].i;
  return static_cast<int>(floatAt(i));
}

bool AnimatorParams::getBool(std::string_view name) const {
  return floatAt(controller_->parameterIndex(name)) != 0.0f;
}

ParamExpr ParamExpr::param(std::string parameter, float scale, float offset) {
  return linear({Term{std::move(parameter), scale}}, offset);
}

ParamExpr ParamExpr::linear(std::vector<Term> terms, float offset) {
  ParamExpr e(offset);
  e.terms_ = std::move(terms);
  return e;
}

float ParamExpr::operator()(const AnimatorParams& params) const {
  // A function replaces the offset and terms entirely.
  if (function_) return function_(params);
  float v = offset_;
  for (const Term& t : terms_)
    v += t.scale * params.floatAt(t.index);
  return v;
}

std::vector<std::string> ParamExpr::resolve(const AnimatorController& controller) {
  std::vector<std::string> missing;
  for (Term& t : terms_) {
    t.index = controller.parameterIndex(t.parameter);
    // An unknown name keeps a negative index, so its term adds 0.
    if (t.index < 0) missing.push_back(t.parameter);
  }
  return missing;
}

}  // namespace drovan
