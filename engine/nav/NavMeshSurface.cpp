/*
 * Tells the navigation module that a surface woke, so one the last bake missed queues its scene.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

REFLECT_COMPONENT(NavMeshSurface, FIELDS(buildSettings, includeInactive));

void NavMeshSurface::OnWake() {
    GetEngine().Module<NavigationSystem>().SurfaceWoke(*this);
}

}  // namespace engine
