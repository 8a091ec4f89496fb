#pragma once
// HealthBarTovek: a fighter's health shown as a smoothed bar. While the fighter's UCCDamage (on the same object)
// counts as alive, every frame the fill moves towards CurrentHealth / MaxHealth (clamped to 0..1) by the fraction
// clamp01(fillSpeed x 3 x frame time) of the remaining difference; a fill below 0.001 snaps to 0. The bar object is
// shown while the fill is above 0 and hidden once it is 0. After the death the bar keeps its last state.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class UCCDamage;

class HealthBarTovek final : public engine::Component {
    SOAK_COMPONENT(HealthBarTovek)
public:
    /// Shown or hidden with the fill.
    engine::Ref<engine::SceneObject> healthBar;
    /// A filled image whose fill amount shows the health.
    engine::Ref<engine::Image> healthFillImage;
    /// How fast the fill follows the health, per second (x 3). [>= 0]
    float fillSpeed = 5.0f;
    /// The health on the same object, taken when the bar wakes.
    engine::Ref<UCCDamage> _uccDamage;

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    /// One smoothing step from `fill` towards `target`.
    float NextFill(float fill, float target) const;
    void ShowBar(bool shown);

    bool warnedMissing_ = false;
};

}  // namespace game
