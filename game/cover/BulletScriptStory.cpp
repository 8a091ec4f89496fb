/*
 * Prepares a projectile that something else moves. Each enable finds its components again and, for
 * a player's projectile, puts the chosen colour on the blob; a trigger entry then ends it.
 */
#include "game/cover/BulletScriptStory.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace game {

void BulletScriptStory::OnEnable() {
    rb = GetComponent<engine::Rigidbody>();
    col = GetComponent<engine::Collider>();
    tr = GetComponentInChildren<engine::TrailRenderer>(true);
    canMove = true;
    // Kinematic, so gravity and collisions do not disturb the path set from outside.
    if (engine::Rigidbody* body = rb.Get()) body->isKinematic = true;
    if (!playerBullet) return;
    const BulletStr* colour = FindColour(bullets, WaterColourId(isTesting, testingBulletId));
    // Order matters: slot 0 takes the back material and slot 1 the front one. If no colour
    // matches, the blob keeps the materials it has.
    if (engine::MeshRenderer* mesh = bulletMesh.Get(); colour && mesh)
        mesh->SetSharedMaterials({colour->backMat.Get(), colour->frontMat.Get()});
}

void BulletScriptStory::OnTriggerEnter(engine::Collider& other) {
    if (other.Object().CompareTag("Bullet")) return;
    engine::Destroy(Object());
}

REFLECT_RECORD(BulletScriptStory::BulletStr, FIELDS(name, backMat, id, frontMat), RULES(AtLeast(id, 1)));

REFLECT_COMPONENT(BulletScriptStory, FIELDS(bulletMesh, playerBullet, bullets, isTesting, testingBulletId),
                  RULES(AtLeast(testingBulletId, 1)), OPERATIONS(OffColliderTrigger));

}  // namespace game
