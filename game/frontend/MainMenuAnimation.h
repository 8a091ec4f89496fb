#pragma once
// MainMenuAnimation: the Home main menu's entrance, replayed each time the menu is shown. The bottom bar's layout
// group is off while it runs (it would pin the buttons it moves) and back on when it completes. All moves 0.2 s:
//  1. the three title parts drop in from 400 above, with the play button from 400 to the right;
//  2. both shop buttons rise from y = -500;
//  3. rate-us and earn-coins from y = 500, privacy policy from x = -200, settings from x = -200 after 0.1 s;
//  4. daily rewards from x = -200, quest from x = -200 and more games from y = -500, each after 0.05 s.
// Hidden mid-entrance, the menu finishes the entrance at once (everything at rest, the layout back on).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/MenuEntrance.h"

namespace game {

class MainMenuAnimation final : public engine::Component {
    SOAK_COMPONENT(MainMenuAnimation)
public:
    /// The three title parts.
    std::vector<engine::Ref<engine::RectTransform>> tilleRectTransforms;
    engine::Ref<engine::RectTransform> playButton;
    /// Two shop buttons.
    std::vector<engine::Ref<engine::RectTransform>> shopButton;
    engine::Ref<engine::RectTransform> rateUsButton;
    engine::Ref<engine::RectTransform> earnCoinsButton;
    engine::Ref<engine::RectTransform> questButton;
    engine::Ref<engine::RectTransform> privacyPolicyButton;
    engine::Ref<engine::RectTransform> dailyRewardsButton;
    engine::Ref<engine::RectTransform> settingsButton;
    engine::Ref<engine::RectTransform> moreGamesButton;
    engine::Ref<engine::HorizontalLayoutGroup> BottomBarHorizontalLayoutGroup;

    bool EntranceRunning() const { return entrance_.Running(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetBottomBarLayout(bool on);
    MenuEntrance entrance_;
};

}  // namespace game
