#pragma once
// ChangeBulletColorStory: the water-colour picker of story levels; as ChangeBulletColor, and ChangeBulletColor()
// puts the stored colour's material on the preview trail (its shared material).

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class RectTransform;
class TrailRenderer;
}  // namespace engine

namespace game {

class ChangeBulletColorStory final : public engine::Component {
    SOAK_COMPONENT(ChangeBulletColorStory)
public:
    /// The preview trail.
    engine::Ref<engine::TrailRenderer> bullet;
    /// Trail materials in colour order.
    std::vector<engine::AssetRef<engine::Material>> bulletmMaterials;
    engine::Ref<engine::RectTransform> colorButtons;
    bool switchOn = false;

    void SelectColor(int colorId);
    void ToggleButtonClick();
    /// Puts the stored colour's material on the preview trail.
    void ChangeBulletColor();

protected:
    void OnEnable() override;
};

}  // namespace game
