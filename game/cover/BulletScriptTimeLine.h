#pragma once
// BulletScriptTimeLine: a projectile of cut-scenes. It flies by translation, splashes and drops like the cover
// projectile, plays the star effect on an enemy and deals no damage; its burst (no parent) is made when it is
// destroyed, destructionTime after it starts.

#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"

namespace engine {
class Collider;
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace game {

class BulletParticles;
class StarExplosionEffect;

class BulletScriptTimeLine final : public engine::Component {
    SOAK_COMPONENT(BulletScriptTimeLine)
public:
    /// One water colour (carried for the cut-scene content).
    struct BulletStr {
        SOAK_RECORD(BulletStr)
        std::string name;
        engine::AssetRef<engine::Material> backMat;
        int id = 0;
        engine::AssetRef<engine::Material> frontMat;
        engine::AssetRef<engine::Material> trailMat;
        engine::Ref<BulletParticles> associatedParticlesObject;
    };

    /// Units per second.
    float bulletSpeed = 20.0f;
    engine::Ref<engine::Transform> waterSplashPos;
    engine::TemplateRef waterSplashPrefab;
    engine::TemplateRef bulletBurstPrefab;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> col;
    bool canMove = false;
    /// Lifetime, seconds. [> 0]
    float destructionTime = 2.0f;
    bool playerBullet = false;
    engine::Ref<engine::TrailRenderer> tr;
    engine::Ref<StarExplosionEffect> _starExplosionEffect;
    /// Particles hidden on a hit (optional).
    engine::Ref<engine::SceneObject> bulletParticlesobj;

    void OffColliderTrigger();

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
};

}  // namespace game
