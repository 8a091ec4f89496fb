#pragma once
// BulletScript: the water projectile of the cover-mode guns. It flies straight (by velocity, or by translation on a
// kinematic body), and its first contact with anything not tagged "Bullet" turns it into a falling droplet with a
// splash: the trail stops, the particles go out, gravity and a random impulse take over and, from the next frame,
// its collider is solid. A player projectile damages an "Enemy" collider, an enemy projectile the "Player".
// It bursts at destructionTime - 0.1 s and is destroyed at destructionTime.

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/cover/WaterProjectile.h"

namespace game {

class StarExplosionEffect;

class BulletScript final : public WaterProjectile {
    SOAK_COMPONENT(BulletScript)
public:
    /// Seconds before the end of life at which the burst appears.
    static constexpr float kBurstLead = 0.1f;

    /// The blob; two material slots.
    engine::Ref<engine::MeshRenderer> bulletMesh;
    /// Units per second.
    float bulletSpeed = 20.0f;
    float damage = 1.0f;
    /// Where splash and burst appear.
    engine::Ref<engine::Transform> waterSplashPos;
    engine::TemplateRef waterSplashPrefab;
    engine::TemplateRef bulletBurstPrefab;
    /// Optional extra trail, hidden after a counted hit.
    engine::Ref<engine::SceneObject> bulletTrail;
    /// Lifetime, seconds. [> 0.1]
    float destructionTime = 2.0f;
    /// Move by per-frame translation (kinematic body) instead of by velocity.
    bool isMoveWithTranslate = false;
    /// The colours.
    std::vector<BulletStr> bullets;
    /// Development: colour id to use instead of the selection.
    bool isTesting = false;
    int testingBulletId = 1;
    /// The particle set in use.
    engine::Ref<BulletParticles> selectedBulletParticles;
    engine::Ref<StarExplosionEffect> _starExplosionEffect;
    /// Set by the gun on the final shot of a level; passed to the enemy with the damage.
    bool IsHeadShotBullet = false;

    /// Creates the burst under the projectile container at waterSplashPos.
    void SpawnBulletBurstPrefab();

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
