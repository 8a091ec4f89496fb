#include "game/story/StoryComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/story/CustomHelpManager.h"
#include "game/story/HelpDialogueHandler.h"
#include "game/story/LevelManagerStory.h"
#include "game/story/Movement.h"
#include "game/story/PlayerSwimmingAssets.h"
#include "game/story/SlideCameraSwitching.h"
#include "game/story/SlideEnding.h"
#include "game/story/StairAnimation.h"
#include "game/story/SwimmingEffects.h"
#include "game/story/TextureOffset.h"
#include "game/story/UIMangerStory.h"
#include "game/story/WaterColliderTrigger.h"
#include "game/story/controls_help.h"
#include "game/story/level_completeMAnager.h"

namespace game {

void RegisterStoryComponents(engine::ComponentRegistry& registry) {
    registry.Add<LevelManagerStory>();
    registry.Add<UIMangerStory>();
    registry.Add<CustomHelpManager>();
    registry.Add<HelpDialogueHandler>();
    registry.Add<Movement>();
    registry.Add<PlayerSwimmingAssets>();
    registry.Add<SlideCameraSwitching>();
    registry.Add<SlideEnding>();
    registry.Add<StairAnimation>();
    registry.Add<SwimmingEffects>();
    registry.Add<TextureOffset>();
    registry.Add<WaterColliderTrigger>();
    registry.Add<controls_help>();
    registry.Add<level_completeMAnager>();
}

}  // namespace game
