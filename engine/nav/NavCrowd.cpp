#include "engine/nav/NavCrowd.h"

#include <DetourCrowd.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

NavCrowd::NavCrowd(const NavMeshData& mesh) : mesh_(mesh) {
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh.Detour())) {
        Log::Error("Nav mesh crowd: out of memory; agents stay off the mesh");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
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

int NavCrowd::Add(Vec3 position, float radius, float height) {
    if (!crowd_) return -1;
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
    return index;
}

void NavCrowd::Remove(int index) {
    if (!crowd_ || index < 0 || index >= kMaxAgents || !crowd_->getAgent(index)->active) return;
    crowd_->removeAgent(index);
    --activeCount_;
}

dtCrowdAgent* NavCrowd::Agent(int index) {
    if (!crowd_ || index < 0 || index >= kMaxAgents) return nullptr;
    dtCrowdAgent* agent = crowd_->getEditableAgent(index);
    return agent && agent->active ? agent : nullptr;
}

void NavCrowd::Update(float deltaTime) {
    if (crowd_ && activeCount_ > 0 && deltaTime > 0.0f) crowd_->update(deltaTime, nullptr);
}

}  // namespace engine
