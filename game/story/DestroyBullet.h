#pragma once
// DestroyBullet: destroys its object `timeToDestroy` scaled seconds after it starts (a projectile's lifetime).

#include "engine/core/Component.h"

namespace game {

class DestroyBullet final : public engine::Component {
    SOAK_COMPONENT(DestroyBullet)
public:
    float timeToDestroy = 1.0f;

protected:
    void OnUpdate() override;
};

}  // namespace game
