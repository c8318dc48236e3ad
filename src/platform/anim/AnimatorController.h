#pragma once
// AnimatorController: a state machine as data, shared by every animator that plays it.
// Parameters with defaults; layers of states and transitions (layer 0 drives root motion and is
// what most content needs). Make one with AnimatorController::make (or the builder), which
// checks it and binds names to indices; it is immutable afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimatorParams.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorTransition.h"
#include "platform/anim/PropertyCurve.h"

namespace drovan {

struct AnimatorLayer {
  std::string name = "Base Layer";
  /// Weight of the layer's property curves over the layers below (layer 0 always counts 1).
  float defaultWeight = 1.0f;
  /// Call onAnimatorIK(layer) for this layer.
  bool ikPass = true;
  /// State entered when the animator starts or resets; empty for the first state.
  std::string defaultState;
  std::vector<AnimatorState> states;
  /// From a named state, or from any state when `from` is empty; tried in this order (Any State
  /// transitions before the current state's own).
  std::vector<AnimatorTransition> transitions;

  // --- filled in by the controller ---
  int defaultStateIndex = -1;
  std::vector<int> anyStateTransitions;
  std::vector<std::vector<int>> stateTransitions;
};

/// One distinct channel a controller's curves write, found under the animator by path.
struct CurveBinding {
  std::string path;
  AnimProperty property = AnimProperty::CanvasGroupAlpha;
  int channel = 0;
  std::string parameter;
  int parameterIndex = -1;
  /// Index of the group (same path and property) this channel belongs to.
  int group = -1;
};

/// The channels of one property of one object, written together.
struct CurveBindingGroup {
  std::string path;
  AnimProperty property = AnimProperty::CanvasGroupAlpha;
  int parameterIndex = -1;
  /// The setter's name (AnimProperty::Setter).
  std::string setter;
  /// Binding index per channel, -1 for channels no curve writes.
  int channels[4] = {-1, -1, -1, -1};
};

class AnimatorController {
 public:
  /// Shown in log lines.
  std::string name;
  std::vector<AnimatorParameter> parameters;
  /// At least one; make() adds an empty base layer when there is none.
  std::vector<AnimatorLayer> layers;

  /// Checks and binds `definition` and shares it. Problems (unknown states or parameters,
  /// duplicate names, bad lengths) are listed in problems(), after `earlierProblems` (those a
  /// builder found); what they name is left out.
  static std::shared_ptr<const AnimatorController> make(
      AnimatorController definition, std::vector<std::string> earlierProblems = {});

  /// What make() found wrong, one line each; empty for a sound controller.
  const std::vector<std::string>& problems() const { return problems_; }
  bool finalized() const { return finalized_; }

  /// Index of a parameter, -1 when absent.
  int parameterIndex(std::string_view name) const;
  /// Index of a state in a layer, -1 when absent (or the layer does not exist).
  int stateIndex(int layer, std::string_view name) const;
  /// Index of a layer by name, -1 when absent.
  int layerIndex(std::string_view name) const;
  int layerCount() const { return static_cast<int>(layers.size()); }
  const AnimatorState* state(int layer, int index) const;

  const std::vector<CurveBinding>& bindings() const { return bindings_; }
  const std::vector<CurveBindingGroup>& bindingGroups() const { return groups_; }

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NameMap = std::unordered_map<std::string, int, StringHash, std::equal_to<>>;

  void finalize();
  void problem(std::string text) { problems_.push_back(std::move(text)); }
  int bindCurve(const PropertyCurve& curve);

  std::vector<std::string> problems_;
  NameMap parameterIndex_;
  NameMap layerIndex_;
  std::vector<NameMap> stateIndex_;
  std::vector<CurveBinding> bindings_;
  std::vector<CurveBindingGroup> groups_;
  bool finalized_ = false;
};

}  // namespace drovan
