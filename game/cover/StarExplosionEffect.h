#pragma once
// StarExplosionEffect: the star burst shown where a projectile hits an enemy.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class StarExplosionEffect final : public engine::Component {
    SOAK_COMPONENT(StarExplosionEffect)
public:
    engine::Ref<engine::ParticleSystem> explosionEffect;

    /// Moves the effect to `position` (world) and plays it; nothing without an effect.
    void PlayExplosion(engine::Vec3 position);
};

}  // namespace game
