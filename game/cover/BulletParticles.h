#pragma once
// BulletParticles: the trail particle set of one water colour, a child of a projectile. The particle systems are
// collected among its children when it starts (or on the first EnableBulletParticles, whichever comes first).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class BulletParticles final : public engine::Component {
    SOAK_COMPONENT(BulletParticles)
public:
    /// The set's particle systems (collected from the children; content may preset them).
    std::vector<engine::Ref<engine::ParticleSystem>> bulletParticles;

    /// Activates and plays every system of the set.
    void EnableBulletParticles();
    /// Stops and deactivates every system of the set.
    void DisableBulletParticles();

protected:
    void OnStart() override;

private:
    void Collect();
    bool collected_ = false;
};

}  // namespace game
