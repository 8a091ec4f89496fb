/*
 * Keeps currentHealth and mirrors it on the bar in two ways: a hit subtracts its share from the
 * value shown, while healing, reset and revive recompute the bar from currentHealth in RefreshBar.
 * The sibling controller decides whether a hit counts, through IsInCover, and is told of hits
 * through IsPlayerDamaged and of death through Death.
 */
#include "game/cover/PlayerStats.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/cover/LevelManager.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerCoverController.h"

namespace game {

namespace {
/// Health and full health after the HUD's revive.
constexpr int kGiftedHealth = 500;
}  // namespace

void PlayerStats::OnStart() {
    Controller();
}

PlayerCoverController* PlayerStats::Controller() {
    // Fetched on demand, so a hit that arrives before OnStart still finds the controller.
    if (!playerCoverController) playerCoverController = GetComponent<PlayerCoverController>();
    return playerCoverController.Get();
}

void PlayerStats::SetHealth() {
    // With health switched off even currentHealth stays as it is, whereas ResetHealth sets it
    // regardless.
    if (!hasHealth) return;
    currentHealth = static_cast<float>(defaultHealth);
    if (hasImage && healthImage) healthImage->SetFillAmount(1.0f);
    if (hasSlider && healthSlider) healthSlider->SetValue(1.0f);
}

void PlayerStats::RecieveDamage(float damageValue) {
    PlayerCoverController* controller = Controller();
    // A missing controller counts as being out of cover, so the damage still applies, but nothing
    // is marked or killed.
    const bool inCoverIdle = controller && controller->IsInCover();
    if (!inCoverIdle && controller) controller->IsPlayerDamaged = true;
    if (isInvincible || inCoverIdle) return;

    currentHealth -= damageValue;
    if (hasHealth && defaultHealth > 0) {
        // With defaultHealth 100, a hit of 25 gives 0.25 and takes a full bar to 0.75; the test
        // above prevents a division by zero.
        const float fraction = damageValue / static_cast<float>(defaultHealth);
        if (hasImage) {
            Managers* registry = Managers::Find();
            // Depends on hasImage alone, so it plays even when healthImage is unset, but not for a
            // character that shows only a slider.
            if (registry && registry->levelManager) registry->levelManager->PlayHealthEffect();
            if (healthImage) healthImage->SetFillAmount(healthImage->FillAmount() - fraction);
        }
        if (hasSlider && healthSlider) healthSlider->SetValue(healthSlider->Value() - fraction);
    }
    if (currentHealth <= 0.0f) {
        currentHealth = 0.0f;
        // Further hits at zero health reach this branch again; the IsDead test stops a second
        // Death once the controller reports itself dead.
        if (controller && !controller->IsDead()) controller->Death();
    }
}

void PlayerStats::AddHealth(int healthToAdd) {
    // Healing 30 at 90 of 100 stops at 100.
    currentHealth = std::min(currentHealth + static_cast<float>(healthToAdd), static_cast<float>(defaultHealth));
    RefreshBar();
}

void PlayerStats::ResetHealth() {
    currentHealth = static_cast<float>(defaultHealth);
    RefreshBar();
}

void PlayerStats::GiftFullHealth() {
    // Full health itself changes, so a later ResetHealth also fills to 500, and a hit of 50 now
    // takes only 0.1 of the bar.
    defaultHealth = kGiftedHealth;
    currentHealth = static_cast<float>(kGiftedHealth);
    RefreshBar();
}

void PlayerStats::RefreshBar() {
    if (!hasHealth || defaultHealth <= 0) return;
    // The clamp keeps the bar within range if currentHealth was set above full: 150 of 100 shows
    // 1.0.
    const float fraction = std::clamp(currentHealth / static_cast<float>(defaultHealth), 0.0f, 1.0f);
    if (hasImage && healthImage) healthImage->SetFillAmount(fraction);
    if (hasSlider && healthSlider) healthSlider->SetValue(fraction);
}

REFLECT_COMPONENT(PlayerStats,
                  FIELDS(hasHealth, hasImage, hasSlider, healthImage, healthSlider, defaultHealth, currentHealth,
                         isInvincible, playerCoverController),
                  RULES(Above(defaultHealth, 0)),
                  OPERATIONS(SetHealth, RecieveDamage, AddHealth, ResetHealth, GiftFullHealth));

}  // namespace game
