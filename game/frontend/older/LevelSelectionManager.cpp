/*
 * Gives each button the same feedback first, a sound and the loading image, and then does almost
 * nothing else. Only selectLevel goes further: it stores the number and starts a wait that nothing
 * follows.
 */
#include "game/frontend/older/LevelSelectionManager.h"

#include "engine/content/Reflect.h"
#include "game/frontend/SoundsManager.h"
#include "game/frontend/older/OlderScreenLooks.h"

namespace game {

namespace {
constexpr float kChoiceWait = 0.4f;
}

void LevelSelectionManager::ButtonFeedback() {
    // The sound is optional: without a SoundsManager the loading image still appears.
    if (SoundsManager::Instance) SoundsManager::Instance->playButtonSound();
    Show(loadingImage, true);
}

void LevelSelectionManager::selectLevel(int levelNo) {
    ButtonFeedback();
    selectedLevel = levelNo;
    // A second choice replaces selectedLevel at once and starts its own wait.
    StartRoutine(WaitAfterChoice());
}

engine::Routine LevelSelectionManager::WaitAfterChoice() {
    co_await engine::Wait(kChoiceWait);
}

void LevelSelectionManager::backToMainMenu() {
    ButtonFeedback();
}

void LevelSelectionManager::backToModeSelection() {
    ButtonFeedback();
}

REFLECT_COMPONENT(LevelSelectionManager, FIELDS(levelParent, LevelsArray, loadingImage, selectedLevel),
                  OPERATIONS(selectLevel, backToMainMenu, backToModeSelection, unlockAllLevels));

}  // namespace game
