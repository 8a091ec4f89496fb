#pragma once
// NavMeshPath: the result of a path query, kept by the caller and reusable. Corners run from the start (snapped onto
// the mesh) to the end; a partial path ends at the reachable point nearest the target.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus {
    Complete,  ///< The path reaches the target.
    Partial,   ///< The target cannot be reached (another island, or off the mesh): the path goes as near as it can.
    Invalid,   ///< No path: the start or the target is not near a mesh. No corners.
};

class NavMeshPath {
public:
    NavMeshPathStatus Status() const { return status_; }
    const std::vector<Vec3>& Corners() const { return corners_; }
    /// Metres along the corners (0 with fewer than two).
    float Length() const;
    /// Empties the path; its status becomes Invalid.
    void ClearCorners();

private:
    friend class NavMeshData;
    friend class NavMeshAgent;
    NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
    std::vector<Vec3> corners_;
    std::vector<uint32_t> polys_;  // the polygon corridor, for agents that follow the path
    uint64_t meshSerial_ = 0;      // which bake the corridor belongs to
};

}  // namespace engine
