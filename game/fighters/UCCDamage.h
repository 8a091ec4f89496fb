#pragma once
// UCCDamage: the health of one AI fighter. Other fighters' guns take health off it; at zero it kills the fighter
// and reports the death to the scene's hub (StoryGameplayEvents), which the story level, the team battle and the
// enemy-wave challenge listen to.
//
// Enabling refills the health (a re-enabled or respawned fighter starts full) and makes it count as alive. Every
// damage takes `amount` off and invokes `hitEvent`. The first time the health is at or below 0 since the enable,
// the fighter dies: `deathEvent`, the fighter's Death (no call to others, no enemy), the hub's OpponentDied and,
// with `useDeathVFX`, the hub's death effect at `deathVFXPoint`; then, by flag, the mode's count and respawn
// request (team-battle enemy: AddPlayerTeamCount + RegenerateEnemy(id); own team: AddEnemyTeamCount +
// RegenerateTeam(id); wave enemy: UpdateWaveEnemy + RegenerateEnemy(id)). The id is the Identifier on this object.
//
// A death counts once: further damage to the dead fighter only lowers the health and invokes `hitEvent`, so a dead
// body still being shot never reports another death. IsAlive() turns false at the death of a flagged fighter only:
// an unflagged (story) fighter keeps it true, so that its health bar drains to empty and hides; HasDied() tells
// whether the fighter has died since the enable, whatever its flags.

#include "engine/core/BoundEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class TovekAI;

class UCCDamage final : public engine::Component {
    SOAK_COMPONENT(UCCDamage)
public:
    /// The fighter is on the opponents' team in the team battle.
    bool isTeamBattleEnemy = false;
    /// The fighter is on the player's team in the team battle.
    bool isCompanion = false;
    /// The fighter is an opponent of the enemy-wave challenge.
    bool isWaveEnemy = false;
    /// Health at enable. [> 0]
    float maxHealth = 100.0f;
    /// Ask the hub for a death effect at deathVFXPoint.
    bool useDeathVFX = false;
    engine::Ref<engine::Transform> deathVFXPoint;
    /// Invoked on every damage.
    engine::BoundEvent hitEvent;
    /// Invoked when the fighter dies.
    engine::BoundEvent deathEvent;
    /// The fighter on this object, taken at start (or when first needed).
    engine::Ref<TovekAI> _tovekAI;

    /// True from enable until the counted death of a flagged fighter (see the top).
    bool IsAlive() const { return isAlive_; }
    /// The fighter has died since the enable.
    bool HasDied() const { return died_; }
    /// May go below 0.
    float CurrentHealth() const { return currentHealth_; }
    /// maxHealth as it was at enable.
    float MaxHealth() const { return maxHealthAtEnable_; }

    /// Takes `amount` off the health; see the top.
    void Damage(float amount);
    /// The same entry with an impact callback's signature; only `amount` is used.
    void OnImpact(float amount, engine::Vec3 position, engine::Vec3 forceDirection, engine::SceneObject* attacker,
                  engine::SceneObject* attackerObject, engine::Collider* hitCollider);

    /// The hub's death effect at deathVFXPoint.
    void PlayDeathVFX();
    /// The hub's respawn requests for this fighter's id.
    void RegenerateEnemy();
    void RegenerateTeam();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void Die();
    /// The mode's count and respawn request for a flagged fighter; true when it was one.
    bool CountDeath();
    /// The Identifier id on this object, or -1 (logged) without one.
    int FighterId() const;
    TovekAI* Fighter();

    bool isAlive_ = true;
    bool died_ = false;
    float currentHealth_ = 100.0f;
    float maxHealthAtEnable_ = 100.0f;
};

}  // namespace game
