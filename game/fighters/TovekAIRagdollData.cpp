/*
 * Registers the recorded bone pose, local position and rotation, for reflection.
 */
#include "game/fighters/TovekAIRagdollData.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(TovekAIRagdollData, FIELDS(originalPos, originalRot));

}  // namespace game
