/*
 * Registers three marker components for reflection; only CoverPlayerGizmos has fields to list.
 */
#include "game/story/older/OlderKidScenery.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(CoverOpponentDefaultAnimation);
REFLECT_COMPONENT(NPCFootStepManager);
REFLECT_COMPONENT(CoverPlayerGizmos, FIELDS(drawLine, isCrouchTransform));

}  // namespace game
