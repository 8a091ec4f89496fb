/*
 * Adds the three navigation component types to the given registry; it creates no components
 * itself.
 */
#include "engine/nav/NavComponents.h"

#include "engine/core/TypeInfo.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBox.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

void RegisterNavComponents(ComponentRegistry& registry) {
    registry.Add<NavMeshSurface>();
    registry.Add<NavMeshBox>();
    registry.Add<NavMeshAgent>();
}

}  // namespace engine
