#pragma once
// CoverOpponentWithWeapon: a kid who turns to face the player when its attack is started (by the scene's
// animation events): it eases its yaw towards the player by 15 x frame time, staying upright, and once it roughly
// faces the player (quaternion dot >= 0.75) its attack starts, once. The attack waits `delayBetweenFire` seconds
// again and again; the older kids carry no gun of their own, so it fires nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class CoverOpponentWithWeapon final : public engine::Component {
    SOAK_COMPONENT(CoverOpponentWithWeapon)
public:
    static constexpr float kTurnRate = 15.0f;
    static constexpr float kFacingDot = 0.75f;

    float delayBetweenFire = 2.0f;
    bool rotateTowardsPlayer = false;
    bool isStartAttackingPlayer = false;
    /// Whom it turns to; empty: the older controller's on-foot player.
    engine::Ref<engine::Transform> playerTargetTransform;
    engine::Quat requiredRotation = engine::math::Identity();

    void startAttackingThePlayer();
    void attackPlayer() {}
    void stopTheAttack() {}

protected:
    void OnUpdate() override;

private:
    engine::Routine FireLoop();
};

}  // namespace game
