#pragma once
// LevelSelectionButton: one level card of the older level screen, with a locked and an unlocked look. Levels of this
// screen open by counters, not per-level keys: a card is open when "UnlockedAllLevels" reads 1, or when its 0-based
// `ItemId` is below the mode's count ("CasualMode_UnlockedLevelsCount" while "Mode_Selection" reads 1, else
// "UnlockedLevelsCount"; both read 1 on a fresh install, so only the first card is open).
//
// Start: card 0 shows itself open; the other cards keep their look until CheckLevel runs on them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class LevelSelectionButton final : public engine::Component {
    SOAK_COMPONENT(LevelSelectionButton)
public:
    /// 0-based position of the level in its list. [>= 0]
    int ItemId = 0;
    engine::Ref<engine::SceneObject> LockedUI;
    engine::Ref<engine::SceneObject> UnlockedUI;

    void UnlockedLevel();
    void Lockedlevel();
    /// Shows the look the counters give.
    void CheckLevel();

    /// Whether the card at `itemId` is open for the stored mode and counters.
    static bool IsLevelUnlocked(int itemId);

protected:
    void OnStart() override;
};

}  // namespace game
