#pragma once
// ParticleSequenceItem: one step of a ParticleSequence (see ParticleSequence.h for how a step runs).

#include "engine/core/BoundEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/ParticleSystem.h"

namespace game {

struct ParticleSequenceItem {
    SOAK_RECORD(ParticleSequenceItem)
    /// Scaled seconds waited before the step; 0: none. [>= 0]
    float delayBefore = 0.0f;
    /// The effect played; empty: the step only waits `delayAfter`.
    engine::Ref<engine::ParticleSystem> particleSystem;
    /// Wait until the effect and its children have died out before `delayAfter`.
    bool waitForCompletion = true;
    /// Scaled seconds waited after the step. [>= 0]
    float delayAfter = 0.0f;
    /// Raised when the step has finished.
    engine::BoundEvent onItemComplete;
};

}  // namespace game
