/*
 * Adds the level list, purchase, chest, key and shop component types to a registry that the caller
 * supplies, and keeps no state of its own.
 */
#include "game/frontend/LevelsAndChestsComponents.h"

#include "engine/core/Engine.h"
#include "game/frontend/Chest.h"
#include "game/frontend/ChestManager.h"
#include "game/frontend/ChestRewardSpawner.h"
#include "game/frontend/CoinsValueSetter.h"
#include "game/frontend/IAPCanvasHandler.h"
#include "game/frontend/IAPStore.h"
#include "game/frontend/KeyManager.h"
#include "game/frontend/LevelPurchases.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/LevelUnlockChecker.h"
#include "game/frontend/PersistantUIManager.h"
#include "game/frontend/WatchVideo.h"

namespace game {

// A further component of this group needs its header among the includes above and its own Add line
// here. Some types, such as LevelSelection, are reflected with REFLECT_COMPONENT in their own
// source files.
void RegisterLevelsAndChestsComponents(engine::ComponentRegistry& registry) {
    registry.Add<LevelSelection>();
    registry.Add<LevelPurchases>();
    registry.Add<LevelUnlockChecker>();
    registry.Add<IAPCanvasHandler>();
    registry.Add<IAPStore>();
    registry.Add<WatchVideo>();
    registry.Add<CoinsValueSetter>();
    registry.Add<ChestManager>();
    registry.Add<KeyManager>();
    registry.Add<Chest>();
    registry.Add<ChestRewardSpawner>();
    registry.Add<PersistantUIManager>();
}

}  // namespace game
