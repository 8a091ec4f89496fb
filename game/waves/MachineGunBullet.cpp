/*
 * Sends a bullet straight ahead and turns it into a splash on contact. OnStart prepares the body,
 * chooses the look, sets the velocity once and schedules the removal; from then on OnTriggerEnter
 * handles what the bullet meets. The playerBullet flag decides who can be hurt: enemies when it is
 * set, the player when it is not.
 */
#include "game/waves/MachineGunBullet.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/packages/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/cover/BulletParticles.h"
#include "game/cover/IPlayerStatsAndAnimationGetter.h"
#include "game/cover/PlayerStats.h"
#include "game/waves/EnemyControllerWaves.h"

namespace game {

void MachineGunBullet::OnStart() {
    rb = GetComponent<engine::Rigidbody>();
    col = GetComponent<engine::Collider>();
    canMove = true;
    if (engine::Rigidbody* body = rb.Get()) {
        body->isKinematic = false;
        // Without gravity the velocity set below is not bent downwards, so the bullet keeps to its
        // forward axis.
        body->useGravity = false;
        body->collisionDetection = engine::CollisionDetectionMode::Continuous;
    }
    if (playerBullet) engine::Haptics::LightImpact();
    BulletMaterialSelector();
    if (engine::Rigidbody* body = rb.Get()) body->SetVelocity(GetTransform().Forward() * bulletSpeed);
    // Limits the life of a bullet that meets nothing; the delay counts from the start.
    engine::Destroy(Object(), destructionTime);
}

// Returns a position in the list, not an id: with ids 1, 2 and 4, looking for 4 gives 2. The first
// match wins, and -1 means none.
int MachineGunBullet::BulletIndexFinder(int bulletIndex) const {
    for (int i = 0; i < static_cast<int>(bullets.size()); ++i)
        if (bullets[i].id == bulletIndex) return i;
    return -1;
}

void MachineGunBullet::BulletMaterialSelector() {
    // This test only logs, and only for the player's bullets; WearWaterColour is called in every
    // case.
    if (playerBullet && BulletIndexFinder(WaterColourId(isTesting, testingBulletId)) < 0) {
        engine::Log::Warning("MachineGunBullet on {}: no look for water colour {}; the template's look is kept",
                             Object().Path(), WaterColourId(isTesting, testingBulletId));
    }
    WearWaterColour(bullets, isTesting, testingBulletId, BlobOrder::BackFront, bulletMesh.Get(),
                    selectedBulletParticles);
}

void MachineGunBullet::EnableBulletParticles() {
    if (BulletParticles* particles = selectedBulletParticles.Get()) {
        // The object is activated before its particles are started, and DisableBulletParticles
        // goes in the reverse order, so both calls reach the particles while their object is
        // active.
        particles->Object().SetActive(true);
        particles->EnableBulletParticles();
    }
}

void MachineGunBullet::DisableBulletParticles() {
    if (BulletParticles* particles = selectedBulletParticles.Get()) {
        particles->DisableBulletParticles();
        particles->Object().SetActive(false);
    }
}

void MachineGunBullet::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& hit = other.Object();
    // Bullets ignore each other, so crossing shots do not burst in the air.
    if (hit.CompareTag("Bullet") || !canMove) return;
    // Comes before the tag tests, so scenery bursts the bullet as well; the tags below only decide
    // whether damage follows.
    BecomeDroplet(waterSplashPrefab, waterSplashPos, Container(), selectedBulletParticles.Get());
    if (playerBullet) {
        if (!hit.CompareTag("Enemy")) return;
        // The controller is searched for up through the parents, so the collider that was hit may
        // sit on a child of the enemy.
        if (auto* enemy = hit.GetComponentInParent<EnemyControllerWaves>()) enemy->ReceiveDamage(damage);
        return;
    }
    if (!hit.CompareTag("Player")) return;
    auto* getter = hit.GetComponent<IPlayerStatsAndAnimationGetter>();
    if (!getter) return;
    PlayerStats* stats = getter->GetPlayerStats();
    // Without stats the health is passed as 0, which avoids reading through a null pointer.
    HurtPlayer(stats, getter->GetPlayerAnimationController(), stats ? stats->GetCurrentHealth() : 0.0f);
}

REFLECT_COMPONENT(MachineGunBullet,
                  FIELDS(bulletMesh, bulletSpeed, damage, waterSplashPos, waterSplashPrefab, destructionTime,
                         playerBullet, bullets, isTesting, testingBulletId),
                  RULES(AtLeast(damage, 0), Above(destructionTime, 0), AtLeast(testingBulletId, 1)),
                  OPERATIONS(BulletMaterialSelector, EnableBulletParticles, DisableBulletParticles,
                             OffColliderTrigger));

}  // namespace game
