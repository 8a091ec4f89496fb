#include "game/story/StoryComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/story/BreakableController.h"
#include "game/story/DestroyBullet.h"
#include "game/story/DestructibleObject.h"
#include "game/story/ExplosionObject.h"
#include "game/story/LevelManagerStory.h"
#include "game/story/PickUpItems.h"
#include "game/story/PickUpRayCast.h"
#include "game/story/StoryPlayerController.h"
#include "game/story/TimerText.h"
#include "game/story/TriggerOn.h"
#include "game/story/UIMangerStory.h"
#include "game/story/WeaponSwitcherStoryMode.h"

namespace game {

void RegisterStoryComponents(engine::ComponentRegistry& registry) {
    registry.Add<LevelManagerStory>();
    registry.Add<UIMangerStory>();
    registry.Add<BreakableController>();
    registry.Add<ExplosionObject>();
    registry.Add<DestructibleObject>();
    registry.Add<PickUpItems>();
    registry.Add<PickUpRayCast>();
    registry.Add<DestroyBullet>();
    registry.Add<TriggerOn>();
    registry.Add<TimerText>();
    registry.Add<WeaponSwitcherStoryMode>();
    registry.Add<StoryPlayerController>();
}

}  // namespace game
