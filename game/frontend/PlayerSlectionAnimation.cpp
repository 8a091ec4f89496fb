/*
 * Queues the character panel's entrance in three steps on a shared `MenuEntrance`: content, then
 * bars and back button, then quest button.
 */
#include "game/frontend/PlayerSlectionAnimation.h"

#include "engine/content/Reflect.h"

namespace game {

void PlayerSlectionAnimation::OnEnable() {
    using E = MenuEntrance;
    // Must come first: it completes any running entrance, so the calls below read true resting
    // values.
    entrance_.Begin();
    entrance_.ScaleIn(playerUiTransform, false, engine::Ease::Linear);
    // `false` opens a new step, which the three joined moves after it share.
    entrance_.Enter(leftBarRectTransform, false, E::AtX(-900.0f), 0.3f);
    entrance_.Enter(rightBarRectTransform, true, E::AtX(1500.0f), 0.3f);
    entrance_.Enter(bottomBarRectTransform, true, E::AtY(-250.0f), 0.3f);
    entrance_.Enter(backButtonRectTransform, true, E::At({-50.0f, -50.0f}), 0.2f);
    entrance_.ScaleIn(questButtonRectTransform, false, engine::Ease::OutBack);
}

REFLECT_COMPONENT(PlayerSlectionAnimation,
                  FIELDS(leftBarRectTransform, rightBarRectTransform, bottomBarRectTransform, questButtonRectTransform,
                         backButtonRectTransform, playerUiTransform));

}  // namespace game
