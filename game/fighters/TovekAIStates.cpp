// TovekAI: state changes and the orders other components give. Sections: states; hits; death; distraction and
// attack orders; enemies; location moves and idling.
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/fighters/TovekAI.h"

namespace game {

namespace {

bool Dead(TovekAI::State state) {
    return state == TovekAI::State::death;
}

}  // namespace

// ---- States ----

void TovekAI::SetState(State newState) {
    // Relies on normal being the first and death the last value of the enum; a state added outside
    // that range would be refused here.
    const int value = static_cast<int>(newState);
    if (value < static_cast<int>(State::normal) || value > static_cast<int>(State::death)) {
        engine::Log::Info("Trying to set state to a value that is not defined.");
        return;
    }
    // The field is written first so that CheckState() runs with the new state in place. Setting
    // the current state again is not filtered out: CheckState() runs once more.
    state = newState;
    CheckState();
    // Only the two calm states may be culled by distance; entering another one takes the fighter
    // out of the culler, whatever distanceCull says.
    if (state == State::normal || state == State::alert) {
        if (distanceCull) RegisterWithCuller();
    } else {
        UnregisterFromCuller();
    }
}

// Also serves as the way back from death, undoing what Death() and DeathReset() switched off.
void TovekAI::ChangeState(const std::string& newState) {
    const bool toNormal = newState == "normal";
    if (!toNormal && newState != "alert") {
        engine::Log::Warning("ChangeState() takes \"normal\" or \"alert\", not \"{}\"; nothing changed.", newState);
        return;
    }
    // Done before the same-state return below, so a disabled fighter is enabled even when its
    // state does not change.
    SetEnabled(true);
    if (!navmeshAgent) navmeshAgent = GetComponent<engine::NavMeshAgent>();
    if (navmeshAgent) navmeshAgent->SetEnabled(true);
    const State target = toNormal ? State::normal : State::alert;
    if (state == target) return;

    // A destroy or a delayed ragdoll may still be pending from Death() or DeathDoll(); left
    // running, it would remove or kill the revived fighter.
    CancelDestroy();
    CancelDeathDoll();
    // Taken before SetState() overwrites the state. The hip is brought back to the fighter's
    // position before the ragdoll is switched off.
    const bool wasDead = Dead(state);
    if (wasDead && hipBone) hipBone->SetPosition(GetTransform().Position());
    DisableRagdoll(wasDead);
    // Steps back one waypoint: 3 becomes 2 and 0 becomes -1, while a negative index is left alone.
    if (waypointIndex >= 0) --waypointIndex;
    SetState(target);
}

// ---- Hits ----

void TovekAI::Hit(engine::SceneObject* enemy, bool callOthers) {
    if (Dead(state) || !IsActiveAndEnabled()) return;
    // With maxHitCount 3, three hits are accepted and more are dropped while hitCount stays at 3.
    // Each accepted hit restarts the timer.
    if (useHitCooldown) {
        if (hitCount >= maxHitCount) return;
        ++hitCount;
        timeOfLastHit = 0.0f;
    }
    TurnToHitState("hit", enemy, callOthers);
}

void TovekAI::KnockOut(engine::SceneObject* enemy, bool callOthers) {
    if (Dead(state) || !IsActiveAndEnabled()) return;
    // Collecting the colliders records the bones' local pose, so it has to happen before the
    // ragdoll moves them. Unlike Hit(), a knockout is not limited by the hit cooldown.
    if (ragdollColliders_.empty()) CollectRagdollColliders();
    TurnToHitState("knockout", enemy, callOthers);
}

void TovekAI::TurnToHitState(std::string_view typeOfHit, engine::SceneObject* enemy, bool callOthers) {
    // Only the attacker is dropped: the fighter still enters the hit state, without an enemy to
    // turn on.
    if (enemy && IsCompanion(enemy)) {
        engine::Log::Info("Hit() called on companion. It has been negated. This is just a warning.");
        enemy = nullptr;
    }
    hitEnemy = enemy;
    if (typeOfHit == "hit") hitRegistered = true;
    if (typeOfHit == "knockout") ++knockOutRegister;
    // Must be read before SetState() below replaces goingToCover with hit.
    if (state == State::goingToCover && tookCover) hitWhileInCover = true;
    callOthersOnHit = callOthers;
    SetState(State::hit);
}

// ---- Death ----

void TovekAI::Death(bool callOthers, engine::SceneObject* enemy, bool comingFromDeathDoll) {
    // DeathDoll() has already set the death state when its delayed call arrives, so that path has
    // to bypass the check or it would end here.
    if (!comingFromDeathDoll && (Dead(state) || !IsActiveAndEnabled())) return;
    SetState(State::death);
    DeathReset();
    CallOthersOnDeath(callOthers, enemy);
    deathEvent.Invoke();
    RagdollOrDeathAnim();
    knockOutRegister = 0;
    if (playDeathAudio && audioScriptable) PlayAudio(audioScriptable->GetAudio(AudioType::Death));
    // A fighter due for destruction stays enabled until the timer fires; otherwise it is just
    // disabled, and ChangeState() can enable it again.
    if (destroyOnDeath) {
        UnregisterFromCuller();
        Invoke(&TovekAI::DestroyMe, timeBeforeDestroy);
    } else {
        SetEnabled(false);
    }
}

// Death in two stages: the state and the animation change now, while the ragdoll, the call to
// others and deathEvent wait for Death(). With timeToRagdoll 0.5 they follow half a second later.
void TovekAI::DeathDoll(float timeToRagdoll, bool callOthers, engine::SceneObject* enemy) {
    if (Dead(state) || !IsActiveAndEnabled()) return;
    SetState(State::death);
    DeathReset();
    animManager.Play(deathAnim, deathAnimT);
    // The delayed call takes no arguments, so these are kept in fields until DeathDollCall()
    // passes them on.
    deathDollCallOthers_ = callOthers;
    deathDollEnemy_ = enemy;
    Invoke(&TovekAI::DeathDollCall, timeToRagdoll);
}

void TovekAI::DeathDollCall() {
    Death(deathDollCallOthers_, deathDollEnemy_.Get(), true);
}

void TovekAI::DeathReset() {
    lastEnabledBehaviour.Reset();
    enemyToAttack.Reset();
    if (navmeshAgent) navmeshAgent->SetEnabled(false);
    DisableAllSlots();
}

void TovekAI::CallOthersOnDeath(bool callOthers, engine::SceneObject* enemy) {
    if (!callOthers) return;
    // Five colliders, not five fighters: a fighter with several colliders on these layers can use
    // up more than one place.
    std::array<engine::Collider*, 5> found{};
    const int count = engine::Physics::OverlapSphereNonAlloc(GetTransform().Position(), deathCallRadius, found,
                                                             agentLayersToDeathCall);
    // Without a known killer, the others are sent towards the dead fighter itself.
    engine::SceneObject* callWith = enemy ? enemy : &Object();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& other = found[i]->Object();
        if (other.GetTransform().IsChildOf(GetTransform())) continue;
        TovekAI* fighter = other.GetComponent<TovekAI>();
        // Fighters already engaged keep their own target.
        if (!fighter || fighter->state == State::attack || fighter->state == State::goingToCover) continue;
        if (fighter->enemyToAttack) continue;
        // A randomised point gives the called fighters separate places to check instead of one
        // shared spot.
        fighter->SetEnemy(callWith, true, true);
    }
}

