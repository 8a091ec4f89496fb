/*
 * Works out one level rotation towards the player when the attack is started, then eases towards
 * it every frame and starts a single endless wait loop once roughly facing it. The target is not
 * refreshed per frame, so a player who moves on is followed only after another start call.
 */
#include "game/story/older/CoverOpponentWithWeapon.h"

#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/story/older/GameManager.h"

namespace game {

void CoverOpponentWithWeapon::startAttackingThePlayer() {
    if (!playerTargetTransform) {
        if (GameManager* manager = GameManager::Instance.Get()) playerTargetTransform = manager->fpsPlayer;
    }
    const engine::Transform* player = playerTargetTransform.Get();
    if (!player) {
        engine::Log::Warning("CoverOpponentWithWeapon on {}: no player to turn to", Object().Path());
        return;
    }
    engine::Vec3 toPlayer = player->Position() - GetTransform().Position();
    toPlayer.y = 0.0f;
    // Below 0.0001 units of horizontal distance there is no usable direction to normalise, so no
    // new turn begins.
    if (engine::math::SqrMagnitude(toPlayer) < 1e-8f) return;
    requiredRotation = engine::math::LookRotation(engine::math::Normalized(toPlayer));
    rotateTowardsPlayer = true;
}

void CoverOpponentWithWeapon::OnUpdate() {
    if (!rotateTowardsPlayer) return;
    engine::Transform& self = GetTransform();
    const engine::Quat eased =
        engine::math::Slerp(self.Rotation(), requiredRotation, kTurnRate * engine::Time::DeltaTime());
    self.SetEulerAngles({0.0f, engine::math::EulerAngles(eased).y, 0.0f});
    // A quaternion and its negative are the same rotation, hence the absolute value; 0.75 is about
    // 83 degrees of remaining turn. The flag keeps later frames from starting a second loop.
    if (!isStartAttackingPlayer && std::fabs(engine::math::Dot(self.Rotation(), requiredRotation)) >= kFacingDot) {
        isStartAttackingPlayer = true;
        StartRoutine(FireLoop());
    }
}

engine::Routine CoverOpponentWithWeapon::FireLoop() {
    for (;;) co_await engine::Wait(delayBetweenFire);
}

REFLECT_COMPONENT(CoverOpponentWithWeapon,
                  FIELDS(delayBetweenFire, rotateTowardsPlayer, isStartAttackingPlayer, playerTargetTransform,
                         requiredRotation),
                  RULES(Above(delayBetweenFire, 0.0f)),
                  OPERATIONS(startAttackingThePlayer, attackPlayer, stopTheAttack));

}  // namespace game
