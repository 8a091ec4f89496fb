/*
 * Eases a fill image towards the health ratio and hides the bar object once the fill reaches zero.
 * OnUpdate() reads the image's present fill, passes it through NextFill() and writes it back, so
 * the image itself holds the smoothing state.
 */
#include "game/fighters/HealthBarTovek.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/fighters/UCCDamage.h"

namespace game {

namespace {
/// Fills below this show as empty.
constexpr float kEmptyFill = 0.001f;
}  // namespace

void HealthBarTovek::OnWake() {
    // Replaces any value loaded from content.
    _uccDamage = GetComponent<UCCDamage>();
}

void HealthBarTovek::OnUpdate() {
    if (!_uccDamage || !healthFillImage) {
        if (!warnedMissing_)
            engine::Log::Warning("HealthBarTovek on {}: no {} to show", Object().Path(),
                                 _uccDamage ? "healthFillImage" : "UCCDamage on the object");
        // Limits the warning to one for the component's lifetime, as this branch can run every
        // frame.
        warnedMissing_ = true;
        return;
    }
    if (!_uccDamage->IsAlive()) return;
    float maxHealth = _uccDamage->MaxHealth();
    // A maximum of zero gives an empty bar instead of a division by zero.
    float target = maxHealth > 0.0f ? engine::math::Clamp01(_uccDamage->CurrentHealth() / maxHealth) : 0.0f;
    float fill = NextFill(healthFillImage->FillAmount(), target);
    healthFillImage->SetFillAmount(fill);
    ShowBar(fill > engine::math::SmallestFloat);
}

float HealthBarTovek::NextFill(float fill, float target) const {
    // At speed 5 and 0.02 s the share is 0.3, so a fill of 1.0 with target 0.5 becomes 0.85.
    float k = engine::math::Clamp01(fillSpeed * 3.0f * engine::Time::DeltaTime());
    fill += (target - fill) * k;
    // Easing alone only creeps towards 0, which would keep an empty bar visible.
    return fill < kEmptyFill ? 0.0f : fill;
}

void HealthBarTovek::ShowBar(bool shown) {
    if (healthBar && healthBar->ActiveSelf() != shown) healthBar->SetActive(shown);
}

REFLECT_COMPONENT(HealthBarTovek, FIELDS(healthBar, healthFillImage, fillSpeed, _uccDamage),
                  RULES(AtLeast(fillSpeed, 0)));

}  // namespace game
