#pragma once
// TovekAIDistraction: an object that can make a noise (a thrown can, an alarm). When triggered (by a scene event,
// or once at start with `distractOnAwake`) it distracts the fighters within `distractionRadius` on `agentLayers`.
// They are taken in order of `priorityLevel`, lowest first; only the first of that order plays its distracted
// voice. With `distractOnlyPrioritizedAgent` only the highest-priority fighter is distracted. Unless
// `passThroughColliders` is on, a fighter must be in the line of sight of this object's collider, so walls stop the
// noise; the object then needs a collider.

#include "engine/content/LayerMask.h"
#include "engine/core/Component.h"

namespace game {

class TovekAI;

class TovekAIDistraction final : public engine::Component {
    SOAK_COMPONENT(TovekAIDistraction)
public:
    /// Trigger once at start.
    bool distractOnAwake = false;
    /// Layers of the fighters to distract.
    engine::LayerMask agentLayers = engine::LayerMask::Everything();
    /// Metres. [>= 0]
    float distractionRadius = 10.0f;
    /// Reach fighters behind walls.
    bool passThroughColliders = false;
    /// Distract only the fighter with the highest priorityLevel.
    bool distractOnlyPrioritizedAgent = false;

    /// Distracts the fighters in range (see the top).
    void TriggerDistraction();
    /// Whether the noise reaches `enemy`: always through walls; otherwise the first thing a ray from this collider's
    /// centre towards the fighter's collider centre hits must belong to the fighter.
    bool CheckIfReaches(const TovekAI& enemy) const;

protected:
    void OnStart() override;
};

}  // namespace game
