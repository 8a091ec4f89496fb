/*
 * Picks a trail's shared material by stored index; clamping comes before the trail test, so a bad
 * index is logged even without a trail.
 */
#include "game/cover/WaterColourIndex.h"

#include "engine/render/TrailRenderer.h"

namespace game {

void SetTrailWaterColour(engine::TrailRenderer* trail, const std::vector<engine::AssetRef<engine::Material>>& materials,
                         int index, std::string_view reader) {
    const int clamped = ClampWaterColourIndex(index, materials.size(), reader);
    if (clamped < 0 || !trail) return;
    trail->SetSharedMaterial(materials[static_cast<std::size_t>(clamped)].Get());
}

}  // namespace game
