#pragma once
// BreakableBullet: lets a projectile with a solid collider damage breakable props (tag "Breakable").

#include "engine/core/Component.h"

namespace game {

class BreakableBullet final : public engine::Component {
    SOAK_COMPONENT(BreakableBullet)
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
