/*
 * Scrolls a texture by adding speed times frame time to an offset, so the pace doesn't depend on
 * the frame rate.
 */
#include "game/story/older/CustomWater.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

void CustomWater::OnUpdate() {
    waterOffset += waterMovingSpeed * engine::Time::DeltaTime();
    // Searched again each frame while empty, so a renderer added later is still found.
    if (!meshRenderer) meshRenderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
    if (engine::Renderer* renderer = meshRenderer.Get()) {
        if (engine::Material* material = renderer->GetMaterial()) material->SetTextureOffset(kTextureName, waterOffset);
    }
}

REFLECT_COMPONENT(CustomWater, FIELDS(waterMovingSpeed, waterOffset, meshRenderer));

}  // namespace game
