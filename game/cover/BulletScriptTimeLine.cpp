#include "game/cover/BulletScriptTimeLine.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/cover/BulletParticles.h"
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
    if (!canMove) return;
    GetTransform().Translate(engine::math::Forward() * (bulletSpeed * engine::Time::DeltaTime()));
}

void BulletScriptTimeLine::OnDestroy() {
    if (!bulletBurstPrefab) return;
    const engine::Transform& at = waterSplashPos ? *waterSplashPos : GetTransform();
    engine::Instantiate(bulletBurstPrefab, at.Position(), at.Rotation());
}

void BulletScriptTimeLine::OffColliderTrigger() {
    if (engine::Collider* c = col.Get()) c->isTrigger = false;
}

void BulletScriptTimeLine::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& hit = other.Object();
    if (engine::TrailRenderer* trail = tr.Get()) trail->emitting = false;
    if (!hit.CompareTag("Bullet")) {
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
            Invoke(&BulletScriptTimeLine::OffColliderTrigger, 0.0f);
        }
    }
    const bool enemyHit = playerBullet && hit.CompareTag("Enemy");
    if (enemyHit) {
        if (StarExplosionEffect* star = _starExplosionEffect.Get())
            star->PlayExplosion(other.ClosestPoint(GetTransform().Position()));
        engine::Log::Info("star effect");
        if (engine::TrailRenderer* trail = tr.Get()) trail->emitting = false;
    }
    if (enemyHit || !playerBullet)
        if (engine::SceneObject* particles = bulletParticlesobj.Get()) particles->SetActive(false);
}

REFLECT_RECORD(BulletScriptTimeLine::BulletStr,
               FIELDS(name, backMat, id, frontMat, trailMat, associatedParticlesObject));

REFLECT_COMPONENT(BulletScriptTimeLine,
                  FIELDS(bulletSpeed, waterSplashPos, waterSplashPrefab, bulletBurstPrefab, destructionTime,
                         playerBullet, _starExplosionEffect, bulletParticlesobj),
                  OPERATIONS(OffColliderTrigger));

}  // namespace game
