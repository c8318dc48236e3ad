#pragma once
// Animator: plays an AnimatorController (shared, immutable) on its object. The AnimationService
// steps every enabled animator once per frame in the animation phase:
//   1. advance each layer's state (and the state it fades into) by the frame's time x speed;
//      finish cross-fades; take the first transition whose conditions hold (Any State first);
//   2. write the states' property curves (blended during cross-fades);
//   3. deliver the events passed over to onAnimEvent on this object (once per pass, once per
//      loop, even when a long frame jumps over several);
//   4. root motion: the states' motion (layer 0, blended) becomes deltaPosition/deltaRotation;
//      onAnimatorMove takes it when a component here has that hook, otherwise it is applied to
//      the transform when applyRootMotion is on;
//   5. pose: on an object with a Skeleton, the clip of each state (AnimatorState::clip, in the
//      skeleton's rig) is sampled at the state's normalized time and written to the bones,
//      cross-fades blending the two states' poses by the fade's progress, higher layers laid
//      over the bones their clips key by the layer's weight; then any timeline clips playing
//      on this animator (playFromTimeline) are laid over by their weight;
// and, after every animator has moved, the IK pass: onAnimatorIK(layer) for layers with an IK
// pass, then the look-at target turns the spine, chest and head bones.
// Calls from game code (play, crossFade, set*) take effect at once; the frame's step follows.

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/anim/AnimationClipLibrary.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/HumanBodyBones.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/media/Skeleton.h"

namespace drovan {

class Renderer;

class MediaService;

/// What an animator does while no camera shows its figure.
enum class AnimatorCullingMode {
  /// Everything, every frame.
  AlwaysAnimate,
  /// States, parameters, events and root motion run as ever, but the bones are posed only
  /// while a camera shows the figure's renderer (on the animator's object): a figure far away
  /// costs its state machine alone. The pose is taken up again, as it would have been, in the
  /// frame it comes into view. For figures whose bones only the drawing reads.
  CullUpdateTransforms,
};

enum class AnimatorUpdateMode {
  /// Game time: frozen at time scale 0, slowed by slow motion.
  Normal,
  /// Real time: runs on at time scale 0 (pause menus, faders).
  UnscaledTime,
};

class Animator : public Component {
 public:
  /// play(): start the state from its beginning, unless it is already playing (as the current
  /// state, or the one being faded into): then it keeps playing where it is.
  static constexpr float kContinue = -std::numeric_limits<float>::infinity();

  /// Playback speed of the whole machine (states, cross-fades, root motion); 0 freezes it,
  /// negative plays backwards.
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
  /// Move the transform by root motion when no component here takes onAnimatorMove.
  bool applyRootMotion = true;
  /// Keep state, time and parameters while disabled; otherwise a disabled animator goes back
  /// to its default states and parameter defaults.
  bool keepAnimatorStateOnDisable = false;
  /// Deliver state events to onAnimEvent.
  bool fireEvents = true;

  /// An animator without a controller (it does nothing until setController).
  Animator();
  /// Plays `controller` from its default states.
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  ~Animator() override;

  /// A copy plays the same controller from the same moment: current states, cross-fades,
  /// normalized times, parameters (with their damping), layer weights, speed, update and
  /// culling modes and bone names (AnimatorCopy.cpp). With the copied Skeleton beside it, the
  /// copy poses its own bones from there on.
  std::unique_ptr<Component> copy() const override;

  /// Joins the animation phase.
  void onEnable() override;
  /// Leaves it; resets to the defaults unless keepAnimatorStateOnDisable.
  void onDisable() override;

  // --- controller ---
  /// Plays `controller` from its default states with default parameters (nullptr: none). Logs
  /// the controller's problems once per animator.
  void setController(std::shared_ptr<const AnimatorController> controller);
  /// The controller played (may be null).
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  bool hasController() const { return controller_ != nullptr; }
  /// Layers of the controller (0 without one).
  int layerCount() const;
  /// Layer index by name, -1 when absent.
  int getLayerIndex(std::string_view name) const;
  /// Weight of a layer's curves over the layers below, 0..1 (layer 0 always counts 1).
  float getLayerWeight(int layer) const;
  void setLayerWeight(int layer, float weight);
  /// True when the layer has a state of that name.
  bool hasState(int layer, std::string_view state) const;

