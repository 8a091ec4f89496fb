#pragma once
// RuntimeAnimatorController: what an Animator plays: an AnimatorController (the state machine asset) or an
// AnimatorOverrideController (a state machine with some clips replaced).
//
// ClipsRevision lets an animator keep the clips it resolved until they may have changed: it takes a new value, never
// used by any controller before, whenever what ResolveClip answers may change (an override's replacements or base).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController;
class AnimationClip;

class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;

    std::string name;

    /// The state machine underneath: itself for a controller, the base's for an override; null when none.
    virtual const AnimatorController* StateMachine() const = 0;
    /// The clip that plays where the state machine has `original`: an override's replacement, else `original`.
    virtual const AnimationClip* ResolveClip(const AnimationClip* original) const = 0;

    /// Every clip the states play (overrides applied), without duplicates, in layer and state order.
    std::vector<const AnimationClip*> AnimationClips() const;
    /// The clip played in place of the state machine's clip named `name`, or else a played clip named `name`;
    /// null when none.
    const AnimationClip* FindClip(std::string_view name) const;

    /// Changes whenever ResolveClip may answer differently; unique across all controllers ever made.
    std::uint64_t ClipsRevision() const { return clipsRevision_; }

protected:
    RuntimeAnimatorController() = default;
    RuntimeAnimatorController(const RuntimeAnimatorController& other) : name(other.name) {}
    RuntimeAnimatorController& operator=(const RuntimeAnimatorController& other) {
        name = other.name;
        ClipsChanged();
        return *this;
    }
    /// Called by a controller whose clip replacements or base changed.
    void ClipsChanged() { clipsRevision_ = NextClipsRevision(); }

private:
    static std::uint64_t NextClipsRevision();

    std::uint64_t clipsRevision_ = NextClipsRevision();
};

}  // namespace engine
