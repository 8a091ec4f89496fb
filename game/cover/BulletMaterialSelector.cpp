#include "game/cover/BulletMaterialSelector.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TrailRenderer.h"
#include "game/cover/WaterColourIndex.h"
#include "game/foundation/GameSettings.h"

namespace game {

void BulletMaterialSelector::OnStart() {
    const int index = ClampWaterColourIndex(GameSettings::SelectedBulletId() - 1, bulletMaterials.size(),
                                            "BulletMaterialSelector on " + Object().Path());
    engine::TrailRenderer* trail = tr.Get();
    if (index < 0 || !trail) return;
    trail->SetSharedMaterial(bulletMaterials[static_cast<size_t>(index)].Get());
}

REFLECT_COMPONENT(BulletMaterialSelector, FIELDS(bulletMaterials, tr));

}  // namespace game
