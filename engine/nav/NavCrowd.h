#pragma once
// NavCrowd: the DetourCrowd of one nav mesh: steering along path corridors and avoidance between its agents.
// Owned by NavigationSystem next to the mesh it runs on; NavMeshAgent drives its slot. Main thread only.
//
// Capacity: the crowd starts with room for kInitialCapacity agents and doubles (up to kMaxAgents) when an agent
// finds it full, because every crowd step walks all its slots, used or not. Growing moves every agent, with its
// corridor, walls and motion, into the same slot of a bigger Detour crowd, so slot indices stay valid; pointers
// from Agent() and Detour() do not survive an Add.
//
// Rest: Update skips the Detour step when it would leave every agent exactly as it is: each stands without a target,
// velocity or wish to move, with no other agent within reach, inside its polygon, and where it was after the last
// step with the same size and filter.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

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
    /// Slots a new crowd has before it first grows.
    static constexpr int kInitialCapacity = 4;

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
    /// Slots the crowd has now (see Capacity at the top).
    int Capacity() const { return capacity_; }

    /// The crowd's query filter slot for an area mask (slot 0 is every area). Masks beyond the 16 slots share
    /// slot 0, with a warning.
    int FilterFor(int areaMask);
    /// True when avoidance cannot change the agent's velocity in the next Update, so sampling it would be wasted: the
    /// agent wants neither speed nor direction (no target, or `maxSpeed` 0 for this step) and has none left from
    /// before. Avoidance then only ever samples the zero velocity, which is what the agent gets without it.
    static bool AvoidanceChangesNothing(const dtCrowdAgent& agent, float maxSpeed);
    /// Seconds ahead agents look for each other when avoiding. [> 0]
    void SetPredictionTime(float seconds);
    void Update(float deltaTime);
    /// Updates skipped because the crowd was at rest (see Rest at the top).
    uint64_t StepsSkipped() const { return stepsSkipped_; }

private:
    /// What a slot looked like after the last step.
    struct Settled {
        bool walking = false;
        uint32_t poly = 0;
        std::array<float, 3> position{};
        float radius = 0.0f, height = 0.0f, reach = 0.0f;
        unsigned char filter = 0;
    };

    /// Moves every agent into a crowd of twice the slots; false (the crowd unchanged) at kMaxAgents or out of memory.
    bool Grow();
    /// True when a Detour step would change nothing (see Rest at the top).
    bool AtRest();
    /// Records every slot after a step, for AtRest.
    void Settle();

    const NavMeshData& mesh_;
    dtCrowd* crowd_ = nullptr;
    std::array<int, 16> filterMasks_{};
    int filterCount_ = 1;
    int activeCount_ = 0;
    int capacity_ = 0;
    std::vector<Settled> settled_;  // per slot; empty when agents came or went since the last step
    uint64_t stepsSkipped_ = 0;
    float predictionTime_ = 0.0f;
};

}  // namespace engine
