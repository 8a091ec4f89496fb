/*
 * Shows a fighter's hits on its health bar. HealthDamage reads the current health from the
 * UCCDamage, plays the hit effect and passes the fraction to SetFill, which finds the image
 * through HealthImage.
 */
#include "game/fighters/AgentHealth.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/cover/HitEffect.h"
#include "game/fighters/UCCDamage.h"

namespace game {

void AgentHealth::OnStart() {
    healthImage_ = GetComponent<engine::Image>();
}

engine::Image* AgentHealth::HealthImage() {
    if (!healthImage_) healthImage_ = GetComponent<engine::Image>();
    return healthImage_.Get();
}

void AgentHealth::HealthDamage() {
    // Without a health source the hit effect is skipped as well, not just the bar.
    if (!characterHealth) {
        engine::Log::Warning("AgentHealth on {}: no characterHealth to show", Object().Path());
        return;
    }
    float health = characterHealth->CurrentHealth();
    if (hitEffect) hitEffect->PlayHitEffect();
    // A health of 35 gives a fill of 0.35; the quotient is passed on without clamping.
    if (!isTeamAgent) SetFill(health / kBarHealth);
}

void AgentHealth::ResetHealth() {
    if (!isTeamAgent) SetFill(1.0f);
}

void AgentHealth::SetFill(float fill) {
    if (engine::Image* image = HealthImage()) {
        image->SetFillAmount(fill);
    } else if (!warnedNoImage_) {
        warnedNoImage_ = true;
        engine::Log::Warning("AgentHealth on {}: no Image on the object to fill", Object().Path());
    }
}

REFLECT_COMPONENT(AgentHealth, FIELDS(isTeamAgent, hitEffect, characterHealth), OPERATIONS(HealthDamage, ResetHealth));

}  // namespace game
