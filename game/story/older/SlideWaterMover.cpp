/*
 * Scrolls a texture by reading the material's offset, lowering it and writing it back, so the
 * component keeps no position of its own.
 */
#include "game/story/older/SlideWaterMover.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

void SlideWaterMover::OnUpdate() {
    engine::Material* material = materialToRotate.Get();
    if (!material) {
        if (auto* renderer = GetComponent<engine::Renderer>()) material = renderer->GetMaterial();
    }
    if (!material) return;
    engine::Vec2 offset = material->MainTextureOffset();
    // At the default speed a frame of 0.02 s lowers y by 0.04.
    offset.y -= rotationSpeed * engine::Time::DeltaTime();
    material->SetMainTextureOffset(offset);
}

REFLECT_COMPONENT(SlideWaterMover, FIELDS(materialToRotate, rotationSpeed));

}  // namespace game