  // --- playing ---
  /// Switches the layer to `state` at once, at `normalizedTime` (kContinue: from the start
  /// unless already current). Cancels a cross-fade. Unknown states log a warning.
  void play(std::string_view state, int layer = 0, float normalizedTime = kContinue);
  /// Cross-fades into `state` over `normalizedDuration` of the current state's length, the
  /// destination starting at `normalizedTimeOffset`. Ignored when `state` is already the one
  /// being faded into; 0 duration switches at once.
  void crossFade(std::string_view state, float normalizedDuration, int layer = 0,
                 float normalizedTimeOffset = 0.0f);
  /// As crossFade, with the duration and the offset in seconds.
  void crossFadeInFixedTime(std::string_view state, float seconds, int layer = 0,
                            float fixedTimeOffset = 0.0f);
  /// Steps the machine now by `seconds` of animation time (times speed): transitions, curves,
  /// events and root motion as in a frame, without the IK pass.
  void advance(float seconds);

  // --- parameters (unknown names and wrong kinds log one warning per name) ---
  void setFloat(std::string_view name, float value);
  /// Moves the parameter toward `value` by smoothDamp over `dampTime` seconds, for a frame of
  /// `deltaTime` seconds; the velocity is kept per parameter.
  void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
  /// 0 for an unknown name (or a parameter of another kind).
  float getFloat(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  /// Bools and triggers (a set trigger reads true); false for an unknown name.
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  /// 0 for an unknown name.
  int getInteger(std::string_view name) const;
  /// Sets a trigger; it stays set until a transition that tests it is taken (or resetTrigger).
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  /// True when the parameter exists.
  bool hasParameter(std::string_view name) const;
  /// The parameter values (for ParamExpr functions and inspection); valid until the next
  /// setController; empty without a controller.
  AnimatorParams parameters() const;

  // --- state queries ---
  /// The state the layer plays (the source, during a cross-fade); empty without a controller.
  AnimatorStateInfo getCurrentAnimatorStateInfo(int layer = 0) const;
  /// The state being faded into; empty (valid() false) outside a cross-fade.
  AnimatorStateInfo getNextAnimatorStateInfo(int layer = 0) const;
  /// True while the layer cross-fades.
  bool isInTransition(int layer = 0) const;
  /// Progress of the layer's cross-fade, 0..1 (0 outside one).
  float transitionProgress(int layer = 0) const;
  /// Name of the current state ("" without one); for logs and tools.
  std::string_view currentStateName(int layer = 0) const;

  // --- root motion (of the last step) ---
  /// World displacement of the last step.
  Vector3 deltaPosition() const { return deltaPosition_; }
  /// Turn of the last step in the object's own frame: rootRotation = rotation * deltaRotation.
  Quaternion deltaRotation() const { return deltaRotation_; }
  /// Where root motion takes the object: position + deltaPosition.
  Vector3 rootPosition() const { return rootPosition_; }
  Quaternion rootRotation() const { return rootRotation_; }
  /// deltaPosition / the step's time (zero for an empty step), units per second.
  Vector3 velocity() const { return velocity_; }
  /// Turn rate of the last step about the object's up, degrees per second.
  float angularVelocity() const { return angularVelocity_; }

  // --- bones and look-at ---
  /// The descendant standing for a humanoid bone (found by its mapped name), or nullptr.
  Transform* getBoneTransform(HumanBodyBones bone) const;
  /// Maps a bone to the descendant of that name (default: defaultBoneName(bone)).
  void setBoneName(HumanBodyBones bone, std::string name);
  /// World point the look-at turns toward; call from onAnimatorIK.
  void setLookAtPosition(Vector3 worldPoint);
  /// Look-at weights, each 0..1: overall, spine and chest, head, eyes; `clamp` limits the turn
  /// (0 free, 0.5 up to 90 degrees, 1 none). Call from onAnimatorIK; every IK pass starts at
  /// weight 0.
  void setLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                       float eyesWeight = 0.0f, float clampWeight = 0.5f);

