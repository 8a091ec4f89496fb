/*
 * Fills a component registry with the front end's component types. Most screens and helpers are
 * added one by one, while levels and chests, the shop and the older screens are delegated to their
 * own group functions. The function keeps no state of its own: everything goes into the registry
 * the caller passes in.
 */
#include "game/frontend/FrontendComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/frontend/ButtonSound.h"
#include "game/frontend/ConfetiPlay.h"
#include "game/frontend/CustomGameStart.h"
#include "game/frontend/DelayedActivation.h"
#include "game/frontend/GameModeSelector.h"
#include "game/frontend/GameStartLoading.h"
#include "game/frontend/GetSelectedCharacter.h"
#include "game/frontend/LevelsAndChestsComponents.h"
#include "game/frontend/LoadingBarScriptNormal.h"
#include "game/frontend/MainMenuAnimation.h"
#include "game/frontend/MainMenuButtonsHandler.h"
#include "game/frontend/MenuManager.h"
#include "game/frontend/PanelAnimator.h"
#include "game/frontend/PlayerSlectionAnimation.h"
#include "game/frontend/QuestButton.h"
#include "game/frontend/QuestGiver.h"
#include "game/frontend/QvDailyRewardSystem.h"
#include "game/frontend/QvRewardPanel.h"
#include "game/frontend/RateOurApp.h"
#include "game/frontend/RateUsDialogue.h"
#include "game/frontend/RewardText.h"
#include "game/frontend/ShopComponents.h"
#include "game/frontend/SoundsManager.h"
#include "game/frontend/StorePurchasesSound.h"
#include "game/frontend/WatchAdRevive.h"
#include "game/frontend/WeaponSelectionAnimations.h"
#include "game/frontend/logoAnimManager.h"
#include "game/frontend/mainmenuBullet.h"
#include "game/frontend/older/OlderScreensComponents.h"

namespace game {

// Add takes the class as a template argument, so the header of each type listed here is included
// above. A renamed class stops this from compiling, but a forgotten Add line does not, so a new
// component needs its line here or in one of the group functions.
void RegisterFrontendComponents(engine::ComponentRegistry& registry) {
    registry.Add<GameModeSelector>();
    registry.Add<MenuManager>();
    registry.Add<LoadingBarScriptNormal>();
    registry.Add<GameStartLoading>();
    registry.Add<CustomGameStart>();
    registry.Add<MainMenuButtonsHandler>();
    registry.Add<mainmenuBullet>();
    registry.Add<logoAnimManager>();
    registry.Add<RateUsDialogue>();
    registry.Add<RateOurApp>();
    registry.Add<WatchAdRevive>();
    registry.Add<StorePurchasesSound>();
    registry.Add<ConfetiPlay>();
    registry.Add<SoundsManager>();
    registry.Add<QuestGiver>();
    registry.Add<QuestButton>();
    registry.Add<RewardText>();
    registry.Add<QvDailyRewardSystem>();
    registry.Add<QvRewardPanel>();
    registry.Add<MainMenuAnimation>();
    registry.Add<PlayerSlectionAnimation>();
    registry.Add<WeaponSelectionAnimations>();
    registry.Add<PanelAnimator>();
    registry.Add<DelayedActivation>();
    registry.Add<GetSelectedCharacter>();
    registry.Add<ButtonSound>();
    // The groups receive the same registry, after the individual types are in. A component
    // belonging to one of these groups is best added there, which keeps its header out of this
    // list.
    RegisterLevelsAndChestsComponents(registry);
    RegisterShopComponents(registry);
    RegisterOlderScreensComponents(registry);
}

}  // namespace game
