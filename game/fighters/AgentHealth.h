#pragma once
// AgentHealth: the team-battle fighter's health bar and hit reaction, bound in the template to its UCCDamage's
// `hitEvent`. HealthDamage plays the hit reaction (HitEffect) and, unless `isTeamAgent`, sets the bar to the current
// health / 100: the team-battle bars are drawn for the damage component's default 100 health. ResetHealth fills the
// bar again (unless `isTeamAgent`). The bar is the image on this component's own object, taken at start.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class HitEffect;
class UCCDamage;

class AgentHealth final : public engine::Component {
    SOAK_COMPONENT(AgentHealth)
public:
    /// The bar is left alone (hits still play the reaction).
    bool isTeamAgent = false;
    engine::Ref<HitEffect> hitEffect;
    /// The fighter's health.
    engine::Ref<UCCDamage> characterHealth;

    /// Health that fills the bar.
    static constexpr float kBarHealth = 100.0f;

    void HealthDamage();
    void ResetHealth();

protected:
    void OnStart() override;

private:
    engine::Image* HealthImage();
    void SetFill(float fill);

    engine::Ref<engine::Image> healthImage_;
    /// A bar missing from the template is said once, not on every hit.
    bool warnedNoImage_ = false;
};

}  // namespace game
