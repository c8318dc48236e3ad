#pragma once
// Animator parameters: their kinds and defaults in a controller (AnimatorParameter), the values
// one animator holds (ParameterSlot), a read-only view of those values (AnimatorParams) and
// numbers that depend on them (ParamExpr, used by root-motion definitions).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace drovan {

class AnimatorController;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// One parameter of a controller, with the value an animator starts with.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  /// Default of a bool; triggers always start unset.
  bool defaultBool = false;
};

/// The live value of one parameter on one animator.
struct ParameterSlot {
  float f = 0.0f;
  int i = 0;
  /// Bools and triggers (a set trigger is true until a transition consumes it).
  bool b = false;
  /// Velocity of the damped setFloat, units per second.
  float dampVelocity = 0.0f;
};

/// Read-only view of one animator's parameter values.
class AnimatorParams {
 public:
  AnimatorParams(const AnimatorController& controller, const std::vector<ParameterSlot>& slots)
      : controller_(&controller), slots_(&slots) {}

  /// Value by name; 0 / false for an unknown name. Bools and ints read as floats too.
  float getFloat(std::string_view name) const;
  int getInteger(std::string_view name) const;
  bool getBool(std::string_view name) const;
  /// Value by parameter index (see AnimatorController::parameterIndex); 0 when out of range.
  float floatAt(int index) const;

 private:
  const AnimatorController* controller_;
  const std::vector<ParameterSlot>* slots_;
};

/// A number computed from parameters: offset + sum of (scale x parameter), or any function.
/// Converts from a plain float (a constant).
class ParamExpr {
 public:
  using Function = std::function<float(const AnimatorParams&)>;
  struct Term {
    std::string parameter;
    float scale = 1.0f;
    int index = -1;  // resolved by the controller
  };

  ParamExpr(float constant = 0.0f) : offset_(constant) {}
  explicit ParamExpr(Function f) : function_(std::move(f)) {}
  /// scale x parameter + offset.
  static ParamExpr param(std::string parameter, float scale = 1.0f, float offset = 0.0f);
  /// offset + sum of the terms.
  static ParamExpr linear(std::vector<Term> terms, float offset = 0.0f);

  float operator()(const AnimatorParams& params) const;
  /// A constant 0 (no function, no terms): skipped by the root-motion step.
  bool isZero() const { return !function_ && terms_.empty() && offset_ == 0.0f; }
  /// Binds term names to parameter indices; returns the names it could not find.
  std::vector<std::string> resolve(const AnimatorController& controller);

 private:
  float offset_ = 0.0f;
  std::vector<Term> terms_;
  Function function_;
};

}  // namespace drovan
