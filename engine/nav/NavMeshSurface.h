#pragma once
// NavMeshSurface: marks its object and the objects below it as walkable ground: their NavMeshBox components are
// baked into the scene's nav mesh (see NavigationSystem.h). The first surface of a scene gives the bake settings.

#include "engine/core/Component.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

class NavMeshSurface final : public Component {
    SOAK_COMPONENT(NavMeshSurface)
public:
    NavMeshBuildSettings buildSettings;
    /// Bake the boxes of inactive objects too (a level shown later stands on baked ground).
    bool includeInactive = true;

protected:
    /// A surface its scene's bake did not see gets the scene baked again (see NavigationSystem.h).
    void OnWake() override;
};

}  // namespace engine
