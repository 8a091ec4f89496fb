#pragma once
// StoryPlayerHealth: how much water the on-foot story character can take. The opponents' guns fire water shots
// (projectiles carrying FireSpeed) at the character's detection collider; each shot that reaches one of the
// character's colliders takes `damagePerShot` off. The HUD bar shows health / maxHealth. When the health reaches 0
// the character is soaked out, once: its StoryPlayerController stops (no walking, no shooting) and the level fails
// through UIMangerStory.LevelFailed(failDelay), whose end-once rule refuses it when the level has already ended.
// Enabling refills the health (a character placed for a new level starts full).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class StoryPlayerHealth final : public engine::Component {
    SOAK_COMPONENT(StoryPlayerHealth)
public:
    /// Health at enable. [> 0]
    float maxHealth = 200.0f;
    /// Health one opponent's water shot takes off. [>= 0]
    float damagePerShot = 10.0f;
    /// Seconds from the soak-out to the failed dialogue. [>= 0]
    float failDelay = 2.0f;
    /// The HUD's health bar (a filled image). Optional.
    engine::Ref<engine::Image> healthBar;

    /// Takes `amount` off the health (ignored once soaked out or for a negative amount).
    void TakeDamage(float amount);
    /// Full health again, and the character back in play.
    void Refill();

    float CurrentHealth() const { return health_; }
    bool IsSoakedOut() const { return soakedOut_; }
    /// Opponents' shots that reached the character since the enable.
    int HitsTaken() const { return hits_; }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnEnable() override { Refill(); }

private:
    void SoakOut();
    void ShowHealth();

    float health_ = 0.0f;
    bool soakedOut_ = false;
    int hits_ = 0;
};

}  // namespace game
