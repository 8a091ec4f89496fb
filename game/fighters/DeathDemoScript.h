#pragma once
// DeathDemoScript: the demo of deaths and revivals over a list of fighters, each with a TovekAIDemo::Health.
// Key E: in list order, each fighter above 0 health loses 10; each at 0 or below then dies, the first two by Death
// (no call to others, no enemy), the others by DeathDoll(0.5) (death animation, ragdoll half a second later).
// Key R: every fighter's health returns to its maximum and ChangeState("normal") revives it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TovekAI;

class DeathDemoScript final : public engine::Component {
    SOAK_COMPONENT(DeathDemoScript)
public:
    std::vector<engine::Ref<TovekAI>> tovekAI;

    /// Health taken per press of E.
    static constexpr float kDamagePerPress = 10.0f;
    /// Fighters from this index on die as ragdolls.
    static constexpr size_t kPlainDeaths = 2;
    /// Seconds from the death animation to the ragdoll.
    static constexpr float kTimeToRagdoll = 0.5f;

    void DamageAll();
    void ReviveAll();

protected:
    void OnUpdate() override;
};

}  // namespace game
