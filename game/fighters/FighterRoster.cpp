#include "game/fighters/FighterRoster.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include "game/fighters/FighterPeers.h"
#include "game/fighters/TovekAI.h"

namespace game {

namespace {

std::vector<TovekAI*>& Roster() {
    thread_local std::vector<TovekAI*> roster;
    return roster;
}

// Room for a fighter's moves since the physics world last took its pose: the search meets the colliders where the
// world has them, the bounds below are where the fighter stands now.
constexpr float kMoveSlack = 2.0f;

/// Whether a sphere search at `center` with `radius` on `layers` could meet a collider on `other`'s own object.
bool MayBeFoundBySearch(const TovekAI& other, engine::Vec3 center, float radius, engine::LayerMask layers) {
    const engine::SceneObject& object = other.Object();
    // An inactive object's colliders are out of the physics world.
    if (!layers.Contains(object.Layer()) || !object.ActiveInHierarchy()) return false;
    const float reach = radius + kMoveSlack;
    for (const auto& component : object.Components()) {
        const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
        if (!collider) continue;
        const engine::Vec3 nearest = collider->Bounds().ClosestPoint(center);
        if (engine::math::SqrMagnitude(nearest - center) <= reach * reach) return true;
    }
    return false;
}

}  // namespace

RosterEntry::RosterEntry(TovekAI& fighter) : fighter_(fighter) {
    Roster().push_back(&fighter_);
}

RosterEntry::~RosterEntry() {
    std::vector<TovekAI*>& roster = Roster();
    const auto it = std::find(roster.begin(), roster.end(), &fighter_);
    if (it != roster.end()) roster.erase(it);
}

std::span<TovekAI* const> FightersOnRoster() {
    return Roster();
}

bool AnyFighterAnswersCallFrom(const TovekAI& caller, engine::Vec3 center, float radius, engine::LayerMask layers) {
    return std::any_of(Roster().begin(), Roster().end(), [&](const TovekAI* other) {
        return other != &caller && !other->enemyToAttack &&
               other->captureEnemyTimeStamp <= caller.captureEnemyTimeStamp && ReceivesCallsFromOthers(*other) &&
               MayBeFoundBySearch(*other, center, radius, layers);
    });
}

}  // namespace game
