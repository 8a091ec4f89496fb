#pragma once
// BulletGarage: the preview projectile of the weapon and water-colour screen. It wears the selected colour (a
// player's projectile) or the first colour's particles (any other), flies straight along its own forward axis,
// touches nothing, and is destroyed destructionTime after it starts, leaving its burst (no parent) at
// waterSplashPos. damage, waterSplashPrefab, hitTextPrefab and _starExplosionEffect are carried for the content.

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/cover/WaterProjectile.h"

namespace game {

class StarExplosionEffect;

class BulletGarage final : public WaterProjectile {
    SOAK_COMPONENT(BulletGarage)
public:
    /// The blob; two material slots.
    engine::Ref<engine::MeshRenderer> bulletMesh;
    /// Units per second.
    float bulletSpeed = 20.0f;
    float damage = 1.0f;
    engine::Ref<engine::Transform> waterSplashPos;
    engine::TemplateRef waterSplashPrefab;
    engine::TemplateRef bulletBurstPrefab;
    engine::TemplateRef hitTextPrefab;
    /// Lifetime, seconds. [> 0]
    float destructionTime = 2.0f;
    std::vector<BulletStr> bullets;
    bool isTesting = false;
    int testingBulletId = 1;
    engine::Ref<BulletParticles> selectedBulletParticles;
    engine::Ref<StarExplosionEffect> _starExplosionEffect;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
};

}  // namespace game
