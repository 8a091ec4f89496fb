/*
 * Runs a controller's state machine for one object: parameters drive transitions between states,
 * and each update moves the play heads, gathers the events they pass and sums the base layer's
 * root motion. Play and CrossFade calls only leave a request on a layer, which its next step
 * applies before moving time. Update finishes the layers before it calls event handlers and hooks,
 * since those may destroy the animator or swap its controller. A write counter shared by the
 * layers tells whether the last look at the transitions still holds, so that idle layers merely
 * move their time.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <unordered_map>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

REFLECT_RECORD(BoneMapping, FIELDS(bone, path));
// SetTrigger and ResetTrigger are overloaded by hash and by name; the signatures pick the name
// form, so an animation event can pass the parameter's name as its string argument.
REFLECT_COMPONENT(Animator,
                  FIELDS(controller, avatar, applyRootMotion, updateMode, speed, keepAnimatorStateOnDisable, fireEvents,
                         boneMap),
                  OPERATION_AS(SetTrigger, void (Self::*)(std::string_view)),
                  OPERATION_AS(ResetTrigger, void (Self::*)(std::string_view)), OPERATIONS(Rebind));

namespace {

using ParamType = AnimatorControllerParameterType;

// Names hashed through StringToHash, so log lines can name a parameter or state given by hash.
std::unordered_map<int, std::string>& HashedNames() {
    // Shared by all animators and made on first use, so hashing a name works whatever the order of
    // static initialisation.
    static std::unordered_map<int, std::string> names;
    return names;
}

const char* TypeWord(ParamType type) {
    switch (type) {
        case ParamType::Float: return "float";
        case ParamType::Int: return "int";
        case ParamType::Bool: return "bool";
        case ParamType::Trigger: return "trigger";
    }
    return "?";
}

// Bool and trigger both live in boolValue, so SetBool may write a trigger and GetBool may read
// one. Int and float have separate fields and do not convert: GetFloat on an int parameter is
// refused.
bool TypeFits(ParamType have, ParamType wanted) {
    const auto boolish = [](ParamType t) { return t == ParamType::Bool || t == ParamType::Trigger; };
    return have == wanted || (boolish(have) && boolish(wanted));
}

// NaN needs its own test: the comparisons in std::clamp are false for it and would let it through
// into the weights.
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// try_emplace keeps the first name seen for a hash, so another name with the same hash would be
// logged under the first. Only log labels depend on this.
int Animator::StringToHash(std::string_view name) {
    const int hash = AnimatorHash(name);
    HashedNames().try_emplace(hash, name);
    return hash;
}

// ---- Controller ----

void Animator::SetRuntimeAnimatorController(const RuntimeAnimatorController* c) {
    // Assets live as long as the engine: hold them without owning.
    SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController>(std::shared_ptr<void>(), c));
}

// Rebinds only when the state machine itself differs. Swapping in an override built on the same
// machine therefore keeps parameters, states and running fades; the clip tables are brought up to
// date by RefreshClips.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> c) {
    runtime_ = std::move(c);
    const AnimatorController* machine = runtime_ ? runtime_->StateMachine() : nullptr;
    if (machine != machine_) {
        machine_ = machine;
        Rebind();
    }
}

// Null without a controller, and also when the controller's machine is no longer the one bound:
// parameters_ and layers_ were built for machine_, and their indices need not fit another. Update
// notices the change and rebinds.
const AnimatorController* Animator::StateMachine() const {
    return runtime_ && runtime_->StateMachine() == machine_ ? machine_ : nullptr;
}

// Drops parameters, layers and waiting requests and rebuilds from the machine's defaults; without
// a machine both lists stay empty. The request log, the IK goals and the set of warnings already
// given are kept. Pointers to parameters taken earlier are invalid afterwards.
void Animator::Rebind() {
    const AnimatorController* machine = StateMachine();
    parameters_.clear();
    layers_.clear();
    allGliding_ = false;
    ikPass_ = false;
    // The new layers have no clip tables yet; forgetting the source controller makes RefreshClips
    // fill them.
    clipsOf_ = nullptr;
    // Counts as a write, so no look at the transitions made before the reset can pass for a
    // current one.
    ++parameterWrites_;
    if (machine) {
        for (const AnimatorControllerParameter& def : machine->Parameters()) {
            Parameter p;
            p.definition = def;
            p.floatValue = def.defaultFloat;
            p.intValue = def.defaultInt;
            p.boolValue = def.defaultBool;
            parameters_.push_back(std::move(p));
        }
        for (std::size_t i = 0; i < machine->Layers().size(); ++i) {
            const AnimatorControllerLayer& def = machine->Layers()[i];
            LayerRun run;
            // The base layer plays at full weight whatever its definition says.
            run.weight = i == 0 ? 1.0f : def.weight;
            run.current.state = def.defaultStateIndex;
            layers_.push_back(run);
            // Gathered over all layers so that Update can leave out the IK pass when no layer asks
            // for it.
            ikPass_ = ikPass_ || def.ikPass;
        }
    }
    deltaPosition_ = math::Zero();
    deltaRotation_ = math::Identity();
    velocity_ = math::Zero();
}

// ---- Parameters ----

int Animator::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].definition.nameHash == hash) return static_cast<int>(i);
    return -1;
}

// Prefers the parameter's own name, then a name that went through StringToHash, and last the bare
// number, so an unnamed hash 123 shows as "#123".
std::string Animator::HashLabel(int hash) const {
    if (const int p = FindParameter(hash); p >= 0) return parameters_[p].definition.name;
    if (auto it = HashedNames().find(hash); it != HashedNames().end()) return it->second;
    return "#" + std::to_string(hash);
}

// The set outlives Rebind, so a problem met every frame is logged once per animator. Callers
// prefix the key with the kind of problem ("param:", "type:", "layer:") to keep equal numbers
// apart.
void Animator::WarnOnce(const std::string& key, std::string_view message) const {
    if (warned_.insert(key).second) Log::Warning("{}", message);
}

// Finds a parameter and checks its type, for the getters directly and for the setters through
// WritableParameter. On null a getter returns false or zero and a setter drops the write. A
// missing parameter is reported only while a state machine is bound.
const Animator::Parameter* Animator::ReadableParameter(int hash, ParamType type, const char* call) const {
    const int index = FindParameter(hash);
    if (index < 0) {
        if (StateMachine())
            WarnOnce(std::string("param:") + std::to_string(hash),
                     fmt::format("Animator on {}: {}: no parameter \"{}\" in controller \"{}\"", Object().Path(), call,
                                 HashLabel(hash), runtime_->name));
        return nullptr;
    }
    const Parameter& p = parameters_[index];
    if (!TypeFits(p.definition.type, type)) {
        // The key holds only the hash, so one warning covers all calls that get this parameter's
        // type wrong.
        WarnOnce(std::string("type:") + std::to_string(hash),
                 fmt::format("Animator on {}: {}: parameter \"{}\" is a {} parameter, not a {}", Object().Path(), call,
                             p.definition.name, TypeWord(p.definition.type), TypeWord(type)));
        return nullptr;
    }
    return &p;
}

// With no controller, the first write creates the parameter with that call's type, and later calls
// must fit it: after SetInteger, a SetFloat on the same hash is refused with a warning. Rebind
// clears such records. Growing parameters_ can move its elements, so do not hold pointers to other
// parameters across a write.
Animator::Parameter* Animator::WritableParameter(int hash, ParamType type, const char* call) {
    if (!StateMachine() && FindParameter(hash) < 0) {
        // No controller: record what the game writes.
        Parameter p;
        p.definition.name = HashLabel(hash);
        p.definition.nameHash = hash;
        p.definition.type = type;
        parameters_.push_back(std::move(p));
    }
    return const_cast<Parameter*>(ReadableParameter(hash, type, call));
}

template <class T>
void Animator::Store(T& field, T value) {
    // Transitions test values only: writing the value a parameter already has leaves every layer's quiet look valid.
    if (field == value) return;
    field = value;
    // Quiet looks and glides compare against this counter. A value changed without raising it
    // would leave layers gliding past a transition that now holds.
    ++parameterWrites_;
}

bool Animator::GetBool(int hash) const {
    const Parameter* p = ReadableParameter(hash, ParamType::Bool, "GetBool");
    return p && p->boolValue;
}
void Animator::SetBool(int hash, bool value) {
    if (Parameter* p = WritableParameter(hash, ParamType::Bool, "SetBool")) Store(p->boolValue, value);
}
int Animator::GetInteger(int hash) const {
    const Parameter* p = ReadableParameter(hash, ParamType::Int, "GetInteger");
    return p ? p->intValue : 0;
}
void Animator::SetInteger(int hash, int value) {
    if (Parameter* p = WritableParameter(hash, ParamType::Int, "SetInteger")) Store(p->intValue, value);
}
float Animator::GetFloat(int hash) const {
    const Parameter* p = ReadableParameter(hash, ParamType::Float, "GetFloat");
    return p ? p->floatValue : 0.0f;
}
void Animator::SetFloat(int hash, float value) {
    if (Parameter* p = WritableParameter(hash, ParamType::Float, "SetFloat")) Store(p->floatValue, value);
}
// The trigger stays raised across updates until a transition that tests it starts (see
// StartTransition) or the game lowers it; two raises before that count as one.
void Animator::SetTrigger(int hash) {
    if (Parameter* p = WritableParameter(hash, ParamType::Trigger, "SetTrigger")) Store(p->boolValue, true);
}
void Animator::ResetTrigger(int hash) {
    if (Parameter* p = WritableParameter(hash, ParamType::Trigger, "ResetTrigger")) Store(p->boolValue, false);
}

const Animator::Parameter* Animator::GetParameter(int index) const {
    if (index < 0 || index >= ParameterCount()) return nullptr;
    return &parameters_[index];
}

// ---- States ----

bool Animator::ValidLayer(int layer, const char* call) const {
    if (layer >= 0 && layer < LayerCount()) return true;
    if (StateMachine())
        WarnOnce(
            std::string("layer:") + call + std::to_string(layer),
            fmt::format("Animator on {}: {}: no layer {} ({} layers)", Object().Path(), call, layer, LayerCount()));
    return false;
}

// A negative layer searches from the base layer up and takes the first that has the state; a given
// layer is searched alone. Returns -1 after a warning when nothing matches.
int Animator::FindStateLayer(int stateHash, int layer, const char* call, std::string_view stateName) const {
    const AnimatorController* machine = StateMachine();
    const std::string label = stateName.empty() ? HashLabel(stateHash) : std::string(stateName);
    if (!machine) {
        WarnOnce(std::string("nocontroller:") + call,
                 fmt::format("Animator on {}: {}(\"{}\") ignored: no controller", Object().Path(), call, label));
        return -1;
    }
    if (layer >= 0) {
        if (!ValidLayer(layer, call)) return -1;
        if (machine->Layers()[layer].FindState(stateHash) >= 0) return layer;
    } else {
        for (int i = 0; i < LayerCount(); ++i)
            if (machine->Layers()[i].FindState(stateHash) >= 0) return i;
    }
    WarnOnce(std::string("state:") + call + std::to_string(stateHash) + ":" + std::to_string(layer),
             fmt::format("Animator on {}: {}: no state \"{}\" in {}", Object().Path(), call, label,
                         layer >= 0 ? "layer " + std::to_string(layer) : std::string("any layer")));
    return -1;
}

// Only records the request, so state info read straight after a Play still shows the old state. A
// second request on the same layer before its next step replaces the first, though both are
// logged. A request for an unknown state leaves an earlier one in place.
void Animator::Request(int stateHash, std::string_view stateName, int layer, Pending pending, const char* call) {
    const int found = FindStateLayer(stateHash, layer, call, stateName);
    if (found < 0) return;
    const AnimatorControllerLayer& def = StateMachine()->Layers()[found];
    pending.state = def.FindState(stateHash);
    layers_[found].pending = pending;
    // Update's short path does not look at pending, so it is barred here; otherwise the request
    // would wait until something else ended the glide.
    allGliding_ = false;
    AnimatorRequest r;
    r.kind = pending.crossFade ? AnimatorRequest::Kind::CrossFade : AnimatorRequest::Kind::Play;
    r.state = def.states[pending.state].name;
    r.layer = found;
    r.duration = pending.duration;
    r.fixedDuration = pending.fixedDuration;
    r.time = pending.time;
    requests_.push_back(std::move(r));
    if (requests_.size() > kRequestLogSize) requests_.pop_front();
}

// A NaN time has a meaning: ApplyPending then keeps the play head if the state is already current
// and starts at 0 otherwise.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Request(StringToHash(stateName), stateName, layer, Pending{.time = normalizedTime}, "Play");
}
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    Request(stateHash, {}, layer, Pending{.time = normalizedTime}, "Play");
}
void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTimeSeconds) {
    Request(StringToHash(stateName), stateName, layer, Pending{.time = fixedTimeSeconds, .timeInSeconds = true},
            "PlayInFixedTime");
}
// Hashing through StringToHash also stores the name, so the hash form can still name the state in
// a warning.
void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float offset) {
    CrossFade(StringToHash(stateName), normalizedDuration, layer, offset);
}
void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float offset) {
    Request(stateHash, {}, layer,
            Pending{.crossFade = true, .duration = normalizedDuration, .fixedDuration = false, .time = offset},
            "CrossFade");
}
void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float offset) {
    CrossFadeInFixedTime(StringToHash(stateName), seconds, layer, offset);
}
// Fade and offset are both in seconds here, while CrossFade takes the fade as a share of the
// source clip and the offset as a share of the destination clip.
void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer, float offset) {
    Request(
        stateHash, {}, layer,
        Pending{.crossFade = true, .duration = seconds, .fixedDuration = true, .time = offset, .timeInSeconds = true},
        "CrossFadeInFixedTime");
}

// The clip the controller resolves wins; where it gives none, the state's own motion is played.
const AnimationClip* Animator::ClipOf(const AnimatorState& state) const {
    const AnimationClip* clip = runtime_ ? runtime_->ResolveClip(state.motion) : nullptr;
    return clip ? clip : state.motion;
}

void Animator::RefreshClips() {
    if (ClipsCurrent()) return;
    const std::vector<AnimatorControllerLayer>& defs = machine_->Layers();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        LayerRun& run = layers_[i];
        const std::vector<AnimatorState>& states = defs[i].states;
        run.glide = {};  // its clip's length or loop may change
        allGliding_ = false;
        run.clips.resize(states.size());
        run.exitTimed.assign(states.size(), false);
        for (std::size_t s = 0; s < states.size(); ++s) {
            run.clips[s] = ClipOf(states[s]);
            // Any-state transitions are left out of this flag because TransitionHolds ignores exit
            // times on them.
            for (int ti : states[s].transitions)
                if (defs[i].transitions[ti].hasExitTime) run.exitTimed[s] = true;
        }
    }
    clipsOf_ = runtime_.get();
    clipsRevision_ = runtime_->ClipsRevision();
}

// A getter may be called after a controller swap and before the next Update, while the table still
// holds the former clips; the clip is then resolved on the spot.
const AnimationClip* Animator::ClipAt(int layer, int state) const {
    if (ClipsCurrent()) return layers_[layer].clips[state];
    return ClipOf(machine_->Layers()[layer].states[state]);
}

// The parameter is read at each use, so SetFloat changes the speed of a running state. A state
// speed of 1.5 with the parameter at 2 gives 3; a parameter of 0 holds the play head still.
float Animator::SpeedOf(const AnimatorState& state) const {
    float multiplier = 1.0f;
    if (state.speedParameterIndex >= 0 && state.speedParameterIndex < ParameterCount())
        multiplier = parameters_[state.speedParameterIndex].floatValue;
    return state.speed * multiplier;
}

AnimatorStateInfo Animator::InfoOf(int layer, const StatePlay& play) const {
    AnimatorStateInfo info;
    const AnimatorController* machine = StateMachine();
    if (!machine || play.state < 0) return info;
    const AnimatorState& state = machine->Layers()[layer].states[play.state];
    const AnimationClip* clip = ClipAt(layer, play.state);
    info.name = state.name;
    info.tag = state.tag;
    info.shortNameHash = state.shortNameHash;
    info.fullPathHash = state.fullPathHash;
    info.tagHash = state.tagHash;
    // Handed out unwrapped: 2.25 on a looping clip means a quarter into the third loop.
    info.normalizedTime = static_cast<float>(play.time);
    info.length = clip->length;
    info.loop = clip->loop;
    info.speed = state.speed;
    info.speedMultiplier = state.speedParameterIndex >= 0 ? parameters_[state.speedParameterIndex].floatValue : 1.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
    return InfoOf(layer, layers_[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer, "GetNextAnimatorStateInfo") || !layers_[layer].inTransition) return {};
    return InfoOf(layer, layers_[layer].next);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    AnimatorTransitionInfo info;
    if (!ValidLayer(layer, "GetAnimatorTransitionInfo") || !layers_[layer].inTransition) return info;
    const LayerRun& run = layers_[layer];
    info.duration = run.transitionDuration;
    // 0.1 s into a fade of 0.25 s reads as 0.4. A fade without length counts as complete, which
    // avoids a division by zero.
    info.normalizedTime =
        run.transitionDuration > 0.0f ? Clamp01(run.transitionElapsed / run.transitionDuration) : 1.0f;
    info.anyState = run.transitionFromAny;
    // Index -1 marks a fade started by a cross-fade call, as against one from the controller's
    // transitions.
    info.requested = run.transitionIndex < 0;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return ValidLayer(layer, "IsInTransition") && layers_[layer].inTransition;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (!ValidLayer(layer, "GetCurrentAnimatorClipInfo") || layers_[layer].current.state < 0) return out;
    const LayerRun& run = layers_[layer];
    const float progress = GetAnimatorTransitionInfo(layer).normalizedTime;
    // The two clip lists share out the weight: at progress 0.4 the outgoing clip gets 0.6 here,
    // and GetNextAnimatorClipInfo gives the incoming one 0.4. The layer's own weight is not
    // included.
    out.push_back({ClipAt(layer, run.current.state), run.inTransition ? 1.0f - progress : 1.0f});
    return out;
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (!ValidLayer(layer, "GetNextAnimatorClipInfo") || !layers_[layer].inTransition) return out;
    out.push_back({ClipAt(layer, layers_[layer].next.state), GetAnimatorTransitionInfo(layer).normalizedTime});
    return out;
}

bool Animator::HasState(int layer, int stateHash) const {
    if (!ValidLayer(layer, "HasState")) return false;
    return StateMachine()->Layers()[layer].FindState(stateHash) >= 0;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return !stateName.empty() && HasState(layer, StringToHash(stateName));
}

// ---- Layers ----

int Animator::GetLayerIndex(std::string_view layerName) const {
    const AnimatorController* machine = StateMachine();
    return machine ? machine->FindLayer(layerName) : -1;
}

std::string Animator::GetLayerName(int layer) const {
    if (!ValidLayer(layer, "GetLayerName")) return {};
    return StateMachine()->Layers()[layer].name;
}

float Animator::GetLayerWeight(int layer) const {
    if (!ValidLayer(layer, "GetLayerWeight")) return 0.0f;
    return layers_[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!ValidLayer(layer, "SetLayerWeight") || layer == 0) return;  // the base layer always weighs 1
    layers_[layer].weight = Clamp01(weight);
}

// ---- IK and bones ----

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    lookAt_.weight = Clamp01(weight);
    lookAt_.bodyWeight = Clamp01(bodyWeight);
    lookAt_.headWeight = Clamp01(headWeight);
    lookAt_.eyesWeight = Clamp01(eyesWeight);
    lookAt_.clampWeight = Clamp01(clampWeight);
}

// Values outside the range 0 to 3 are clamped to the first or last goal instead of being refused.
Animator::IKGoal& Animator::Goal(AvatarIKGoal goal) {
    return goals_[std::clamp(static_cast<int>(goal), 0, 3)];
}
const Animator::IKGoal& Animator::Goal(AvatarIKGoal goal) const {
    return goals_[std::clamp(static_cast<int>(goal), 0, 3)];
}
void Animator::SetIKPosition(AvatarIKGoal goal, Vec3 p) {
    Goal(goal).position = p;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float w) {
    Goal(goal).positionWeight = Clamp01(w);
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quat q) {
    Goal(goal).rotation = q;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float w) {
    Goal(goal).rotationWeight = Clamp01(w);
}

// boneMap has the first say, and a mapping whose path leads nowhere gives null instead of falling
// back to the search by name. If a bone is mapped twice, the first entry counts.
Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    for (const BoneMapping& m : boneMap)
        if (m.bone == bone) {
            SceneObject* found = Object().FindChild(m.path);
            return found ? &found->GetTransform() : nullptr;
        }
    return FindBoneTransform(Object(), BoneName(bone));
}

// A name from the HumanBodyBones enum goes through the enum overload and so honours boneMap; other
// names are searched for directly.
Transform* Animator::GetBoneTransform(std::string_view boneName) const {
    if (const EnumInfo* info = EnumInfoOf<HumanBodyBones>())
        if (auto value = info->ValueOf(boneName)) return GetBoneTransform(static_cast<HumanBodyBones>(*value));
    return FindBoneTransform(Object(), boneName);
}

void Animator::SetBoneLocalRotation(HumanBodyBones bone, Quat localRotation) {
    if (Transform* t = GetBoneTransform(bone)) {
        t->SetLocalRotation(localRotation);
        return;
    }
    WarnOnce("bone:" + std::string(BoneName(bone)),
             fmt::format("Animator on {}: SetBoneLocalRotation: no bone \"{}\"", Object().Path(), BoneName(bone)));
}

// ---- Running ----

void Animator::OnWake() {
    // Waking again must not add a second entry, or the animator would be updated twice a frame.
    if (!registered_) {
        GetEngine().Module<AnimationSystem>().Add(*this);
        registered_ = true;
    }
    // With the field unset, a controller given from code before waking stays in place; a resolved
    // asset replaces it.
    if (controller.IsSet()) {
        if (const AnimatorController* asset = controller.Get()) SetRuntimeAnimatorController(asset);
    }
}

void Animator::OnDisable() {
    // Puts parameters and states back to their defaults, so that the animator starts afresh when
    // enabled again.
    if (!keepAnimatorStateOnDisable) Rebind();
}

void Animator::Update(float deltaTime) {
    if (runtime_ && runtime_->StateMachine() != machine_) {
        // An override's base changed under it: start again on the new state machine.
        machine_ = runtime_->StateMachine();
        Rebind();
    }
    const AnimatorController* machine = StateMachine();
    // A non-finite frame time would stay in the play heads for good, as each step adds to the last
    // time.
    if (!machine || !std::isfinite(deltaTime)) return;
    // Tested after callbacks: a handler may destroy the animator, and its members must not be read
    // after that.
    const Ref<Animator> self = SelfRef<Animator>();
    const float step = deltaTime * speed;
    if (!ClipsCurrent()) RefreshClips();

    // The buffer is taken, not shared: an event handler may step this animator by hand.
    std::vector<FiredEvent> fired = std::move(fired_);
    // The taken buffer still lists the last update's events, whose clips may be gone by now.
    // Clearing drops them and keeps the capacity.
    fired.clear();
    Vec3 rootMove{0.0f};
    float rootTurn = 0.0f;
    const std::vector<AnimatorControllerLayer>& defs = machine->Layers();
    const std::size_t layerCount = layers_.size();
    // The step is compared exactly, because each glide's advance was worked out for that very
    // step. Another frame time takes the long path, where StepQuietLayer can set up new glides.
    if (allGliding_ && glidingWrites_ == parameterWrites_ && glidingStep_ == step) {
        // Every layer glided last time and nothing they depend on changed: each glides again.
        for (std::size_t i = 0; i < layerCount; ++i)
            if (layers_[i].glide.state >= 0) Glide(layers_[i], i == 0, rootMove, rootTurn);
    } else {
        bool gliding = true;
        for (std::size_t i = 0; i < layerCount; ++i) {
            if (defs[i].states.empty()) continue;  // nothing to step
            // One layer that needs the full step is enough to bar the short path for the next
            // update.
            if (StepQuietLayer(defs[i], layers_[i], i == 0, step, rootMove, rootTurn)) continue;
            gliding = false;
            StepLayer(defs[i], layers_[i], i == 0, step, fired, rootMove, rootTurn);
        }
        allGliding_ = gliding;
        glidingWrites_ = parameterWrites_;
        glidingStep_ = step;
    }

    Transform& transform = GetTransform();
    const Quat rotation = transform.Rotation();
    const bool finite = std::isfinite(rotation.w) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
                        std::isfinite(rotation.z);
    if (rootMove == math::Zero() && rootTurn == 0.0f && finite) {
        // No root motion: sums of the layers' parts that come to nothing are +0, which a finite rotation leaves
        // exactly +0 and a turn of +0 exactly the identity, so the arithmetic is spared.
        deltaPosition_ = math::Zero();
        deltaRotation_ = math::Identity();
        velocity_ = math::Zero();
    } else {
        // The summed move is in the object's own axes and is turned into world axes here. The
        // velocity divides by deltaTime, not by step: a root velocity of 1.5 at speed 2 over 0.02
        // s moves 0.06 units and reads as 3 units per second.
        deltaPosition_ = rotation * rootMove;
        deltaRotation_ = glm::angleAxis(rootTurn * math::Deg2Rad, math::Up());
        velocity_ = deltaTime > 0.0f ? deltaPosition_ / deltaTime : math::Zero();
    }
    // Stored whether or not applyRootMotion is set; the flag decides if they are written to the
    // transform.
    rootPosition_ = transform.Position() + deltaPosition_;
    rootRotation_ = deltaRotation_ * rotation;

    if (fireEvents && !fired.empty()) {
        // Keeps the clips the events point into alive even if a handler replaces the controller.
        const std::shared_ptr<const RuntimeAnimatorController> playing = runtime_;
        DispatchEvents(fired);
    }
    // If a handler destroyed the animator, nothing of it may be touched, not even to hand the
    // buffer back for reuse.
    if (!self) return;
    fired_ = std::move(fired);

    if (applyRootMotion) {
        if (deltaPosition_ != math::Zero() || rootTurn != 0.0f)
            GetTransform().SetPositionAndRotation(rootPosition_, rootRotation_);
        // Runs after the transform was written, so the hooks see the new position, and also when
        // the root did not move.
        CallHooks(true, 0);
        if (!self) return;
    }
    // The hooks may have changed the controller: read it again.
    machine = StateMachine();
    if (!machine || !ikPass_) return;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (!machine->Layers()[i].ikPass) continue;
        CallHooks(false, static_cast<int>(i));
        // After a hook has destroyed the animator or changed its machine, the remaining layer
        // indices no longer apply.
        if (!self || StateMachine() != machine) return;
    }
}

// Returns false when the caller must run StepLayer instead. A glide is reused only for the same
// state, write count and step and with nothing requested; otherwise StartGlide tries to set up a
// new one.
bool Animator::StepQuietLayer(const AnimatorControllerLayer& def, LayerRun& run, bool baseLayer, float step,
                              Vec3& rootMove, float& rootTurn) {
    const LayerRun::Glide& glide = run.glide;
    if (glide.state != run.current.state || glide.parameterWrites != parameterWrites_ || glide.step != step ||
        run.pending) {
        if (!StartGlide(def, run, step)) return false;
    }
    Glide(run, baseLayer, rootMove, rootTurn);
    return true;
}

// Does what Advance and RootMotionOf would do for a lone state without events, by adding a fixed
// amount. The previous time must still be moved along, since root motion is measured from it.
void Animator::Glide(LayerRun& run, bool baseLayer, Vec3& rootMove, float& rootTurn) {
    StatePlay& play = run.current;
    play.previous = play.time;
    play.time += run.glide.advance;
    if (run.glide.clampAtStart && play.time < 0.0) play.time = 0.0;
    if (baseLayer) RootMotionOf(run, play, 1.0f, rootMove, rootTurn);
}

bool Animator::StartGlide(const AnimatorControllerLayer& def, LayerRun& run, float step) const {
    // What StepLayer does for a lone state, without the calls: nothing is requested or fading, the clip has no events
    // and the last look at the transitions still holds (see EvaluateTransitions), so only the time moves, by the
    // same amount every update while the state, the parameters and the step stay.
    run.glide = {};
    const int state = run.current.state;
    // run.quiet is set only by a look that found no transition, and it must match this state,
    // outside a fade, with the same write count. A newly entered state therefore takes a full step
    // first.
    if (def.states.empty() || state < 0 || run.inTransition || run.pending || run.exitTimed[state] || !run.quiet ||
        run.quiet->parameterWrites != parameterWrites_ || run.quiet->current != state || run.quiet->next != -1 ||
        run.quiet->transitionIndex != -1)
        return false;
    const AnimationClip* clip = run.clips[state];
    // Events are gathered in Advance, which a glide leaves out.
    if (!clip->events.empty()) return false;
    run.glide.state = state;
    run.glide.parameterWrites = parameterWrites_;
    run.glide.step = step;
    // The share of the clip moved per update: a step of 0.02 s at speed 1.5 on a 1.2 s clip gives
    // 0.03 / 1.2 = 0.025.
    run.glide.advance = static_cast<double>(step) * SpeedOf(def.states[state]) / clip->length;
    run.glide.clampAtStart = !clip->loop;
    return true;
}

// A request is applied first and moves on in the same update. Transitions are looked at last, on
// the moved time, so a fade they start begins to count in the next step, while a fade that ends
// here already lets the new state's transitions be tested.
void Animator::StepLayer(const AnimatorControllerLayer& def, LayerRun& run, bool baseLayer, float step,
                         std::vector<FiredEvent>& fired, Vec3& rootMove, float& rootTurn) {
    run.glide = {};  // what this step does may change what the next one does
    if (def.states.empty()) return;
    if (run.pending) ApplyPending(def, run);
    if (run.current.state < 0) run.current = {def.defaultStateIndex, 0.0, 0.0};

    if (run.inTransition) {
        // Both states of a fade run at their own speeds, and both report their events.
        Advance(def, run, run.current, step, fired);
        Advance(def, run, run.next, step, fired);
        // The absolute value lets a fade finish during backward play too. With a duration of 0.25
        // s and steps of 0.1 s, w is 0.4, 0.8 and then 1, and the fade ends on the third step.
        run.transitionElapsed += std::abs(step);
        const float w = run.transitionDuration > 0.0f ? Clamp01(run.transitionElapsed / run.transitionDuration) : 1.0f;
        if (baseLayer) {
            RootMotionOf(run, run.current, 1.0f - w, rootMove, rootTurn);
            RootMotionOf(run, run.next, w, rootMove, rootTurn);
        }
        if (run.transitionElapsed >= run.transitionDuration) {
            run.current = run.next;
            run.next = {};
            run.inTransition = false;
            run.transitionIndex = -1;
            run.transitionFromAny = false;
        }
    } else {
        Advance(def, run, run.current, step, fired);
        if (baseLayer) RootMotionOf(run, run.current, 1.0f, rootMove, rootTurn);
    }
    EvaluateTransitions(def, run);
}

void Animator::ApplyPending(const AnimatorControllerLayer& def, LayerRun& run) {
    // Copied out and cleared first, so the request is used up even when its state index is out of
    // range.
    const Pending p = *run.pending;
    run.pending.reset();
    if (p.state < 0 || p.state >= static_cast<int>(def.states.size())) return;
    // Seconds are turned into normalised time now, with the clip that plays now (overrides may have changed).
    const float destLength = run.clips[p.state]->length;
    // For example, 0.6 s into a clip of 1.2 s becomes 0.5.
    const double start = p.timeInSeconds ? p.time / destLength : p.time;

    // A cross-fade without a positive duration acts like a Play: it jumps and drops any running
    // fade.
    if (!p.crossFade || p.duration <= 0.0f) {
        double time = start;
        if (std::isnan(p.time)) time = run.current.state == p.state ? run.current.time : 0.0;
        // Time and previous time start equal, so the part of the clip jumped over yields neither
        // events nor root motion.
        run.current = {p.state, time, time};
        run.next = {};
        run.inTransition = false;
        run.transitionIndex = -1;
        run.transitionFromAny = false;
        return;
    }
    if (run.current.state < 0) run.current = {def.defaultStateIndex, 0.0, 0.0};
    const float sourceLength = run.clips[run.current.state]->length;
    const double offset = std::isnan(start) ? 0.0 : start;
    // A fade already running is not completed first: its source stays current and its destination
    // gives way to the requested state.
    run.next = {p.state, offset, offset};
    run.inTransition = true;
    run.transitionElapsed = 0.0f;
    // A relative duration is a share of the source clip: 0.25 of a 1.2 s clip gives 0.3 s.
    run.transitionDuration = p.fixedDuration ? p.duration : p.duration * sourceLength;
    // Marks the fade as requested, which keeps EvaluateTransitions from interrupting it.
    run.transitionIndex = -1;
    run.transitionFromAny = false;
}

// Time is not wrapped or stopped at the clip's end. It passes 1 on non-looping clips as well,
// which lets an event at the very end fire, since a forward move leaves out its own end point.
void Animator::Advance(const AnimatorControllerLayer& def, const LayerRun& run, StatePlay& play, float step,
                       std::vector<FiredEvent>& fired) {
    if (play.state < 0) return;
    const AnimationClip* clip = run.clips[play.state];
    play.previous = play.time;
    play.time += static_cast<double>(step) * SpeedOf(def.states[play.state]) / clip->length;
    // Backward play stops a non-looping clip at its start, while a looping one runs on into
    // negative time.
    if (!clip->loop && play.time < 0.0) play.time = 0.0;
    // On a 1.2 s clip an event at 0.6 s sits at 0.5, so a move from 0.49 to 0.515 gathers it.
    clip->ForEachEventPassed(play.previous, play.time, [&](const AnimationEvent& e) { fired.push_back({clip, &e}); });
}

// Takes the clip seconds played from the two times, so speed and the stop at the start are already
// included. A root velocity of 1.5 over 0.02 s at weight 0.4 adds 0.012 units.
void Animator::RootMotionOf(const LayerRun& run, const StatePlay& play, float weight, Vec3& move, float& turn) {
    if (play.state < 0 || weight <= 0.0f) return;
    const AnimationClip* clip = run.clips[play.state];
    const float seconds = static_cast<float>((play.time - play.previous) * clip->length);
    move += clip->rootVelocity * (seconds * weight);
    turn += clip->rootTurnSpeed * seconds * weight;
}

// All conditions must hold together; a transition with neither conditions nor an exit time holds
// at once.
bool Animator::TransitionHolds(const LayerRun& run, const AnimatorStateTransition& t) const {
    // A negative source marks an any-state transition. Without this test, one whose conditions
    // stay true could keep restarting the state it leads to.
    if (t.source < 0 && !t.canTransitionToSelf && t.destination == run.current.state) return false;
    for (const AnimatorCondition& c : t.conditions) {
        // A condition on an unknown parameter fails its transition, which is why StartTransition
        // can index the parameters without a check.
        if (c.parameterIndex < 0 || c.parameterIndex >= ParameterCount()) return false;
        const Parameter& p = parameters_[c.parameterIndex];
        const bool isInt = p.definition.type == ParamType::Int;
        const float value = isInt ? static_cast<float>(p.intValue) : p.floatValue;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = p.boolValue; break;
            case AnimatorConditionMode::IfNot: holds = !p.boolValue; break;
            case AnimatorConditionMode::Greater: holds = value > c.threshold; break;
            case AnimatorConditionMode::Less: holds = value < c.threshold; break;
            // Equality reads the int value and cuts the threshold to a whole number, so a
            // threshold of 2.9 tests for 2.
            case AnimatorConditionMode::Equals: holds = p.intValue == static_cast<int>(c.threshold); break;
            case AnimatorConditionMode::NotEqual: holds = p.intValue != static_cast<int>(c.threshold); break;
        }
        if (!holds) return false;
    }
    if (t.hasExitTime && t.source >= 0) {
        // The source is the current state, or the incoming one when a fade may be interrupted from
        // its destination.
        const StatePlay& play = run.current.state == t.source ? run.current : run.next;
        const bool loops = run.clips[t.source]->loop;
        if (loops && t.exitTime < 1.0f) {
            // At that point of every loop: it must have been passed by the last advance, (previous, time].
            const double lastPoint = std::floor(play.time - t.exitTime) + t.exitTime;
            // With exit time 0.75, a move from 1.7 to 1.8 gives floor(1.05) + 0.75 = 1.75, which
            // was just passed; the next move, from 1.8 to 1.9, gives 1.75 again and fails. Before
            // the first pass lastPoint is negative, and backward play does not count as passing.
            if (!(play.time > play.previous && lastPoint >= 0.0 && lastPoint > play.previous)) return false;
        } else if (play.time < t.exitTime) {
            return false;
        }
    }
    return true;
}

void Animator::EvaluateTransitions(const AnimatorControllerLayer& def, LayerRun& run) {
    if (run.inTransition && run.transitionIndex < 0) return;  // requested cross-fades are not interrupted
    // Without exit times, whether a transition holds depends only on the parameters and the states: when neither
    // changed since a look that found none, this look finds none either.
    const auto waitsForTime = [&](int state) { return state >= 0 && run.exitTimed[state]; };
    // An exit time makes the answer depend on the play head, so a look at such a state is not
    // remembered.
    const bool timed = waitsForTime(run.current.state) || (run.inTransition && waitsForTime(run.next.state));
    // Taken before the look. One that finds nothing changes neither states nor parameters, so the
    // snapshot is still right when it is stored below.
    const LayerRun::Quiet now{parameterWrites_, run.current.state, run.inTransition ? run.next.state : -1,
                              run.inTransition ? run.transitionIndex : -1};
    if (!timed && run.quiet == now) return;
    if (TryTransitions(def, run)) {
        run.quiet.reset();
    } else if (timed) {
        run.quiet.reset();
    } else {
        run.quiet = now;
    }
}

// List order is priority: the first transition that holds starts, and the rest are not tested. The
// running one is passed over so that a fade cannot restart itself.
bool Animator::TryTransitionList(const AnimatorControllerLayer& def, LayerRun& run, const std::vector<int>& list,
                                 bool fromDestination) {
    for (int ti : list) {
        if (run.inTransition && ti == run.transitionIndex) continue;
        if (TransitionHolds(run, def.transitions[ti])) {
            StartTransition(def, run, ti, fromDestination);
            return true;
        }
    }
    return false;
}

// Outside a fade, any-state transitions come before the state's own. During a fade only the lists
// named by the running transition's interruption setting are tried, and any-state transitions are
// not. transitionIndex can be used as an index here because EvaluateTransitions turns back
// requested fades.
bool Animator::TryTransitions(const AnimatorControllerLayer& def, LayerRun& run) {
    if (!run.inTransition) {
        if (TryTransitionList(def, run, def.anyStateTransitions, false)) return true;
        return run.current.state >= 0 && TryTransitionList(def, run, def.states[run.current.state].transitions, false);
    }
    const auto& sourceList = def.states[run.current.state].transitions;
    const auto& destinationList = def.states[run.next.state].transitions;
    using I = TransitionInterruptionSource;
    switch (def.transitions[run.transitionIndex].interruption) {
        case I::None: return false;
        case I::Source: return TryTransitionList(def, run, sourceList, false);
        case I::Destination: return TryTransitionList(def, run, destinationList, true);
        case I::SourceThenDestination:
            return TryTransitionList(def, run, sourceList, false) || TryTransitionList(def, run, destinationList, true);
        case I::DestinationThenSource:
            return TryTransitionList(def, run, destinationList, true) || TryTransitionList(def, run, sourceList, false);
    }
    return false;
}

void Animator::StartTransition(const AnimatorControllerLayer& def, LayerRun& run, int transitionIndex,
                               bool fromDestination) {
    const AnimatorStateTransition& t = def.transitions[transitionIndex];
    for (const AnimatorCondition& c : t.conditions)
        if (parameters_[c.parameterIndex].definition.type == ParamType::Trigger) {
            // Parameters are shared by the layers, so a layer stepped later in the same update no
            // longer sees this trigger raised. Raising the write counter makes the other layers
            // look at their transitions again.
            parameters_[c.parameterIndex].boolValue = false;
            ++parameterWrites_;
        }
    if (fromDestination) run.current = run.next;  // interrupted from the destination: it becomes the source
    // Measured after the possible change of source above, so a relative duration uses the clip
    // that now fades out.
    const float sourceLength = run.clips[run.current.state]->length;
    const float duration = t.fixedDuration ? t.duration : t.duration * sourceLength;
    run.next = {t.destination, t.offset, t.offset};
    // Without a fade the destination becomes current at once, at its offset; its own transitions
    // are tested at the layer's next step.
    if (duration <= 0.0f) {
        run.current = run.next;
        run.next = {};
        run.inTransition = false;
        run.transitionIndex = -1;
        run.transitionFromAny = false;
        return;
    }
    run.inTransition = true;
    run.transitionElapsed = 0.0f;
    run.transitionDuration = duration;
    run.transitionIndex = transitionIndex;
    run.transitionFromAny = t.source < 0;
}

// Handlers run in the order the events were gathered: layer by layer, and within a fade the
// outgoing state first. An event without a receiver is logged once per operation name, whichever
// clip it came from.
void Animator::DispatchEvents(const std::vector<FiredEvent>& fired) {
    const Ref<Animator> self = SelfRef<Animator>();
    for (const FiredEvent& fe : fired) {
        if (!self) return;
        const AnimationEvent& e = *fe.event;
        if (!SendAnimationEvent(Object(), e.operation, e.argument) && warned_.insert("event:" + e.operation).second)
            Log::Error("Animation event \"{}\" of clip \"{}\" on {} has no receiver", e.operation, fe.clip->name,
                       Object().Path());
    }
}

// Handles are collected first, because a hook may add or remove components and upset a walk over
// the live list. Each is checked again at its turn, so one destroyed or disabled by an earlier
// hook is skipped. Components added meanwhile wait for the next call.
void Animator::CallHooks(bool move, int layer) {
    std::vector<Ref<Component>> targets;
    for (const auto& c : Object().Components())
        if (c.get() != this) targets.emplace_back(c.get());
    for (const Ref<Component>& r : targets) {
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (move)
            GuardedCall(c, "OnAnimatorMove", [&] { c->OnAnimatorMove(); });
        else
            GuardedCall(c, "OnAnimatorIK", [&] { c->OnAnimatorIK(layer); });
    }
}

}  // namespace engine
