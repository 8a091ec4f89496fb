#pragma once
// AnimationManager: how the fighter and its behaviours play animator states by name. Play with the name of the
// state already started does nothing, so behaviours call it every frame; "overplay" forgets the name so the next
// call with it starts the state again. Created by the fighter when it starts.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {
class TovekAI;
}

namespace game::TovekAISpace {

class AnimationManager {
public:
    AnimationManager() = default;
    AnimationManager(engine::Animator* animator, TovekAI* owner);

    engine::Ref<engine::Animator> anim;
    engine::Ref<TovekAI> tovekAI;
    /// The last state started; empty after a reset or an overplay.
    std::string currentState;

    /// Cross-fades (fixed `time` seconds) to `state` in layer 0 unless it is the current state. An unknown name
    /// only enables the animator; an empty name disables it (the pose freezes).
    void Play(std::string_view state, float time, bool overplay = false);
    /// Whether the animator has a state of that name in layer 0 (empty names never exist).
    bool CheckAnimExists(std::string_view animName) const;
    void ResetLastState() { currentState.clear(); }
};

}  // namespace game::TovekAISpace
