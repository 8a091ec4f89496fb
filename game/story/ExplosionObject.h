#pragma once
// ExplosionObject: an explosive prop of a break objective (tag "Breakable"). Each hit of a water shot takes 0.25 off
// its health bar; at or below 0 it explodes 0.15 s later ("Explode"): it smashes the DestructibleObjects within
// `radius`, pushes the rigid bodies there, counts one break with the level's BreakableController and is destroyed.
// It explodes once however many hits follow. The player's shots reach it through HealthDamage; a projectile that
// carries BreakableBullet and collides with the prop hits it too.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class ExplosionObject final : public engine::Component {
    SOAK_COMPONENT(ExplosionObject)
public:
    static constexpr float kDamagePerHit = 0.25f;
    static constexpr float kExplodeDelay = 0.15f;

    float radius = 3.0f;
    float force = 500.0f;
    bool _isExplode = false;
    /// Its fill is the prop's remaining health, 1 = full. Optional: without it the prop keeps its own count.
    engine::Ref<engine::Image> health;

    void HealthDamage(engine::Vec3 position);
    /// One hit, for bound events and the player's gun.
    void Hit() { HealthDamage(engine::Vec3(0.0f)); }
    void Explode();
    float Health() const;

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void OnStart() override;

private:
    float fill_ = 1.0f;
};

}  // namespace game
