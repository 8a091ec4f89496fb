/*
 * Flies a kinematic projectile forward frame by frame until the removal scheduled in OnStart. A
 * trigger entry stops the trail and may bring a splash or the star effect, but it does not cancel
 * that timer, and the burst waits for OnDestroy.
 */
#include "game/cover/BulletScriptTimeLine.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/cover/StarExplosionEffect.h"

namespace game {

void BulletScriptTimeLine::OnWake() {
    tr = GetComponentInChildren<engine::TrailRenderer>(true);
}

void BulletScriptTimeLine::OnStart() {
    rb = GetComponent<engine::Rigidbody>();
    col = GetComponent<engine::Collider>();
    if (engine::Rigidbody* body = rb.Get()) body->isKinematic = true;
    canMove = true;
    engine::Destroy(Object(), destructionTime);
}

void BulletScriptTimeLine::OnUpdate() {
    if (canMove) FlyForward(bulletSpeed);
}

void BulletScriptTimeLine::OnDestroy() {
    // Tied to destruction, not to a timer, so the burst also comes if the object is destroyed
    // before destructionTime.
    SpawnAtSplashPoint(bulletBurstPrefab, waterSplashPos, nullptr);
}

void BulletScriptTimeLine::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& hit = other.Object();
    if (engine::TrailRenderer* trail = tr.Get()) trail->emitting = false;  // on every entry, other projectiles too
    // The last argument is null because this projectile has no colour particle set to put out;
    // bulletParticlesobj is handled below.
    if (!hit.CompareTag("Bullet")) BecomeDroplet(waterSplashPrefab, waterSplashPos, nullptr, nullptr);
    const bool enemyHit = playerBullet && hit.CompareTag("Enemy");
    if (enemyHit) {
        if (StarExplosionEffect* star = _starExplosionEffect.Get())
            star->PlayExplosion(other.ClosestPoint(GetTransform().Position()));
        engine::Log::Info("star effect");
    }
    // A player's projectile hides its particles only on an enemy, so a wall leaves them on. Any
    // other projectile hides them on every entry.
    if (enemyHit || !playerBullet)
        if (engine::SceneObject* particles = bulletParticlesobj.Get()) particles->SetActive(false);
}

REFLECT_COMPONENT(BulletScriptTimeLine,
                  FIELDS(bulletSpeed, waterSplashPos, waterSplashPrefab, bulletBurstPrefab, destructionTime,
                         playerBullet, _starExplosionEffect, bulletParticlesobj),
                  RULES(Above(destructionTime, 0)), OPERATIONS(OffColliderTrigger));

}  // namespace game
