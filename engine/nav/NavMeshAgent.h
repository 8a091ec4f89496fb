#pragma once
// NavMeshAgent: moves its object over the nav mesh.
//
// Placement: when enabled, the agent looks for the mesh under its object (within 2 radii across and its height up or
// down) and snaps onto it. Off every mesh it logs a warning and stays off (IsOnNavMesh() false); orders are then
// refused with a warning, and the agent tries again on Warp and whenever a mesh is baked. Disabling it drops its path.
//
// Destination mode: SetDestination / SetPath compute the path at once (PathPending() is always false afterwards), and
// each frame the agent steers along it at up to `speed`, changing velocity by at most `acceleration` per second,
// avoiding other agents of its mesh. It arrives when the remaining distance is at most `stoppingDistance` (within
// 5 cm of the end it is put exactly on the end): it halts and keeps its path, RemainingDistance() reports the distance
// left at arrival. With `autoBraking` it slows so as to halt at the stopping distance. Stop() halts it with its path
// kept; Resume() sets off again from where it stands.
//
// Manual mode: Move(offset) and SetNextPosition() slide the agent over the mesh at once (never off it). With
// `updatePosition` off the agent never writes its object's position: NextPosition() is where it is on the mesh.
// With it on, the object follows the agent (at `baseOffset` above the surface) and a move of the object made by
// other code puts the agent there: a short move slides it over the mesh, a longer one places it anew (or off the
// mesh, warned, when no mesh is near). Switching updatePosition back on brings the object to the agent.
// Positions of the agent (NextPosition, Move, Warp) are on the surface; the object stands `baseOffset` above them.
//
// Time: agents advance in frame phase 6 by the scaled frame time; nothing moves at time scale 0.
// Avoidance: `avoidancePriority` 0 makes the agent go straight while the others steer around it; otherwise all
// agents of a mesh avoid each other alike. `obstacleAvoidanceType` None turns this agent's avoidance off.

#include <cstdint>

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

struct dtCrowdAgent;

namespace engine {

class NavigationSystem;
class NavCrowd;
class NavMeshData;

enum class ObstacleAvoidanceType { None, LowQuality, MedQuality, GoodQuality, HighQuality };
REFLECT_ENUM(ObstacleAvoidanceType, None, LowQuality, MedQuality, GoodQuality, HighQuality);

class NavMeshAgent final : public Component {
    SOAK_COMPONENT(NavMeshAgent)
public:
    /// Top speed, metres per second. [>= 0]
    float speed = 3.5f;
    /// Turn rate of the object towards its walking direction (with updateRotation), degrees per second. [>= 0]
    float angularSpeed = 120.0f;
    /// Most change of velocity per second, metres per second squared. [>= 0]
    float acceleration = 8.0f;
    /// Arrival radius around the end of the path, metres. [>= 0]
    float stoppingDistance = 0.0f;
    /// Slow down on the last stretch so as to halt at the stopping distance.
    bool autoBraking = true;
    /// Body radius used against other agents, metres. [0.05, 2]
    float radius = 0.5f;
    /// Body height, metres. [> 0]
    float height = 2.0f;
    /// Height of the object's pivot above the mesh surface, metres.
    float baseOffset = 0.0f;
    /// 0 is the most important; see the header comment. [0, 99]
    int avoidancePriority = 50;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQuality;
    /// Areas the agent may walk (bit 1 << area); -1 is every area.
    int areaMask = -1;
    /// The object follows the agent; see the header comment.
    bool updatePosition = true;
    /// The object turns (about Y) towards the direction the agent walks.
    bool updateRotation = true;

