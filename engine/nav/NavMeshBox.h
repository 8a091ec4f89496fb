#pragma once
// NavMeshBox: a box of scene geometry for the nav mesh bake, in its object's local space (the object's position,
// rotation and scale apply). Walkable and Jump boxes under a NavMeshSurface give walkable ground (their upward
// faces); a NotWalkable box anywhere in the scene is a solid obstacle that carves the mesh (agents keep their radius
// from it). Read at bake time only.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshArea.h"

namespace engine {

class NavMeshBox final : public Component {
    SOAK_COMPONENT(NavMeshBox)
public:
    /// Centre in the object's local space.
    Vec3 center{0.0f};
    /// Size in the object's local space; a zero on one axis makes a flat quad. [>= 0]
    Vec3 size{1.0f};
    NavMeshArea area = NavMeshArea::Walkable;
};

}  // namespace engine
