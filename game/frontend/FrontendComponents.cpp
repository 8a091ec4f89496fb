#include "game/frontend/FrontendComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/frontend/ConfetiPlay.h"
#include "game/frontend/CustomGameStart.h"
#include "game/frontend/GameModeSelector.h"
#include "game/frontend/GameStartLoading.h"
#include "game/frontend/LevelsAndChestsComponents.h"
#include "game/frontend/LoadingBarScriptNormal.h"
#include "game/frontend/MainMenuButtonsHandler.h"
#include "game/frontend/MenuManager.h"
#include "game/frontend/QuestButton.h"
#include "game/frontend/QuestGiver.h"
#include "game/frontend/RateOurApp.h"
#include "game/frontend/RateUsDialogue.h"
#include "game/frontend/RewardText.h"
#include "game/frontend/ShopComponents.h"
#include "game/frontend/SoundsManager.h"
#include "game/frontend/StorePurchasesSound.h"
#include "game/frontend/WatchAdRevive.h"
#include "game/frontend/logoAnimManager.h"
#include "game/frontend/mainmenuBullet.h"

namespace game {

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
    RegisterLevelsAndChestsComponents(registry);
    RegisterShopComponents(registry);
}

}  // namespace game
