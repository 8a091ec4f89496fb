/*
 * Puts a patrol record into a consistent state against its owner's transform, and registers its
 * fields with their lower bounds for reflection.
 */
#include "game/fighters/TovekAIWaypoints.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"

namespace game::TovekAISpace {

void Waypoints::Validate(engine::Transform& self) {
    // Settled before the inspector copies are taken, so those two never both read true.
    if (loop && randomize) randomize = false;
    inspectorLoop = loop;
    inspectorRandomize = randomize;
    if (waypoints.empty()) {
        waypoints.emplace_back(&self);
        waypointsRotation.assign(1, engine::Vec2(0.0f));
    }
    // Leading offsets are kept: three waypoints with five offsets lose the last two, and with one
    // offset gain two zeros.
    waypointsRotation.resize(waypoints.size(), engine::Vec2(0.0f));
    for (engine::Vec2& r : waypointsRotation) {
        // An offset of (0.8, -0.2) becomes (0.5, -0.2).
        r.x = std::clamp(r.x, -0.5f, 0.5f);
        r.y = std::clamp(r.y, -0.5f, 0.5f);
    }
}

REFLECT_RECORD(Waypoints,
               FIELDS(waypoints, waypointsRotation, timeBeforeTurning, turnSpeed, loop, showWaypoints, randomize,
                      randomizeRadius, showRandomizeRadius, useMovementTurning, movementTurningSensitivity,
                      useTurnAnims, rightTurnAnimNormal, leftTurnAnimNormal, rightTurnAnimAlert, leftTurnAnimAlert,
                      turningAnimT, inspectorLoop, inspectorRandomize),
               RULES(AtLeast(timeBeforeTurning, 0), AtLeast(turnSpeed, 0), AtLeast(randomizeRadius, 0),
                     AtLeast(turningAnimT, 0)));

}  // namespace game::TovekAISpace
