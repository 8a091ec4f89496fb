/*
 * Queues the menu's entrance on one MenuEntrance each time the menu is enabled. The bottom bar's
 * layout group is switched off first and comes back through the sequence's completion callback.
 * Disabling the menu finishes the entrance early.
 */
#include "game/frontend/MainMenuAnimation.h"

#include "engine/content/Reflect.h"

namespace game {

namespace {

// An index past the end gives an empty Ref instead of an out-of-range read, so content may list
// fewer parts than the entrance names.
engine::Ref<engine::RectTransform> Nth(const std::vector<engine::Ref<engine::RectTransform>>& rects, size_t i) {
    return i < rects.size() ? rects[i] : engine::Ref<engine::RectTransform>();
}

}  // namespace

void MainMenuAnimation::OnEnable() {
    using E = MenuEntrance;
    constexpr float kMove = 0.2f;
    SetBottomBarLayout(false);
    engine::Sequence& sequence = entrance_.Begin();
    // The bool says whether a move joins the one before it: false opens a new step, true runs
    // alongside. The four false calls make the four steps.
    entrance_.Enter(Nth(tilleRectTransforms, 0), false, E::Offset({0.0f, 400.0f}), kMove);
    entrance_.Enter(Nth(tilleRectTransforms, 1), true, E::Offset({0.0f, 400.0f}), kMove);
    entrance_.Enter(Nth(tilleRectTransforms, 2), true, E::Offset({0.0f, 400.0f}), kMove);
    entrance_.Enter(playButton, true, E::Offset({400.0f, 0.0f}), kMove);

    entrance_.Enter(Nth(shopButton, 0), false, E::AtY(-500.0f), kMove);
    entrance_.Enter(Nth(shopButton, 1), true, E::AtY(-500.0f), kMove);

    entrance_.Enter(rateUsButton, false, E::AtY(500.0f), kMove);
    entrance_.Enter(earnCoinsButton, true, E::AtY(500.0f), kMove);
    entrance_.Enter(privacyPolicyButton, true, E::AtX(-200.0f), kMove);
    entrance_.Enter(settingsButton, true, E::AtX(-200.0f), kMove, 0.1f);

    entrance_.Enter(dailyRewardsButton, false, E::AtX(-200.0f), kMove);
    entrance_.Enter(questButton, true, E::AtX(-200.0f), kMove, 0.05f);
    entrance_.Enter(moreGamesButton, true, E::AtY(-500.0f), kMove, 0.05f);

    // The callback holds a Ref instead of this, and tests it before touching the menu.
    const engine::Ref<MainMenuAnimation> self = SelfRef<MainMenuAnimation>();
    sequence.OnComplete([self] {
        if (MainMenuAnimation* menu = self.Get()) menu->SetBottomBarLayout(true);
    });
}

void MainMenuAnimation::OnDisable() {
    // The layout group isn't switched on here; that is left to the completion callback set in
    // OnEnable.
    entrance_.Finish();
}

void MainMenuAnimation::SetBottomBarLayout(bool on) {
    if (BottomBarHorizontalLayoutGroup) BottomBarHorizontalLayoutGroup->SetEnabled(on);
}

REFLECT_COMPONENT(MainMenuAnimation, FIELDS(tilleRectTransforms, playButton, shopButton, rateUsButton, earnCoinsButton,
                                            questButton, privacyPolicyButton, dailyRewardsButton, settingsButton,
                                            moreGamesButton, BottomBarHorizontalLayoutGroup));

}  // namespace game