  // --- clips and timelines ---
  /// The clip a state poses the figure with (null without a Skeleton or a matching clip, and
  /// before the animator's first step).
  AnimationClipPtr stateClip(int layer, std::string_view state) const;
  /// Finds the Skeleton and the states' clips again (after defining clips at run time; done by
  /// itself on the first step, after setController, when a skeleton is built for an animator
  /// that had none, and for a copy whose skeleton is another object's).
  void rebindClips() { clipsBound_ = false; }
  /// A timeline clip plays `state` (layer 0) at `stateSeconds` of its time, over the state
  /// machine by `weight` (0..1), for the coming step only; the machine keeps running beneath
  /// and has the figure back when the clip stops calling. Root motion follows the timeline's
  /// time; the state's events are not fired (the timeline's signals are for that). Unknown
  /// states log a warning.
  void playFromTimeline(std::string_view state, double stateSeconds, float weight);
  /// True when a timeline posed the figure in the last step.
  bool drivenByTimeline() const { return !timelineLast_.empty(); }

  // --- driven by the AnimationService ---
  /// One frame: the time by updateMode, then advance().
  void frameStep();
  /// The IK pass: restores the bones the last look-at turned, onAnimatorIK per layer, look-at.
  void ikPass();
  /// Before drawing: a figure whose pose was skipped while out of view and that a camera shows
  /// now (after the cameras moved) is posed from the last step.
  void poseIfShown();

 private:
  struct Playing {
    int state = -1;
    float time = 0.0f;      // normalized time
    float prevTime = 0.0f;  // before the last advance (exit times)
    bool fresh = true;      // events at `time` itself are still due
  };
  struct LayerRun {
    Playing current;
    Playing next;
    bool inTransition = false;
    float elapsed = 0.0f;   // seconds of the cross-fade done
    float duration = 0.0f;  // seconds
    float weight = 1.0f;
  };
  struct BindingTarget {
    Ref<GameObject> object;
    bool searched = false;
  };
  struct Accum {
    float weighted = 0.0f;
    float weight = 0.0f;
  };
  struct StateClip {
    AnimationClipPtr clip;
    std::vector<int> bones;           // skeleton bone per clip track, -1 when absent
    std::vector<StateClip> variants;  // per AnimatorState::variants, in threshold order
  };
  struct TimelineDrive {
    int state = -1;
    float time = 0.0f;  // normalized
    float weight = 0.0f;
  };
  struct IkBone {
    Ref<GameObject> object;
    Quaternion base;
    Quaternion written;
    bool active = false;
  };

