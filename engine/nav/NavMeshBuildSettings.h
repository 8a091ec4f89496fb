#pragma once
// How a nav mesh is baked: the agent it is made for and the voxel grid it is sampled on. Set on a NavMeshSurface
// (content) or given to NavMeshData::Bake. Values outside their limits are clamped with a warning at bake time.

#include "engine/core/TypeInfo.h"

namespace engine {

struct NavMeshBuildSettings {
    SOAK_RECORD(NavMeshBuildSettings)
    /// Metres the mesh keeps from walls and obstacles; in effect rounded up to whole cells, plus half a cell. [>= 0]
    float agentRadius = 0.5f;
    /// Metres of free space needed above the ground. [>= 3 cell heights]
    float agentHeight = 2.0f;
    /// Highest step, in metres, an agent walks up or down. [>= 0, < agentHeight]
    float agentClimb = 0.4f;
    /// Steepest walkable slope in degrees. [0, 89]
    float agentSlope = 45.0f;
    /// Horizontal voxel size in metres: smaller is finer and slower to bake. [0.02, 2]
    float cellSize = 0.2f;
    /// Vertical voxel size in metres; heights of the surface are exact to within one cell. [0.02, 2]
    float cellHeight = 0.2f;
    /// Islands smaller than this many square metres are dropped. [>= 0]
    float minRegionArea = 0.5f;
    /// Longest polygon edge in metres along the mesh border (0: no limit). [>= 0]
    float maxEdgeLength = 12.0f;
    /// How far, in cells, the border may stray from the voxel outline when simplified. [0.1, 3]
    float maxSimplificationError = 1.3f;
};

}  // namespace engine
