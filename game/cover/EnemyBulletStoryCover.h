#pragma once
// EnemyBulletStoryCover: the projectile of the cover sections of story levels. Like BulletScript, but it always
// moves by translation on a kinematic body, its splash and burst have no parent (the burst is made when it is
// destroyed), a player hit shows a hit text and never counts as a head shot, and an enemy hit costs
// `playerDamage`. It is destroyed destructionTime after it starts in every case, also when the player had no
// target when it was fired.

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/cover/WaterProjectile.h"

namespace game {

class EnemyBulletStoryCover final : public WaterProjectile {
    SOAK_COMPONENT(EnemyBulletStoryCover)
public:
    engine::Ref<engine::MeshRenderer> bulletMesh;
    /// Units per second.
    float bulletSpeed = 20.0f;
    float damage = 1.0f;
    /// Health the player loses on a hit. [>= 0]
    int playerDamage = 10;
    engine::Ref<engine::Transform> waterSplashPos;
    engine::TemplateRef waterSplashPrefab;
    engine::TemplateRef bulletBurstPrefab;
    /// Shown at the projectile on a player hit.
    engine::TemplateRef hitTextPrefab;
    /// Lifetime, seconds. [> 0]
    float destructionTime = 2.0f;
    bool isMoveWithTranslate = true;
    std::vector<BulletStr> bullets;
    bool isTesting = false;
    int testingBulletId = 1;
    engine::Ref<BulletParticles> selectedBulletParticles;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
};

}  // namespace game
