/*
 * Maps the asking mode to the opposite list and queries that list's stored lock keys.
 */
#include "game/frontend/LevelUnlockChecker.h"

#include <stdexcept>

#include "engine/content/Reflect.h"
#include "game/frontend/LevelSelection.h"

namespace game {

bool LevelUnlockChecker::AreAllLevelsUnlocked(GameModes activeGameMode) const {
    const LevelSelection* other = nullptr;
    // The cases are crossed: LevelSelection::AllUnlockedChecker goes through its own rows itself,
    // so CasualMode needs only the story list's answer.
    switch (activeGameMode) {
        case GameModes::CasualMode: other = storyLevelSelection.Get(); break;
        case GameModes::StoryMode: other = casualLevelSelection.Get(); break;
        default: throw std::out_of_range("activeGameMode");
    }
    return other && !other->HasLockedLevelInStore();
}

REFLECT_COMPONENT(LevelUnlockChecker, FIELDS(storyLevelSelection, casualLevelSelection));

}  // namespace game
