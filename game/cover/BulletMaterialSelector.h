#pragma once
// BulletMaterialSelector: gives a trail the material of the selected water colour when it starts (a stored colour
// outside the list falls back to the first with a warning).

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class TrailRenderer;
}

namespace game {

class BulletMaterialSelector final : public engine::Component {
    SOAK_COMPONENT(BulletMaterialSelector)
public:
    /// Trail materials in colour order.
    std::vector<engine::AssetRef<engine::Material>> bulletMaterials;
    engine::Ref<engine::TrailRenderer> tr;

protected:
    void OnStart() override;
};

}  // namespace game
