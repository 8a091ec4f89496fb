/*
 * Fills the bar, then waits through Invoke before LoadSceneAdditive brings up the home scene.
 * LoadNormal is a separate path with its own scene name and loading screen.
 */
#include "game/frontend/LoadingBarScriptNormal.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/AddressableSceneManager.h"

namespace game {

void LoadingBarScriptNormal::OnStart() {
    if (loadingBar) loadingBar->SetFillAmount(1.0f);
    // Clamps a negative delay to zero: -2 waits 0 seconds, 3 waits 3.
    Invoke(&LoadingBarScriptNormal::LoadSceneAdditive, static_cast<float>(std::max(0, extraDelay)));
}

void LoadingBarScriptNormal::LoadSceneAdditive() {
    // The early return keeps the fallback below from starting a second load.
    if (AddressableSceneManager::Instance) {
        AddressableSceneManager::Instance->LoadHomeScene();
        return;
    }
    engine::Log::Warning("LoadingBarScriptNormal: no AddressableSceneManager; loading \"Home\" by name");
    engine::Scenes::Load("Home", engine::LoadSceneMode::Single);
}

void LoadingBarScriptNormal::LoadNormal() {
    if (loadingScreen) loadingScreen->SetActive(true);
    engine::Scenes::Load(sceneName, engine::LoadSceneMode::Single);
}

REFLECT_COMPONENT(LoadingBarScriptNormal, FIELDS(loadingBar, loadingScreen, sceneName, extraDelay),
                  RULES(AtLeast(extraDelay, 0)), OPERATIONS(LoadSceneAdditive, LoadNormal));

}  // namespace game