    // --- Destination mode ---
    /// Computes a path to `target` and walks it. False (warned) when the agent is off the mesh or no mesh is near
    /// the target; the agent then keeps no path.
    bool SetDestination(Vec3 target);
    /// The point last given to SetDestination (or the end of the path given to SetPath); the agent's position when
    /// it has no path.
    Vec3 Destination() const;
    /// Walks a path computed on this agent's mesh (NavMesh::CalculatePath or CalculatePath). A path that does not
    /// start where the agent is gets recomputed from here to its end. False for an Invalid or empty path.
    bool SetPath(const NavMeshPath& path);
    /// A path from the agent to `target` with its area mask, without walking it. False when off the mesh.
    bool CalculatePath(Vec3 target, NavMeshPath& path) const;
    void ResetPath();
    void Stop() { SetIsStopped(true); }
    void Resume() { SetIsStopped(false); }
    bool IsStopped() const { return stopped_; }
    void SetIsStopped(bool stopped);
    bool HasPath() const { return hasPath_; }
    /// Paths are computed when asked for, so never pending.
    bool PathPending() const { return false; }
    /// The status of the current path; Invalid without one.
    NavMeshPathStatus PathStatus() const { return hasPath_ ? pathStatus_ : NavMeshPathStatus::Invalid; }
    /// Metres along the path from the agent to its end; 0 without a path.
    float RemainingDistance() const { return hasPath_ ? remaining_ : 0.0f; }
    /// The corners from the agent to the end of its path (empty without one).
    NavMeshPath CurrentPath() const;
    /// The next corner the agent walks to (its position when it has none).
    Vec3 SteeringTarget() const;

    // --- Motion ---
    Vec3 Velocity() const;
    /// Replaces the current velocity (the agent then steers on from it).
    void SetVelocity(Vec3 velocity);
    /// The velocity the agent wants this frame, avoidance included.
    Vec3 DesiredVelocity() const;

    // --- Manual mode ---
    /// Slides the agent by `offset` over the mesh now; walls stop it. The object follows when updatePosition.
    void Move(Vec3 offset);
    /// The agent's position on the mesh (the object's position less baseOffset while off the mesh).
    Vec3 NextPosition() const;
    /// Slides the agent towards `position` over the mesh, like Move.
    void SetNextPosition(Vec3 position);
    /// Puts the agent on the mesh at `position` (its path is dropped). False, warned, when no mesh is near; the agent
    /// then stays as it was.
    bool Warp(Vec3 position);
    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    struct Binding {
        NavCrowd* crowd = nullptr;
        dtCrowdAgent* agent = nullptr;
        const NavMeshData* mesh = nullptr;
    };
    /// The agent's crowd slot this frame (all null when off the mesh or when its mesh went away).
    Binding Bound() const;
    Vec3 PivotToSurface(Vec3 pivot) const { return pivot - Vec3(0.0f, baseOffset, 0.0f); }
    /// The mesh (by serial) and point to stand on near `surfacePoint`; false when no mesh is near.
    bool FindPlacement(Vec3 surfacePoint, uint64_t& meshSerial, Vec3& point) const;
    /// Gets onto the mesh nearest `surfacePoint`; warns when none is near (when `warn`).
    bool Attach(Vec3 surfacePoint, bool warn);
    void Detach();
    /// Follows `path` from the current crowd position (the path must start in the agent's polygon).
    void FollowPath(const NavMeshPath& path);
    bool PlanTo(const Binding& b, Vec3 target, NavMeshPath& path) const;
    bool Repath();
    void WritePosition(const Binding& b);
    void WarnOffMesh(const char* what) const;
    void PreStep();
    void PostStep(float deltaTime);
    float MeasureRemaining(const Binding& b) const;
    void Arrive(const Binding& b);

    uint64_t meshSerial_ = 0;
    int crowdIndex_ = -1;
    Vec3 destination_{0.0f};
    Vec3 pathEnd_{0.0f};
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::Invalid;
    float remaining_ = 0.0f;
    bool hasPath_ = false;
    bool stopped_ = false;
    bool arrived_ = false;
    bool followedLastFrame_ = true;  // updatePosition as of the last frame
    mutable bool warnedOffMesh_ = false;
    uint64_t writtenVersion_ = 0;  // the transform's version after our last write
};

}  // namespace engine
