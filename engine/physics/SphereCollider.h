#pragma once
// SphereCollider: a sphere around `center`; the radius scales with the object's largest scale axis.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    SOAK_COMPONENT(SphereCollider)
public:
    Vec3 center{0.0f};    ///< Local centre (metres before scaling).
    float radius = 0.5f;  ///< Metres before scaling. [> 0]

    ColliderShape Shape() const override;
};

}  // namespace engine
