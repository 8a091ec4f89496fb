#pragma once
// Animator: plays an animator controller's state machine on its object. Headless, poses are not computed; state
// timing, cross-fades, parameters, layer weights, animation events, root motion and the IK hooks are.
//
// Sections: content fields; controller; parameters; states; layers; root motion; IK and bones; running.
//
// Frame: the AnimationSystem advances every enabled animator of an active object in the animate phase (after
// routines and tweens, before OnLateUpdate), by the scaled frame time (updateMode Normal) or the real one
// (UnscaledTime), times `speed`. Per layer: a pending Play/CrossFade request is applied, the state (and a
// cross-fade's destination) advances, a finished cross-fade completes, then at most one transition starts (see
// AnimatorController.h for the order). Then, in this order: the animation events passed are called; root motion is
// computed (and applied when applyRootMotion, then OnAnimatorMove runs on the object's enabled components); then
// OnAnimatorIK(layer) runs on them for each layer with its IK pass on. Update(dt) does all of this at once by hand.
//
// Requests: Play and CrossFade take effect at the animator's next update, so the state infos read in the frame of
// the call still show the old state (the last request of a layer in a frame wins).
//
// Parameters: with a controller, unknown names and wrong types are ignored with one warning each per animator.
// Without a controller the animator records whatever it is given (a parameter is made on first write), so game code
// can be tested without art.
//
// Disabling the animator (or its object) resets it (Rebind: default states, default parameters and layer weights)
// unless keepAnimatorStateOnDisable. Assigning a controller with another state machine rebuilds the animator;
// assigning one over the same state machine (an override of it, or the same override again) keeps states and
// parameters.

#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorInfo.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/content/AssetRef.h"
#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RuntimeAnimatorController;
class Transform;

enum class AnimatorUpdateMode { Normal, UnscaledTime };
REFLECT_ENUM(AnimatorUpdateMode, Normal, UnscaledTime);

/// A bone whose object is not named after it: `path` is relative to the animator's object ("rig/Hips/Spine/Neck").
struct BoneMapping {
    SOAK_RECORD(BoneMapping)
    HumanBodyBones bone = HumanBodyBones::Hips;
    std::string path;
};

/// One Play / CrossFade call, as the animator received it (kept for tests and debugging).
struct AnimatorRequest {
    enum class Kind { Play, CrossFade };
    Kind kind = Kind::Play;
    std::string state;
    int layer = -1;         ///< The layer the state was found in.
    float duration = 0.0f;  ///< CrossFade: seconds when fixedDuration, else source lengths.
    bool fixedDuration = true;
    float time = 0.0f;  ///< Play: normalised start time (NaN: keep the time of a state already playing);
                        ///< CrossFade: the offset into the destination (seconds when fixedDuration).
};

class Animator final : public Component {
    SOAK_COMPONENT(Animator)
public:
    // ---- Content fields ----
    /// The controller played from wake on ("controller:<name>"). Read at wake; at run time use
    /// SetRuntimeAnimatorController.
    AssetRef<AnimatorController> controller;
    std::string avatar;  ///< The avatar's name; carried for the renderer (bones are found by name headless).
    /// Moves the object by its clips' root motion and calls OnAnimatorMove on the object's components.
    bool applyRootMotion = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1.0f;  ///< Multiplies every layer's advance; 0 freezes the states (the IK hooks still run).
    bool keepAnimatorStateOnDisable = false;
    bool fireEvents = true;            ///< false: animation events are passed over silently.
    std::vector<BoneMapping> boneMap;  ///< Bones found by path rather than by name.

    /// The stable hash of a parameter, state, tag or layer name (see AnimatorHash.h). Every name hashed here is
    /// remembered for log lines.
    static int StringToHash(std::string_view name);

