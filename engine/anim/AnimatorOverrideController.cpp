/*
 * Plays another controller's state machine with clips swapped by name, from two tables: its own
 * overrides and those copied from an override given as the base. Construction and rebasing both go
 * through Flatten, which leaves a plain controller or null in base_. A look-up tries the own
 * table, then the copied one, then the base. Code that changes a table or the base must end with
 * ClipsChanged, or animators keep the clips they resolved earlier.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> controller) {
    Flatten(std::move(controller));
}

void AnimatorOverrideController::SetRuntimeAnimatorController(
    std::shared_ptr<const RuntimeAnimatorController> controller) {
    // Flattening itself would clear the copied table and then fill it with this override's own
    // replacements.
    if (controller.get() == this) {
        Log::Error("Override controller \"{}\" cannot override itself; the base is left unchanged", name);
        return;
    }
    Flatten(std::move(controller));
}

void AnimatorOverrideController::Flatten(std::shared_ptr<const RuntimeAnimatorController> controller) {
    inherited_.clear();
    if (const auto* over = dynamic_cast<const AnimatorOverrideController*>(controller.get())) {
        // Its own replacements win over the ones it copied in turn.
        inherited_ = over->overrides_;
        // insert keeps a key that is already there: own {Idle: A} and copied {Idle: B, Run: C}
        // give {Idle: A, Run: C}.
        inherited_.insert(over->inherited_.begin(), over->inherited_.end());
        base_ = over->base_;
    } else {
        base_ = std::move(controller);
    }
    // With a null base the previous name stays.
    if (base_) name = base_->name + " (override)";
    ClipsChanged();
}

void AnimatorOverrideController::SetOverride(std::string_view originalClipName, const AnimationClip* clip) {
    if (!clip) {
        // Removing a name that has no override leaves the revision alone, so animators need not
        // resolve their clips again.
        if (auto it = overrides_.find(originalClipName); it != overrides_.end()) {
            overrides_.erase(it);
            ClipsChanged();
        }
        return;
    }
    // Compares with the state machine's original clip names, not with replacements. Without a
    // state machine there is nothing to compare, and the override is stored without a warning.
    if (const AnimatorController* machine = StateMachine()) {
        bool played = false;
        for (const AnimatorControllerLayer& layer : machine->Layers())
            for (const AnimatorState& state : layer.states)
                played |= state.motion && state.motion->name == originalClipName;
        if (!played)
            Log::Warning("Override controller \"{}\": no state of \"{}\" plays a clip named \"{}\"", name,
                         machine->name, originalClipName);
    }
    overrides_.insert_or_assign(std::string(originalClipName), clip);
    ClipsChanged();
}

void AnimatorOverrideController::ClearOverrides() {
    overrides_.clear();
    ClipsChanged();
}

const AnimationClip* AnimatorOverrideController::GetOverride(std::string_view originalClipName) const {
    auto it = overrides_.find(originalClipName);
    return it == overrides_.end() ? nullptr : it->second;
}

const AnimatorController* AnimatorOverrideController::StateMachine() const {
    return base_ ? base_->StateMachine() : nullptr;
}

const AnimationClip* AnimatorOverrideController::ResolveClip(const AnimationClip* original) const {
    if (original) {
        if (auto it = overrides_.find(original->name); it != overrides_.end()) return it->second;
        if (auto it = inherited_.find(original->name); it != inherited_.end()) return it->second;
    }
    return base_ ? base_->ResolveClip(original) : original;
}

}  // namespace engine
