/*
 * Carries a projectile from its look at the start, through flight, to the contact that turns it
 * into a falling droplet. The colour step fills the caller's particle reference, which the caller
 * can later hand to the droplet step to switch the same set off. Hits are sorted apart from this:
 * one helper finds the enemy to damage, another applies damage to the player. Missing components
 * are skipped one by one, so the remaining effects still happen.
 */
#include "game/cover/WaterProjectile.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/cover/BulletParticles.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerAnimationController.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/PlayerStats.h"
#include "game/cover/SpawendBulletManager.h"
#include "game/foundation/GameSettings.h"

namespace game {

namespace {
bool PlayerDead() {
    // With no current player the answer is false, so a hit on an enemy still counts.
    PlayerCoverController* player = Managers::CurrentPlayerScript();
    return player && player->IsDead();
}

/// The droplet's kick: a little sideways, up, and back. World axes, N*s.
engine::Vec3 DropletImpulse() {
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(1.0f, 2.5f);
    const float z = engine::Random::Range(-2.0f, -1.0f);
    return {x, y, z};
}
}  // namespace

void WaterProjectile::OffColliderTrigger() {
    if (engine::Collider* c = col.Get()) c->isTrigger = false;
}

void WaterProjectile::FlyForward(float speed) {
    // Scaling by frame time keeps the speed independent of frame rate: 20 units per second over a
    // 0.02 s frame moves 0.4 units.
    GetTransform().Translate(engine::math::Forward() * (speed * engine::Time::DeltaTime()));
}

void WaterProjectile::SpawnAtSplashPoint(const engine::TemplateRef& prefab,
                                         const engine::Ref<engine::Transform>& waterSplashPos,
                                         engine::SceneObject* parent) {
    if (!prefab) return;
    const engine::Transform& at = waterSplashPos ? *waterSplashPos : GetTransform();
    engine::Instantiate(prefab, at.Position(), at.Rotation(), parent);
}

void WaterProjectile::BecomeDroplet(const engine::TemplateRef& splash,
                                    const engine::Ref<engine::Transform>& waterSplashPos, engine::SceneObject* parent,
                                    BulletParticles* particles) {
    if (engine::TrailRenderer* trail = tr.Get()) trail->emitting = false;
    if (particles) particles->DisableBulletParticles();
    SpawnAtSplashPoint(splash, waterSplashPos, parent);
    canMove = false;
    engine::Rigidbody* body = rb.Get();
    // Without a body the flight has still ended: the trail, particles, splash and canMove are
    // already dealt with above.
    if (!body) return;
    // Must come before the kick, since a kinematic body ignores forces.
    body->isKinematic = false;
    body->useGravity = true;
    body->collisionDetection = engine::CollisionDetectionMode::ContinuousDynamic;
    // Clears any earlier motion so that the random impulse alone sets the droplet's course; a y
    // impulse of 2 N*s on a 0.5 kg body gives 4 m/s upwards.
    body->SetVelocity(engine::Vec3(0.0f));
    body->AddForce(DropletImpulse(), engine::ForceMode::Impulse);
    Invoke(&WaterProjectile::OffColliderTrigger, 0.0f);  // solid from the next frame on
}

void WaterProjectile::WearWaterColour(const std::vector<BulletStr>& bullets, bool isTesting, int testingBulletId,
                                      BlobOrder order, engine::MeshRenderer* mesh,
                                      engine::Ref<BulletParticles>& selected) {
    if (playerBullet) {
        // An unlisted id skips the whole block and leaves `selected` as the caller passed it, so
        // the last step enables that set if there is one.
        if (const BulletStr* colour = FindColour(bullets, WaterColourId(isTesting, testingBulletId))) {
            engine::Material* front = colour->frontMat.Get();
            engine::Material* back = colour->backMat.Get();
            if (mesh) {
                if (order == BlobOrder::FrontBack)
                    mesh->SetSharedMaterials({front, back});
                else
                    mesh->SetSharedMaterials({back, front});
            }
            if (engine::TrailRenderer* trail = tr.Get()) trail->SetSharedMaterial(colour->trailMat.Get());
            selected = colour->associatedParticlesObject;
        }
    } else if (!bullets.empty()) {
        // An enemy's projectile takes only the particles here; its blob and trail materials stay
        // untouched.
        selected = bullets.front().associatedParticlesObject;
    }
    if (BulletParticles* particles = selected.Get()) particles->EnableBulletParticles();
}

engine::SceneObject* WaterProjectile::Container() {
    // Each link of the chain may be absent; null then travels through to the result, and whatever
    // is spawned goes to the scene root.
    Managers* managers = Managers::Instance.Get();
    game::SpawendBulletManager* container = managers ? managers->SpawendBulletManager() : nullptr;
    engine::Transform* parent = container ? container->GetSpawnedBulletParent() : nullptr;
    return parent ? &parent->Object() : nullptr;
}

int WaterProjectile::WaterColourId(bool isTesting, int testingBulletId) {
    return isTesting ? testingBulletId : GameSettings::SelectedBulletId();
}

EnemyCoverController* WaterProjectile::EnemyToDamage(engine::SceneObject& hit) {
    // The tag must be on the object that was hit, whereas the controller may sit higher up in its
    // hierarchy.
    if (!hit.CompareTag("Enemy")) return nullptr;
    EnemyCoverController* enemy = hit.GetComponentInParent<EnemyCoverController>();
    if (!enemy) return nullptr;
    // Cleared before the death test, so a hit ends the flag even when the dead player's shot deals
    // no damage.
    enemy->ChangePositionRoutineRunning = false;
    return PlayerDead() ? nullptr : enemy;
}

void WaterProjectile::HurtPlayer(PlayerStats* stats, PlayerAnimationController* animation, float damage) {
    if (stats) stats->RecieveDamage(damage);
    if (animation) animation->SetExpression(kHurtExpression);
}

REFLECT_RECORD(WaterProjectile::BulletStr, FIELDS(name, backMat, id, frontMat, trailMat, associatedParticlesObject),
               RULES(AtLeast(id, 1)));

}  // namespace game
