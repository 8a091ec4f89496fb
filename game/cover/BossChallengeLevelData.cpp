/*
 * Registers the offer entry's fields for reflection, with ids from 1.
 */
#include "game/cover/BossChallengeLevelData.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_RECORD(BossChallengeLevelData, FIELDS(id, name, characterPrefab), RULES(AtLeast(id, 1)));

}  // namespace game
