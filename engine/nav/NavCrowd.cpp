#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

namespace {

/// A Detour crowd with `capacity` slots on `mesh`; null when out of memory.
dtCrowd* NewCrowd(int capacity, const NavMeshData& mesh) {
    dtCrowd* crowd = dtAllocCrowd();
    if (crowd && crowd->init(capacity, NavCrowd::kMaxAgentRadius, mesh.Detour())) return crowd;
    dtFreeCrowd(crowd);
    return nullptr;
}

/// Gives the slot `to` of another crowd on the same mesh everything of `from`, so it steps on exactly as it would
/// have.
void CopyAgent(const dtCrowdAgent& from, dtCrowdAgent& to) {
    to.state = from.state;
    to.partial = from.partial;
    to.corridor.reset(from.corridor.getFirstPoly(), from.corridor.getPos());
    if (from.corridor.getPathCount() > 0)
        to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), from.corridor.getPathCount());
    // The walls around the agent: plain arrays only, but Detour keeps their copy private.
    std::memcpy(static_cast<void*>(&to.boundary), &from.boundary,  // NOLINT(bugprone-undefined-memory-manipulation)
                sizeof(dtLocalBoundary));
    to.topologyOptTime = from.topologyOptTime;
    std::copy(std::begin(from.neis), std::end(from.neis), std::begin(to.neis));
    to.nneis = from.nneis;
    to.desiredSpeed = from.desiredSpeed;
    dtVcopy(to.npos, from.npos);
    dtVcopy(to.disp, from.disp);
    dtVcopy(to.dvel, from.dvel);
    dtVcopy(to.nvel, from.nvel);
    dtVcopy(to.vel, from.vel);
    to.params = from.params;
    std::copy(std::begin(from.cornerVerts), std::end(from.cornerVerts), std::begin(to.cornerVerts));
    std::copy(std::begin(from.cornerFlags), std::end(from.cornerFlags), std::begin(to.cornerFlags));
    std::copy(std::begin(from.cornerPolys), std::end(from.cornerPolys), std::begin(to.cornerPolys));
    to.ncorners = from.ncorners;
    to.targetState = from.targetState;
    to.targetRef = from.targetRef;
    dtVcopy(to.targetPos, from.targetPos);
    to.targetReplan = from.targetReplan;
    to.targetReplanTime = from.targetReplanTime;
    // A path search in flight belongs to the old crowd's queue: it queues again in the new one.
    to.targetPathqRef = DT_PATHQ_INVALID;
    if (from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
        to.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
}

/// True when moving the agent to where it stands keeps it exactly there: Detour's walk over the surface ends at once
/// for a point inside the start polygon (on an edge it may round onto the edge or into a neighbour).
bool InsideItsPolygon(const dtNavMesh& mesh, const dtCrowdAgent& agent) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(agent.corridor.getFirstPoly(), &tile, &poly))) return false;
    float verts[DT_VERTS_PER_POLYGON * 3];
    const int count = poly->vertCount;
    for (int i = 0; i < count; ++i)
        dtVcopy(&verts[static_cast<size_t>(i) * 3], &tile->verts[static_cast<size_t>(poly->verts[i]) * 3]);
    return dtPointInPolygon(agent.npos, verts, count);
}

bool IsZero(const float* v) {
    return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f;
}

}  // namespace

NavCrowd::NavCrowd(const NavMeshData& mesh) : mesh_(mesh) {
    crowd_ = NewCrowd(kInitialCapacity, mesh);
    if (!crowd_) {
        Log::Error("Nav mesh crowd: out of memory; agents stay off the mesh");
        return;
    }
    capacity_ = kInitialCapacity;
    filterMasks_.fill(0);
    filterMasks_[0] = -1;
    NavMeshData::SetFilter(*crowd_->getEditableFilter(0), -1);
    SetPredictionTime(2.0f);
}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(crowd_);
}

void NavCrowd::SetPredictionTime(float seconds) {
    if (!crowd_ || seconds == predictionTime_) return;
    predictionTime_ = seconds;
    // Avoidance profiles 1..4: low, medium, good and high quality (profile 0 keeps Detour's defaults).
    struct Profile {
        unsigned char divs, rings, depth;
    };
    static constexpr Profile kProfiles[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(0);
    params.horizTime = seconds;
    for (int i = 0; i < 4; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = kProfiles[i].divs;
        params.adaptiveRings = kProfiles[i].rings;
        params.adaptiveDepth = kProfiles[i].depth;
        crowd_->setObstacleAvoidanceParams(i + 1, &params);
    }
}

int NavCrowd::FilterFor(int areaMask) {
    if (areaMask == -1 || !crowd_) return 0;
    for (int i = 0; i < filterCount_; ++i)
        if (filterMasks_[static_cast<size_t>(i)] == areaMask) return i;
    if (filterCount_ >= static_cast<int>(filterMasks_.size())) {
        Log::Warning("Nav mesh crowd: more than {} area masks in use; mask {} uses every area", filterMasks_.size(),
                     areaMask);
        return 0;
    }
    const int slot = filterCount_++;
    filterMasks_[static_cast<size_t>(slot)] = areaMask;
    NavMeshData::SetFilter(*crowd_->getEditableFilter(slot), areaMask);
    return slot;
}

bool NavCrowd::Grow() {
    if (capacity_ >= kMaxAgents) return false;
    const int capacity = std::min(capacity_ * 2, kMaxAgents);
    dtCrowd* bigger = NewCrowd(capacity, mesh_);
    if (!bigger) {
        Log::Error("Nav mesh crowd: out of memory for {} agents; it keeps {}", capacity, capacity_);
        return false;
    }
    for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i) *bigger->getEditableFilter(i) = *crowd_->getFilter(i);
    for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
        bigger->setObstacleAvoidanceParams(i, crowd_->getObstacleAvoidanceParams(i));
    // Detour puts a new agent in the first free slot: filling the slots in order keeps every index.
    for (int i = 0; i < capacity_; ++i) {
        const dtCrowdAgent& from = *crowd_->getAgent(i);
        if (bigger->addAgent(from.npos, &from.params) != i) {
            dtFreeCrowd(bigger);
            return false;
        }
        if (from.active) CopyAgent(from, *bigger->getEditableAgent(i));
    }
    for (int i = 0; i < capacity_; ++i)
        if (!crowd_->getAgent(i)->active) bigger->removeAgent(i);
    dtFreeCrowd(crowd_);
    crowd_ = bigger;
    capacity_ = capacity;
    settled_.clear();
    return true;
}

