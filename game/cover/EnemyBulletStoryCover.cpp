/*
 * Carries one projectile through its life: it takes on a water colour, flies forward each frame
 * and, on touching a trigger, splashes and hurts what it touched. The playerBullet flag decides
 * the side: set, the projectile damages enemies; unset, it damages objects tagged Player.
 */
#include "game/cover/EnemyBulletStoryCover.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/cover/BulletParticles.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/PlayerAnimationController.h"
#include "game/cover/PlayerStats.h"

namespace game {

void EnemyBulletStoryCover::OnWake() {
    tr = GetComponentInChildren<engine::TrailRenderer>(true);
}

void EnemyBulletStoryCover::OnStart() {
    rb = GetComponent<engine::Rigidbody>();
    col = GetComponent<engine::Collider>();
    canMove = true;
    // A kinematic body ignores forces and gravity, so the flight in OnUpdate is not disturbed.
    if (engine::Rigidbody* body = rb.Get()) body->isKinematic = true;
    // Every projectile expires, whether or not the player had a target when it was fired.
    engine::Destroy(Object(), destructionTime);
    WearWaterColour(bullets, isTesting, testingBulletId, BlobOrder::BackFront, bulletMesh.Get(),
                    selectedBulletParticles);
}

void EnemyBulletStoryCover::OnUpdate() {
    if (canMove) FlyForward(bulletSpeed);
}

void EnemyBulletStoryCover::OnDestroy() {
    // Tied to the destruction itself, so a projectile that hit nothing still bursts when its time
    // runs out.
    SpawnAtSplashPoint(bulletBurstPrefab, waterSplashPos, nullptr);
}

void EnemyBulletStoryCover::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& hit = other.Object();
    // The tag check skips only the splash between two projectiles; the damage branches below run
    // either way.
    if (!hit.CompareTag("Bullet"))
        BecomeDroplet(waterSplashPrefab, waterSplashPos, nullptr, selectedBulletParticles.Get());

    if (playerBullet) {
        EnemyCoverController* enemy = EnemyToDamage(hit);
        if (!enemy) return;
        // With false for isLastBullet this hit can bring the level's last enemy down to zero
        // health but not kill it; ReceiveDamage holds it there.
        enemy->ReceiveDamage(damage, false);
        enemy->HitEffect();
        if (hitTextPrefab) engine::Instantiate(hitTextPrefab, GetTransform().Position(), engine::math::Identity());
    } else if (hit.CompareTag("Player")) {
        HurtPlayer(hit.GetComponent<PlayerStats>(), hit.GetComponent<PlayerAnimationController>(),
                   static_cast<float>(playerDamage));
    }
}

REFLECT_COMPONENT(EnemyBulletStoryCover,
                  FIELDS(bulletMesh, bulletSpeed, damage, playerDamage, waterSplashPos, waterSplashPrefab,
                         bulletBurstPrefab, hitTextPrefab, destructionTime, isMoveWithTranslate, playerBullet, bullets,
                         isTesting, testingBulletId),
                  RULES(AtLeast(damage, 0), AtLeast(playerDamage, 0), Above(destructionTime, 0),
                        AtLeast(testingBulletId, 1)),
                  OPERATIONS(OffColliderTrigger));

}  // namespace game
