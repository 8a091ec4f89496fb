#pragma once
// TextPopUpEffects: the pop-up shown where an enemy dies: it moves to the enemy, sets the animator trigger "Die"
// and plays its burst.

#include "engine/anim/AnimatorHash.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/foundation/TextPopUpEffectsStr.h"

namespace game {

class TextPopUpEffects final : public engine::Component {
    SOAK_COMPONENT(TextPopUpEffects)
public:
    /// Animator hash of the trigger "Die".
    static constexpr int Die = engine::AnimatorHash("Die");

    TextPopUpEffectsStr enemyDeath;

    /// Places this object at `t`'s position + `offset` with `t`'s rotation, sets "Die" and plays the burst.
    void PlayEnemyDeathEffect(const engine::Transform& t, engine::Vec3 offset);
};

}  // namespace game
