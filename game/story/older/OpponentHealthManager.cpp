/*
 * Lists both hit point fields for reflection, with 0 as the total's minimum.
 */
#include "game/story/older/OpponentHealthManager.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(OpponentHealthManager, FIELDS(totalHitPoints, currentHitPoints),
                  RULES(AtLeast(totalHitPoints, 0.0f)));

}  // namespace game
