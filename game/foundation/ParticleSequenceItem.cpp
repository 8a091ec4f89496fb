#include "game/foundation/ParticleSequenceItem.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_RECORD(ParticleSequenceItem,
               FIELDS(delayBefore, particleSystem, waitForCompletion, delayAfter, onItemComplete));

}  // namespace game
