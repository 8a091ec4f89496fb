#pragma once
// TovekAIDemo::Shoot: the AI fighters' gun. The fighter template binds ShootTarget to its shooting behaviour's
// `shootEvent`, so it runs once per shot. A shot spawns a copy of `projectile` at `spawnPoint` (or at every entry of
// `spawnPoints` with `multipleSpawnPoint`), turned to look at the shooter's aim point (world up; no direction: the
// default rotation), and then applies `damage` at once to the fighter's current enemy when that enemy is tagged
// "Enemy" or "Companion" and carries a UCCDamage: the hit does not wait for the projectile, which is only shown.
// An enemy tagged "PlayerDetection" (the player) or anything else takes nothing here, nor does a fighter without
// an enemy.
//
// The aim point is the cover shooter's hitPoint (where its aiming cast hit); a gun without a cover shooter aims at
// the point of the enemy the fighter keeps (enemyColPoint).

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

class TovekAI;

namespace TovekAISpace {
class CoverShooterBehaviour;
}

namespace TovekAIDemo {

class Shoot final : public engine::Component {
    SOAK_COMPONENT(Shoot)
public:
    /// Carried for the templates that set it; not used.
    engine::Ref<engine::LineRenderer> lr;
    /// The fighter; taken from the object at start when empty.
    engine::Ref<TovekAI> tovek;
    /// The behaviour that fires the gun; taken from the object at start when empty.
    engine::Ref<TovekAISpace::CoverShooterBehaviour> coverShooter;
    /// What a shot spawns (shown only; the damage is applied by the gun).
    engine::TemplateRef projectile;
    engine::Ref<engine::Transform> spawnPoint;
    /// Spawn one projectile per entry of spawnPoints instead of one at spawnPoint.
    bool multipleSpawnPoint = false;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    /// Health taken off the enemy per shot. [>= 0]
    float damage = 5.0f;
    /// Carried for the templates that set it; not used.
    engine::Ref<engine::AudioSource> gunShot;

    /// One shot: the projectiles, then Damage().
    void ShootTarget();
    /// Applies `damage` to the fighter's enemy; see the top.
    void Damage();

protected:
    void OnStart() override;

private:
    void SpawnProjectile(const engine::Transform& from, engine::Vec3 aimPoint);
    engine::Vec3 AimPoint() const;

    bool warnedNoProjectile_ = false;
};

}  // namespace TovekAIDemo
}  // namespace game
