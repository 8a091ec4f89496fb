#pragma once
// AnimatorOverrideController: another controller's state machine with some of its clips replaced, keyed by the
// original clip's name ("Taking Cover Idle" -> a left-side idle clip). Overrides are read live: a change shows in
// the state infos (length, loop) and events of every animator playing this override from its next update.
//
//   auto side = std::make_shared<AnimatorOverrideController>(animator->GetRuntimeAnimatorController());
//   side->SetOverride("Taking Cover Idle", leftIdleClip.Get());
//   animator->SetRuntimeAnimatorController(side);   // same state machine: the animator keeps its state
//
// Overrides never chain. An override made over another override (or given one as its base) plays that one's base
// directly and takes a copy of that one's replacements, under its own (its own win): what it plays is what the
// chain would play at that moment, later changes to the other override do not show through, and the other one is
// not kept alive. So making a new override over the one an animator plays, at every restart of a long run, costs
// the same at the thousandth time as at the first, in memory and in each clip look-up.
//
// The base is never an override, and a plain controller's clips never change, so this override's ClipsRevision
// covers every answer of its ResolveClip.
//
// Clips are not owned: they are assets (which live as long as the engine) or the base controller's own clips.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/RuntimeAnimatorController.h"

namespace engine {

class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    AnimatorOverrideController() = default;
    explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> controller);

    /// The controller whose clips are overridden: never an override (see above); null: none, and the override
    /// plays nothing.
    const std::shared_ptr<const RuntimeAnimatorController>& GetRuntimeAnimatorController() const { return base_; }
    /// Sets the base; an override given here is flattened as in the constructor (the copied replacements of the
    /// previous base are dropped, this one's own stay). This override itself is refused with an error.
    void SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller);

    /// Plays `clip` wherever the state machine plays the clip named `originalClipName`; null removes the override.
    /// A name no state plays is kept (it may match a later base) with a warning.
    void SetOverride(std::string_view originalClipName, const AnimationClip* clip);
    /// The replacement for `originalClipName` set on this override; null when it is not overridden here (a
    /// replacement copied from an override given as the base is not counted here).
    const AnimationClip* GetOverride(std::string_view originalClipName) const;
    void ClearOverrides();
    int OverridesCount() const { return static_cast<int>(overrides_.size()); }
    /// Replacements copied from an override given as the base.
    int InheritedOverridesCount() const { return static_cast<int>(inherited_.size()); }

    const AnimatorController* StateMachine() const override;
    const AnimationClip* ResolveClip(const AnimationClip* original) const override;

private:
    using ClipMap = std::map<std::string, const AnimationClip*, std::less<>>;

    /// Makes `controller` the base, through to its base when it is an override.
    void Flatten(std::shared_ptr<const RuntimeAnimatorController> controller);

    std::shared_ptr<const RuntimeAnimatorController> base_;
    ClipMap inherited_;
    ClipMap overrides_;
};

}  // namespace engine
