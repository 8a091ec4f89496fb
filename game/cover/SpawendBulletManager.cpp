#include "game/cover/SpawendBulletManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game {

engine::Transform* SpawendBulletManager::GetSpawnedBulletParent() {
    engine::Transform* parent = spawnedBulletParent.Get();
    if (parent && !parent->Object().IsDestroying()) return parent;
    engine::SceneObject& container = GetEngine().CreateObject(kParentName);
    container.GetTransform().SetPosition(engine::Vec3(0.0f));
    spawnedBulletParent = &container.GetTransform();
    return spawnedBulletParent.Get();
}

void SpawendBulletManager::DeleteSpawnedBulletParent() {
    if (engine::Transform* parent = spawnedBulletParent.Get()) engine::Destroy(parent->Object());
    // Forgotten now, so a projectile fired later in this frame gets a fresh container, not the doomed one.
    spawnedBulletParent = nullptr;
}

REFLECT_COMPONENT(SpawendBulletManager, FIELDS(spawnedBulletParent),
                  OPERATIONS(GetSpawnedBulletParent, DeleteSpawnedBulletParent));

}  // namespace game
