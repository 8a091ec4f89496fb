#pragma once
// BulletScriptStory: a projectile moved from outside (it has no movement of its own). It wears the selected colour
// on its blob and is destroyed at once by any trigger entry of something not tagged "Bullet".

#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"
#include "game/cover/WaterProjectile.h"

namespace game {

class BulletScriptStory final : public WaterProjectile {
    SOAK_COMPONENT(BulletScriptStory)
public:
    /// One water colour: the blob's materials only.
    struct BulletStr {
        SOAK_RECORD(BulletStr)
        std::string name;
        engine::AssetRef<engine::Material> backMat;
        int id = 0;
        engine::AssetRef<engine::Material> frontMat;
    };

    engine::Ref<engine::MeshRenderer> bulletMesh;
    std::vector<BulletStr> bullets;
    bool isTesting = false;
    int testingBulletId = 1;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnEnable() override;
};

}  // namespace game
