#include "game/cover/EnemyBulletStoryCover.h"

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
#include "game/cover/Managers.h"
#include "game/cover/PlayerAnimationController.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/PlayerStats.h"
#include "game/foundation/GameSettings.h"

namespace game {

namespace {
constexpr int kHurtExpression = 3;

bool PlayerDead() {
    Managers* managers = Managers::Instance.Get();
    game::PlayerManager* pm = managers ? managers->PlayerManager() : nullptr;
    PlayerCoverController* player = pm ? pm->CurrentPlayerScript() : nullptr;
    return player && player->IsDead();
}
}  // namespace

void EnemyBulletStoryCover::OnWake() {
    tr = GetComponentInChildren<engine::TrailRenderer>(true);
}

void EnemyBulletStoryCover::OnStart() {
    rb = GetComponent<engine::Rigidbody>();
    col = GetComponent<engine::Collider>();
    canMove = true;
    if (engine::Rigidbody* body = rb.Get()) body->isKinematic = true;
    // Every projectile expires, whether or not the player had a target when it was fired.
    engine::Destroy(Object(), destructionTime);
    if (playerBullet) {
        SelectColour();
    } else if (!bullets.empty()) {
        selectedBulletParticles = bullets.front().associatedParticlesObject;
    }
    if (BulletParticles* particles = selectedBulletParticles.Get()) particles->EnableBulletParticles();
}

void EnemyBulletStoryCover::SelectColour() {
    const int id = isTesting ? testingBulletId : GameSettings::SelectedBulletId();
    for (const BulletScript::BulletStr& colour : bullets) {
        if (colour.id != id) continue;
        if (engine::MeshRenderer* mesh = bulletMesh.Get())
            mesh->SetSharedMaterials({colour.backMat.Get(), colour.frontMat.Get()});
        if (engine::TrailRenderer* trail = tr.Get()) trail->SetSharedMaterial(colour.trailMat.Get());
        selectedBulletParticles = colour.associatedParticlesObject;
        return;
    }
}

void EnemyBulletStoryCover::OnUpdate() {
    if (!canMove) return;
    GetTransform().Translate(engine::math::Forward() * (bulletSpeed * engine::Time::DeltaTime()));
}

void EnemyBulletStoryCover::OnDestroy() {
    if (!bulletBurstPrefab) return;
    const engine::Transform& at = waterSplashPos ? *waterSplashPos : GetTransform();
    engine::Instantiate(bulletBurstPrefab, at.Position(), at.Rotation());
}

void EnemyBulletStoryCover::OffColliderTrigger() {
    if (engine::Collider* c = col.Get()) c->isTrigger = false;
}

void EnemyBulletStoryCover::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& hit = other.Object();
    if (!hit.CompareTag("Bullet")) {
        if (engine::TrailRenderer* trail = tr.Get()) trail->emitting = false;
        if (BulletParticles* particles = selectedBulletParticles.Get()) particles->DisableBulletParticles();
        if (waterSplashPrefab) {
            const engine::Transform& at = waterSplashPos ? *waterSplashPos : GetTransform();
            engine::Instantiate(waterSplashPrefab, at.Position(), at.Rotation());
        }
        canMove = false;
        if (engine::Rigidbody* body = rb.Get()) {
            body->isKinematic = false;
            body->useGravity = true;
            body->collisionDetection = engine::CollisionDetectionMode::ContinuousDynamic;
            body->SetVelocity(engine::Vec3(0.0f));
            body->AddForce({engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(1.0f, 2.5f),
                            engine::Random::Range(-2.0f, -1.0f)},
                           engine::ForceMode::Impulse);
            Invoke(&EnemyBulletStoryCover::OffColliderTrigger, 0.0f);
        }
    }

    if (playerBullet) {
        if (!hit.CompareTag("Enemy")) return;
        EnemyCoverController* enemy = hit.GetComponentInParent<EnemyCoverController>();
        if (!enemy) return;
        enemy->ChangePositionRoutineRunning = false;
        if (PlayerDead()) return;
        enemy->ReceiveDamage(damage, false);
        enemy->HitEffect();
        if (hitTextPrefab) engine::Instantiate(hitTextPrefab, GetTransform().Position(), engine::math::Identity());
    } else {
        if (!hit.CompareTag("Player")) return;
        if (PlayerStats* stats = hit.GetComponent<PlayerStats>())
            stats->RecieveDamage(static_cast<float>(playerDamage));
        if (PlayerAnimationController* anim = hit.GetComponent<PlayerAnimationController>())
            anim->SetExpression(kHurtExpression);
    }
}

REFLECT_COMPONENT(EnemyBulletStoryCover,
                  FIELDS(bulletMesh, bulletSpeed, damage, playerDamage, waterSplashPos, waterSplashPrefab,
                         bulletBurstPrefab, hitTextPrefab, destructionTime, isMoveWithTranslate, playerBullet, bullets,
                         isTesting, testingBulletId),
                  OPERATIONS(OffColliderTrigger));

}  // namespace game
