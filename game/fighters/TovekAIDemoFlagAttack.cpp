/*
 * Registers the two flag setters by name, so animation events can reach them.
 */
#include "game/fighters/TovekAIDemoFlagAttack.h"

#include "engine/content/Reflect.h"

namespace game::TovekAIDemo {

REFLECT_COMPONENT(FlagAttack, OPERATIONS(Attacking, MeleeHitFinished));

}  // namespace game::TovekAIDemo
