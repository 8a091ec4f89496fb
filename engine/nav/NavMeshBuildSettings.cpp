/*
 * Registers the nine bake settings for reflection; limits are not applied here but in Bake.
 */
#include "engine/nav/NavMeshBuildSettings.h"

#include "engine/content/Reflect.h"

namespace engine {

REFLECT_RECORD(NavMeshBuildSettings, FIELDS(agentRadius, agentHeight, agentClimb, agentSlope, cellSize, cellHeight,
                                            minRegionArea, maxEdgeLength, maxSimplificationError));

}  // namespace engine
