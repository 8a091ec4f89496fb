#pragma once
// AnimatorOverrideController: another controller's state machine with some of its clips replaced, keyed by the
// original clip's name ("Taking Cover Idle" -> a left-side idle clip). Overrides are read live: a change shows in
// the state infos (length, loop) and events of every animator playing this override from its next update. The base
// may itself be an override; the outer override wins.
//
//   auto side = std::make_shared<AnimatorOverrideController>(animator->GetRuntimeAnimatorController());
//   side->SetOverride("Taking Cover Idle", leftIdleClip.Get());
//   animator->SetRuntimeAnimatorController(side);   // same state machine: the animator keeps its state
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

    /// The controller whose clips are overridden (null: none, and the override plays nothing).
    const std::shared_ptr<const RuntimeAnimatorController>& GetRuntimeAnimatorController() const { return base_; }
    void SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller);

    /// Plays `clip` wherever the state machine plays the clip named `originalClipName`; null removes the override.
    /// A name no state plays is kept (it may match a later base) with a warning.
    void SetOverride(std::string_view originalClipName, const AnimationClip* clip);
    /// The replacement for `originalClipName`; null when it is not overridden here.
    const AnimationClip* GetOverride(std::string_view originalClipName) const;
    void ClearOverrides() { overrides_.clear(); }
    int OverridesCount() const { return static_cast<int>(overrides_.size()); }

    const AnimatorController* StateMachine() const override;
    const AnimationClip* ResolveClip(const AnimationClip* original) const override;

private:
    std::shared_ptr<const RuntimeAnimatorController> base_;
    std::map<std::string, const AnimationClip*, std::less<>> overrides_;
};

}  // namespace engine
