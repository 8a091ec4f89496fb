#pragma once
// LevelUnlockChecker: on a common parent of both level lists; answers whether the list other than the asking one
// has no locked level left.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frontend/GameModes.h"

namespace game {

class LevelSelection;

class LevelUnlockChecker final : public engine::Component {
    SOAK_COMPONENT(LevelUnlockChecker)
public:
    engine::Ref<LevelSelection> storyLevelSelection;
    engine::Ref<LevelSelection> casualLevelSelection;

    /// For CasualMode: whether the story list has no locked level; for StoryMode: the same of the cover list.
    /// The lock keys in the store are read (a list that has not started yet has only its table's values in memory,
    /// which must not unlock anything). A missing list counts as not unlocked. Other modes throw
    /// std::out_of_range naming "activeGameMode".
    bool AreAllLevelsUnlocked(GameModes activeGameMode) const;
};

}  // namespace game