// ---- Distraction and attack orders ----

void TovekAI::Distract(engine::Vec3 location, bool playAudio) {
    if (!canDistract || state == State::attack || !IsActiveAndEnabled()) return;
    if (state == State::hit || Dead(state) || companionMode) return;
    // The search distance follows the fighter's size: a height of 1.8 gives 3.6.
    engine::Vec3 point = GetSamplePosition(ValidateYPoint(location), 2.0f * AgentHeight());
    // A zero vector stands for no usable point. Repeating the current destination is ignored, so
    // it does not restart the distraction.
    if (point == engine::math::Zero() || point == endDestination) return;

    // Happens before previousState is recorded, so a fighter distracted in normal remembers alert
    // instead.
    if (turnAlertOnDistract) SetState(State::alert);
    // previousState also selects the cone used while distracted. returningToAlert has none there,
    // so alert is stored; a second distraction keeps the state from before the first.
    if (state == State::returningToAlert) {
        previousState = State::alert;
    } else if (state == State::distracted) {
        if (engine::Component* behaviour = distractedStateBehaviour.Get()) {  // restarts the check
            behaviour->SetEnabled(false);
            behaviour->SetEnabled(true);
        }
    } else {
        previousState = state;
    }
    // These two tests need the old state, so they come before SetState(): a fighter already
    // distracted neither steps back again nor repeats the audio.
    if (state != State::distracted && waypointIndex >= 0) --waypointIndex;
    if (playAudio && playDistractedAudios && state != State::distracted && !IsAudioScriptableEmpty())
        PlayAudio(audioScriptable->GetAudio(AudioType::Distracted));
    endDestination = point;
    SetState(State::distracted);
}

void TovekAI::Attack() {
    // During a hit only the isAttacking flag is set, and the hit state is not interrupted.
    if (Dead(state) || !IsActiveAndEnabled() || !enemyToAttack) return;
    isAttacking = true;
    if (state != State::hit) SetState(State::attack);
}

void TovekAI::Surprised() {
    if (state == State::hit || Dead(state)) return;
    if (useSurprisedState) {
        // Without an enemy the earlier value is kept, which is how the position found by contact
        // survives.
        if (engine::SceneObject* enemy = enemyToAttack.Get()) enemyPosOnSurprised = enemy->GetTransform().Position();
        SetState(State::surprised);
        return;
    }
    if (state == State::attack || state == State::goingToCover || state == State::surprised) return;
    SetState(State::attack);
}

void TovekAI::TurnToAttackState() {
    switch (state) {
        case State::attack:
        case State::goingToCover:
        case State::surprised:
        case State::hit:
        case State::death: return;
        default: SetState(State::attack);
    }
}

