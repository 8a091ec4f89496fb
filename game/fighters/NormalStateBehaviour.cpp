/*
 * Registers the calm patrol for reflection on top of PatrolBehaviour, whose defaults it keeps.
 */
#include "game/fighters/NormalStateBehaviour.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(NormalStateBehaviour, REFLECT_BASE(PatrolBehaviour));

}  // namespace game
