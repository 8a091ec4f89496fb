/*
 * Keeps one crowd slot in step with one scene object and follows paths through it. Attach takes a
 * slot, remembered as mesh serial plus index, and the other methods reach it again through Bound.
 * A path goes from PlanTo to FollowPath and into the slot's corridor. Each frame PreStep takes in
 * outside moves of the object and the current settings, and PostStep measures what is left of the
 * path, handles arrival and writes the transform. The transform version saved with those writes
 * tells the agent's own changes from those of other code.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

REFLECT_COMPONENT(NavMeshAgent,
                  FIELDS(speed, angularSpeed, acceleration, stoppingDistance, autoBraking, radius, height, baseOffset,
                         avoidancePriority, obstacleAvoidanceType, areaMask, updatePosition, updateRotation),
                  OPERATIONS(ResetPath, Stop, Resume));

namespace {

/// Within this many metres of the end of its path an agent is put on the end and arrives.
constexpr float kArriveSnap = 0.05f;
/// A destination farther from the mesh than a path end may be is replaced by the nearest mesh point this near.
constexpr float kFarTargetSearch = 20.0f;
/// Polygons a crowd corridor holds (dtCrowd's own limit); longer paths are followed in pieces.
constexpr int kCorridorCapacity = 256;
// Corners one straight-path query may return; at three floats each, the stack buffers hold 384
// floats.
constexpr int kMaxMeasureCorners = 128;

Vec3 ToVec(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

// ---- Binding and placement ----

NavMeshAgent::Binding NavMeshAgent::Bound() const {
    // The slot is looked up by serial and index each time, because a pointer to it dies when the
    // crowd grows or its mesh goes. Each failed step gives an empty Binding, so callers need to
    // test only `agent`. Do not use a Binding across an Attach.
    if (crowdIndex_ < 0) return {};
    NavigationSystem* system = GetEngine().FindModule<NavigationSystem>();
    NavigationSystem::SceneNav* nav = system ? system->FindBySerial(meshSerial_) : nullptr;
    if (!nav || !nav->crowd) return {};
    dtCrowdAgent* agent = nav->crowd->Agent(crowdIndex_);
    if (!agent || agent->state == DT_CROWDAGENT_STATE_INVALID) return {};
    return {nav->crowd.get(), agent, nav->mesh.get()};
}

// The first candidate mesh with a polygon in reach wins, even if a later one is closer. The
// minimums keep small agents placeable: radius 0.5 and height 2 search 1 m sideways and 2 m up or
// down, while radius 0.1 and height 0.5 still get 0.5 m and 1 m.
bool NavMeshAgent::FindPlacement(Vec3 surfacePoint, uint64_t& meshSerial, Vec3& point) const {
    NavigationSystem* system = &GetEngine().Module<NavigationSystem>();
    const float across = std::max(2.0f * radius, 0.5f);
    const Vec3 extents(across, std::max(height, 1.0f), across);
    for (NavigationSystem::SceneNav* nav : system->CandidatesFor(Object().GetScene()))
        if (nav->mesh->FindNearest(surfacePoint, extents, math::Infinity, areaMask, point) != 0) {
            meshSerial = nav->mesh->Serial();
            return true;
        }
    return false;
}

bool NavMeshAgent::Attach(Vec3 surfacePoint, bool warn) {
    uint64_t serial = 0;
    Vec3 point;
    NavigationSystem::SceneNav* nav = nullptr;
    if (FindPlacement(surfacePoint, serial, point)) nav = GetEngine().Module<NavigationSystem>().FindBySerial(serial);
    if (!nav) {
        if (warn)
            Log::Warning(
                "NavMeshAgent \"{}\": not close enough to a nav mesh at ({:.2f}, {:.2f}, {:.2f}); it stays "
                "off the mesh",
                Object().Path(), surfacePoint.x, surfacePoint.y, surfacePoint.z);
        return false;
    }
    // Detaching only after a mesh was found leaves the agent in place when the search fails.
    // Detaching before Add lets it re-enter a full crowd through the slot it has just freed.
    Detach();
    const int index =
        nav->crowd->Add(point, std::clamp(radius, 0.05f, NavCrowd::kMaxAgentRadius), std::max(height, 0.01f));
    if (index < 0) {
        Log::Warning("NavMeshAgent \"{}\": the nav mesh already holds {} agents; it stays off the mesh",
                     Object().Path(), NavCrowd::kMaxAgents);
        return false;
    }
    meshSerial_ = serial;
    crowdIndex_ = index;
    warnedOffMesh_ = false;
    if (updatePosition) WritePosition(Bound());
    return true;
}

// Path state is left alone, so PreStep can move the agent to a new slot and replan to the same
// destination. A second call does nothing.
void NavMeshAgent::Detach() {
    if (crowdIndex_ < 0) return;
    NavigationSystem* system = GetEngine().FindModule<NavigationSystem>();
    if (NavigationSystem::SceneNav* nav = system ? system->FindBySerial(meshSerial_) : nullptr)
        nav->crowd->Remove(crowdIndex_);
    crowdIndex_ = -1;
    meshSerial_ = 0;
}

// One warning per stay off the mesh: the flag set here is cleared by the next successful Attach.
void NavMeshAgent::WarnOffMesh(const char* what) const {
    if (warnedOffMesh_) return;
    warnedOffMesh_ = true;
    Log::Warning("NavMeshAgent \"{}\": {} needs an agent on a nav mesh; this one is off the mesh", Object().Path(),
                 what);
}

void NavMeshAgent::WritePosition(const Binding& b) {
    if (!b.agent) return;
    Transform& t = GetTransform();
    // Inverse of PivotToSurface: a surface height of 1.0 with baseOffset 0.5 puts the pivot at
    // 1.5.
    t.SetPosition(ToVec(b.agent->npos) + Vec3(0.0f, baseOffset, 0.0f));
    // Read after the write; an earlier value would make PreStep take this write for a move by
    // other code.
    writtenVersion_ = t.Version();
}

void NavMeshAgent::OnEnable() {
    GetEngine().Module<NavigationSystem>().Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavigationSystem* system = GetEngine().FindModule<NavigationSystem>()) system->Unregister(*this);
    Detach();
    hasPath_ = false;
    arrived_ = false;
    remaining_ = 0.0f;
}

// ---- Destination mode ----

bool NavMeshAgent::PlanTo(const Binding& b, Vec3 target, NavMeshPath& path) const {
    // Starting from the corridor's own first polygon gives a path that FollowPath can take over
    // directly.
    const uint32_t start = b.agent->corridor.getFirstPoly();
    const Vec3 from = ToVec(b.agent->npos);
    if (b.mesh->PathFrom(start, from, target, areaMask, path)) return true;
    // Far from the mesh: head for the mesh point nearest the target; that cannot reach it.
    NavMeshHit hit;
    // Once the direct plan has failed, a target 12 m from the nearest mesh point is approached up
    // to that point, while one 25 m away fails.
    if (!b.mesh->SamplePosition(target, hit, kFarTargetSearch, areaMask) ||
        !b.mesh->PathFrom(start, from, hit.position, areaMask, path))
        return false;
    // Set after PathFrom, which may have found a complete way to the substitute point.
    path.status_ = NavMeshPathStatus::Partial;
    return true;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    destination_ = target;
    const Binding b = Bound();
    if (!b.agent) {
        WarnOffMesh("SetDestination");
        hasPath_ = false;
        return false;
    }
    NavMeshPath path;
    if (!PlanTo(b, target, path)) {
        Log::Warning("NavMeshAgent \"{}\": no nav mesh near the destination ({:.2f}, {:.2f}, {:.2f})", Object().Path(),
                     target.x, target.y, target.z);
        // destination_ already holds the new target, so the old path must go or the two would
        // disagree.
        ResetPath();
        return false;
    }
    FollowPath(path);
    return true;
}

Vec3 NavMeshAgent::Destination() const {
    return hasPath_ ? destination_ : NextPosition();
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (path.Status() == NavMeshPathStatus::Invalid || path.Corners().empty()) return false;
    const Binding b = Bound();
    if (!b.agent) {
        WarnOffMesh("SetPath");
        return false;
    }
    destination_ = path.Corners().back();
    // Polygon references have meaning only on their own mesh, hence the serial test before the
    // polygon test. A path without polygons, such as CurrentPath gives after arrival, is planned
    // anew to its last corner.
    if (path.meshSerial_ == meshSerial_ && !path.polys_.empty() &&
        path.polys_.front() == b.agent->corridor.getFirstPoly()) {
        FollowPath(path);
        return true;
    }
    NavMeshPath fresh;
    if (!PlanTo(b, destination_, fresh)) return false;
    FollowPath(fresh);
    return true;
}

bool NavMeshAgent::CalculatePath(Vec3 target, NavMeshPath& path) const {
    path.ClearCorners();
    const Binding b = Bound();
    if (!b.agent) {
        WarnOffMesh("CalculatePath");
        return false;
    }
    // Unlike SetDestination, this has no fallback for a target far from the mesh.
    return b.mesh->PathFrom(b.agent->corridor.getFirstPoly(), ToVec(b.agent->npos), target, areaMask, path);
}

void NavMeshAgent::FollowPath(const NavMeshPath& path) {
    const Binding b = Bound();
    if (!b.agent || path.polys_.empty()) return;
    pathStatus_ = path.status_;
    pathEnd_ = path.corners_.back();
    hasPath_ = true;
    arrived_ = false;
    // The path may begin at another point of the agent's polygon, so the way to its first corner
    // counts too: 0.2 m to that corner and 5 m of path give 5.2 m.
    remaining_ = math::Distance(ToVec(b.agent->npos), path.corners_.front()) + path.Length();

    // Hand the corridor to the crowd as a finished request (the crowd would otherwise plan it again over frames).
    dtCrowdAgent& ag = *b.agent;
    // A path of 300 polygons hands over its first 256, and the corridor then aims at the point of
    // the 256th that is closest to the path's end.
    const int count = std::min(static_cast<int>(path.polys_.size()), kCorridorCapacity);
    Vec3 corridorEnd = pathEnd_;
    if (count < static_cast<int>(path.polys_.size())) {
        // Too long for one corridor: the crowd plans the rest once the agent nears the cut.
        float closest[3];
        if (dtStatusSucceed(b.mesh->Query()->closestPointOnPoly(path.polys_[static_cast<size_t>(count - 1)],
                                                                &pathEnd_.x, closest, nullptr)))
            corridorEnd = ToVec(closest);
    }
    // setCorridor replaces the target and polygons but not the corridor's position, which is why
    // the path must start in the agent's polygon.
    ag.corridor.setCorridor(&corridorEnd.x, path.polys_.data(), count);
    // Drops the cached wall segments, so the next step collects them again around the agent.
    ag.boundary.reset();
    ag.partial = false;
    // The end of the whole path, even when the corridor was cut: a last corridor polygon that
    // differs from targetRef tells the crowd there is more to plan.
    ag.targetRef = path.polys_.back();
    dtVcopy(ag.targetPos, &pathEnd_.x);
    ag.targetPathqRef = DT_PATHQ_INVALID;
    ag.targetReplan = false;
    ag.targetReplanTime = 0.0f;
    ag.targetState = DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::Repath() {
    const Binding b = Bound();
    if (!b.agent || !hasPath_) return false;
    NavMeshPath path;
    if (!PlanTo(b, destination_, path)) {
        ResetPath();
        return false;
    }
    FollowPath(path);
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    arrived_ = false;
    remaining_ = 0.0f;
    pathStatus_ = NavMeshPathStatus::Invalid;
    // Velocity is left as it is, unlike in Arrive, so a walking agent brakes within its
    // acceleration.
    if (const Binding b = Bound(); b.agent) b.crowd->Detour().resetMoveTarget(crowdIndex_);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    // A stopped agent keeps its corridor with a top speed of 0 (PreStep), so it brakes and resumes in place.
    stopped_ = stopped;
}

NavMeshPath NavMeshAgent::CurrentPath() const {
    NavMeshPath path;
    const Binding b = Bound();
    if (!b.agent || !hasPath_) return path;
    const dtCrowdAgent& ag = *b.agent;
    const Vec3 from = ToVec(ag.npos);
    path.status_ = pathStatus_;
    path.meshSerial_ = meshSerial_;
    // After arrival the crowd has no target and this block is skipped. The result is then the
    // agent's position, followed by the path's end if that is more than 1 mm away.
    if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.corridor.getPathCount() > 0) {
        float corners[kMaxMeasureCorners * 3];
        int count = 0;
        b.mesh->Query()->findStraightPath(&from.x, ag.corridor.getTarget(), ag.corridor.getPath(),
                                          ag.corridor.getPathCount(), corners, nullptr, nullptr, &count,
                                          kMaxMeasureCorners);
        for (int i = 0; i < count; ++i) path.corners_.push_back(ToVec(&corners[i * 3]));
        path.polys_.assign(ag.corridor.getPath(), ag.corridor.getPath() + ag.corridor.getPathCount());
    }
    if (path.corners_.empty()) path.corners_.push_back(from);
    if (math::Distance(path.corners_.back(), pathEnd_) > 1e-3f) path.corners_.push_back(pathEnd_);
    return path;
}

Vec3 NavMeshAgent::SteeringTarget() const {
    const Binding b = Bound();
    if (!b.agent || !hasPath_) return NextPosition();
    // cornerVerts lists the corners ahead, nearest first, so its first three floats are the next
    // corner.
    if (!arrived_ && b.agent->targetState == DT_CROWDAGENT_TARGET_VALID && b.agent->ncorners > 0)
        return ToVec(b.agent->cornerVerts);
    return pathEnd_;
}

// ---- Motion ----

Vec3 NavMeshAgent::Velocity() const {
    const Binding b = Bound();
    return b.agent ? ToVec(b.agent->vel) : Vec3(0.0f);
}

void NavMeshAgent::SetVelocity(Vec3 velocity) {
    if (const Binding b = Bound(); b.agent) {
        // The next step accelerates from vel; nvel is set as well so that DesiredVelocity agrees
        // until that step computes a new one.
        dtVcopy(b.agent->vel, &velocity.x);
        dtVcopy(b.agent->nvel, &velocity.x);
    }
}

Vec3 NavMeshAgent::DesiredVelocity() const {
    const Binding b = Bound();
    return b.agent ? ToVec(b.agent->nvel) : Vec3(0.0f);
}

// ---- Manual mode ----

void NavMeshAgent::Move(Vec3 offset) {
    const Binding b = Bound();
    if (!b.agent) {
        WarnOffMesh("Move");
        return;
    }
    const Vec3 target = ToVec(b.agent->npos) + offset;
    const dtQueryFilter* filter = b.crowd->Detour().getFilter(b.agent->params.queryFilterType);
    // Moves along the surface from the current polygon, stops at borders and updates the corridor
    // to match. The crowd keeps npos separately, so the result must be copied back.
    b.agent->corridor.movePosition(&target.x, b.mesh->Query(), filter);
    dtVcopy(b.agent->npos, b.agent->corridor.getPos());
    if (updatePosition) WritePosition(b);
}

Vec3 NavMeshAgent::NextPosition() const {
    const Binding b = Bound();
    return b.agent ? ToVec(b.agent->npos) : PivotToSurface(GetTransform().Position());
}

void NavMeshAgent::SetNextPosition(Vec3 position) {
    // Move adds the same position that is subtracted here: from x = 2 to x = 5 the offset is 3.
    Move(position - NextPosition());
}

bool NavMeshAgent::Warp(Vec3 position) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("NavMeshAgent \"{}\": Warp needs an enabled agent", Object().Path());
        return false;
    }
    uint64_t serial = 0;
    Vec3 point;
    // Searching before anything is changed keeps slot and path intact on failure; Attach then
    // repeats the search.
    if (!FindPlacement(position, serial, point)) {
        Log::Warning(
            "NavMeshAgent \"{}\": Warp to ({:.2f}, {:.2f}, {:.2f}) found no nav mesh near; the agent stays "
            "where it was",
            Object().Path(), position.x, position.y, position.z);
        return false;
    }
    hasPath_ = false;
    arrived_ = false;
    remaining_ = 0.0f;
    return Attach(position, true);
}

// ---- The frame (NavigationSystem::OnAnimate) ----

void NavMeshAgent::PreStep() {
    Binding b = Bound();
    if (!b.agent) {
        // IsOnNavMesh() tests only the index, so it must be cleared here to turn false.
        if (crowdIndex_ >= 0) Detach();  // its mesh went away
        return;
    }
    Transform& t = GetTransform();
    if (updatePosition && !followedLastFrame_) {
        WritePosition(b);  // switched back on: the object comes to the agent
    } else if (updatePosition && t.Version() != writtenVersion_) {
        const Vec3 wanted = PivotToSurface(t.Position());
        const float moved = math::Distance(wanted, ToVec(b.agent->npos));
        // With radius 0.5, an object moved by 0.8 m is placed anew, which can cross gaps, and one
        // moved by 0.3 m slides. Differences up to 0.1 mm count as rounding.
        if (moved > std::max(radius, 0.05f)) {
            // Other code put the object elsewhere: the agent goes there and walks on from there.
            const bool walking = hasPath_ && !arrived_;
            if (!Attach(wanted, true)) {
                Detach();
                hasPath_ = false;
                followedLastFrame_ = updatePosition;
                return;
            }
            // The new slot has no corridor yet, so the way to destination_ is planned from the new
            // place.
            if (walking) Repath();
            // The agent now has another slot, and Add may have replaced the crowd's storage, so
            // the earlier binding is dead.
            b = Bound();
            if (!b.agent) return;
        } else if (moved > 1e-4f) {
            // A nudge (physics, a small correction): slide there over the mesh.
            const dtQueryFilter* filter = b.crowd->Detour().getFilter(b.agent->params.queryFilterType);
            b.agent->corridor.movePosition(&wanted.x, b.mesh->Query(), filter);
            dtVcopy(b.agent->npos, b.agent->corridor.getPos());
        }
        // Also reached when the version rose without a real move, for example by a rotation, so
        // the same change is not examined again next frame.
        writtenVersion_ = t.Version();
    }
    followedLastFrame_ = updatePosition;

    // Starts from the slot's current values, so parameters not set below keep theirs.
    dtCrowdAgentParams params = b.agent->params;
    params.radius = std::clamp(radius, 0.05f, NavCrowd::kMaxAgentRadius);
    params.height = std::max(height, 0.01f);
    params.maxAcceleration = std::max(acceleration, 0.0f);
    float top = std::max(speed, 0.0f);
    // Braking caps the speed at sqrt(2 * acceleration * distance), from which a halt takes just
    // that distance. With acceleration 8, 1 m left allows 4 m/s, so a speed of 3.5 still holds;
    // 0.25 m left allows 2 m/s.
    if (stopped_)
        top = 0.0f;
    else if (autoBraking && hasPath_ && !arrived_ && params.maxAcceleration > 0.0f)
        top = std::min(top, std::sqrt(2.0f * params.maxAcceleration * std::max(0.0f, remaining_ - stoppingDistance)));
    params.maxSpeed = top;
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // The flags are rebuilt each frame, so leaving this one out turns avoidance off for the coming
    // step. maxSpeed must be final by now, because the test depends on it.
    if (obstacleAvoidanceType != ObstacleAvoidanceType::None && avoidancePriority > 0 &&
        !NavCrowd::AvoidanceChangesNothing(*b.agent, params.maxSpeed)) {
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // The enum's number is the index of the crowd's avoidance settings, from 1 for LowQuality
        // to 4 for HighQuality.
        params.obstacleAvoidanceType = static_cast<unsigned char>(obstacleAvoidanceType);
    }
    params.queryFilterType = static_cast<unsigned char>(b.crowd->FilterFor(areaMask));
    b.crowd->Detour().updateAgentParameters(crowdIndex_, &params);
}

float NavMeshAgent::MeasureRemaining(const Binding& b) const {
    const dtCrowdAgent& ag = *b.agent;
    const Vec3 from = ToVec(ag.npos);
    // Without a valid crowd target there is no corridor to measure, so the straight distance
    // stands in.
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return math::Distance(from, pathEnd_);
    if (ag.ncorners == 0) return math::Distance(from, ToVec(ag.corridor.getTarget()));
    float length = 0.0f;
    Vec3 previous = from;
    // The flag means the listed corners reach the corridor's end, so adding up their legs is
    // enough: 2 m to the first and 3 m on to the last give 5 m.
    if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) {
        for (int i = 0; i < ag.ncorners; ++i) {
            const Vec3 corner = ToVec(&ag.cornerVerts[i * 3]);
            length += math::Distance(previous, corner);
            previous = corner;
        }
        return length;
    }
    // The end is beyond the crowd's look-ahead: measure the whole corridor.
    float corners[kMaxMeasureCorners * 3];
    int count = 0;
    b.mesh->Query()->findStraightPath(&from.x, ag.corridor.getTarget(), ag.corridor.getPath(),
                                      ag.corridor.getPathCount(), corners, nullptr, nullptr, &count,
                                      kMaxMeasureCorners);
    for (int i = 0; i < count; ++i) {
        const Vec3 corner = ToVec(&corners[i * 3]);
        length += math::Distance(previous, corner);
        previous = corner;
    }
    return length + math::Distance(previous, pathEnd_);  // a corridor cut short ends before the path does
}

void NavMeshAgent::Arrive(const Binding& b) {
    dtCrowdAgent& ag = *b.agent;
    // With stoppingDistance 1, an agent arriving at 0.9 m stays there and remaining_ keeps 0.9;
    // only one within the snap distance is moved onto the end.
    if (remaining_ <= kArriveSnap) {
        const dtQueryFilter* filter = b.crowd->Detour().getFilter(ag.params.queryFilterType);
        ag.corridor.movePosition(&pathEnd_.x, b.mesh->Query(), filter);
        dtVcopy(ag.npos, ag.corridor.getPos());
        remaining_ = 0.0f;
    }
    b.crowd->Detour().resetMoveTarget(crowdIndex_);
    // resetMoveTarget does not clear vel, and without this the agent would coast on past its
    // arrival point.
    dtVset(ag.vel, 0.0f, 0.0f, 0.0f);
    dtVset(ag.nvel, 0.0f, 0.0f, 0.0f);
    dtVset(ag.dvel, 0.0f, 0.0f, 0.0f);
    arrived_ = true;
}

void NavMeshAgent::PostStep(float deltaTime) {
    const Binding b = Bound();
    if (!b.agent) return;
    if (hasPath_ && !arrived_) {
        remaining_ = MeasureRemaining(b);
        // A stopped agent does not arrive, so Resume can carry on along the path. The snap test is
        // needed because a stoppingDistance of 0 would hardly ever be met exactly.
        if (!stopped_ && (remaining_ <= stoppingDistance || remaining_ <= kArriveSnap)) Arrive(b);
    }
    // Comes after Arrive, so a snap onto the end shows in the same frame.
    if (updatePosition) WritePosition(b);
    if (updateRotation) {
        const Vec3 v = ToVec(b.agent->vel);
        // Compares squares: at 1 cm/s or less the direction is too unsteady to turn towards.
        if (v.x * v.x + v.z * v.z > 1e-4f) {
            Transform& t = GetTransform();
            Vec3 euler = t.EulerAngles();
            // Yaw counts from +Z, so walking along +X gives 90 degrees. At angularSpeed 120, a
            // frame of 0.02 s turns the object by at most 2.4 degrees.
            const float yaw = std::atan2(v.x, v.z) * math::Rad2Deg;
            euler.y = math::MoveTowardsAngle(euler.y, yaw, std::max(angularSpeed, 0.0f) * deltaTime);
            t.SetEulerAngles(euler);
            // The turn raises the version too; without this PreStep would take it for an outside
            // move.
            if (updatePosition) writtenVersion_ = t.Version();
        }
    }
}

}  // namespace engine
