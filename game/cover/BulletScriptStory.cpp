#include "game/cover/BulletScriptStory.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/foundation/GameSettings.h"

namespace game {

void BulletScriptStory::OnEnable() {
    rb = GetComponent<engine::Rigidbody>();
    col = GetComponent<engine::Collider>();
    tr = GetComponentInChildren<engine::TrailRenderer>(true);
    canMove = true;
    if (engine::Rigidbody* body = rb.Get()) body->isKinematic = true;
    if (!playerBullet) return;
    const int id = isTesting ? testingBulletId : GameSettings::SelectedBulletId();
    for (const BulletStr& colour : bullets) {
        if (colour.id != id) continue;
        if (engine::MeshRenderer* mesh = bulletMesh.Get())
            mesh->SetSharedMaterials({colour.backMat.Get(), colour.frontMat.Get()});
        return;
    }
}

void BulletScriptStory::OffColliderTrigger() {
    if (engine::Collider* c = col.Get()) c->isTrigger = false;
}

void BulletScriptStory::OnTriggerEnter(engine::Collider& other) {
    if (other.Object().CompareTag("Bullet")) return;
    engine::Destroy(Object());
}

REFLECT_RECORD(BulletScriptStory::BulletStr, FIELDS(name, backMat, id, frontMat));

REFLECT_COMPONENT(BulletScriptStory, FIELDS(bulletMesh, playerBullet, bullets, isTesting, testingBulletId),
                  OPERATIONS(OffColliderTrigger));

}  // namespace game