// ---- Enemies ----

void TovekAI::SetEnemy(engine::SceneObject* enemy, bool turnStateToAttack, bool randomizePoint) {
    // Hands over a place to check, not a target: enemyToAttack is not written here, and
    // VisionCheck() sets it once the enemy is seen.
    if (Dead(state) || !IsActiveAndEnabled()) return;
    if (enemy) friendly = false;
    if (engine::SceneObject* current = enemyToAttack.Get()) {
        // A current enemy stands unless the object passed is part of the same character, at or
        // above it.
        if (!enemy || !current->GetTransform().IsChildOf(enemy->GetTransform())) return;
    }
    if (!enemy) return;

    const engine::Vec3 enemyPosition = enemy->GetTransform().Position();
    checkEnemyPosition = randomizePoint ? RandomSpherePoint(enemyPosition, -1.0f, true) : enemyPosition;
    // An unreachable place is replaced by the closest mesh point within two agent heights. If
    // there is none, the fighter only becomes alert and no attack begins.
    if (!IsPathReachable(checkEnemyPosition)) {
        engine::Vec3 reachable;
        if (!ClosestNavMeshPoint(checkEnemyPosition, 2.0f * AgentHeight(), reachable)) {
            ChangeState("alert");
            return;
        }
        checkEnemyPosition = reachable;
    }
    // Keeps the enemy's real position, while checkEnemyPosition may have been randomised or moved
    // onto the mesh.
    enemyColPoint = enemyPosition;
    if (turnStateToAttack) SetState(State::attack);
}

void TovekAI::SetTarget(engine::SceneObject* enemy, bool randomizePoint, bool applyAttackVisionForFrame) {
    if (!IsActiveAndEnabled() || Dead(state)) return;
    if (!enemy) {
        engine::Log::Info("There is no passed enemy.");
        return;
    }
    if (IsCompanion(enemy)) {
        engine::Log::Info("You can't SetTarget() on the companion. Companion Mode needs to be turned off first.");
        return;
    }
    if (engine::SceneObject* current = enemyToAttack.Get();
        current && !current->GetTransform().IsChildOf(enemy->GetTransform())) {
        engine::Log::Info("Can't call SetTarget() when there's already a target chosen by the AI.");
        return;
    }
    // Makes VisionParameters() choose the attack cone even without alwaysApply. The next vision
    // check that finds nobody clears it again.
    if (applyAttackVisionForFrame) enemyToAttack = enemy;
    checkEnemyPosition = enemy->GetTransform().Position();
    SetEnemy(enemy, true, randomizePoint);
}

void TovekAI::IgnoreEnemy(engine::Collider* collider) {
    enemyToAttack.Reset();
    isAttacking = false;
    // A calm or searching fighter ends up in alert, which MoveToLocation() below requires. In
    // surprised, hit and death the collider is not remembered and no move starts.
    switch (state) {
        case State::normal: ChangeState("alert"); break;
        case State::surprised:
        case State::hit:
        case State::death: return;
        case State::alert: break;
        default: SetState(State::alert);
    }
    ignoredEnemy = collider;
    if (fallBackPoints.empty()) return;
    const engine::Vec3 point = fallBackPoints[engine::Random::Range(0, static_cast<int>(fallBackPoints.size()))];
    if (point != engine::math::Zero()) MoveToLocation(point, false);
}

bool TovekAI::IsCompanion(const engine::SceneObject* enemy) const {
    return companionMode && enemy && companionTo && enemy->GetTransform().IsChildOf(*companionTo);
}

// ---- Location moves and idling ----

void TovekAI::MoveToLocation(engine::Vec3 location, bool randomize) {
    if (state != State::normal && state != State::alert) return;
    stayAlertUntilPos = true;
    // Zero doubles as the mark for no random point, so both cases share the fallback below.
    engine::Vec3 destination = randomize ? RandomSpherePoint(location) : engine::math::Zero();
    if (destination == engine::math::Zero()) {  // not randomised, or no mesh point drawn near it
        destination = ValidateYPoint(location);
        // Only the first of several moves steps back: from index 3 the first call gives 2, and a
        // second one during that move leaves it at 2.
        if (waypointIndex >= 0 && !movedToLocation) --waypointIndex;
    }
    endDestination = destination;
    movedToLocation = true;
}

void TovekAI::IgnoreMoveToLocation() {
    // Without a move in progress the flags stay untouched, so a stray call leaves no ignore
    // request behind.
    if (!movedToLocation) return;
    movedToLocation = false;
    stayAlertUntilPos = false;
    ignoreMoveToLocation = true;
}

void TovekAI::StayIdle() {
    if (state == State::normal || state == State::alert || state == State::distracted) {
        // This is a request; IsIdle() reads the separate isIdle flag and need not be true right
        // after this call.
        stayIdle = true;
        return;
    }
    engine::Log::Info("StayIdle() only works when the AI is in normal, alert and distracted states.");
}

bool TovekAI::IsIdle() const {
    return (state == State::normal || state == State::alert || state == State::distracted) && isIdle;
}

}  // namespace game
