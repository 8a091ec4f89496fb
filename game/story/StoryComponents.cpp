#include "game/story/StoryComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/story/LevelManagerStory.h"
#include "game/story/UIMangerStory.h"

namespace game {

void RegisterStoryComponents(engine::ComponentRegistry& registry) {
    registry.Add<LevelManagerStory>();
    registry.Add<UIMangerStory>();
}

}  // namespace game
