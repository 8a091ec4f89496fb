#pragma once
// BulletScript: the water projectile of the cover-mode guns. It flies straight (by velocity, or by translation on a
// kinematic body), and its first contact with anything not tagged "Bullet" turns it into a falling droplet with a
// splash: the trail stops, the particles go out, gravity and a random impulse take over and, from the next frame,
// its collider is solid. A player projectile damages an "Enemy" collider, an enemy projectile the "Player".
// It bursts at destructionTime - 0.1 s and is destroyed at destructionTime.

#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"

namespace engine {
class Collider;
class MeshRenderer;
class Rigidbody;
class SceneObject;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace game {

class BulletParticles;
class StarExplosionEffect;

class BulletScript final : public engine::Component {
    SOAK_COMPONENT(BulletScript)
public:
    /// One water colour.
    struct BulletStr {
        SOAK_RECORD(BulletStr)
        std::string name;
        engine::AssetRef<engine::Material> backMat;
        /// Colour id, 1-based, as in the water-colour shop.
        int id = 0;
        engine::AssetRef<engine::Material> frontMat;
        engine::AssetRef<engine::Material> trailMat;
        /// This colour's particle set, a child of the projectile.
        engine::Ref<BulletParticles> associatedParticlesObject;
    };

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
    /// Fetched when it starts.
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> col;
    /// Flying: from start until the first contact.
    bool canMove = false;
    /// Lifetime, seconds. [> 0.1]
    float destructionTime = 2.0f;
    /// Move by per-frame translation (kinematic body) instead of by velocity.
    bool isMoveWithTranslate = false;
    /// Fired by the player.
    bool playerBullet = false;
    /// The colours.
    std::vector<BulletStr> bullets;
    /// Development: colour id to use instead of the selection.
    bool isTesting = false;
    int testingBulletId = 1;
    /// Fetched when it wakes.
    engine::Ref<engine::TrailRenderer> tr;
    engine::Ref<BulletParticles> selectedBulletParticles;
    engine::Ref<StarExplosionEffect> _starExplosionEffect;
    /// Set by the gun on the final shot of a level; passed to the enemy with the damage.
    bool IsHeadShotBullet = false;

    /// Creates the burst under the projectile container at waterSplashPos.
    void SpawnBulletBurstPrefab();
    /// The collider stops being a trigger.
    void OffColliderTrigger();

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void SelectColour();
    void BecomeDroplet();
};

}  // namespace game
