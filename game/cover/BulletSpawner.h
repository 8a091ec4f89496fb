#pragma once
// BulletSpawner: the water-colour preview of the weapon screen. SpawnThreeBullets fires three volleys, `delay`
// apart (scaled time), unless a preview is already running: each volley creates, at every spawn point in order,
// three preview projectiles (no parent) at the point's position, one with its rotation and two turned by +10 and
// -10 degrees about the point's own X axis.

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class BulletSpawner final : public engine::Component {
    SOAK_COMPONENT(BulletSpawner)
public:
    std::vector<engine::Ref<engine::Transform>> bulletSpawnPoints;
    /// The preview projectile.
    engine::TemplateRef bulletGameObject;
    /// Seconds between volleys. [>= 0]
    float delay = 0.4f;
    bool isSpawning = false;

    void SpawnThreeBullets();

protected:
    /// A preview cut short (the screen closed) must not block the next one.
    void OnDisable() override;

private:
    engine::Routine Preview();
    void Volley();
};

}  // namespace game
