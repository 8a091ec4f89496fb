/*
 * Picks a card's locked or unlocked look by comparing its ItemId with the stored count of open
 * levels. CheckLevel applies that static rule, which can also be asked without a card, while
 * UnlockedLevel and Lockedlevel set a look without reading or changing the store.
 */
#include "game/frontend/older/LevelSelectionButton.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/older/OlderScreenLooks.h"

namespace game {

bool LevelSelectionButton::IsLevelUnlocked(int itemId) {
    if (keys::Get(keys::UnlockedAllLevels) == 1) return true;
    const int count = keys::Get(keys::ModeSelection) == 1 ? keys::Get(keys::CasualModeUnlockedLevelsCount)
                                                          : keys::Get(keys::UnlockedLevelsCount);
    // A count of 3 opens ids 0, 1 and 2, and id 3 stays locked.
    return itemId < count;
}

void LevelSelectionButton::OnStart() {
    if (ItemId == 0) UnlockedLevel();
}

void LevelSelectionButton::UnlockedLevel() {
    Show(LockedUI, false);
    Show(UnlockedUI, true);
}

void LevelSelectionButton::Lockedlevel() {
    Show(LockedUI, true);
    Show(UnlockedUI, false);
}

void LevelSelectionButton::CheckLevel() {
    if (IsLevelUnlocked(ItemId))
        UnlockedLevel();
    else
        Lockedlevel();
}

REFLECT_COMPONENT(LevelSelectionButton, FIELDS(ItemId, LockedUI, UnlockedUI), RULES(AtLeast(ItemId, 0)),
                  OPERATIONS(UnlockedLevel, Lockedlevel, CheckLevel));

}  // namespace game
