#pragma once
// BoxCollider: an oriented box around `center` of `size`, in the object's local space (scaled by the object).

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    SOAK_COMPONENT(BoxCollider)
public:
    Vec3 center{0.0f};  ///< Local centre (metres before scaling).
    Vec3 size{1.0f};    ///< Local edge lengths (metres before scaling). [> 0]

    ColliderShape Shape() const override;
};

}  // namespace engine
