// TovekAI: walking along paths, turning and the waypoint services. Sections: walking; turning; waypoints.
//
// MoveTo computes a fresh path on every call and steers by moving the agent directly (direction x speed x frame
// time), so the agent never walks a path of its own. Corners are reached within max(agent radius, 0.3); the last
// one within twice that, measured horizontally.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/fighters/TovekAI.h"

namespace game {

namespace {

float HorizontalDistance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// The direction from `from` to `to` at `from`'s height, normalised (zero when they stand on one vertical).
engine::Vec3 FlatDirection(engine::Vec3 from, engine::Vec3 to) {
    engine::Vec3 d = to - from;
    d.y = 0.0f;
    const float length = std::hypot(d.x, d.z);
    return length > engine::math::Epsilon ? d / length : engine::math::Zero();
}

/// A rotation reduced to its turn about the vertical axis.
engine::Quat YawOnly(engine::Quat q) {
    q.x = 0.0f;
    q.z = 0.0f;
    const float length = std::sqrt(q.w * q.w + q.y * q.y);
    return length > engine::math::Epsilon ? engine::Quat(q.w / length, 0.0f, q.y / length, 0.0f)
                                          : engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace

// ---- Walking ----

bool TovekAI::MoveTo(engine::Vec3 location, float moveSpeed, float turnSpeed, std::string_view animName, float animT,
                     std::string_view dir, float closestPointDistance) {
    const engine::Vec3 position = GetTransform().Position();
    if (dir == "front" && (!isAttacking || !enemyToAttack) &&
        engine::math::SqrMagnitude(location - lastCalcPathTarget_) < 1e-10f && cornersQueue_.empty()) {
        const float radius = AgentRadius();
        const float arrival = radius < 0.3f ? 0.6f : 2.0f * radius;
        if (HorizontalDistance(position, pathCorner) <= arrival) {
            movedToLocation = false;
            return true;
        }
    }

    cornersQueue_.clear();
    if (!IsPathReachable(location, true)) {
        // A target given up on is not remembered: else the arrival short cut above would report it reached next
        // time, measured to a corner of some earlier walk.
        if (dir != "front" || closestPointDistance <= 0.0f) return ForgetPathTarget();
        if (++closestPointElapsed > 5) {
            closestPointElapsed = 0;
            engine::Vec3 nearest;
            if (!ClosestNavMeshPoint(location, closestPointDistance, nearest)) return ForgetPathTarget();
            // `path` leads to the nearest reachable point now
            closestPointFor_ = location;
            closestPoint_ = nearest;
        } else if (path.Corners().empty() && closestPointFor_ == location) {
            // A target far off the mesh has no path at all, not even a partial one: keep walking to the nearest
            // point found for it rather than standing still between two searches.
            IsPathReachable(closestPoint_);
        }
    }
    const std::vector<engine::Vec3>& corners = path.Corners();
    if (corners.empty()) return ForgetPathTarget();  // no mesh under the fighter or the target: nothing to walk
    for (size_t i = 1; i < corners.size(); ++i) cornersQueue_.push_back(corners[i]);
    if (cornersQueue_.empty())
        pathCorner = corners.back();  // a one-corner path: the fighter stands on its target
    else
        GetNextCorner();
    return GoToCorner(animName, animT, moveSpeed, turnSpeed, dir);
}

bool TovekAI::ForgetPathTarget() {
    lastCalcPathTarget_ = engine::Vec3(engine::math::Infinity);
    return false;
}

void TovekAI::GetNextCorner() {
    if (cornersQueue_.empty()) return;
    pathCorner = cornersQueue_.front();
    cornersQueue_.pop_front();
}

bool TovekAI::GoToCorner(std::string_view animName, float animT, float moveSpeed, float turnSpeed,
                         std::string_view dir) {
    engine::Transform& self = GetTransform();
    const float radius = std::max(AgentRadius(), 0.3f);
    bool reached = false;
    if (cornersQueue_.empty()) {
        reached = HorizontalDistance(self.Position(), pathCorner) <= 2.0f * radius;
    } else if (engine::math::Distance(self.Position(), pathCorner) <= radius) {
        GetNextCorner();
    }

    if (state != State::attack && state != State::goingToCover && waypoints.useMovementTurning) {
        if (isturningToCorner) {
            if (!TurnTo(pathCorner, GetTurnAnim("left"), GetTurnAnim("right"), waypoints.turningAnimT,
                        waypoints.turnSpeed, waypoints.useTurnAnims))
                return false;
            isturningToCorner = false;
        }
        const float sensitivity = std::clamp(waypoints.movementTurningSensitivity, -1.0f, 0.97f);
        if (engine::math::Dot(self.Forward(), FlatDirection(self.Position(), pathCorner)) < sensitivity) {
            isturningToCorner = true;
            return false;
        }
    }

    RotateTo(pathCorner, turnSpeed);
    animManager.Play(animName, animT, false);
    if (useRootMotion) return reached;

    engine::Vec3 direction = self.Forward();
    if (dir == "backwards")
        direction = -self.Forward();
    else if (dir == "left")
        direction = -self.Right();
    else if (dir == "right")
        direction = self.Right();
    const engine::Vec3 step = direction * moveSpeed * engine::Time::DeltaTime();
    if (engine::NavMeshAgent* agent = navmeshAgent.Get(); agent && agent->Enabled())
        agent->Move(step);
    else
        self.SetPosition(self.Position() + step);
    return reached;
}

// ---- Turning ----

void TovekAI::RotateTo(engine::Vec3 location, float speed) {
    engine::Transform& self = GetTransform();
    const engine::Vec3 direction = FlatDirection(self.Position(), location);
    if (direction == engine::math::Zero()) return;
    const engine::Quat target = YawOnly(engine::math::LookRotation(direction, engine::math::Up()));
    const engine::Quat current = YawOnly(self.Rotation());
    self.SetRotation(engine::math::Slerp(current, target, engine::Time::DeltaTime() * speed));
}

bool TovekAI::TurnTo(engine::Vec3 location, std::string_view leftTurnAnim, std::string_view rightTurnAnim, float animT,
                     float turnSpeed, bool playAnims) {
    const engine::Transform& self = GetTransform();
    const engine::Vec3 direction = FlatDirection(self.Position(), location);
    if (engine::math::Dot(self.Forward(), direction) >= 0.97f || direction == engine::math::Zero()) return true;
    if (playAnims) {
        const bool right = engine::math::Dot(engine::math::Cross(self.Forward(), direction), engine::math::Up()) > 0.0f;
        animManager.Play(right ? rightTurnAnim : leftTurnAnim, animT, false);
    }
    RotateTo(location, turnSpeed == 0.0f ? waypoints.turnSpeed : turnSpeed);
    return false;
}

std::string TovekAI::GetTurnAnim(std::string_view dir) const {
    const bool normal = state == State::normal;
    if (dir == "right") return normal ? waypoints.rightTurnAnimNormal : waypoints.rightTurnAnimAlert;
    return normal ? waypoints.leftTurnAnimNormal : waypoints.leftTurnAnimAlert;
}

int TovekAI::AngleDir(engine::Vec3 fwd, engine::Vec3 targetDir, engine::Vec3 up) {
    const float d = engine::math::Dot(engine::math::Cross(fwd, targetDir), up);
    return d > 0.0f ? 1 : (d < 0.0f ? -1 : 0);
}

// ---- Waypoints ----

engine::Vec3 TovekAI::NextWayPoint() {
    const int count = static_cast<int>(waypoints.waypoints.size());
    if (count == 0) return endDestination;
    if (waypointIndex < count - 1)
        ++waypointIndex;
    else if (waypoints.loop)
        waypointIndex = 0;
    waypointIndex = std::clamp(waypointIndex, 0, count - 1);
    if (const engine::Transform* point = waypoints.waypoints[waypointIndex].Get()) endDestination = point->Position();
    return endDestination;
}

bool TovekAI::CheckWayPointRotation() {
    if (waypointIndex < 0 || waypointIndex >= static_cast<int>(waypoints.waypointsRotation.size())) return false;
    const engine::Vec2 facing = waypoints.waypointsRotation[waypointIndex];
    if (facing == engine::Vec2(0.0f)) return false;
    const engine::Vec3 direction = engine::math::Normalized(engine::Vec3(facing.x, 0.0f, facing.y));
    return engine::math::Dot(GetTransform().Forward(), direction) < 0.97f;
}

bool TovekAI::WayPointTurning() {
    if (waypointIndex < 0 || waypointIndex >= static_cast<int>(waypoints.waypointsRotation.size())) return true;
    const engine::Vec2 facing = waypoints.waypointsRotation[waypointIndex];
    if (facing == engine::Vec2(0.0f)) return true;
    const engine::Vec3 target = GetTransform().Position() + engine::Vec3(facing.x, 0.0f, facing.y);
    return TurnTo(target, GetTurnAnim("left"), GetTurnAnim("right"), waypoints.turningAnimT, waypoints.turnSpeed, true);
}

}  // namespace game
