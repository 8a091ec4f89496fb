#pragma once
// NavMesh: queries on the nav meshes of the loaded scenes, for game code (static, over the current engine). Meshes are
// asked in order: the active scene's first, then the others in load order (see NavigationSystem.h). With no engine or
// no mesh every query fails (a warning the first time an engine has no mesh to ask). Conventions of the answers are
// in NavMeshData.h; area masks in NavMeshArea.h.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    /// A path on the first mesh `source` lies near; see NavMeshData::CalculatePath. True for Complete and Partial.
    static bool CalculatePath(Vec3 source, Vec3 target, int areaMask, NavMeshPath& path);
    /// The nearest point within `maxDistance` metres on any mesh. [maxDistance > 0]
    static bool SamplePosition(Vec3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    /// The nearest mesh border from a point near a mesh; the normal points from the border into the mesh.
    static bool FindClosestEdge(Vec3 sourcePosition, NavMeshHit& hit, int areaMask);
    /// True when a mesh border stops a straight walk from `source` to `target`.
    static bool Raycast(Vec3 source, Vec3 target, NavMeshHit& hit, int areaMask);
    /// The area index of "Walkable" (0), "Not Walkable" (1) or "Jump" (2); -1 for any other name.
    static int GetAreaFromName(std::string_view name);

    /// Seconds agents look ahead for each other when they avoid (default 2). [>= 0.1]
    static float AvoidancePredictionTime();
    static void SetAvoidancePredictionTime(float seconds);
};

}  // namespace engine
