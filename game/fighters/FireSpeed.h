#pragma once
// FireSpeed: moves a fighter's projectile and removes it on impact. At start its rigid body gets the velocity
// forward x fireSpeed. Entering a trigger on an object tagged "PlayerDetection", "Enemy" or "Companion" shows a copy
// of `hitVFX` (when set) at the projectile's pose and destroys the projectile; other triggers are passed through.
// A projectile that hits nothing is destroyed `lifetime` seconds (scaled) after it starts.

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"

namespace game {

class FireSpeed final : public engine::Component {
    SOAK_COMPONENT(FireSpeed)
public:
    /// The impact effect; none shows nothing.
    engine::TemplateRef hitVFX;
    /// Metres per second.
    float fireSpeed = 5.0f;
    /// Seconds a projectile that hits nothing lives; 0 keeps it until it hits. [>= 0]
    float lifetime = 5.0f;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnStart() override;

private:
    bool hit_ = false;
};

}  // namespace game
