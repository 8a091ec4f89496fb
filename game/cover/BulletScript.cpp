#include "game/cover/BulletScript.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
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
#include "game/cover/IPlayerStatsAndAnimationGetter.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerAnimationController.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/PlayerStats.h"
#include "game/cover/SpawendBulletManager.h"
#include "game/cover/StarExplosionEffect.h"
#include "game/foundation/GameSettings.h"

namespace game {

namespace {
/// The hurt face of the player.
constexpr int kHurtExpression = 3;

engine::SceneObject* BulletContainer() {
    Managers* managers = Managers::Instance.Get();
    game::SpawendBulletManager* container = managers ? managers->SpawendBulletManager() : nullptr;
    engine::Transform* parent = container ? container->GetSpawnedBulletParent() : nullptr;
    return parent ? &parent->Object() : nullptr;
}

bool PlayerDead() {
    Managers* managers = Managers::Instance.Get();
    game::PlayerManager* pm = managers ? managers->PlayerManager() : nullptr;
    PlayerCoverController* player = pm ? pm->CurrentPlayerScript() : nullptr;
    return player && player->IsDead();
}

/// The droplet's kick when a projectile touches something: a little sideways, up, and back. World axes, N*s.
engine::Vec3 DropletImpulse() {
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(1.0f, 2.5f);
    const float z = engine::Random::Range(-2.0f, -1.0f);
    return {x, y, z};
}
}  // namespace

void BulletScript::OnWake() {
    tr = GetComponentInChildren<engine::TrailRenderer>(true);
    if (engine::TrailRenderer* trail = tr.Get()) trail->SetEnabled(false);
}

void BulletScript::OnStart() {
    rb = GetComponent<engine::Rigidbody>();
    col = GetComponent<engine::Collider>();
    if (engine::TrailRenderer* trail = tr.Get()) trail->SetEnabled(true);
    canMove = true;
    if (engine::Rigidbody* body = rb.Get()) {
        if (isMoveWithTranslate) {
            body->isKinematic = true;
        } else {
            body->isKinematic = false;
            body->useGravity = false;
            body->collisionDetection = engine::CollisionDetectionMode::Continuous;
            body->SetVelocity(GetTransform().Forward() * bulletSpeed);
        }
    }

    if (playerBullet) {
        SelectColour();
    } else if (!bullets.empty()) {
        selectedBulletParticles = bullets.front().associatedParticlesObject;
    }
    if (BulletParticles* particles = selectedBulletParticles.Get()) particles->EnableBulletParticles();

    Invoke(&BulletScript::SpawnBulletBurstPrefab, destructionTime - kBurstLead);
    engine::Destroy(Object(), destructionTime);
}

void BulletScript::SelectColour() {
    const int id = isTesting ? testingBulletId : GameSettings::SelectedBulletId();
    for (const BulletStr& colour : bullets) {
        if (colour.id != id) continue;
        if (engine::MeshRenderer* mesh = bulletMesh.Get())
            mesh->SetSharedMaterials({colour.frontMat.Get(), colour.backMat.Get()});
        if (engine::TrailRenderer* trail = tr.Get()) trail->SetSharedMaterial(colour.trailMat.Get());
        selectedBulletParticles = colour.associatedParticlesObject;
        return;
    }
}

void BulletScript::OnUpdate() {
    if (!isMoveWithTranslate || !canMove) return;
    GetTransform().Translate(engine::math::Forward() * (bulletSpeed * engine::Time::DeltaTime()));
}

void BulletScript::SpawnBulletBurstPrefab() {
    if (!bulletBurstPrefab) return;
    const engine::Transform& at = waterSplashPos ? *waterSplashPos : GetTransform();
    engine::Instantiate(bulletBurstPrefab, at.Position(), at.Rotation(), BulletContainer());
}

void BulletScript::OffColliderTrigger() {
    if (engine::Collider* c = col.Get()) c->isTrigger = false;
}

void BulletScript::BecomeDroplet() {
    if (engine::TrailRenderer* trail = tr.Get()) trail->emitting = false;
    if (BulletParticles* particles = selectedBulletParticles.Get()) particles->DisableBulletParticles();
    if (waterSplashPrefab) {
        const engine::Transform& at = waterSplashPos ? *waterSplashPos : GetTransform();
        engine::Instantiate(waterSplashPrefab, at.Position(), at.Rotation(), BulletContainer());
    }
    canMove = false;
    if (engine::Rigidbody* body = rb.Get()) {
        body->isKinematic = false;
        body->useGravity = true;
        body->collisionDetection = engine::CollisionDetectionMode::ContinuousDynamic;
        body->SetVelocity(engine::Vec3(0.0f));
        body->AddForce(DropletImpulse(), engine::ForceMode::Impulse);
        Invoke(&BulletScript::OffColliderTrigger, 0.0f);  // solid from the next frame on
    }
}

void BulletScript::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& hit = other.Object();
    if (!hit.CompareTag("Bullet")) BecomeDroplet();

    bool counted = false;
    if (playerBullet) {
        if (!hit.CompareTag("Enemy")) return;
        EnemyCoverController* enemy = hit.GetComponentInParent<EnemyCoverController>();
        if (!enemy) return;
        enemy->ChangePositionRoutineRunning = false;
        if (PlayerDead()) return;
        if (StarExplosionEffect* star = _starExplosionEffect.Get())
            star->PlayExplosion(other.ClosestPoint(GetTransform().Position()));
        enemy->ReceiveDamage(damage, IsHeadShotBullet);
        enemy->HitEffect();
        counted = true;
    } else {
        if (!hit.CompareTag("Player")) return;
        auto* getter = hit.GetComponent<IPlayerStatsAndAnimationGetter>();
        if (!getter) return;
        if (PlayerStats* stats = getter->GetPlayerStats()) stats->RecieveDamage(damage);
        if (PlayerAnimationController* anim = getter->GetPlayerAnimationController())
            anim->SetExpression(kHurtExpression);
        counted = true;
    }
    if (counted)
        if (engine::SceneObject* extra = bulletTrail.Get()) extra->SetActive(false);
}

REFLECT_RECORD(BulletScript::BulletStr, FIELDS(name, backMat, id, frontMat, trailMat, associatedParticlesObject));

REFLECT_COMPONENT(BulletScript,
                  FIELDS(bulletMesh, bulletSpeed, damage, waterSplashPos, waterSplashPrefab, bulletBurstPrefab,
                         bulletTrail, destructionTime, isMoveWithTranslate, playerBullet, bullets, isTesting,
                         testingBulletId, _starExplosionEffect, IsHeadShotBullet),
                  OPERATIONS(SpawnBulletBurstPrefab, OffColliderTrigger));

}  // namespace game
