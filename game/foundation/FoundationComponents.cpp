/*
 * Fills the component registry with the foundation's types so that content can create them by
 * type. Eight types are added directly, and three group functions add the rest to the same
 * registry. Nothing is created here.
 */
#include "game/foundation/FoundationComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/foundation/AudioSourceSetter.h"
#include "game/foundation/AudioSourcesManager.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/GameplayEvents.h"
#include "game/foundation/SceneBehaviourComponents.h"
#include "game/foundation/SceneLoadingAndTextComponents.h"
#include "game/foundation/SettingsController.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StoryGameplayEvents.h"
#include "game/foundation/WalletAndUiComponents.h"

namespace game {

void RegisterFoundationComponents(engine::ComponentRegistry& registry) {
    registry.Add<GameSettings>();
    registry.Add<GameplayEvents>();
    registry.Add<StoryGameplayEvents>();
    registry.Add<SoundManager>();
    registry.Add<SoundAndMusicController>();
    registry.Add<AudioSourceSetter>();
    registry.Add<AudioSourcesManager>();
    registry.Add<SettingsController>();
    // Each group function keeps its own list. A new type of one of these groups belongs in that
    // list, which leaves this function unchanged.
    RegisterSceneLoadingAndTextComponents(registry);
    RegisterWalletAndUiComponents(registry);
    RegisterSceneBehaviourComponents(registry);
}

}  // namespace game