int NavCrowd::Add(Vec3 position, float radius, float height) {
    if (!crowd_ || (activeCount_ >= capacity_ && !Grow())) return -1;
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = radius * 12.0f;
    params.pathOptimizationRange = radius * 30.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    const int index = crowd_->addAgent(&position.x, &params);
    if (index >= 0) ++activeCount_;
    settled_.clear();
    return index;
}

void NavCrowd::Remove(int index) {
    if (!crowd_ || index < 0 || index >= capacity_ || !crowd_->getAgent(index)->active) return;
    crowd_->removeAgent(index);
    --activeCount_;
    settled_.clear();
}

dtCrowdAgent* NavCrowd::Agent(int index) {
    if (!crowd_ || index < 0 || index >= capacity_) return nullptr;
    dtCrowdAgent* agent = crowd_->getEditableAgent(index);
    return agent && agent->active ? agent : nullptr;
}

bool NavCrowd::AvoidanceChangesNothing(const dtCrowdAgent& agent, float maxSpeed) {
    if (agent.desiredSpeed != 0.0f || !IsZero(agent.dvel)) return false;
    // Without a target the crowd leaves the desired speed and velocity as they are; with one (never a velocity
    // request here) it sets them from the top speed, exactly 0 for a top speed of 0.
    return agent.targetState == DT_CROWDAGENT_TARGET_NONE ||
           (agent.targetState != DT_CROWDAGENT_TARGET_VELOCITY && maxSpeed == 0.0f);
}

void NavCrowd::Update(float deltaTime) {
    if (!crowd_ || activeCount_ == 0 || deltaTime <= 0.0f) return;
    if (AtRest()) {
        ++stepsSkipped_;
        return;
    }
    crowd_->update(deltaTime, nullptr);
    Settle();
}

bool NavCrowd::AtRest() {
    if (settled_.size() != static_cast<size_t>(capacity_)) return false;
    for (int i = 0; i < capacity_; ++i) {
        const dtCrowdAgent& ag = *crowd_->getAgent(i);
        const Settled& was = settled_[static_cast<size_t>(i)];
        const bool walking = ag.active && ag.state == DT_CROWDAGENT_STATE_WALKING;
        if (walking != was.walking) return false;
        if (!walking) continue;  // the step leaves the others alone
        // Standing with nothing to do: the step would find no velocity and, alone in its reach, no push.
        if (ag.targetState != DT_CROWDAGENT_TARGET_NONE || ag.desiredSpeed != 0.0f || !IsZero(ag.vel) ||
            !IsZero(ag.dvel) || ag.nneis != 0)
            return false;
        // Untouched since the last step, which left it where the step would leave it again.
        const dtCrowdAgentParams& p = ag.params;
        if (ag.corridor.getFirstPoly() != was.poly || ag.npos[0] != was.position[0] || ag.npos[1] != was.position[1] ||
            ag.npos[2] != was.position[2] || p.radius != was.radius || p.height != was.height ||
            p.collisionQueryRange != was.reach || p.queryFilterType != was.filter)
            return false;
        if (!InsideItsPolygon(*mesh_.Detour(), ag)) return false;
    }
    return true;
}

void NavCrowd::Settle() {
    settled_.resize(static_cast<size_t>(capacity_));
    for (int i = 0; i < capacity_; ++i) {
        const dtCrowdAgent& ag = *crowd_->getAgent(i);
        Settled& s = settled_[static_cast<size_t>(i)];
        s.walking = ag.active && ag.state == DT_CROWDAGENT_STATE_WALKING;
        s.poly = ag.corridor.getFirstPoly();
        s.position = {ag.npos[0], ag.npos[1], ag.npos[2]};
        s.radius = ag.params.radius;
        s.height = ag.params.height;
        s.reach = ag.params.collisionQueryRange;
        s.filter = ag.params.queryFilterType;
    }
}

}  // namespace engine
