// TovekAI: the navigation queries the behaviours use. Paths and samples cover all areas unless a query says so.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshArea.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/fighters/TovekAI.h"

namespace game {

namespace {

// Narrows the sampling in RandomNavMeshLocation; the other queries here pass AllAreas.
constexpr int kWalkableArea = 1;

// ForgetPathTarget stores positive infinity as its "no target" mark. std::isinf accepts both
// signs, hence the extra sign test.
bool HasPositiveInfinity(engine::Vec3 v) {
    const auto positiveInfinity = [](float f) { return std::isinf(f) && f > 0.0f; };
    return positiveInfinity(v.x) || positiveInfinity(v.y) || positiveInfinity(v.z);
}

}  // namespace

// A point within 0.3 of the mesh comes back unchanged, not snapped to the sample. Otherwise it is
// dropped onto the ground: a point 1.5 above the floor fails the sample, and the ray returns the
// floor point below it. With no ground either, the input is returned.
engine::Vec3 TovekAI::ValidateYPoint(engine::Vec3 pos) const {
    engine::NavMeshHit onMesh;
    if (engine::NavMesh::SamplePosition(pos, onMesh, 0.3f, engine::NavMesh::AllAreas)) return pos;
    engine::RaycastHit ground;
    if (engine::Physics::Raycast(pos, engine::math::Down(), ground, engine::math::Infinity, groundLayers))
        return ground.point;
    return pos;
}

// The zero vector means that nothing was found, and RandomNonZeroSpherePoint tests for exactly
// that. A range of 0 or less gives it without a query.
engine::Vec3 TovekAI::GetSamplePosition(engine::Vec3 point, float range) const {
    engine::NavMeshHit hit;
    if (range > 0.0f && engine::NavMesh::SamplePosition(point, hit, range, engine::NavMesh::AllAreas))
        return hit.position;
    return engine::math::Zero();
}

bool TovekAI::IsPathReachable(engine::Vec3 position, bool addAsLastCalcPath) {
    // Leaves before anything is written, so `path`, isPathReachable and the remembered target keep
    // their earlier values.
    if (HasPositiveInfinity(position)) return false;
    // Overwrites the member `path`, which MoveTo reads for its corners right after. A partial path
    // returns false but still leaves its corners there.
    engine::NavMesh::CalculatePath(ValidateYPoint(GetTransform().Position()), ValidateYPoint(position),
                                   engine::NavMesh::AllAreas, path);
    // Stores the position as given, not the validated one, because MoveTo compares it with the raw
    // location on the next call.
    if (addAsLastCalcPath) lastCalcPathTarget_ = position;
    isPathReachable = path.Status() == engine::NavMeshPathStatus::Complete;
    return isPathReachable;
}

bool TovekAI::ClosestNavMeshPoint(engine::Vec3 center, float range, engine::Vec3& result) {
    engine::NavMeshHit hit;
    // The reachability test also leaves `path` leading to the sampled point, which MoveTo then
    // walks. The remembered target is not changed, as the flag is not passed.
    if (range > 0.0f && engine::NavMesh::SamplePosition(center, hit, range, engine::NavMesh::AllAreas) &&
        IsPathReachable(hit.position)) {
        result = hit.position;
        return true;
    }
    result = engine::math::Zero();
    return false;
}

engine::Vec3 TovekAI::RandomSpherePoint(engine::Vec3 point, float range, bool divideRange) {
    // A range of -1 or less asks for the default of twice the agent height, which is 4 without an
    // agent. Values above -1 up to 0 are kept and end in the zero point.
    if (range <= -1.0f) range = 2.0f * AgentHeight();
    const engine::Vec3 u = engine::Random::OnUnitSphere();
    // Only x and z of the unit vector are used, so the draw stays at the height of `point`: with
    // range 4 and u = (0.6, 0.8, 0) the offset is 2.4 along x. The sample then searches within 4,
    // or 2 when the range is divided.
    const engine::Vec3 drawn{point.x + range * u.x, point.y, point.z + range * u.z};
    return GetSamplePosition(drawn, divideRange ? range * 0.5f : range);
}

engine::Vec3 TovekAI::RandomNonZeroSpherePoint(engine::Vec3 point, float range, bool divideRange,
                                               engine::Vec3 fallback) {
    for (int draw = 0; draw < kMaxPointDraws; ++draw) {
        const engine::Vec3 drawn = RandomSpherePoint(point, range, divideRange);
        if (drawn != engine::math::Zero()) return drawn;
    }
    engine::Log::Info("No navigation point found near ({}, {}, {}); using the fallback point.", point.x, point.y,
                      point.z);
    // The fallback is returned as given, without being sampled on the mesh.
    return fallback;
}

engine::Vec3 TovekAI::RandomNavMeshLocation() {
    const engine::Vec3 here = GetTransform().Position();
    if (!navmeshAgent) return here;
    const float radius = waypoints.randomizeRadius;
    const float tooNear = 2.0f * AgentRadius();
    // Points within twice the agent radius are drawn again (a small mesh may have nothing else: the last draw
    // stands); a failed sample (the zero point) is drawn again too, and never becomes the destination.
    engine::Vec3 point = engine::math::Zero();
    for (int draw = 0; draw < kMaxPointDraws; ++draw) {
        engine::NavMeshHit hit;
        // Drawn around StartPosition and not the current position, so repeated patrols do not
        // drift away from the start.
        const engine::Vec3 drawn = StartPosition + engine::Random::InsideUnitSphere() * radius;
        if (radius <= 0.0f || !engine::NavMesh::SamplePosition(drawn, hit, radius, kWalkableArea)) continue;
        point = hit.position;
        if (std::hypot(point.x - here.x, point.z - here.z) > tooNear) break;
    }
    if (point == engine::math::Zero()) {
        engine::Log::Info("No random patrol point found within {} m of the start; the fighter stays.", radius);
        point = here;
    }
    // NextWayPoint returns endDestination when the waypoint list is empty, so it then hands out
    // this point.
    endDestination = point;
    return point;
}

bool TovekAI::IsPointOnNavMesh(engine::Vec3 point, float radius) const {
    engine::NavMeshHit hit;
    return radius > 0.0f && engine::NavMesh::SamplePosition(point, hit, radius, engine::NavMesh::AllAreas);
}

float TovekAI::CalculateCornersDistanceFrom(engine::Vec3 beginLocation, engine::Vec3 destination) {
    // A local path keeps the query from replacing the member `path` that walking uses.
    engine::NavMeshPath fresh;
    engine::NavMesh::CalculatePath(ValidateYPoint(beginLocation), ValidateYPoint(destination),
                                   engine::NavMesh::AllAreas, fresh);
    const std::vector<engine::Vec3>& corners = fresh.Corners();
    // One corner has no segment to add up, so the straight distance to it is used. Otherwise the
    // segments are summed: corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7. No corners give 0.
    if (corners.size() == 1) return engine::math::Distance(beginLocation, corners[0]);
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) length += engine::math::Distance(corners[i - 1], corners[i]);
    return length;
}

bool TovekAI::FindClosestEdge(engine::Vec3 point, engine::Vec3& hitPoint) const {
    engine::NavMeshHit hit;
    const bool found = FindClosestEdge(point, hit);
    hitPoint = found ? hit.position : engine::math::Zero();
    return found;
}

bool TovekAI::FindClosestEdge(engine::Vec3 point, engine::NavMeshHit& hit) const {
    // Cleared first so that a hit passed in from an earlier query leaves nothing behind.
    hit = engine::NavMeshHit{};
    return engine::NavMesh::FindClosestEdge(point, hit, engine::NavMesh::AllAreas) && hit.hit;
}

float TovekAI::AgentRadius() const {
    // The fallback keeps the arrival tests usable without an agent: MoveTo then accepts 2 x 0.5 =
    // 1 as arrived.
    return navmeshAgent ? navmeshAgent->radius : 0.5f;
}

float TovekAI::AgentHeight() const {
    return navmeshAgent ? navmeshAgent->height : 2.0f;
}

}  // namespace game
