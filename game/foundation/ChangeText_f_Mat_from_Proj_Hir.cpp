/*
 * Writes a texture, a colour and a shader keyword into a material once, at start. Nothing restores
 * the earlier values, so the change outlives this component for as long as the material stays
 * loaded.
 */
#include "game/foundation/ChangeText_f_Mat_from_Proj_Hir.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"

namespace game {

void ChangeText_f_Mat_from_Proj_Hir::OnStart() {
    engine::Material* material = materialToModify.Get();
    if (!material) {
        engine::Log::Error("Material not assigned.");
        return;
    }
    const engine::Texture* texture = newTexture.Get();
    if (texture) material->SetMainTexture(texture);
    // Unlike the main texture above, the emission map is written even when the texture is null.
    material->SetTexture("_EmissionMap", texture);
    material->SetColor("_EmissionColor", newEmissionColor);
    material->EnableKeyword("_EMISSION");
}

REFLECT_COMPONENT(ChangeText_f_Mat_from_Proj_Hir, FIELDS(materialToModify, newTexture, newEmissionColor));

}  // namespace game
