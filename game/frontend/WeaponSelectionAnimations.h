#pragma once
// WeaponSelectionAnimations: the weapon panel's entrance, played once, when the panel first starts (later openings
// show it at rest): the content scales in (linear), then the left bar from x = -700 and the weapon list from
// x = 500 (0.3 s), the tab bar from y = -500 and the back button from (-50, -50) (0.2 s) enter together, then the
// quest button scales in (out-back). Hidden mid-entrance, the panel finishes it at once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/MenuEntrance.h"

namespace game {

class WeaponSelectionAnimations final : public engine::Component {
    SOAK_COMPONENT(WeaponSelectionAnimations)
public:
    engine::Ref<engine::RectTransform> leftBarRectTransform;
    engine::Ref<engine::RectTransform> weaponSelectionRectTransform;
    engine::Ref<engine::RectTransform> questButtonRectTransform;
    engine::Ref<engine::RectTransform> tabSelectionRectTransform;
    engine::Ref<engine::RectTransform> backButtonRectTransform;
    engine::Ref<engine::Transform> weaponUiTransform;

    bool EntranceRunning() const { return entrance_.Running(); }

protected:
    void OnStart() override;
    void OnDisable() override { entrance_.Finish(); }

private:
    MenuEntrance entrance_;
};

}  // namespace game
