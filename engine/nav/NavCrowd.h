#pragma once
// NavCrowd: the DetourCrowd of one nav mesh: steering along path corridors and avoidance between its agents.
// Owned by NavigationSystem next to the mesh it runs on; NavMeshAgent drives its slot. Main thread only.

#include <array>
#include <memory>

#include "engine/core/Math.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

class NavMeshData;

class NavCrowd {
public:
    /// Agents one crowd holds at a time; further agents stay off the mesh (warned).
    static constexpr int kMaxAgents = 256;
    /// Largest agent radius the crowd's neighbour search is sized for, metres.
    static constexpr float kMaxAgentRadius = 2.0f;

    explicit NavCrowd(const NavMeshData& mesh);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    bool Valid() const { return crowd_ != nullptr; }
    const NavMeshData& Mesh() const { return mesh_; }
    dtCrowd& Detour() { return *crowd_; }

    /// A slot for a new agent at `position` (on the mesh); -1 when the crowd is full.
    int Add(Vec3 position, float radius, float height);
    void Remove(int index);
    /// The slot's agent; null for a free or invalid slot.
    dtCrowdAgent* Agent(int index);
    int ActiveCount() const { return activeCount_; }

    /// The crowd's query filter slot for an area mask (slot 0 is every area). Masks beyond the 16 slots share
    /// slot 0, with a warning.
    int FilterFor(int areaMask);
    /// Seconds ahead agents look for each other when avoiding. [> 0]
    void SetPredictionTime(float seconds);
    void Update(float deltaTime);

private:
    const NavMeshData& mesh_;
    dtCrowd* crowd_ = nullptr;
    std::array<int, 16> filterMasks_{};
    int filterCount_ = 1;
    int activeCount_ = 0;
    float predictionTime_ = 0.0f;
};

}  // namespace engine
