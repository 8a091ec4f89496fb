#pragma once
// Fire: a key-driven gun for staging shots (desktop builds only: phones have no keyboard). When F goes down and at
// least `shotDelay` seconds have passed since the last shot, it creates the bullet and blast effects at the muzzle.

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class Fire final : public engine::Component {
    SOAK_COMPONENT(Fire)
public:
    engine::TemplateRef bulletParticleLine;
    engine::TemplateRef blastParticleLine;
    /// The muzzle: both effects appear at its position, unrotated.
    engine::Ref<engine::Transform> gunBulletObject;
    /// Scaled seconds between shots. [>= 0]
    float shotDelay = 0.5f;
    /// Scaled seconds since the last shot.
    float timer = 0.0f;

protected:
    void OnUpdate() override;
};

}  // namespace game
