#include "game/story/older/OlderSetComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/story/older/CustomWater.h"
#include "game/story/older/DragFingerMove.h"
#include "game/story/older/MovePlayerWithSlider.h"
#include "game/story/older/SlideWaterMover.h"
#include "game/story/older/SmoothFollowWithOrbit.h"

namespace game {

void RegisterOlderKidsAndSlideComponents(engine::ComponentRegistry& registry) {
    registry.Add<DragFingerMove>();
    registry.Add<MovePlayerWithSlider>();
    registry.Add<SlideWaterMover>();
    registry.Add<CustomWater>();
    registry.Add<SmoothFollowWithOrbit>();
}

}  // namespace game
