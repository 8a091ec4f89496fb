#pragma once
// Stone: the stone an enemy throws at the turret. Its damage is one value for the whole scene, set by the level load.
// It flies under its own gravity (the thrower's), not the scene's, so a throw changes no other body. On hitting an
// object tagged "Player" it damages that turret once, hides, plays its hit sound and is destroyed 1 s later; a stone
// that hits nothing it cares about is destroyed at the end of its `lifetime`.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class Stone final : public engine::Component {
    SOAK_COMPONENT(Stone)
public:
    /// Damage of a stone until a level sets its own.
    static constexpr float kDefaultDamage = 10.0f;
    /// Seconds from a hit to the stone's removal.
    static constexpr float kRemoveAfterHit = 1.0f;

    engine::Ref<engine::AudioSource> stoneHit;
    /// Vertical acceleration of this stone, metres per second squared (the thrower sets it).
    float gravity = -18.0f;
    /// Seconds before a stone that hit no turret is removed. [> 0]
    float lifetime = 8.0f;

    static float Damage() { return _damage; }
    static void SetDamage(float damage) { _damage = damage; }

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    static inline float _damage = kDefaultDamage;
    engine::Ref<engine::Collider> collider_;
    engine::Ref<engine::MeshRenderer> renderer_;
    engine::Ref<engine::Rigidbody> body_;
    bool hit_ = false;
};

}  // namespace game
