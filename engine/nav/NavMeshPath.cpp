/*
 * Sums the distances between a path's corners, and empties a path for reuse; clearing the vectors
 * keeps their capacity.
 */
#include "engine/nav/NavMeshPath.h"

namespace engine {

float NavMeshPath::Length() const {
    float length = 0.0f;
    for (size_t i = 1; i < corners_.size(); ++i) length += math::Distance(corners_[i - 1], corners_[i]);
    return length;
}

void NavMeshPath::ClearCorners() {
    status_ = NavMeshPathStatus::Invalid;
    corners_.clear();
    polys_.clear();
    meshSerial_ = 0;
}

}  // namespace engine