  const AnimatorState* stateOf(int layer, int index) const;
  int findState(int layer, std::string_view name, const char* call) const;
  int findParam(std::string_view name, AnimatorParameterType want, const char* call) const;
  void warnOnce(const std::string& key, const std::string& text) const;
  void resetToDefaults();
  AnimatorStateInfo infoOf(int layer, const Playing& p) const;
  float effectiveSpeed(const AnimatorState& s) const;
  float stateSeconds(int layer, int state) const;
  void startTransition(int layer, int to, float seconds, float offset);
  void stepLayer(int layer, float dt, Vector3& motion, float& yaw);
  void advanceState(int layer, Playing& p, float dt, float motionWeight, Vector3& motion,
                    float& yaw);
  void collectEvents(const AnimatorState& s, const Playing& p, float from, float to);
  bool conditionsHold(const AnimatorTransition& t) const;
  bool exitTimeReached(const AnimatorTransition& t, const AnimatorState& s, const Playing& p) const;
  void evaluateTransitions(int layer);
  void applyCurves();
  bool readSetter(int group, float& out);
  void accumulateCurves(int layer, const Playing& p, float weight);
  GameObject* bindingObject(int group);
  void writeGroup(int group, float layerWeight);
  void deliverEvents();
  void moveRoot(Vector3 localMotion, float yaw, float seconds);
  void stateMotion(int layer, int state, float t0, float t1, float weight, Vector3& motion,
                   float& yaw) const;
  void timelineMotion(Vector3& motion, float& yaw);
  void bindClips();
  const StateClip* clipOf(int layer, int state) const;
  bool samplePose(int layer, int state, float normalizedTime, std::vector<Quaternion>& out,
                  Vector3& offset, std::vector<char>* keyed) const;
  void sampleClip(const StateClip& sc, const AnimatorState& s, float normalizedTime,
                  std::vector<Quaternion>& out, Vector3& offset, std::vector<char>* keyed) const;
  /// The value that chooses among a state's variants.
  float variantValue(const AnimatorState& s) const;
  /// The variant a state's parameter lies nearest to (-1 without variants).
  int nearestVariant(const AnimatorState& s) const;
  void collectEventList(const std::vector<StateEvent>& events, bool loop, const Playing& p,
                        float from, float to);
  /// Poses the bones from the layers' states and the timeline clips `timeline`.
  void poseSkeleton(const std::vector<TimelineDrive>& timeline);
  /// A camera shows this figure now (always true outside CullUpdateTransforms).
  bool shownByACamera() const;
  MediaService& mediaService();
  void applyLookAt();
  void turnBone(HumanBodyBones bone, Vector3 target, float weight, float maxDegrees);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<ParameterSlot> params_;
  std::vector<LayerRun> layers_;
  std::vector<AnimationEvent> pendingEvents_;
  mutable std::unordered_set<std::string> warned_;

  // curves
  std::vector<BindingTarget> targets_;  // per binding group
  std::vector<Accum> accum_;            // per binding, one layer at a time
  std::vector<float> blended_;          // per binding, across layers
  std::vector<char> touched_;           // per binding: some layer wrote it this step
  std::vector<float> groupValues_;      // per group x 4 channels, as read before the step
  std::vector<char> groupState_;        // per group: 0 unread, 1 read, 2 unavailable

  // events
  struct EventHit {
    float at;
    const AnimationEvent* event;
  };
  std::vector<EventHit> hits_;

  // root motion
  Vector3 deltaPosition_;
  Quaternion deltaRotation_;
  Vector3 rootPosition_;
  Quaternion rootRotation_;
  Vector3 velocity_;
  float angularVelocity_ = 0.0f;

  // clips and pose (plain values, so an animator's state copies with it)
  std::vector<std::vector<StateClip>> stateClips_;  // per layer, per state
  Ref<Skeleton> skeleton_;
  bool clipsBound_ = false;
  bool anyClip_ = false;
  uint64_t skeletonsSeen_ = 0;  // MediaService::skeletonsBuilt at the last bind
  MediaService* media_ = nullptr;
  float rootScale_ = 1.0f;  // metres per rig unit: the root bone's rest height
  std::vector<Quaternion> pose_;
  std::vector<Quaternion> scratch_;
  std::vector<Quaternion> timelinePose_;
  std::vector<char> keyed_;
  mutable std::vector<Quaternion> variantPose_;
  mutable std::vector<char> variantKeyed_;
  std::vector<TimelineDrive> timeline_;      // for the coming step
  std::vector<TimelineDrive> timelineLast_;  // of the last step
  bool posePending_ = false;                 // the last step's pose was skipped out of view
  mutable Ref<Renderer> body_;               // the renderer whose view decides the culling

  // bones and IK
  std::array<std::string, kHumanBoneCount> boneNames_;
  mutable std::array<Ref<GameObject>, kHumanBoneCount> boneCache_;
  std::array<IkBone, kHumanBoneCount> ikBones_;
  Vector3 lookAtPosition_;
  float lookWeight_ = 0.0f;
  float lookBody_ = 0.0f;
  float lookHead_ = 1.0f;
  float lookEyes_ = 0.0f;
  float lookClamp_ = 0.5f;
  bool inIkPass_ = false;
  bool registered_ = false;
};

}  // namespace drovan