    // ---- Controller ----
    /// What the animator plays; null when none. An asset is returned as a non-owning pointer (assets live as long
    /// as the engine).
    std::shared_ptr<const RuntimeAnimatorController> GetRuntimeAnimatorController() const { return runtime_; }
    /// A controller asset (not owned) or any controller kept alive by the animator; null stops the animator.
    void SetRuntimeAnimatorController(const RuntimeAnimatorController* controller);
    void SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller);
    void SetRuntimeAnimatorController(std::nullptr_t) {
        SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController>());
    }
    /// The state machine played (the override's base for an override); null without a controller.
    const AnimatorController* StateMachine() const;

    // ---- Parameters (by name or by StringToHash) ----
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int hash, int value);
    int GetInt(std::string_view name) const { return GetInteger(name); }
    void SetInt(std::string_view name, int value) { SetInteger(name, value); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int hash, float value);
    /// A trigger stays set until a transition that tests it is taken (which clears it) or until ResetTrigger.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    /// Whether a trigger is set now (also GetBool on a trigger).
    bool IsTriggerSet(std::string_view name) const { return GetBool(name); }
    int ParameterCount() const { return static_cast<int>(parameters_.size()); }
    /// The parameter's definition and current value; index in [0, ParameterCount()).
    struct Parameter {
        AnimatorControllerParameter definition;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;  ///< Bools and triggers.
    };
    const Parameter* GetParameter(int index) const;
    bool HasParameter(std::string_view name) const { return FindParameter(StringToHash(name)) >= 0; }

    // ---- States (layer -1: the first layer that has the state) ----
    /// Keeps the time of a state that is already playing (Play's default).
    static constexpr float kKeepTime = std::numeric_limits<float>::quiet_NaN();
    /// Switches to the state at once (at the next update), at `normalizedTime` (a state already playing keeps its
    /// time when kKeepTime; another one starts at 0). Unknown states are ignored with a warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    void PlayInFixedTime(std::string_view stateName, int layer = -1, float fixedTimeSeconds = 0.0f);
    /// Fades from the current state to `stateName` over `normalizedDuration` current-state lengths, starting the
    /// destination at `normalizedTimeOffset`. A fade of 0 is a Play. Replaces a cross-fade under way (the
    /// current state stays the source).
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0.0f);
    /// As CrossFade, with the duration and the destination's offset in seconds.
    void CrossFadeInFixedTime(std::string_view stateName, float durationSeconds, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(int stateHash, float durationSeconds, int layer = -1, float fixedTimeOffset = 0.0f);

    /// The state playing in the layer (a cross-fade's source while one runs).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The state being faded to; empty when the layer is not in a cross-fade.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;
    /// Whether the layer has a state with this short-name or full-path hash (an empty name never exists).
    bool HasState(int layer, int stateHash) const;
    bool HasState(int layer, std::string_view stateName) const;
    /// The last Play / CrossFade calls (at most kRequestLogSize), oldest first.
    static constexpr std::size_t kRequestLogSize = 64;
    const std::deque<AnimatorRequest>& RecentRequests() const { return requests_; }

    // ---- Layers ----
    /// 0 without a controller (or while an override's base has just changed, until the next update rebuilds).
    int LayerCount() const { return StateMachine() ? static_cast<int>(layers_.size()) : 0; }
    /// -1 when no layer has that name.
    int GetLayerIndex(std::string_view layerName) const;
    std::string GetLayerName(int layer) const;
    /// Layer 0 always weighs 1; other layers start at their controller weight. [0, 1]
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // ---- Root motion (from the clips' rootVelocity / rootTurnSpeed, base layer, blended in cross-fades) ----
    Vec3 DeltaPosition() const { return deltaPosition_; }  ///< World units moved by the last update.
    Quat DeltaRotation() const { return deltaRotation_; }
    Vec3 Velocity() const { return velocity_; }  ///< DeltaPosition over the last update's time.
    /// Where root motion puts the object after the last update: its position before it plus DeltaPosition.
    Vec3 RootPosition() const { return rootPosition_; }
    Quat RootRotation() const { return rootRotation_; }

    // ---- IK and bones (goals are stored for the renderer and tests; nothing is solved headless) ----
    struct LookAt {
        Vec3 position{0.0f};
        float weight = 0.0f;
        float bodyWeight = 0.0f;
        float headWeight = 1.0f;
        float eyesWeight = 0.0f;
        float clampWeight = 0.5f;
    };
    struct IKGoal {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    /// Weights in [0, 1].
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                         float clampWeight = 0.5f);
    void SetLookAtPosition(Vec3 worldPosition) { lookAt_.position = worldPosition; }
    const LookAt& GetLookAt() const { return lookAt_; }
    void SetIKPosition(AvatarIKGoal goal, Vec3 worldPosition);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, Quat worldRotation);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vec3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    Quat GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    /// The bone's transform: boneMap's path, else the descendant named after it (see HumanBodyBones.h); null when
    /// the rig has none.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    Transform* GetBoneTransform(std::string_view boneName) const;
    /// Sets the bone's local rotation (headless nothing overwrites it afterwards). A missing bone warns once.
    void SetBoneLocalRotation(HumanBodyBones bone, Quat localRotation);

    // ---- Running ----
    /// Advances the animator by `deltaTime` seconds (times `speed`) now, with events, root motion and IK
    /// callbacks. Works on a disabled animator too (manual stepping).
    void Update(float deltaTime);
    /// Back to the start: default states at time 0, default parameters and layer weights, no fade or request.
    void Rebind();

