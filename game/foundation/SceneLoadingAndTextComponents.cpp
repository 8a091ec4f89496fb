/*
 * Adds the scene loading, localisation and prefab spawning components to the registry the caller
 * passes in, one Add call per type.
 */
#include "game/foundation/SceneLoadingAndTextComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/foundation/AddressablePrefabSpawner.h"
#include "game/foundation/AddressableSceneManager.h"
#include "game/foundation/LoadingBarScript.h"
#include "game/foundation/LoadingLogo.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/LocalizedImageSetter.h"
#include "game/foundation/LocalizedText.h"
#include "game/foundation/StartupManager.h"

namespace game {

void RegisterSceneLoadingAndTextComponents(engine::ComponentRegistry& registry) {
    registry.Add<LoadingBarScript>();
    registry.Add<AddressableSceneManager>();
    registry.Add<LocalizationManager>();
    registry.Add<LocalizedText>();
    registry.Add<LocalizedImageSetter>();
    registry.Add<LoadingLogo>();
    // StartupManager polls LocalizationManager::Instance before it loads the menu, so a scene that
    // uses it also depends on the LocalizationManager type registered above.
    registry.Add<StartupManager>();
    registry.Add<AddressablePrefabSpawner>();
}

}  // namespace game
