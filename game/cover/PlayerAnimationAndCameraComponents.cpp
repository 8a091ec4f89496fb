#include "game/cover/PlayerAnimationAndCameraComponents.h"

#include "engine/core/TypeInfo.h"

namespace game {

void RegisterPlayerAnimationAndCameraComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
