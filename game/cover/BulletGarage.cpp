/*
 * Flies a projectile forward from frame to frame until its time runs out. Start prepares the body
 * and the colour and books the destruction, updates move it, and its destruction spawns the burst.
 */
#include "game/cover/BulletGarage.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/cover/BulletParticles.h"
#include "game/cover/StarExplosionEffect.h"

namespace game {

void BulletGarage::OnWake() {
    tr = GetComponentInChildren<engine::TrailRenderer>(true);
}

void BulletGarage::OnStart() {
    rb = GetComponent<engine::Rigidbody>();
    col = GetComponent<engine::Collider>();
    canMove = true;
    // A kinematic body is not driven by forces or gravity, which leaves the movement to OnUpdate.
    if (engine::Rigidbody* body = rb.Get()) body->isKinematic = true;
    WearWaterColour(bullets, isTesting, testingBulletId, BlobOrder::BackFront, bulletMesh.Get(),
                    selectedBulletParticles);
    // Limits the lifetime of a projectile that nothing else removes; the rule below keeps the
    // delay above 0.
    engine::Destroy(Object(), destructionTime);
}

void BulletGarage::OnUpdate() {
    if (canMove) FlyForward(bulletSpeed);
}

void BulletGarage::OnDestroy() {
    // Runs for any destruction, so a projectile that simply times out bursts too.
    SpawnAtSplashPoint(bulletBurstPrefab, waterSplashPos, nullptr);
}

REFLECT_COMPONENT(BulletGarage,
                  FIELDS(bulletMesh, bulletSpeed, damage, waterSplashPos, waterSplashPrefab, bulletBurstPrefab,
                         hitTextPrefab, destructionTime, playerBullet, bullets, isTesting, testingBulletId,
                         _starExplosionEffect),
                  RULES(Above(destructionTime, 0), AtLeast(testingBulletId, 1)));

}  // namespace game
