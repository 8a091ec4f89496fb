#pragma once
// ParticleSequence: plays effects one after another (a death burst, then a splash...), as a timed routine in scaled
// time. For each item in order:
//  1. when `delayBefore` > 0, wait that long;
//  2. with a particle system: play it; with `waitForCompletion`, wait frame by frame until it and its children are
//     no longer alive, then wait `delayAfter` when it is above 0; without, wait `delayAfter` (at least one frame);
//  3. without a particle system: wait `delayAfter` when it is above 0 (so an item with neither finishes in the same
//     frame as the one before it);
//  4. raise the item's `onItemComplete`.
// After the last item it raises `onSequenceComplete`. The routine stops if the object is deactivated.

#include <vector>

#include "engine/core/BoundEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/foundation/ParticleSequenceItem.h"

namespace game {

class ParticleSequence final : public engine::Component {
    SOAK_COMPONENT(ParticleSequence)
public:
    std::vector<ParticleSequenceItem> sequenceItems;
    engine::BoundEvent onSequenceComplete;

    /// Runs the sequence from its first item (a second call runs a second pass alongside).
    void PlaySequence();

private:
    engine::Routine RunSequence();
};

}  // namespace game
