#pragma once
// ChangeText_f_Mat_from_Proj_Hir: a material tweak for staged shots. When it starts it gives `materialToModify`
// `newTexture` as its main texture (when set) and as its emission map, `newEmissionColor` as its emission colour,
// and switches emission on. Without a material it logs the error "Material not assigned." and does nothing.

#include "engine/content/AssetRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace game {

class ChangeText_f_Mat_from_Proj_Hir final : public engine::Component {
    SOAK_COMPONENT(ChangeText_f_Mat_from_Proj_Hir)
public:
    /// The shared material asset (every renderer using it changes).
    engine::AssetRef<engine::Material> materialToModify;
    engine::AssetRef<engine::Texture> newTexture;
    engine::Color newEmissionColor{1.0f, 0.0f, 0.0f, 1.0f};

protected:
    void OnStart() override;
};

}  // namespace game
