#pragma once
// PlayerSlectionAnimation: the character panel's entrance, replayed each time the panel is shown: the content
// scales in (linear), then the left bar from x = -900, the right bar from x = 1500, the bottom bar from y = -250
// (0.3 s each) and the back button from (-50, -50) (0.2 s) enter together, then the quest button scales in
// (out-back). Hidden mid-entrance, the panel finishes it at once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/MenuEntrance.h"

namespace game {

class PlayerSlectionAnimation final : public engine::Component {
    SOAK_COMPONENT(PlayerSlectionAnimation)
public:
    engine::Ref<engine::RectTransform> leftBarRectTransform;
    engine::Ref<engine::RectTransform> rightBarRectTransform;
    engine::Ref<engine::RectTransform> bottomBarRectTransform;
    engine::Ref<engine::RectTransform> questButtonRectTransform;
    engine::Ref<engine::RectTransform> backButtonRectTransform;
    /// The panel's content.
    engine::Ref<engine::Transform> playerUiTransform;

    bool EntranceRunning() const { return entrance_.Running(); }

protected:
    void OnEnable() override;
    void OnDisable() override { entrance_.Finish(); }

private:
    MenuEntrance entrance_;
};

}  // namespace game
