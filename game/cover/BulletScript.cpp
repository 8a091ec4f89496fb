/*
 * Runs a projectile from launch through contact to burst. OnWake finds the trail and keeps it off
 * until OnStart, which picks the way of moving, puts on the colour and sets two timers, one for
 * the burst and one for the removal. OnUpdate moves the object only in translate mode; otherwise
 * the velocity given at start carries it. OnTriggerEnter deals with the droplet first and then
 * with the damage, whose target depends on playerBullet.
 */
#include "game/cover/BulletScript.h"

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
#include "game/cover/IPlayerStatsAndAnimationGetter.h"
#include "game/cover/StarExplosionEffect.h"

namespace game {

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
            // A fast body could skip a thin collider between physics steps: at 20 units per
            // second, a 0.02 s step covers 0.4 units.
            body->collisionDetection = engine::CollisionDetectionMode::Continuous;
            body->SetVelocity(GetTransform().Forward() * bulletSpeed);
        }
    }
    WearWaterColour(bullets, isTesting, testingBulletId, BlobOrder::FrontBack, bulletMesh.Get(),
                    selectedBulletParticles);

    // With the default 2 s the burst comes at 1.9 s. The delay stays positive only while
    // destructionTime is above kBurstLead, which the Above rule below keeps.
    Invoke(&BulletScript::SpawnBulletBurstPrefab, destructionTime - kBurstLead);
    engine::Destroy(Object(), destructionTime);
}

void BulletScript::OnUpdate() {
    if (isMoveWithTranslate && canMove) FlyForward(bulletSpeed);
}

void BulletScript::SpawnBulletBurstPrefab() {
    SpawnAtSplashPoint(bulletBurstPrefab, waterSplashPos, Container());
}

void BulletScript::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& hit = other.Object();
    if (!hit.CompareTag("Bullet"))
        BecomeDroplet(waterSplashPrefab, waterSplashPos, Container(), selectedBulletParticles.Get());

    if (playerBullet) {
        EnemyCoverController* enemy = EnemyToDamage(hit);
        // Returning early leaves bulletTrail showing; only a hit that reaches the end of the
        // method hides it.
        if (!enemy) return;
        // The callback brings no contact point, so the effect uses the point of the collider
        // nearest the projectile.
        if (StarExplosionEffect* star = _starExplosionEffect.Get())
            star->PlayExplosion(other.ClosestPoint(GetTransform().Position()));
        enemy->ReceiveDamage(damage, IsHeadShotBullet);
        enemy->HitEffect();
    } else {
        if (!hit.CompareTag("Player")) return;
        auto* getter = hit.GetComponent<IPlayerStatsAndAnimationGetter>();
        if (!getter) return;
        HurtPlayer(getter->GetPlayerStats(), getter->GetPlayerAnimationController(), damage);
    }
    // A counted hit.
    if (engine::SceneObject* extra = bulletTrail.Get()) extra->SetActive(false);
}

REFLECT_COMPONENT(BulletScript,
                  FIELDS(bulletMesh, bulletSpeed, damage, waterSplashPos, waterSplashPrefab, bulletBurstPrefab,
                         bulletTrail, destructionTime, isMoveWithTranslate, playerBullet, bullets, isTesting,
                         testingBulletId, _starExplosionEffect, IsHeadShotBullet),
                  RULES(AtLeast(damage, 0), Above(destructionTime, 0.1), AtLeast(testingBulletId, 1)),
                  OPERATIONS(SpawnBulletBurstPrefab, OffColliderTrigger));

}  // namespace game
