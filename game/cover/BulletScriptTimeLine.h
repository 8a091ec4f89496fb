#pragma once
// BulletScriptTimeLine: a projectile of cut-scenes. It flies by translation, splashes and drops like the cover
// projectile, plays the star effect on an enemy and deals no damage; its burst (no parent) is made when it is
// destroyed, destructionTime after it starts. Its colour records (BulletStr) are carried for the cut-scene content.

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/cover/WaterProjectile.h"

namespace game {

class StarExplosionEffect;

class BulletScriptTimeLine final : public WaterProjectile {
    SOAK_COMPONENT(BulletScriptTimeLine)
public:
    /// Units per second.
    float bulletSpeed = 20.0f;
    engine::Ref<engine::Transform> waterSplashPos;
    engine::TemplateRef waterSplashPrefab;
    engine::TemplateRef bulletBurstPrefab;
    /// Lifetime, seconds. [> 0]
    float destructionTime = 2.0f;
    engine::Ref<StarExplosionEffect> _starExplosionEffect;
    /// Particles hidden on a hit (optional).
    engine::Ref<engine::SceneObject> bulletParticlesobj;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
};

}  // namespace game
