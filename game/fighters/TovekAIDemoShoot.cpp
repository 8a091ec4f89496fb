/*
 * Carries out a shot by spawning projectiles towards an aim point and then damaging the fighter's
 * enemy directly. OnStart fills empty references from the same object, and each shot reads the
 * current aim point and enemy through them. The two halves are independent: without a template or
 * spawn point nothing appears, but the damage is still applied.
 */
#include "game/fighters/TovekAIDemoShoot.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/fighters/CoverShooterBehaviour.h"
#include "game/fighters/TovekAI.h"
#include "game/fighters/UCCDamage.h"

namespace game::TovekAIDemo {

void Shoot::OnStart() {
    if (!tovek) tovek = GetComponent<TovekAI>();
    if (!coverShooter) coverShooter = GetComponent<TovekAISpace::CoverShooterBehaviour>();
}

void Shoot::ShootTarget() {
    // Read once, so all projectiles of a shot share the same target point.
    engine::Vec3 aimPoint = AimPoint();
    if (multipleSpawnPoint) {
        for (const auto& point : spawnPoints)
            if (point) SpawnProjectile(*point, aimPoint);
    } else if (spawnPoint) {
        SpawnProjectile(*spawnPoint, aimPoint);
    }
    // Runs once per shot, whatever the number of projectiles: with three spawn points and the
    // default damage, 5 is applied once, not three times.
    Damage();
}

engine::Vec3 Shoot::AimPoint() const {
    if (const TovekAISpace::CoverShooterBehaviour* shooter = coverShooter.Get()) return shooter->hitPoint;
    // With neither a cover shooter nor a fighter, the gun's own position is the last fallback.
    return tovek ? tovek->enemyColPoint : GetTransform().Position();
}

void Shoot::SpawnProjectile(const engine::Transform& from, engine::Vec3 aimPoint) {
    if (!projectile) {
        // The flag limits the warning to one per component, however many shots or spawn points
        // come through here.
        if (!warnedNoProjectile_)
            engine::Log::Warning("Shoot on {}: no projectile template; shots are not shown", Object().Path());
        warnedNoProjectile_ = true;
        return;
    }
    engine::Vec3 origin = from.Position();
    // Worked out per spawn point, so projectiles from several points converge on the aim point
    // rather than fly parallel.
    engine::Quat rotation = engine::math::LookRotation(aimPoint - origin, engine::math::Up());
    engine::Instantiate(projectile, origin, rotation);
}

void Shoot::Damage() {
    engine::SceneObject* enemy = tovek ? tovek->enemyToAttack.Get() : nullptr;
    if (!enemy) return;
    if (!enemy->CompareTag("Enemy") && !enemy->CompareTag("Companion")) return;
    if (auto* health = enemy->GetComponent<UCCDamage>()) health->Damage(damage);
}

REFLECT_COMPONENT(Shoot,
                  FIELDS(lr, tovek, coverShooter, projectile, spawnPoint, multipleSpawnPoint, spawnPoints, damage,
                         gunShot),
                  RULES(AtLeast(damage, 0)), OPERATIONS(ShootTarget, Damage));

}  // namespace game::TovekAIDemo
