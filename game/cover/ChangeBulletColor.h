#pragma once
// ChangeBulletColor: the in-level water-colour picker. Its panel starts hidden below (anchored y -250); the toggle
// slides it up or down, picking a colour stores it and closes the panel.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace game {

class ChangeBulletColor final : public engine::Component {
    SOAK_COMPONENT(ChangeBulletColor)
public:
    /// The picker panel.
    engine::Ref<engine::RectTransform> colorButtons;
    /// The panel is open.
    bool switchOn = false;

    /// Stores colour `colorId` (1-based) and closes the panel.
    void SelectColor(int colorId);
    /// Opens or closes the panel.
    void ToggleButtonClick();

protected:
    void OnEnable() override;
};

}  // namespace game
