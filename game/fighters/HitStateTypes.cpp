/*
 * Registers the fields of both hit records for reflection, with a lower bound of zero on a hit's
 * duration.
 */
#include "game/fighters/HitStateTypes.h"

#include "engine/content/Reflect.h"

namespace game::TovekAISpace {

REFLECT_RECORD(HitData, FIELDS(animName, duration), RULES(AtLeast(duration, 0)));
REFLECT_RECORD(BoneTransform, FIELDS(Position, Rotation));

}  // namespace game::TovekAISpace
