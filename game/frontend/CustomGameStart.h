#pragma once
// CustomGameStart: the developer start-up preset of the boot scene. On the very first start (the settings'
// "customGameStartChecker" reads 0) it primes the character, weapon, mode and level, and can jump straight into
// `sceneName`: loadMyDesiredScene runs `sceneLoadingDelay` seconds after the enabling and starts the asynchronous
// load another `sceneLoadingDelay` seconds later. With the preset already applied (1) it hands the boot back to the
// loading screen; any other value does nothing.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frontend/GameModes.h"

namespace game {

class LoadingBarScript;

class CustomGameStart final : public engine::Component {
    SOAK_COMPONENT(CustomGameStart)
public:
    /// Jump into `sceneName` on the first start.
    bool isCustomGameSetter = false;
    /// Mark the preset as applied on the first start ("Game Resetted Successfully!!!").
    bool isCustomGameReSetter = false;
    engine::Ref<engine::SceneObject> SettingDialogue;
    /// The boot scene's loading screen. Optional.
    engine::Ref<LoadingBarScript> loadingBarScript;
    /// Seconds of scaled time before each of the two load steps. [>= 0]
    float sceneLoadingDelay = 0.0f;
    std::string sceneName;
    int initialPlayerID = 1;
    int initialWeaponID = 1;
    GameModes gameMode = GameModes::CasualMode;
    int levelID = 1;

    void loadMyDesiredScene();

protected:
    void OnEnable() override;

private:
    void LoadSceneNow();
    void enableSettingDialogue();
};

}  // namespace game
