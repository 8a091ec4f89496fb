/*
 * Moves the Transform behind the fighter's first waypoint, so whatever else uses that Transform
 * moves too. The lookup at start replaces any configured fighter; a missing fighter or waypoint is
 * skipped.
 */
#include "game/fighters/SetWayPointToPosition.h"

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"
#include "game/fighters/TovekAI.h"

namespace game {

void SetWayPointToPosition::OnStart() {
    tovekAI = GetComponent<TovekAI>();
}

void SetWayPointToPosition::OnUpdate() {
    const TovekAI* fighter = tovekAI.Get();
    if (!fighter || fighter->waypoints.waypoints.empty()) return;
    if (engine::Transform* first = fighter->waypoints.waypoints.front().Get())
        first->SetPosition(GetTransform().Position());
}

REFLECT_COMPONENT(SetWayPointToPosition, FIELDS(tovekAI));

}  // namespace game
