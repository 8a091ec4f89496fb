#pragma once
// SpawendBulletManager: owns the container under which every projectile, splash and burst of the scene is placed,
// so that a reset removes them in one step.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class SpawendBulletManager final : public engine::Component {
    SOAK_COMPONENT(SpawendBulletManager)
public:
    /// Name of the container object created at the world origin.
    static constexpr const char* kParentName = "SpawnedBulletParent";

    /// The container; created when first needed and again after it was destroyed.
    engine::Ref<engine::Transform> spawnedBulletParent;

    /// The container, first created (an empty root object at the world origin) when there is none.
    engine::Transform* GetSpawnedBulletParent();
    /// Destroys the container with everything under it (at the end of the frame), when it exists.
    void DeleteSpawnedBulletParent();
};

}  // namespace game
