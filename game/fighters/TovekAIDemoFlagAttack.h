#pragma once
// TovekAIDemo::FlagAttack: a demo flag for a melee attack, set and cleared by the attack clip's animation events
// (Attacking at the swing, MeleeHitFinished after it).

#include "engine/core/Component.h"

namespace game::TovekAIDemo {

class FlagAttack final : public engine::Component {
    SOAK_COMPONENT(FlagAttack)
public:
    /// A swing is under way.
    bool attacking = false;

    void Attacking() { attacking = true; }
    void MeleeHitFinished() { attacking = false; }
};

}  // namespace game::TovekAIDemo
