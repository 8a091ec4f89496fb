/*
 * Dresses a trail once, at start: the stored colour id counts from 1 and the list from 0, so id 3
 * takes entry 2.
 */
#include "game/cover/BulletMaterialSelector.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TrailRenderer.h"
#include "game/cover/WaterColourIndex.h"
#include "game/foundation/GameSettings.h"

namespace game {

void BulletMaterialSelector::OnStart() {
    SetTrailWaterColour(tr.Get(), bulletMaterials, GameSettings::SelectedBulletId() - 1,
                        "BulletMaterialSelector on " + Object().Path());
}

REFLECT_COMPONENT(BulletMaterialSelector, FIELDS(bulletMaterials, tr));

}  // namespace game
