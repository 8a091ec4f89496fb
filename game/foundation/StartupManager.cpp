/*
 * Holds the start-up scene until the localised texts are ready, then loads the menu scene.
 */
#include "game/foundation/StartupManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/LocalizationManager.h"

namespace game {

namespace {
constexpr std::string_view kMenuScene = "MenuScreen";
}  // namespace

void StartupManager::OnStart() {
    StartRoutine(WaitForTextsThenLoad());
}

engine::Routine StartupManager::WaitForTextsThenLoad() {
    // Instance is looked up on each check, so a manager that wakes later is still found.
    auto ready = [] { return LocalizationManager::Instance && LocalizationManager::Instance->GetIsReady(); };
    // Testing first avoids starting a wait when the texts are already loaded.
    if (!ready()) co_await engine::Until(ready);
    engine::Scenes::Load(kMenuScene, engine::LoadSceneMode::Single);
}

REFLECT_COMPONENT(StartupManager);

}  // namespace game
