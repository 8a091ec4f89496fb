#pragma once
// TovekDamage: effects a fighter template binds to its events: the death effect (a copy of `deathVFX` at
// `deathVFXPoint`'s pose), deactivating the object and destroying it. Enabling does nothing.

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class TovekDamage final : public engine::Component {
    SOAK_COMPONENT(TovekDamage)
public:
    /// Carried for the templates that set it; not used.
    float maxHealth = 100.0f;
    /// Carried for the templates that set it; not used.
    bool useTextEffect = false;
    /// Carried for the templates that set it; PlayDeathVFX shows the effect whenever it is called.
    bool useDeathVFX = false;
    /// Where the death effect appears; without one, at this object.
    engine::Ref<engine::Transform> deathVFXPoint;
    engine::TemplateRef deathVFX;

    void PlayDeathVFX();
    /// Deactivates the object.
    void DisableObject();
    /// Destroys the object (at the end of the frame).
    void DestroyMe();
};

}  // namespace game
