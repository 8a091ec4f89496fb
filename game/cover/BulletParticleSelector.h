#pragma once
// BulletParticleSelector: the burst effect of a projectile; shows the object of the selected water colour and
// removes itself destroyTime later (at once when disabled). A stored colour outside the list falls back to the
// first colour with a warning.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class BulletParticleSelector final : public engine::Component {
    SOAK_COMPONENT(BulletParticleSelector)
public:
    /// One object per colour, in colour order.
    std::vector<engine::Ref<engine::SceneObject>> burstParticleObjects;
    /// Seconds. [>= 0]
    float destroyTime = 0.5f;
    bool isTesting = false;
    /// 0-based colour index used while testing.
    int testingIndex = 0;

protected:
    void OnStart() override;
    void OnDisable() override;
};

}  // namespace game