protected:
    void OnWake() override;
    void OnDisable() override;

private:
    struct StatePlay {
        int state = -1;
        double time = 0.0;      // normalised
        double previous = 0.0;  // normalised time before the last advance
    };
    struct Pending {
        int state = -1;
        bool crossFade = false;
        float duration = 0.0f;
        bool fixedDuration = true;
        float time = 0.0f;  // Play: start time (NaN: keep a playing state's time); CrossFade: destination offset
        bool timeInSeconds = false;  // else normalised
    };
    struct LayerRun {
        float weight = 1.0f;
        StatePlay current;
        StatePlay next;
        bool inTransition = false;
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
        int transitionIndex = -1;  // into the layer's transitions; -1 for a requested cross-fade
        bool transitionFromAny = false;
        std::optional<Pending> pending;
        std::vector<const AnimationClip*> clips;  // what each state plays, overrides resolved (see ClipsCurrent)
        std::vector<bool> exitTimed;              // per state: one of its transitions waits for an exit time
        // The parameters and states of the last look at the transitions, when it found none to take.
        struct Quiet {
            std::uint64_t parameterWrites = 0;
            int current = -1;
            int next = -1;
            int transitionIndex = -1;
            bool operator==(const Quiet&) const = default;
        };
        std::optional<Quiet> quiet;
        // A lone state's advance per update, valid for this state, parameters and step (see StepQuietLayer).
        struct Glide {
            int state = -1;
            std::uint64_t parameterWrites = 0;
            float step = 0.0f;
            double advance = 0.0;
            bool clampAtStart = false;  // a clip that does not loop stops at its start when played backwards
        };
        Glide glide;
    };
    // The clip and its event; both live at least as long as the controller, which Update holds while dispatching.
    struct FiredEvent {
        const AnimationClip* clip = nullptr;
        const AnimationEvent* event = nullptr;
    };

    int FindParameter(int hash) const;
    Parameter* WritableParameter(int hash, AnimatorControllerParameterType type, const char* call);
    /// Writes a parameter's value, counting it in parameterWrites_ when it changes.
    template <class T>
    void Store(T& field, T value);
    const Parameter* ReadableParameter(int hash, AnimatorControllerParameterType type, const char* call) const;
    bool ValidLayer(int layer, const char* call) const;
    int FindStateLayer(int stateHash, int layer, const char* call, std::string_view stateName) const;
    void Request(int stateHash, std::string_view stateName, int layer, Pending pending, const char* call);

    const AnimationClip* ClipOf(const AnimatorState& state) const;
    /// Whether the layers' clip tables hold what the controller resolves now.
    bool ClipsCurrent() const {
        return clipsOf_ == runtime_.get() && runtime_ && clipsRevision_ == runtime_->ClipsRevision();
    }
    void RefreshClips();
    /// The clip state `state` of `layer` plays now: from the table when current, else resolved afresh.
    const AnimationClip* ClipAt(int layer, int state) const;
    float SpeedOf(const AnimatorState& state) const;
    AnimatorStateInfo InfoOf(int layer, const StatePlay& play) const;
    // Stepping (the clip tables are current; no game code runs until the layers are stepped).
    void StepLayer(const AnimatorControllerLayer& def, LayerRun& run, bool baseLayer, float step,
                   std::vector<FiredEvent>& fired, Vec3& rootMove, float& rootTurn);
    /// StepLayer's common case, stepped in place: false (nothing done) when the layer needs StepLayer.
    bool StepQuietLayer(const AnimatorControllerLayer& def, LayerRun& run, bool baseLayer, float step, Vec3& rootMove,
                        float& rootTurn);
    /// Steps a layer by its glide (valid for this update).
    static void Glide(LayerRun& run, bool baseLayer, Vec3& rootMove, float& rootTurn);
    /// Records the layer's glide when StepQuietLayer may step it; false (and no glide) when it needs StepLayer.
    bool StartGlide(const AnimatorControllerLayer& def, LayerRun& run, float step) const;
    void ApplyPending(const AnimatorControllerLayer& def, LayerRun& run);
    void Advance(const AnimatorControllerLayer& def, const LayerRun& run, StatePlay& play, float step,
                 std::vector<FiredEvent>& fired);
    void EvaluateTransitions(const AnimatorControllerLayer& def, LayerRun& run);
    bool TryTransitions(const AnimatorControllerLayer& def, LayerRun& run);
    bool TryTransitionList(const AnimatorControllerLayer& def, LayerRun& run, const std::vector<int>& list,
                           bool fromDestination);
    bool TransitionHolds(const LayerRun& run, const AnimatorStateTransition& t) const;
    void StartTransition(const AnimatorControllerLayer& def, LayerRun& run, int transitionIndex, bool fromDestination);
    static void RootMotionOf(const LayerRun& run, const StatePlay& play, float weight, Vec3& move, float& turn);
    void DispatchEvents(const std::vector<FiredEvent>& fired);
    void CallHooks(bool move, int layer);
    void WarnOnce(const std::string& key, std::string_view message) const;
    std::string HashLabel(int hash) const;
    IKGoal& Goal(AvatarIKGoal goal);
    const IKGoal& Goal(AvatarIKGoal goal) const;

    std::shared_ptr<const RuntimeAnimatorController> runtime_;
    const AnimatorController* machine_ = nullptr;  // runtime_'s state machine when last rebuilt
    std::vector<Parameter> parameters_;
    std::uint64_t parameterWrites_ = 0;  // counts every change of a parameter's value
    std::vector<LayerRun> layers_;
    // Every layer with states glided in the last update, with these parameters and step, and nothing was requested
    // or re-resolved since: while both stay, each glides again without looking.
    bool allGliding_ = false;
    std::uint64_t glidingWrites_ = 0;
    float glidingStep_ = 0.0f;
    bool ikPass_ = false;                                 // a layer of the state machine has its IK pass on
    const RuntimeAnimatorController* clipsOf_ = nullptr;  // the controller and revision the clip tables hold
    std::uint64_t clipsRevision_ = 0;
    std::vector<FiredEvent> fired_;  // kept between updates so firing events allocates nothing
    std::deque<AnimatorRequest> requests_;
    Vec3 deltaPosition_{0.0f};
    Quat deltaRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 velocity_{0.0f};
    Vec3 rootPosition_{0.0f};
    Quat rootRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    LookAt lookAt_;
    std::array<IKGoal, 4> goals_{};
    bool registered_ = false;
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
