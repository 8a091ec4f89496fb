/*
 * Hands the story component types to the engine's registry, one Add call per type, with the older
 * story set following the current one. The calls pass nothing to each other: the registry is the
 * single object they share, and it belongs to the caller. One more group of older types goes in
 * through a separate function at the end.
 */
#include "game/story/StoryComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/story/BreakableController.h"
#include "game/story/CustomHelpManager.h"
#include "game/story/DestroyBullet.h"
#include "game/story/DestructibleObject.h"
#include "game/story/ExplosionObject.h"
#include "game/story/HelpDialogueHandler.h"
#include "game/story/LevelManagerStory.h"
#include "game/story/Movement.h"
#include "game/story/PickUpItems.h"
#include "game/story/PickUpRayCast.h"
#include "game/story/PlayerSwimmingAssets.h"
#include "game/story/SlideCameraSwitching.h"
#include "game/story/SlideEnding.h"
#include "game/story/StairAnimation.h"
#include "game/story/StoryPlayerController.h"
#include "game/story/StoryPlayerHealth.h"
#include "game/story/SwimmingEffects.h"
#include "game/story/TextureOffset.h"
#include "game/story/TimerText.h"
#include "game/story/TriggerOn.h"
#include "game/story/UIMangerStory.h"
#include "game/story/WaterColliderTrigger.h"
#include "game/story/WeaponSwitcherStoryMode.h"
#include "game/story/controls_help.h"
#include "game/story/level_completeMAnager.h"
#include "game/story/older/GameManager.h"
#include "game/story/older/GameplaySceneButtonsHandler.h"
#include "game/story/older/HelpManager.h"
#include "game/story/older/OlderLevelTriggers.h"
#include "game/story/older/OlderObjectiveTrigger.h"
#include "game/story/older/OlderSetComponents.h"
#include "game/story/older/RFPSObject.h"
#include "game/story/older/Timer.h"

namespace game {

// Each type is a template argument, so its declaration must be included above, and renaming or
// removing a class stops the build here instead of failing when content is loaded.
void RegisterStoryComponents(engine::ComponentRegistry& registry) {
    registry.Add<LevelManagerStory>();
    registry.Add<UIMangerStory>();
    registry.Add<BreakableController>();
    registry.Add<ExplosionObject>();
    registry.Add<DestructibleObject>();
    registry.Add<PickUpItems>();
    // Works together with PickUpItems, which it reaches through that class's static Instance.
    registry.Add<PickUpRayCast>();
    registry.Add<DestroyBullet>();
    registry.Add<TriggerOn>();
    registry.Add<TimerText>();
    registry.Add<WeaponSwitcherStoryMode>();
    registry.Add<StoryPlayerController>();
    registry.Add<StoryPlayerHealth>();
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
    // The older story set ("GameplayOlder").
    registry.Add<GameManager>();
    registry.Add<GameplaySceneButtonsHandler>();
    registry.Add<Timer>();
    registry.Add<HelpManager>();
    registry.Add<RFPSObject>();
    registry.Add<slideTrigger>();
    // A different type from SlideEnding above, despite the similar name; both are registered.
    registry.Add<SlideEnd>();
    registry.Add<SlideHurdle>();
    registry.Add<vehicalinPooltrigger>();
    registry.Add<CoinsHandler>();
    registry.Add<GetInJeepHandler>();
    registry.Add<OlderObjectiveTrigger>();
    // Receives the same registry, so the types it adds end up beside those listed here without
    // being named in this function.
    RegisterOlderKidsAndSlideComponents(registry);
}

}  // namespace game
