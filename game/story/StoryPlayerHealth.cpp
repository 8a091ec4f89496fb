/*
 * Keeps the character's health and turns its loss into a failed level. A water shot entering the
 * trigger goes through TakeDamage, which updates the bar and calls SoakOut at zero; SoakOut
 * disables the controller on the same object and asks the story UI for the failure. Refill undoes
 * all of that state and runs on every enable.
 */
#include "game/story/StoryPlayerHealth.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/fighters/FireSpeed.h"
#include "game/story/StoryPlayerController.h"
#include "game/story/UIMangerStory.h"

namespace game {

void StoryPlayerHealth::OnTriggerEnter(engine::Collider& other) {
    // Only the opponents' water shots hurt; the character walks through item and water-zone triggers unharmed.
    if (!other.Object().GetComponent<FireSpeed>()) return;
    // Counted before the damage guard, so shots that land after the soak-out still raise this
    // number until the next Refill.
    ++hits_;
    TakeDamage(damagePerShot);
}

void StoryPlayerHealth::TakeDamage(float amount) {
    if (soakedOut_ || amount <= 0.0f) return;
    // With 5 health left, a hit of 10 gives 0 rather than -5, so the bar does not receive a
    // negative fraction.
    health_ = std::max(0.0f, health_ - amount);
    ShowHealth();
    if (health_ <= 0.0f) SoakOut();
}

void StoryPlayerHealth::Refill() {
    health_ = maxHealth;
    soakedOut_ = false;
    hits_ = 0;
    if (auto* controls = GetComponent<StoryPlayerController>()) controls->SetEnabled(true);
    ShowHealth();
}

void StoryPlayerHealth::SoakOut() {
    // Set first: from here on TakeDamage returns early and the failure is requested once.
    soakedOut_ = true;
    if (auto* controls = GetComponent<StoryPlayerController>()) controls->SetEnabled(false);
    UIMangerStory* ui = UIMangerStory::Instance.Get();
    if (!ui) {
        engine::Log::Warning("StoryPlayerHealth on {}: soaked out, but no UIMangerStory to fail the level",
                             Object().Path());
        return;
    }
    ui->LevelFailed(failDelay);
}

void StoryPlayerHealth::ShowHealth() {
    if (healthBar) healthBar->SetFillAmount(maxHealth > 0.0f ? health_ / maxHealth : 0.0f);
}

REFLECT_COMPONENT(StoryPlayerHealth, FIELDS(maxHealth, damagePerShot, failDelay, healthBar),
                  RULES(Above(maxHealth, 0.0f), AtLeast(damagePerShot, 0.0f), AtLeast(failDelay, 0.0f)),
                  OPERATIONS(Refill));

}  // namespace game
