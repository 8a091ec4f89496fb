/*
 * Turns a controller's JSON into a state machine whose names have become indices, hashes and clip
 * pointers, and answers clip lookups on the result. Parse wraps FromJson for plain text; FromJson
 * first reads the members, then resolves one layer after another, states before transitions. That
 * order matters because states look up parameters and clips, and transitions look up states.
 * Mistakes are reported through the shared ReadContext, whose pushed steps give the path, and
 * loading goes on with the faulty part dropped or defaulted. ResolveState can add clips to
 * ownClips_, so a later state may find a clip that an earlier one made.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/anim/AnimatorHash.h"
#include "engine/content/JsonText.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// The lists in these records name the members taken from JSON. Members filled in during resolving,
// such as parameterIndex, source, destination and motion, are left out, so a new resolved member
// should stay out too.
REFLECT_RECORD(AnimatorCondition, FIELDS(parameter, mode, threshold));
REFLECT_RECORD(AnimatorStateTransition, FIELDS(from, to, conditions, hasExitTime, exitTime, duration, fixedDuration,
                                               offset, interruption, canTransitionToSelf));
REFLECT_RECORD(AnimatorState, FIELDS(name, clip, length, loop, speed, speedParameter, tag));
REFLECT_RECORD(AnimatorControllerLayer, FIELDS(name, weight, blending, ikPass, defaultState, states, transitions));

namespace {

// Reserved in both directions: ResolveLayer refuses a state of this name, so ResolveTransition can
// take "from": "any" to mean the any-state without looking for a state first.
constexpr std::string_view kAnyState = "any";

// Lower-case words for error messages only; the JSON spelling of the types comes from the
// reflected enum.
const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float: return "float";
        case AnimatorControllerParameterType::Int: return "int";
        case AnimatorControllerParameterType::Bool: return "bool";
        case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    // Reached only with a value outside the enumerators, since each of the four returns above.
    return "?";
}

// Decides which tests a condition may make on a parameter. For example, Equals passes on an Int
// but fails on a Float, and IfNot passes on a Bool but fails on a Trigger; ResolveTransition drops
// the whole transition on a misfit.
bool ModeFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorControllerParameterType;
    switch (type) {
        case T::Bool: return mode == M::If || mode == M::IfNot;
        case T::Trigger: return mode == M::If;
        case T::Int: return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
        case T::Float: return mode == M::Greater || mode == M::Less;
    }
    return false;
}

}  // namespace

// ---- RuntimeAnimatorController ----

std::uint64_t RuntimeAnimatorController::NextClipsRevision() {
    // Counting starts at 1, so 0 is free to mean "no revision yet". The one counter serves all
    // controllers, and relaxed order is enough because callers need distinct numbers, not ordering
    // of other memory.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Lists each clip once, in order of first use by layer and then state. Clips pass through the
// virtual ResolveClip first, so duplicates are judged on what is really played: two states whose
// motions resolve to the same clip give one entry. Without a state machine the list is empty.
std::vector<const AnimationClip*> RuntimeAnimatorController::AnimationClips() const {
    std::vector<const AnimationClip*> out;
    const AnimatorController* machine = StateMachine();
    if (!machine) return out;
    for (const AnimatorControllerLayer& layer : machine->Layers())
        for (const AnimatorState& state : layer.states)
            if (const AnimationClip* clip = ResolveClip(state.motion);
                clip && std::find(out.begin(), out.end(), clip) == out.end())
                out.push_back(clip);
    return out;
}

// Tries the names of the states' original motions first, then the names of the resolved clips. If
// ResolveClip turns "Run" into "Sprint", both names lead to "Sprint". An original name wins when
// it also belongs to some other resolved clip.
const AnimationClip* RuntimeAnimatorController::FindClip(std::string_view clipName) const {
    const AnimatorController* machine = StateMachine();
    if (!machine) return nullptr;
    for (const AnimatorControllerLayer& layer : machine->Layers())
        for (const AnimatorState& state : layer.states)
            if (state.motion && state.motion->name == clipName) return ResolveClip(state.motion);
    for (const AnimationClip* clip : AnimationClips())
        if (clip->name == clipName) return clip;
    return nullptr;
}

// ---- AnimatorController ----

int AnimatorControllerLayer::FindState(int hash) const {
    // Either hash matches, so "Idle" and "Base Layer.Idle" find the same state. The result is a
    // position in states, valid only while that vector keeps its order.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// Compares the names themselves, not hashes; with duplicate names the first layer is returned.
int AnimatorController::FindLayer(std::string_view layerName) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == layerName) return static_cast<int>(i);
    return -1;
}

AnimationClip* AnimatorController::FindOwnClip(std::string_view clipName) const {
    for (const auto& clip : ownClips_)
        if (clip->name == clipName) return clip.get();
    return nullptr;
}

// Returns null when the text does not parse or its root is not an object. Other content errors are
// logged and still leave a usable controller, so a non-null result does not mean that the text was
// free of mistakes.
std::unique_ptr<AnimatorController> AnimatorController::Parse(std::string_view jsonText, std::string_view sourceName) {
    nlohmann::json json;
    std::string error;
    if (!content::ParseJson(jsonText, sourceName, json, &error)) {
        Log::Error("{}", error);
        return nullptr;
    }
    ReadContext context(Engine::Current(), std::string(sourceName));
    auto controller = FromJson(json, context);
    for (const std::string& line : context.Errors()) Log::Error("{}", line);
    return controller;
}

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json, ReadContext& context) {
    if (!json.is_object()) {
        context.Error("an animator controller is a JSON object");
        return nullptr;
    }
    auto controller = std::make_unique<AnimatorController>();
    // Set before the members are read, so a "name" member replaces it and a file without one keeps
    // the name from the context.
    controller->name = AnimationClip::AssetNameFrom(context);
    // Members are only stored here, not linked. nlohmann::json walks an object in key order by
    // default, so "layers" arrives before "parameters" wherever the author put it.
    for (const auto& [key, value] : json.items()) {
        auto step = context.Push(key);
        if (key == "name")
            content::ReadValue(controller->name, value, context);
        else if (key == "parameters")
            controller->ReadParameters(value, context);
        else if (key == "clips")
            controller->ReadClips(value, context);
        else if (key == "layers")
            content::ReadValue(controller->layers_, value, context);
        else
            context.Error("unknown member \"{}\" (parameters, clips, layers, name)", key);
    }
    // Also covers a "layers" member that is an empty array. The added layer gets its name in
    // ResolveLayer and ends with defaultStateIndex -1, as it has no states.
    if (controller->layers_.empty()) {
        context.Error("a controller needs at least one layer; an empty \"Base Layer\" is used");
        controller->layers_.emplace_back();
    }
    // Must follow the loop above: by now parameters_ and the inline clips are complete, whatever
    // order they were read in.
    auto layersStep = context.Push("layers");
    for (std::size_t i = 0; i < controller->layers_.size(); ++i) {
        auto index = context.Push(i);
        controller->ResolveLayer(controller->layers_[i], static_cast<int>(i), context);
    }
    return controller;
}

void AnimatorController::ReadParameters(const nlohmann::json& json, ReadContext& context) {
    if (!json.is_array()) return content::detail::ReportWrongType(context, json, "an array of parameters");
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto index = context.Push(i);
        const nlohmann::json& entry = json[i];
        if (!entry.is_object()) {
            content::detail::ReportWrongType(context, entry, "a parameter object");
            continue;
        }
        AnimatorControllerParameter p;
        // Only remembered during the member loop, because the kind of value allowed depends on
        // "type", which may come later. It points into the entry, which outlives its use below.
        const nlohmann::json* defaultValue = nullptr;
        bool typed = false;
        for (const auto& [key, value] : entry.items()) {
            auto step = context.Push(key);
            if (key == "name") {
                content::ReadValue(p.name, value, context);
            } else if (key == "type") {
                // A rise in the error count shows that the type could not be read. Without this
                // check a misspelt type would pass as the Float that p.type starts with.
                const int errors = context.ErrorCount();
                content::ReadValue(p.type, value, context);
                typed = context.ErrorCount() == errors;
            } else if (key == "default") {
                defaultValue = &value;
            } else {
                context.Error("unknown member \"{}\" (name, type, default)", key);
            }
        }
        if (p.name.empty()) {
            context.Error("a parameter needs a name");
            continue;
        }
        if (!typed) {
            context.Error("parameter \"{}\" needs a type (Float, Int, Bool or Trigger)", p.name);
            continue;
        }
        p.nameHash = AnimatorHash(p.name);
        if (defaultValue) {
            auto step = context.Push("default");
            // A default of the wrong kind is reported, but the parameter is kept with 0 or false.
            // For an Int, 3 is accepted and 3.0 is not, since JSON numbers with a fraction part
            // are stored as floating point; a Float takes both.
            const bool isBool =
                p.type == AnimatorControllerParameterType::Bool || p.type == AnimatorControllerParameterType::Trigger;
            if (isBool && defaultValue->is_boolean())
                p.defaultBool = defaultValue->get<bool>();
            else if (p.type == AnimatorControllerParameterType::Int && defaultValue->is_number_integer())
                p.defaultInt = defaultValue->get<int>();
            else if (p.type == AnimatorControllerParameterType::Float && defaultValue->is_number())
                p.defaultFloat = defaultValue->get<float>();
            else
                context.Error("the default of {} parameter \"{}\" must be {}", TypeName(p.type), p.name,
                              isBool
                                  ? "true or false"
                                  : (p.type == AnimatorControllerParameterType::Int ? "a whole number" : "a number"));
        }
        // Later lookups go by hash alone, so of two parameters sharing a hash the second could not
        // be reached. The earlier one is kept and the newcomer dropped.
        bool clash = false;
        for (const AnimatorControllerParameter& other : parameters_) {
            if (other.name == p.name) {
                context.Error("parameter \"{}\" is defined twice", p.name);
                clash = true;
            } else if (other.nameHash == p.nameHash) {
                context.Error("parameters \"{}\" and \"{}\" have the same hash; rename one", other.name, p.name);
                clash = true;
            }
        }
        if (!clash) parameters_.push_back(std::move(p));
    }
}

// Reads into a temporary list, then moves the accepted clips over one at a time. A clip without a
// name or with one already taken is skipped, so names in ownClips_ stay unique and the first
// definition wins.
void AnimatorController::ReadClips(const nlohmann::json& json, ReadContext& context) {
    std::vector<AnimationClip> clips;
    content::ReadValue(clips, json, context);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        auto index = context.Push(i);
        AnimationClip& clip = clips[i];
        if (clip.name.empty()) {
            context.Error("a controller's clip needs a name");
            continue;
        }
        if (FindOwnClip(clip.name)) {
            context.Error("clip \"{}\" is defined twice", clip.name);
            continue;
        }
        clip.Validate(context);
        // Each clip gets its own heap allocation because states keep raw pointers to it, and
        // ownClips_ still grows while layers are resolved.
        ownClips_.push_back(std::make_unique<AnimationClip>(std::move(clip)));
    }
}

// Relies on layers being resolved in ascending index: the duplicate check looks only at earlier
// layers, whose names are final.
void AnimatorController::ResolveLayer(AnimatorControllerLayer& layer, int index, ReadContext& context) {
    // The name has to be settled before states are resolved, as it goes into their full-path
    // hashes. An unnamed layer at index 2 becomes "Layer 2".
    if (layer.name.empty()) layer.name = index == 0 ? "Base Layer" : "Layer " + std::to_string(index);
    for (int i = 0; i < index; ++i)
        if (layers_[i].name == layer.name) {
            auto step = context.Push("name");
            context.Error("layer \"{}\" is defined twice; GetLayerIndex finds the first", layer.name);
        }
    // Written as a negated range so that NaN, which fails both comparisons, is caught as well. A
    // weight of 1.4 becomes 1 and -0.2 becomes 0; NaN needs its own case because std::clamp would
    // hand it back.
    if (!(layer.weight >= 0.0f && layer.weight <= 1.0f)) {
        auto step = context.Push("weight");
        context.Error("a layer's weight is between 0 and 1 (got {}); clamped", layer.weight);
        layer.weight = std::isnan(layer.weight) ? 1.0f : std::clamp(layer.weight, 0.0f, 1.0f);
    }

    {
        auto statesStep = context.Push("states");
        // Accepted states are gathered in a new list, so error paths keep the positions from the
        // JSON while the stored indices count kept states only.
        std::vector<AnimatorState> kept;
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            auto stateStep = context.Push(i);
            AnimatorState& state = layer.states[i];
            if (state.name.empty()) {
                context.Error("a state needs a name");
                continue;
            }
            if (state.name == kAnyState) {
                auto step = context.Push("name");
                context.Error("\"any\" names the any-state; a state cannot be called so");
                continue;
            }
            // Checks kept states of this layer only; the same state name may be used in another
            // layer.
            if (std::any_of(kept.begin(), kept.end(), [&](const AnimatorState& s) { return s.name == state.name; })) {
                auto step = context.Push("name");
                context.Error("state \"{}\" is defined twice in layer \"{}\"", state.name, layer.name);
                continue;
            }
            ResolveState(state, layer, context);
            kept.push_back(std::move(state));
        }
        layer.states = std::move(kept);
    }

    // Computed after the dropped states are gone, so the index fits the final list. defaultState
    // may be a short name or a full path, as FindState accepts both.
    layer.defaultStateIndex = layer.states.empty() ? -1 : 0;
    if (!layer.defaultState.empty()) {
        const int found = layer.FindState(AnimatorHash(layer.defaultState));
        if (found < 0) {
            auto step = context.Push("defaultState");
            context.Error("unknown state \"{}\" in layer \"{}\"; the first state is the default", layer.defaultState,
                          layer.name);
        } else {
            layer.defaultStateIndex = found;
        }
    }

    auto transitionsStep = context.Push("transitions");
    std::vector<AnimatorStateTransition> kept;
    for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
        auto step = context.Push(i);
        if (ResolveTransition(layer.transitions[i], layer, context)) kept.push_back(std::move(layer.transitions[i]));
    }
    layer.transitions = std::move(kept);
    // A second pass is needed because dropping a transition shifts those behind it: if the second
    // of three is dropped, the third has index 1. Walking in ascending order keeps file order
    // within each state's list and the any-state's.
    for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
        const int source = layer.transitions[i].source;
        if (source < 0)
            layer.anyStateTransitions.push_back(static_cast<int>(i));
        else
            layer.states[source].transitions.push_back(static_cast<int>(i));
    }
}

void AnimatorController::ResolveState(AnimatorState& state, const AnimatorControllerLayer& layer,
                                      ReadContext& context) {
    state.shortNameHash = AnimatorHash(state.name);
    state.fullPathHash = AnimatorHash(layer.name + "." + state.name);
    state.tagHash = AnimatorHash(state.tag);

    // A state without "clip" looks for its own name among the controller's clips only; the assets
    // are consulted just for a name given explicitly, and then after the controller's own.
    const std::string clipName = state.clip.empty() ? state.name : state.clip;
    const AnimationClip* clip = FindOwnClip(clipName);
    if (!clip && !state.clip.empty() && context.Assets().Has<AnimationClip>(clipName))
        clip = context.Assets().Get<AnimationClip>(clipName);
    if (clip) {
        // The comparison is exact and the clip's values win. With a 1.5 s clip, a state giving
        // length 2 is reported and still plays 1.5 s. This also applies to a clip made for an
        // earlier state, even one in another layer.
        if ((state.length && *state.length != clip->length) || (state.loop && *state.loop != clip->loop)) {
            auto step = context.Push(state.length ? "length" : "loop");
            context.Error(
                "state \"{}\" gives a length or loop that differs from its clip \"{}\" ({} s, {}); the "
                "clip's are used",
                state.name, clip->name, clip->length, clip->loop ? "looping" : "not looping");
        }
    } else {
        // Giving a length or loop marks the missing clip as intended, so that case makes a clip
        // without an error.
        if (!state.clip.empty() && !state.length && !state.loop) {
            auto step = context.Push("clip");
            context.Error("unknown clip \"{}\" (not in the controller's clips, no animclip asset); a 1 s clip is used",
                          clipName);
        }
        auto made = std::make_unique<AnimationClip>();
        made->name = clipName;
        made->length = state.length.value_or(1.0f);
        made->loop = state.loop.value_or(false);
        made->Validate(context);
        clip = made.get();
        // Stored so that the controller owns it and later states asking for the same name share
        // it. Moving the pointer leaves the clip where it is, so the address taken above stays
        // valid.
        ownClips_.push_back(std::move(made));
    }
    state.motion = clip;

    if (!state.speedParameter.empty()) {
        auto step = context.Push("speedParameter");
        // On failure the index keeps its -1 and the state stays, running without a speed
        // parameter.
        const int p = FindParameter(AnimatorHash(state.speedParameter));
        if (p < 0)
            context.Error("unknown parameter \"{}\"", state.speedParameter);
        else if (parameters_[p].type != AnimatorControllerParameterType::Float)
            context.Error("speed parameter \"{}\" must be a float parameter", state.speedParameter);
        else
            state.speedParameterIndex = p;
    }
    // Rejects only NaN and infinities; zero and negative speeds pass through unchanged.
    if (!std::isfinite(state.speed)) {
        auto step = context.Push("speed");
        context.Error("a state's speed must be a number; 1 is used");
        state.speed = 1.0f;
    }
}

// Fills the indices in t and returns false when the transition must be dropped. It carries on
// after a failure so that one load reports all the mistakes in a transition.
bool AnimatorController::ResolveTransition(AnimatorStateTransition& t, const AnimatorControllerLayer& layer,
                                           ReadContext& context) const {
    bool ok = true;
    if (t.from == kAnyState) {
        t.source = -1;
    } else {
        auto step = context.Push("from");
        // Here -1 means "not found", the same value that marks the any-state above. The ok flag
        // tells them apart; without it a misspelt "from" would turn into an any-state transition.
        t.source = t.from.empty() ? -1 : layer.FindState(AnimatorHash(t.from));
        if (t.from.empty() || t.source < 0) {
            context.Error("unknown state \"{}\" in layer \"{}\" (\"any\" for the any-state)", t.from, layer.name);
            ok = false;
        }
    }
    {
        auto step = context.Push("to");
        t.destination = t.to.empty() ? -1 : layer.FindState(AnimatorHash(t.to));
        if (t.destination < 0) {
            context.Error("unknown state \"{}\" in layer \"{}\"", t.to, layer.name);
            ok = false;
        }
    }
    {
        auto step = context.Push("conditions");
        for (std::size_t i = 0; i < t.conditions.size(); ++i) {
            auto index = context.Push(i);
            AnimatorCondition& c = t.conditions[i];
            c.parameterIndex = FindParameter(AnimatorHash(c.parameter));
            if (c.parameterIndex < 0) {
                auto p = context.Push("parameter");
                context.Error("unknown parameter \"{}\"", c.parameter);
                ok = false;
            } else if (!ModeFits(c.mode, parameters_[c.parameterIndex].type)) {
                auto m = context.Push("mode");
                context.Error("mode {} does not fit {} parameter \"{}\"", EnumName(c.mode),
                              TypeName(parameters_[c.parameterIndex].type), c.parameter);
                ok = false;
            }
        }
    }
    // With neither, nothing would say when to leave the source state, so the transition is
    // dropped.
    if (t.conditions.empty() && !t.hasExitTime) {
        context.Error("a transition needs a condition or an exit time");
        ok = false;
    }
    // Negated so that NaN is caught along with negative values. Unlike the errors above, these
    // timing mistakes are repaired with a default and do not drop the transition.
    if (!(t.exitTime >= 0.0f)) {
        auto step = context.Push("exitTime");
        context.Error("exitTime must be 0 or more (got {}); 1 is used", t.exitTime);
        t.exitTime = 1.0f;
    }
    if (!(t.duration >= 0.0f)) {
        auto step = context.Push("duration");
        context.Error("duration must be 0 or more (got {}); 0 is used", t.duration);
        t.duration = 0.0f;
    }
    // Only has to be finite: -0.25 or 1.5 is kept as given.
    if (!std::isfinite(t.offset)) {
        auto step = context.Push("offset");
        context.Error("offset must be a number; 0 is used");
        t.offset = 0.0f;
    }
    return ok;
}

}  // namespace engine
