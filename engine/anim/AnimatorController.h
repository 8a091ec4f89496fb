#pragma once
// AnimatorController: an animator state machine asset (kind "controller": content/assets/controllers/<name>.json or
// the manifest content/assets/controllers.json; fields name it "controller:<name>").
//
// {
//   "parameters": [ { "name": "Run", "type": "Bool" }, { "name": "Running Speed", "type": "Float", "default": 1 },
//                   { "name": "Expression", "type": "Int" }, { "name": "Hit", "type": "Trigger" } ],
//   "clips": [ { "name": "Throw", "length": 1.5, "events": [ { "time": 0.6, "operation": "FireBall" } ] } ],
//   "layers": [ {
//     "name": "Base Layer", "weight": 1, "blending": "Override", "ikPass": false, "defaultState": "Idle",
//     "states": [ { "name": "Idle", "length": 2, "loop": true },
//                 { "name": "Run", "clip": "Run", "speedParameter": "Running Speed", "tag": "moving" },
//                 { "name": "Throw", "clip": "Throw" } ],
//     "transitions": [
//       { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "Run", "mode": "If" } ], "duration": 0.25 },
//       { "from": "Run", "to": "Idle", "conditions": [ { "parameter": "Run", "mode": "IfNot" } ] },
//       { "from": "any", "to": "Throw", "conditions": [ { "parameter": "Hit" } ] },
//       { "from": "Throw", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ]
// }
//
// Parameters: "type" Float | Int | Bool | Trigger; "default" a number or true/false (0 / false when absent).
// States: "clip" names the clip the state plays: the controller's own "clips" first, then the "animclip" asset of
// that name. Without "clip" the state plays the clip named after the state (the controller's own, or else one
// made from the state's "length" [1 s] and "loop" [false]). A state may also give "length"/"loop" for a clip found
// nowhere; when the clip exists they must agree with it. "speed" [1] times the float "speedParameter" (optional);
// "tag" is what state infos report. The state named "any" cannot exist: "from": "any" is the any-state.
// Layers: "weight" [1] is the default weight (layer 0 always weighs 1); "blending" Override | Additive is carried
// for the renderer; "ikPass" calls OnAnimatorIK(layer); "defaultState" [the first state].
// Transitions: "from" a state or "any"; "to" a state; "conditions" all hold (mode If: bool true or trigger set,
// IfNot: bool false, Greater/Less: int or float against "threshold", Equals/NotEqual: int); "hasExitTime" [false]
// with "exitTime" [1] in normalised source time (below 1 on a looping state: at that point of every loop);
// "duration" [0.25] in seconds, or in source lengths when "fixedDuration" is false; "offset" [0] normalised start
// time in the destination; "interruption" None | Source | Destination | SourceThenDestination |
// DestinationThenSource [None]: whose transitions may cut in while this one runs (the any-state's never do);
// "canTransitionToSelf" [false] for any-state transitions. A transition needs a condition or an exit time.
// Transitions are tried any-state first, then the state's own, in file order; the first that holds is taken, and
// the triggers of its conditions are consumed.
// Every mistake (unknown state, parameter or clip, a condition that does not fit its parameter) is a content error
// naming the file and JSON path; the faulty part is dropped or set to its default and the rest is kept.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/content/EnumInfo.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class ReadContext;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
REFLECT_ENUM(AnimatorControllerParameterType, Float, Int, Bool, Trigger);

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
REFLECT_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual);

enum class TransitionInterruptionSource { None, Source, Destination, SourceThenDestination, DestinationThenSource };
REFLECT_ENUM(TransitionInterruptionSource, None, Source, Destination, SourceThenDestination, DestinationThenSource);

enum class AnimatorLayerBlendingMode { Override, Additive };
REFLECT_ENUM(AnimatorLayerBlendingMode, Override, Additive);

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;  ///< Also a trigger's initial state.
};

struct AnimatorCondition {
    SOAK_RECORD(AnimatorCondition)
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    int parameterIndex = -1;  ///< Resolved by the controller.
};

struct AnimatorStateTransition {
    SOAK_RECORD(AnimatorStateTransition)
    std::string from;  ///< A state's name, or "any".
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;   ///< Normalised source time. [>= 0]
    float duration = 0.25f;  ///< Seconds, or source lengths when !fixedDuration. [>= 0]
    bool fixedDuration = true;
    float offset = 0.0f;  ///< Normalised start time in the destination.
    TransitionInterruptionSource interruption = TransitionInterruptionSource::None;
    bool canTransitionToSelf = false;  ///< Any-state transitions only.
    // Resolved by the controller.
    int source = -1;  ///< State index; -1 for the any-state.
    int destination = -1;
};

struct AnimatorState {
    SOAK_RECORD(AnimatorState)
    std::string name;
    std::string clip;  ///< "" plays the clip named after the state.
    std::optional<float> length;
    std::optional<bool> loop;
    float speed = 1.0f;
    std::string speedParameter;  ///< A float parameter multiplying `speed`; "" for none.
    std::string tag;
    // Resolved by the controller.
    const AnimationClip* motion = nullptr;  ///< Never null once resolved.
    int speedParameterIndex = -1;
    int shortNameHash = 0;
    int fullPathHash = 0;  ///< Of "<layer name>.<state name>".
    int tagHash = 0;
    std::vector<int> transitions;  ///< Indices into the layer's transitions, in file order.
};

struct AnimatorControllerLayer {
    SOAK_RECORD(AnimatorControllerLayer)
    std::string name;
    float weight = 1.0f;  ///< Default weight. [0, 1]
    AnimatorLayerBlendingMode blending = AnimatorLayerBlendingMode::Override;
    bool ikPass = false;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;
    // Resolved by the controller.
    int defaultStateIndex = -1;  ///< -1 only for a layer without states.
    std::vector<int> anyStateTransitions;

    /// The index of the state with this short-name or full-path hash; -1 when none.
    int FindState(int hash) const;
};

class AnimatorController final : public RuntimeAnimatorController {
public:
    static constexpr std::string_view kAssetKind = "controller";
    static std::unique_ptr<AnimatorController> FromJson(const nlohmann::json& json, ReadContext& context);
    /// A controller from JSON text (tests, generated content); errors are logged naming `sourceName`. Null when
    /// the text is not JSON.
    static std::unique_ptr<AnimatorController> Parse(std::string_view jsonText,
                                                     std::string_view sourceName = "inline controller");

    AnimatorController() = default;
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    const AnimatorController* StateMachine() const override { return this; }
    const AnimationClip* ResolveClip(const AnimationClip* original) const override { return original; }

    const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters_; }
    /// Index of the parameter with this name hash; -1 when none.
    int FindParameter(int nameHash) const;
    const std::vector<AnimatorControllerLayer>& Layers() const { return layers_; }
    int FindLayer(std::string_view layerName) const;
    /// The controller's own clips (inline and made from states), in the order they were defined.
    const std::vector<std::unique_ptr<AnimationClip>>& OwnClips() const { return ownClips_; }

private:
    void ReadParameters(const nlohmann::json& json, ReadContext& context);
    void ReadClips(const nlohmann::json& json, ReadContext& context);
    void ResolveLayer(AnimatorControllerLayer& layer, int index, ReadContext& context);
    void ResolveState(AnimatorState& state, const AnimatorControllerLayer& layer, ReadContext& context);
    bool ResolveTransition(AnimatorStateTransition& transition, const AnimatorControllerLayer& layer,
                           ReadContext& context) const;
    AnimationClip* FindOwnClip(std::string_view clipName) const;

    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
    std::vector<std::unique_ptr<AnimationClip>> ownClips_;
};

}  // namespace engine
