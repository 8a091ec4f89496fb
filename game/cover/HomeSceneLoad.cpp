/*
 * Picks the way back to Home: the scene manager's own load if its instance exists, else a log line
 * and a direct load of the main menu scene.
 */
#include "game/cover/HomeSceneLoad.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/AddressableSceneManager.h"
#include "game/foundation/GameConstants.h"

namespace game {

void LoadHomeFromPanel(std::string_view panel) {
    if (AddressableSceneManager::Instance) {
        AddressableSceneManager::Instance->LoadHomeScene();
        return;
    }
    engine::Log::Info("{}: no AddressableSceneManager in this run; loading Home directly", panel);
    engine::Scenes::Load(std::string(GameConstants::MainMenu));
}

}  // namespace game
