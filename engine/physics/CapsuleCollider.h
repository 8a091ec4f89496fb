#pragma once
// CapsuleCollider: a capsule around `center` along a local axis. `height` is end to end (caps included); a height
// below twice the radius makes a sphere. The radius scales with the larger of the two other axes' scales.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    SOAK_COMPONENT(CapsuleCollider)
public:
    Vec3 center{0.0f};    ///< Local centre (metres before scaling).
    float radius = 0.5f;  ///< Metres before scaling. [> 0]
    float height = 2.0f;  ///< End to end, metres before scaling. [>= 0]
    int direction = 1;    ///< Local axis: 0 = X, 1 = Y, 2 = Z.

    ColliderShape Shape() const override;
};

}  // namespace engine
