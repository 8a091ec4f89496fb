/*
 * Turns incoming damage into at most one reported death per enable. Damage() lowers the health
 * and, at the first drop to 0 or below, runs Die() for the general effects and then CountDeath()
 * for the game mode's score and respawn. The flag died_ guards that path, while isAlive_ changes
 * only after both steps have run. Everything that leaves the fighter goes through the scene's hub,
 * and each of those calls is skipped when there is no hub.
 */
#include "game/fighters/UCCDamage.h"

#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/fighters/TovekAI.h"
#include "game/foundation/Identifier.h"
#include "game/foundation/StoryGameplayEvents.h"

namespace game {

namespace {
/// The scene's hub, or null with a warning naming the fighter.
StoryGameplayEvents* Hub(const engine::SceneObject& fighter) {
    if (StoryGameplayEvents::Instance) return StoryGameplayEvents::Instance.Get();
    engine::Log::Warning("UCCDamage on {}: no StoryGameplayEvents in the scene; the death is not reported",
                         fighter.Path());
    return nullptr;
}
}  // namespace

void UCCDamage::OnEnable() {
    isAlive_ = true;
    died_ = false;
    currentHealth_ = maxHealth;
    // MaxHealth() reports this copy, so changing maxHealth while the fighter is enabled takes
    // effect at the next enable.
    maxHealthAtEnable_ = maxHealth;
}

void UCCDamage::OnStart() {
    _tovekAI = GetComponent<TovekAI>();
}

TovekAI* UCCDamage::Fighter() {
    // Looked up again here because damage can arrive before OnStart has run.
    if (!_tovekAI) _tovekAI = GetComponent<TovekAI>();
    return _tovekAI.Get();
}

void UCCDamage::Damage(float amount) {
    // NaN would stay in the health until the next enable, and since NaN > 0 is false it would also
    // count as a death.
    if (std::isnan(amount)) {
        engine::Log::Warning("UCCDamage on {}: damage that is not a number ignored", Object().Path());
        return;
    }
    currentHealth_ -= amount;
    hitEvent.Invoke();
    // With 100 health, two hits of 60 give 40 and then -20, which kills; a further hit of 10 gives
    // -30 and stops here through died_.
    if (currentHealth_ > 0.0f || died_) return;
    // Set before Die(), so a deathEvent listener that deals damage again cannot start a second
    // death.
    died_ = true;
    Die();
    if (CountDeath()) isAlive_ = false;
}

void UCCDamage::OnImpact(float amount, engine::Vec3 /*position*/, engine::Vec3 /*forceDirection*/,
                         engine::SceneObject* /*attacker*/, engine::SceneObject* /*attackerObject*/,
                         engine::Collider* /*hitCollider*/) {
    Damage(amount);
}

void UCCDamage::Die() {
    deathEvent.Invoke();
    if (TovekAI* fighter = Fighter()) fighter->Death(false, nullptr);
    if (StoryGameplayEvents* hub = Hub(Object())) hub->OpponentDied();
    if (useDeathVFX) PlayDeathVFX();
}

bool UCCDamage::CountDeath() {
    if (!isTeamBattleEnemy && !isCompanion && !isWaveEnemy) return false;
    StoryGameplayEvents* hub = StoryGameplayEvents::Instance.Get();
    // Still true without a hub: the fighter is flagged, so isAlive_ has to turn false even though
    // nothing is counted.
    if (!hub) return true;  // Die() has warned
    // One branch runs per death; if several flags are set, the team-battle enemy comes first, then
    // the companion.
    if (isTeamBattleEnemy) {
        hub->AddPlayerTeamCount();
        RegenerateEnemy();
    } else if (isCompanion) {
        hub->AddEnemyTeamCount();
        RegenerateTeam();
    } else if (isWaveEnemy) {
        hub->UpdateWaveEnemy();
        RegenerateEnemy();
    }
    return true;
}

void UCCDamage::PlayDeathVFX() {
    if (StoryGameplayEvents* hub = Hub(Object())) hub->PlayDeathVFX(deathVFXPoint.Get());
}

void UCCDamage::RegenerateEnemy() {
    StoryGameplayEvents* hub = Hub(Object());
    int id = FighterId();
    // A negative id, such as the -1 from FighterId(), means no respawn request.
    if (hub && id >= 0) hub->RegenerateEnemy(id);
}

void UCCDamage::RegenerateTeam() {
    StoryGameplayEvents* hub = Hub(Object());
    int id = FighterId();
    if (hub && id >= 0) hub->RegenerateTeam(id);
}

int UCCDamage::FighterId() const {
    if (const Identifier* identifier = GetComponent<Identifier>()) return identifier->id;
    engine::Log::Warning("UCCDamage on {}: no Identifier on the fighter; it is not respawned", Object().Path());
    return -1;
}

REFLECT_COMPONENT(UCCDamage,
                  FIELDS(isTeamBattleEnemy, isCompanion, isWaveEnemy, maxHealth, useDeathVFX, deathVFXPoint, hitEvent,
                         deathEvent, _tovekAI),
                  RULES(Above(maxHealth, 0)), OPERATIONS(Damage, PlayDeathVFX, RegenerateEnemy, RegenerateTeam));

}  // namespace game
