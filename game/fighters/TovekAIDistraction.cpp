/*
 * Runs a trigger as one pass with no state kept between calls: a sphere query yields colliders,
 * these are reduced to distinct fighters, sorted by priority, and each candidate must pass
 * CheckIfReaches before it is told this object's position. The reach test is a raycast between
 * collider centres, judged by whose hierarchy the struck collider belongs to.
 */
#include "game/fighters/TovekAIDistraction.h"

#include <algorithm>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/fighters/TovekAI.h"

namespace game {

namespace {

/// The collider's point nearest to the centre of its bounds (the centre itself for convex shapes).
engine::Vec3 CentrePoint(const engine::Collider& collider) {
    return collider.ClosestPoint(collider.Bounds().center);
}

/// The fighters on the colliders found, each once, in the order found.
std::vector<TovekAI*> FightersOn(const std::vector<engine::Collider*>& colliders) {
    std::vector<TovekAI*> fighters;
    for (engine::Collider* collider : colliders) {
        TovekAI* fighter = collider->Object().GetComponent<TovekAI>();
        // A fighter may carry several colliders inside the sphere; without the search it would be
        // distracted once for each. Colliders whose object has no TovekAI are passed over.
        if (fighter && std::ranges::find(fighters, fighter) == fighters.end()) fighters.push_back(fighter);
    }
    return fighters;
}

}  // namespace

void TovekAIDistraction::OnStart() {
    if (distractOnAwake) TriggerDistraction();
}

void TovekAIDistraction::TriggerDistraction() {
    const engine::Vec3 position = GetTransform().Position();
    std::vector<TovekAI*> fighters =
        FightersOn(engine::Physics::OverlapSphere(position, distractionRadius, agentLayers));
    if (fighters.empty()) return;
    // The sort is ascending and stable, so equal priorities keep the order found: levels 3, 1, 3
    // become 1, 3, 3, and back() is then the 3 found last.
    std::ranges::stable_sort(fighters, {}, [](const TovekAI* fighter) { return fighter->priorityLevel; });

    if (distractOnlyPrioritizedAgent) {
        TovekAI& prioritized = *fighters.back();
        // When the ray misses this fighter nobody is distracted; the next in priority is not
        // tried.
        if (CheckIfReaches(prioritized)) prioritized.Distract(position, true);
        return;
    }
    // The flag follows the place in the sorted order, not who was reached first.
    for (size_t i = 0; i < fighters.size(); ++i) {
        if (CheckIfReaches(*fighters[i])) fighters[i]->Distract(position, i == 0);
    }
}

bool TovekAIDistraction::CheckIfReaches(const TovekAI& enemy) const {
    if (passThroughColliders) return true;
    const auto* own = GetComponent<engine::Collider>();
    if (!own) {
        engine::Log::Warning("The distraction \"{}\" needs a collider to test whether its noise reaches a fighter.",
                             Object().Name());
        return false;
    }
    // The aim point falls back from the assigned capsule to a collider on the fighter's object,
    // then to Center().
    const engine::Collider* target = enemy.capsuleCollider.Get();
    if (!target) target = enemy.GetComponent<engine::Collider>();
    const engine::Vec3 from = CentrePoint(*own);
    const engine::Vec3 to = target ? CentrePoint(*target) : enemy.Center();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, to - from, hit, engine::math::Infinity, engine::Physics::AllLayers))
        return false;
    const engine::Transform& struck = hit.collider->GetTransform();
    // Tested both ways, because the struck collider may sit on a part below the fighter or on an
    // object the fighter itself hangs under.
    return struck.IsChildOf(enemy.GetTransform()) || enemy.GetTransform().IsChildOf(struck);
}

REFLECT_COMPONENT(TovekAIDistraction,
                  FIELDS(distractOnAwake, agentLayers, distractionRadius, passThroughColliders,
                         distractOnlyPrioritizedAgent),
                  RULES(AtLeast(distractionRadius, 0)), OPERATIONS(TriggerDistraction));

}  // namespace game
