/*
 * Adds the older set's intro, kid opponent and slide control components to the registry that the
 * caller passes in. Each Add names its type as a template argument, so the header of every listed
 * component is included above. The list is flat and holds no state of its own. The trigger
 * components slideTrigger, SlideEnd and OlderObjectiveTrigger are not part of it.
 */
#include "game/story/older/OlderSetComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/story/older/CoverOpponentWithEyeTrigger.h"
#include "game/story/older/CoverOpponentWithWeapon.h"
#include "game/story/older/CustomWater.h"
#include "game/story/older/DragFingerMove.h"
#include "game/story/older/GameStartAnimation.h"
#include "game/story/older/GlassLevelAnimation.h"
#include "game/story/older/MovePlayerWithSlider.h"
#include "game/story/older/NewTimelineHandler.h"
#include "game/story/older/OlderKidScenery.h"
#include "game/story/older/OpponentHealthManager.h"
#include "game/story/older/OpponentKidAI.h"
#include "game/story/older/OpponentKidDamage.h"
#include "game/story/older/OpponentRotator.h"
#include "game/story/older/SlideLevelAnimation.h"
#include "game/story/older/SlideWaterMover.h"
#include "game/story/older/SmoothFollowWithOrbit.h"
#include "game/story/older/StartAnimation_typer.h"
#include "game/story/older/StartingPoseAnimHandler.h"
#include "game/story/older/StartingPoseAnimation.h"
#include "game/story/older/TrainAnimCamera.h"
#include "game/story/older/animationPlayer.h"
#include "game/story/older/animationPlayerGuns.h"

namespace game {

// A new component of this set needs both its include and an Add line here. The function keeps no
// record of having run, so a second call with the same registry would hand it every type again.
void RegisterOlderKidsAndSlideComponents(engine::ComponentRegistry& registry) {
    registry.Add<GameStartAnimation>();
    registry.Add<GlassLevelAnimation>();
    registry.Add<SlideLevelAnimation>();
    registry.Add<StartingPoseAnimHandler>();
    registry.Add<StartingPoseAnimation>();
    registry.Add<TrainAnimCamera>();
    registry.Add<NewTimelineHandler>();
    registry.Add<animationPlayer>();
    registry.Add<animationPlayerGuns>();
    registry.Add<StartAnimation_typer>();
    registry.Add<OpponentKidAI>();
    registry.Add<OpponentHealthManager>();
    registry.Add<OpponentKidDamage>();
    registry.Add<CoverOpponentWithEyeTrigger>();
    registry.Add<OpponentRotator>();
    registry.Add<CoverOpponentWithWeapon>();
    // This type and the next two share one header, OlderKidScenery.h, which is why there are more
    // entries than component includes.
    registry.Add<CoverOpponentDefaultAnimation>();
    registry.Add<NPCFootStepManager>();
    registry.Add<CoverPlayerGizmos>();
    registry.Add<DragFingerMove>();
    registry.Add<MovePlayerWithSlider>();
    registry.Add<SlideWaterMover>();
    registry.Add<CustomWater>();
    registry.Add<SmoothFollowWithOrbit>();
}

}  // namespace game
