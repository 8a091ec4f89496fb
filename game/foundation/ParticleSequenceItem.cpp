/*
 * Registers the step's fields for reflection, with rules that hold both delays at 0 or more.
 */
#include "game/foundation/ParticleSequenceItem.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_RECORD(ParticleSequenceItem, FIELDS(delayBefore, particleSystem, waitForCompletion, delayAfter, onItemComplete),
               RULES(AtLeast(delayBefore, 0), AtLeast(delayAfter, 0)));

}  // namespace game
