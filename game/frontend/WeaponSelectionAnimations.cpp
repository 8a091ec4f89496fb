/*
 * Queues the weapon panel's entrance on a MenuEntrance, which then plays the steps in the order
 * they are added here.
 */
#include "game/frontend/WeaponSelectionAnimations.h"

#include "engine/content/Reflect.h"

namespace game {

void WeaponSelectionAnimations::OnStart() {
    using E = MenuEntrance;
    entrance_.Begin();
    entrance_.ScaleIn(weaponUiTransform, false, engine::Ease::Linear);
    // The flag tells whether a step joins the one before it. The left bar waits for the scale-in,
    // the next three run with the bar, and the quest button waits again.
    entrance_.Enter(leftBarRectTransform, false, E::AtX(-700.0f), 0.3f);
    entrance_.Enter(weaponSelectionRectTransform, true, E::AtX(500.0f), 0.3f);
    entrance_.Enter(tabSelectionRectTransform, true, E::AtY(-500.0f), 0.2f);
    entrance_.Enter(backButtonRectTransform, true, E::At({-50.0f, -50.0f}), 0.2f);
    entrance_.ScaleIn(questButtonRectTransform, false, engine::Ease::OutBack);
}

REFLECT_COMPONENT(WeaponSelectionAnimations,
                  FIELDS(leftBarRectTransform, weaponSelectionRectTransform, questButtonRectTransform,
                         tabSelectionRectTransform, backButtonRectTransform, weaponUiTransform));

}  // namespace game
