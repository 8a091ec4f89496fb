/*
 * Applies a start-up preset according to a stored marker. At 0, OnEnable writes the selections and
 * may schedule the scene jump, which passes through loadMyDesiredScene to LoadSceneNow. At 1 it
 * leaves the selections alone and only configures the loading screen.
 */
#include "game/frontend/CustomGameStart.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/LoadingBarScript.h"
#include "game/frontend/GameModeSelector.h"

namespace game {

void CustomGameStart::OnEnable() {
    const int checker = GameSettings::customGameStartChecker();
    if (checker == 1) {
        if (loadingBarScript) {
            loadingBarScript->isCustomStartOfGame = false;
            loadingBarScript->loadOnStart = true;
        }
        return;
    }
    // Past this point the marker is 0, so the selections below overwrite whatever was chosen
    // before.
    if (checker != 0) return;
    GameSettings::SetSelectedPlayerId(initialPlayerID);
    GameSettings::SetSelectedWeaponId(initialWeaponID);
    GameModeSelector::selectedMode = gameMode;
    GameSettings::SetSelectedLevelId(levelID);
    // Scheduled after the selections are written, so the loaded scene finds them in place.
    if (isCustomGameSetter) Invoke(&CustomGameStart::loadMyDesiredScene, sceneLoadingDelay);
    if (isCustomGameReSetter) {
        // Without this the marker stays 0 and the preset is applied again at the next enabling.
        GameSettings::SetCustomGameStartChecker(1);
        engine::Log::Info("Game Resetted Successfully!!!");
    }
}

// Adds the second wait: with a delay of 2, the load starts about 4 seconds after enabling.
void CustomGameStart::loadMyDesiredScene() {
    Invoke(&CustomGameStart::LoadSceneNow, sceneLoadingDelay);
}

void CustomGameStart::LoadSceneNow() {
    // The handle is not kept: the load activates by itself and nothing here waits for it.
    (void)engine::Scenes::LoadAsync(sceneName, engine::LoadSceneMode::Single);
}

void CustomGameStart::enableSettingDialogue() {
    if (SettingDialogue) SettingDialogue->SetActive(true);
}

REFLECT_COMPONENT(CustomGameStart,
                  FIELDS(isCustomGameSetter, isCustomGameReSetter, SettingDialogue, loadingBarScript, sceneLoadingDelay,
                         sceneName, initialPlayerID, initialWeaponID, gameMode, levelID),
                  RULES(AtLeast(sceneLoadingDelay, 0), AtLeast(initialPlayerID, 1), AtLeast(initialWeaponID, 1),
                        AtLeast(levelID, 1)),
                  OPERATIONS(loadMyDesiredScene, LoadSceneNow, enableSettingDialogue));

}  // namespace game
