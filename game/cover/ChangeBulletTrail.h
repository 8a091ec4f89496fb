#pragma once
// ChangeBulletTrail: a projectile's trail in the stored water colour ("WATER_COLOR"), twice the size.

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class TrailRenderer;
}

namespace game {

class ChangeBulletTrail final : public engine::Component {
    SOAK_COMPONENT(ChangeBulletTrail)
public:
    /// Fetched when enabled (the trail on this object).
    engine::Ref<engine::TrailRenderer> _bulletTrail;
    /// Trail materials in colour order.
    std::vector<engine::AssetRef<engine::Material>> bulletMaterials;

protected:
    void OnEnable() override;
};

}  // namespace game
