/*
 * A coroutine walks the item list, suspending for delays and for effects to die out, and raises an
 * event after each item and one at the end. Each pass keeps its own index but shares the list with
 * other passes.
 */
#include "game/foundation/ParticleSequence.h"

#include "engine/content/Reflect.h"

namespace game {

void ParticleSequence::PlaySequence() {
    StartRoutine(RunSequence());
}

engine::Routine ParticleSequence::RunSequence() {
    // Indexes, not references: the list may change while the routine waits.
    for (size_t i = 0; i < sequenceItems.size(); ++i) {
        if (sequenceItems[i].delayBefore > 0.0f) co_await engine::Wait(sequenceItems[i].delayBefore);
        if (engine::ParticleSystem* ps = sequenceItems[i].particleSystem.Get()) {
            ps->Play();
            if (sequenceItems[i].waitForCompletion) {
                // Copied out of the item so that the per-frame test does not go back to the list;
                // an effect destroyed meanwhile ends the wait too.
                const engine::Ref<engine::ParticleSystem> effect = sequenceItems[i].particleSystem;
                while (effect && effect->IsAlive(true)) co_await engine::NextFrame();
                if (sequenceItems[i].delayAfter > 0.0f) co_await engine::Wait(sequenceItems[i].delayAfter);
            } else {
                co_await engine::Wait(sequenceItems[i].delayAfter);
            }
        } else if (sequenceItems[i].delayAfter > 0.0f) {
            co_await engine::Wait(sequenceItems[i].delayAfter);
        }
        sequenceItems[i].onItemComplete.Invoke();
    }
    onSequenceComplete.Invoke();
}

REFLECT_COMPONENT(ParticleSequence, FIELDS(sequenceItems, onSequenceComplete), OPERATIONS(PlaySequence));

}  // namespace game
