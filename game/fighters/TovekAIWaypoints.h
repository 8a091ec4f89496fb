#pragma once
// The fighter's patrol settings (TovekAI::waypoints). The patrol behaviours walk them; TovekAI's waypoint services
// (NextWayPoint, CheckWayPointRotation, WayPointTurning) step through them.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Transform;
}

namespace game::TovekAISpace {

struct Waypoints {
    SOAK_RECORD(Waypoints)
    /// Patrol points in order.
    std::vector<engine::Ref<engine::Transform>> waypoints;
    /// Per waypoint, a facing offset (x, z) to turn to on arrival; (0, 0) = no turn. Each axis in [-0.5, 0.5].
    std::vector<engine::Vec2> waypointsRotation;
    /// Seconds to wait at a waypoint before turning to its facing. [>= 0]
    float timeBeforeTurning = 0.2f;
    /// Turning speed used when a caller passes 0. [>= 0]
    float turnSpeed = 2.0f;
    /// After the last waypoint start again at the first. Excludes `randomize`.
    bool loop = false;
    bool showWaypoints = true;  ///< Editor drawing; not read.
    /// Patrol to random navigation points around the start position instead of the waypoint list.
    bool randomize = true;
    /// Radius of random patrol points around the start position, metres. [>= 0]
    float randomizeRadius = 20.0f;
    bool showRandomizeRadius = false;  ///< Editor drawing; not read.
    /// Turn in place before walking to a corner that lies far to the side.
    bool useMovementTurning = false;
    /// Minimum cosine between facing and corner direction for walking on without turning in place.
    float movementTurningSensitivity = 0.5f;
    /// Play turning animations while turning in place.
    bool useTurnAnims = false;
    /// Turning animations in `normal` and in every other state.
    std::string rightTurnAnimNormal;
    std::string leftTurnAnimNormal;
    std::string rightTurnAnimAlert;
    std::string leftTurnAnimAlert;
    /// Cross-fade time of turning animations, seconds. [>= 0]
    float turningAnimT = 0.25f;
    // Editor copies used to keep `loop` and `randomize` exclusive.
    bool inspectorLoop = false;
    bool inspectorRandomize = false;

    /// Load-time validation: `loop` and `randomize` exclude each other (loop wins); an empty list receives `self`
    /// with a (0, 0) rotation; the rotation list is rebuilt to the waypoint count, existing values clamped to
    /// [-0.5, 0.5] per axis, new ones (0, 0). Waypoints at the zero point are left to the scene (they are objects).
    void Validate(engine::Transform& self);
};

}  // namespace game::TovekAISpace
