#pragma once
// PlayerStats: the cover player's health and its HUD bar (a filled image and/or a slider, both as a fraction of
// `defaultHealth`). Damage counts only outside cover idle and not while `isInvincible` (level 1); a hit outside cover
// idle always marks the player as damaged, invincible or not. Health reaching 0 kills the player once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace game {

class PlayerCoverController;

class PlayerStats final : public engine::Component {
    SOAK_COMPONENT(PlayerStats)
public:
    /// Switches: the character has health at all, shows it on `healthImage`, on `healthSlider`.
    bool hasHealth = true;
    bool hasImage = false;
    bool hasSlider = false;
    /// Filled image of the HUD health bar (fill = health / defaultHealth).
    engine::Ref<engine::Image> healthImage;
    /// Slider of the HUD health bar (value = health / defaultHealth).
    engine::Ref<engine::Slider> healthSlider;
    /// Full health. [> 0]
    int defaultHealth = 100;
    float currentHealth = 100.0f;
    /// Hits change no health (set by the controller on level 1).
    bool isInvincible = false;
    /// The sibling controller, fetched when first needed.
    engine::Ref<PlayerCoverController> playerCoverController;

    /// Full health and a full bar.
    void SetHealth();
    void RecieveDamage(float damageValue);
    /// Adds health up to `defaultHealth`; the bar follows.
    void AddHealth(int healthToAdd);
    /// Back to `defaultHealth`; the bar follows.
    void ResetHealth();
    /// The HUD's revive: health and full health 500, a full bar.
    void GiftFullHealth();
    float GetCurrentHealth() const { return currentHealth; }

protected:
    void OnStart() override;

private:
    PlayerCoverController* Controller();
    /// Bar = currentHealth / defaultHealth on the image and the slider that are switched on.
    void RefreshBar();
};

}  // namespace game
