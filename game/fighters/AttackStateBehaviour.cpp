// AttackStateBehaviour: lifecycle, the frame, fighting an enemy in reach or out of it, attacks, the idle stance,
// backing away and calling others. Strafing is in AttackStateStrafe.cpp, the lost enemy and the search in
// AttackStateSearch.cpp, the clips in AttackStateAudio.cpp.
#include "game/fighters/AttackStateBehaviour.h"

#include <array>

#include "engine/content/Reflect.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/fighters/FighterPeers.h"
#include "game/fighters/FighterRoster.h"
#include "game/fighters/TovekAIEnemyManager.h"

namespace game::TovekAISpace {

namespace {

constexpr engine::Vec3 kDown{0.0f, -1.0f, 0.0f};

// Colliders may sit on child objects, so the test accepts either one being below the other. Two
// siblings under a common parent do not match.
bool SameCharacter(const engine::Transform& a, const engine::Transform& b) {
    return a.IsChildOf(b) || b.IsChildOf(a);
}

// Returns zero for a vector too short to normalise, which would otherwise divide by zero. Callers
// that need a real direction must test for it.
engine::Vec3 DirectionOrZero(engine::Vec3 v) {
    const float length = glm::length(v);
    return length > engine::math::FloatEpsilon ? v / length : engine::math::Zero();
}

}  // namespace

// ---- Lifecycle ----

void AttackStateBehaviour::OnStart() {
    TovekAI* ai = RequireFighter();
    // Remembered before any attack sets the priority to 0. Without an agent the value stays -1,
    // which turns RestoreAvoidancePriority into a no-op.
    if (ai && ai->navmeshAgent) defaultAvoidancePriority = ai->navmeshAgent->avoidancePriority;
    DisableUnlessIn({TovekAI::State::attack});
}

void AttackStateBehaviour::OnStateEnter() {
    // Starts the counter at its limit, so the first Engage tests the path at once instead of using
    // an isReachable left from an earlier fight.
    checkPathElapsed = checkPathFrames;
    if (TovekAI* ai = Fighter()) PrepareChaseAudio(*ai);
}

void AttackStateBehaviour::OnStateExit() {
    if (TovekAI* ai = Fighter()) RestoreAvoidancePriority(*ai);
    // Forgetting the enemy makes the next Engage register again, even when it is the same one.
    previousEnemy.Reset();
    calculatedLastEnemyPos = false;
    isSearching = false;
    isEndingSearch = false;
    returnPatrolAudioPlayed = false;
    returnedToAlert = false;
    searchIndex = 0;
    searchTimeElapsed = 0.0f;
    endSearchElapsed = 0.0f;
    _timeToReturnAlert = 0.0f;
    attackIdleAudioChosenTime = -1.0f;
}

// ---- The frame ----

void AttackStateBehaviour::OnUpdate() {
    TovekAI* ai = Fighter();
    if (!ai) return;
    // A friendly fighter takes the path of a fighter without a target, before the attack timers or
    // calls can run.
    if (ai->friendly) {
        NoTarget(*ai);
        return;
    }
    // The timers run before the fight step, so an attack that ends in this frame, or an interval
    // order given in it, already decides which distances Engage uses.
    UpdateAttackTimer(*ai);
    UpdateIntervalTimer(*ai);
    CallOthers(*ai);
    // Lets strafe be switched off in the middle of a fight: a strafe or its pause ends here, since
    // WithEnemy returns before its strafe branches when the setting is off.
    if (!strafe) {
        isStrafing = false;
        isStrafeWait = false;
    }
    if (engine::SceneObject* enemy = ai->enemyToAttack.Get())
        WithEnemy(*ai, *enemy);
    else
        WithoutEnemy(*ai);
}

void AttackStateBehaviour::UpdateAttackTimer(TovekAI& ai) {
    // Two flags make up an attack: isAttacking is the order, startAttackTimer says that the chosen
    // attack is playing. A fighter still walking into range has only the first, so it comes
    // through here and no attack time passes.
    if (!ai.isAttacking || !startAttackTimer) {
        // An order withdrawn during an attack also ends the attack's hold, so the fighter never stays frozen.
        if (!ai.isAttacking) {
            _attackDuration = 0.0f;
            startAttackTimer = false;
        }
        RestoreAvoidancePriority(ai);
        return;
    }
    if (engine::NavMeshAgent* agent = ai.navmeshAgent.Get()) agent->avoidancePriority = 0;
    // With onAttackRotate the fighter follows the enemy's current point. Otherwise it turns only
    // at the start, towards the position stored when the attack began, so an enemy can step out of
    // the attack's direction.
    if (onAttackRotate)
        ai.RotateTo(ai.enemyColPoint, onAttackRotateSpeed);
    else if (_attackDuration <= 0.1f)
        ai.RotateTo(targetPosOnAttack, onAttackRotateSpeed);
    _attackDuration += engine::Time::DeltaTime();
    if (_attackDuration >= attackDuration) {
        // Ending the attack also clears the order, so Engage goes back from attackDistance to
        // distanceFromEnemy. The avoidance priority is restored by the early branch above on the
        // next update.
        ai.isAttacking = false;
        startAttackTimer = false;
        _attackDuration = 0.0f;
        moveToAttackAudioPlayed = false;
    }
}

void AttackStateBehaviour::UpdateIntervalTimer(TovekAI& ai) {
    // Armed by RegisterWithManager. If 2.5 s was drawn, the order is given on the frame that
    // brings the elapsed time to 2.5, and the timer then stays off until it is armed again.
    if (!startAttackInIntervals) return;
    attackIntervalElapsed += engine::Time::DeltaTime();
    if (attackIntervalElapsed < attackIntervalTime) return;
    ai.Attack();
    PlayMoveToAttackAudio(ai);
    startAttackInIntervals = false;
    attackIntervalElapsed = 0.0f;
}

void AttackStateBehaviour::WithEnemy(TovekAI& ai, engine::SceneObject& enemy) {
    // Having an enemy cancels whatever the lost-enemy steps had begun, so losing it again starts
    // from a newly chosen last position and the first search point.
    calculatedLastEnemyPos = false;
    isSearching = false;
    isEndingSearch = false;
    searchIndex = 0;
    searchTimeElapsed = 0.0f;
    returnedToAlert = false;
    // A turn in place holds back chasing and strafing until IdlePosition finishes it. An attack
    // order gets past this, so a turning fighter can still respond to it.
    if (turningToTarget && !ai.isAttacking) {
        IdlePosition(ai);
        return;
    }
    // Must come before the strafe code, because it decides idle for this frame: a strafe goes on
    // only if the fighter was left idle, and stops when it began to chase or back away.
    Engage(ai, enemy);
    if (!strafe) return;
    if (isStrafing && idle)
        StrafeStep(ai, enemy);
    else if (isStrafing)
        StopStrafe();
    else
        StrafeWait(ai);
}

// ---- Fighting ----

void AttackStateBehaviour::Engage(TovekAI& ai, engine::SceneObject& enemy) {
    _timeToReturnAlert = 0.0f;
    bool hostile = false;
    // Any one matching tag is enough, and an empty hostileTags list matches nothing. An enemy that
    // does not match is neither registered nor approached, and the fighter is given no movement
    // here.
    for (const std::string& tag : ai.vision.hostileTags) hostile = hostile || enemy.CompareTag(tag);
    if (!hostile) {
        targetChangedTag = true;
        return;
    }
    RegisterWithManager(ai, enemy);

    // The path test runs on every third call and isReachable keeps its value in between. After
    // OnStateEnter the counter goes from 3 to 4, passes at once, and then counts 1, 2, 3.
    if (++checkPathElapsed >= checkPathFrames) {
        checkPathElapsed = 0;
        isReachable = CheckReachable(ai, enemy);
    }

    // Strafing widens the kept distance by a metre, 5 m to 6 m by default, so a fighter that
    // drifts outwards on its way round does not break off to chase.
    const float strafeExtra = isStrafing ? 1.0f : 0.0f;
    float minDistance = distanceFromEnemy + strafeExtra;
    float backDistance = moveBackwards ? moveBackwardsDistance : 0.0f;
    // While the manager's callEnemies is false, the order is withdrawn on each frame and the
    // normal distances stay in force. Otherwise an ordered fighter closes in to attackDistance and
    // does not back away, which would work against the approach.
    if (enemyManager && !enemyManager->callEnemies) {
        StopAttack();
    } else if (ai.isAttacking) {
        minDistance = attackDistance;
        backDistance = 0.0f;
    }
    if (isReachable)
        Reachable(ai, enemy, minDistance, backDistance);
    else
        NotReachable(ai, enemy, minDistance, backDistance);
}

void AttackStateBehaviour::RegisterWithManager(TovekAI& ai, engine::SceneObject& enemy) {
    // The costly part runs only when the enemy changes or attackInIntervals is switched during
    // play; registeredInIntervals remembers the mode used last.
    if (previousEnemy != &enemy || registeredInIntervals != attackInIntervals) {
        TovekAIEnemyManager& manager = TovekAIEnemyManager::On(enemy);
        enemyManager = &manager;
        if (attackInIntervals) {
            if (isAddedToManagerInAttacks) manager.RemoveEnemy(ai);
            isAddedToManagerInAttacks = false;
        } else {
            manager.AddEnemy(ai);
            isAddedToManagerInAttacks = true;
        }
        // The nearest-point search next to an unreachable enemy looks as far as the enemy is big, plus two of the
        // fighter's heights, so that a point beside a crate or a ledge the enemy stands on can be found.
        const engine::Collider* collider = enemy.GetComponent<engine::Collider>();
        // A cube with 1 m sides has a diagonal of about 1.73 m; with an agent 1.8 m high the
        // search radius becomes about 5.33 m. Without a collider only the two heights count.
        const float size = collider ? glm::length(collider->Bounds().Size()) : 0.0f;
        collSize = size + 2.0f * ai.AgentHeight();
        previousEnemy = &enemy;
        registeredInIntervals = attackInIntervals;
        targetChangedTag = false;
    }
    // Arms one interval at a time and not during an attack, so the pause is counted from the end
    // of the last attack rather than from its start.
    if (attackInIntervals && !startAttackInIntervals && !ai.isAttacking) {
        attackIntervalTime = Draw(attackInIntervalsTime);
        attackIntervalElapsed = 0.0f;
        startAttackInIntervals = true;
    }
}

bool AttackStateBehaviour::CheckReachable(TovekAI& ai, engine::SceneObject& enemy) {
    const engine::Collider* collider = enemy.GetComponent<engine::Collider>();
    // Height is measured from the bottom of the collider, since the object's own position may lie
    // elsewhere on the body.
    const engine::Vec3 lowest = collider ? collider->Bounds().Min() : enemy.GetTransform().Position();
    engine::RaycastHit hit;
    bool reachable = false;
    // With a 2 m agent, an enemy whose lowest point is 2.5 m above the ground is out of reach, and
    // the path query is skipped.
    if (engine::Physics::Raycast(lowest, kDown, hit, engine::math::Infinity, ai.groundLayers)) {
        // An enemy at least a fighter's height above the ground below it stands on something out of reach.
        reachable = lowest.y - hit.point.y < ai.AgentHeight() && ai.IsPathReachable(ai.enemyColPoint);
    } else if (engine::Physics::Raycast(ai.enemyColPoint, kDown, hit, engine::math::Infinity, ai.groundLayers)) {
        // The ray from the lowest point can miss when that point lies at or below the ground
        // surface, so a second one starts from enemyColPoint. Height is not compared in this case.
        reachable = ai.IsPathReachable(ai.enemyColPoint);
    } else {
        // Neither ray found ground, so being within 0.3 m of the navigation mesh has to decide.
        reachable = ai.IsPointOnNavMesh(lowest, 0.3f);
    }
    // A ranged fighter walks towards the ground below an enemy it cannot reach, whichever test failed.
    if (!reachable && ranged) enemyPoint = ai.ValidateYPoint(ai.enemyColPoint);
    return reachable;
}

void AttackStateBehaviour::Reachable(TovekAI& ai, engine::SceneObject& enemy, float minDistance, float backDistance) {
    const float d2 = ai.distanceToEnemySqrMag;
    const float m2 = minDistance * minDistance;
    // Compares squares: with a back distance of 5 m the fighter backs away up to a squared
    // distance of 24.7, about 4.97 m. A back distance of 0 can't pass, which is how Engage
    // switches backing off.
    if (d2 + 0.3f <= backDistance * backDistance) {
        MoveBackwardsFromTarget(ai);
    } else if (d2 <= m2) {
        if (ai.isAttacking)
            Attack(ai, enemy);
        else
            IdlePosition(ai);
    } else if (ai.isAttacking) {
        // An ordered fighter skips the idle margin below; otherwise it could stand just outside
        // attackDistance without ever attacking.
        Chase(ai, ai.enemyColPoint, false);
    } else if (idle && d2 - m2 <= minDistance + 2.0f) {
        // Squared against plain metres: the margin that keeps an idle fighter from jittering at the edge.
        IdlePosition(ai);
    } else {
        Chase(ai, ai.enemyColPoint, false);
    }
}

void AttackStateBehaviour::NotReachable(TovekAI& ai, engine::SceneObject& enemy, float minDistance,
                                        float backDistance) {
    // Keeps a running attack in place. Without this, a melee fighter whose enemy became
    // unreachable would have the attack cut off by StopAttack below.
    if (startAttackTimer) return;
    const float d2 = ai.distanceToEnemySqrMag;
    if (!ranged) {
        // A melee fighter can't carry out the order from here, so the order is dropped instead of
        // left waiting.
        StopAttack();
        if (d2 + 0.3f <= backDistance * backDistance)
            MoveBackwardsFromTarget(ai);
        else
            IdlePosition(ai);
        return;
    }
    if (d2 <= backDistance * backDistance) {
        MoveBackwardsFromTarget(ai);
    } else if (d2 <= minDistance * minDistance) {
        if (ai.isAttacking)
            Attack(ai, enemy);
        else
            IdlePosition(ai);
    } else if (ai.ClosestNavMeshPoint(enemyPoint, collSize, closestPointToTarget)) {
        Chase(ai, closestPointToTarget, true);
    } else {
        IdlePosition(ai);
    }
}

void AttackStateBehaviour::Chase(TovekAI& ai, engine::Vec3 point, bool idleOnArrival) {
    if (startAttackTimer) return;
    // On arrival idle is left as it was unless idleOnArrival is set. NotReachable sets it because
    // the walk ends beside the enemy, perhaps still out of range, and the fighter then needs a
    // stance.
    if (ai.MoveTo(point, moveSpeed, turnSpeed, moveAnim, idleMoveT, "front", 0.0f)) {
        if (idleOnArrival) IdlePosition(ai);
        return;
    }
    idle = false;
    isStrafing = false;
    if (ai.isAttacking)
        PlayMoveToAttackAudio(ai);
    else
        PlayChaseAudio(ai);
}

void AttackStateBehaviour::Attack(TovekAI& ai, engine::SceneObject& enemy) {
    // With nothing to choose from the order is cleared; otherwise the fighter would stay at
    // attackDistance with an order it cannot finish.
    if (attacks.empty()) {
        ai.isAttacking = false;
        return;
    }
    if (startAttackTimer) return;
    const engine::Vec3 center = ai.Center();
    const engine::Vec3 toEnemy = ai.enemyColPoint - center;
    // Joins the extra layers with the vision's hostile and alert layers, so the ray can meet the
    // enemy as well as what stands in front of it.
    const int layers = layersCheckOnAttacking | ai.vision.hostileAndAlertLayers;
    // A blocked line of sight keeps the order: the fighter idles, and the test is repeated on
    // later frames until the line is free.
    if (!ai.CheckTargetVisibleWithRay(enemy, center, DirectionOrZero(toEnemy), glm::length(toEnemy) + 5.0f, layers)) {
        IdlePosition(ai);
        return;
    }
    // The list size is passed as the upper bound, so the draw depends on Range leaving that value
    // out. With three attacks the index is 0, 1 or 2.
    chosenAttackIndex = engine::Random::Range(0, static_cast<int>(attacks.size()));
    const Attacks& chosen = attacks[chosenAttackIndex];
    ai.animManager.Play(chosen.attackAnim, chosen.animT);
    attackEvent.Invoke();
    if (chosen.useAudio && !ai.IsAudioScriptableEmpty())
        ai.PlayAudio(ai.audioScriptable->GetAudio(AudioScriptable::AudioType::Attacks, chosen.audioIndex));
    // A snapshot for UpdateAttackTimer, which turns towards it when onAttackRotate is off.
    targetPosOnAttack = enemy.GetTransform().Position();
    idle = false;
    startAttackTimer = true;
    _attackDuration = 0.0f;
    // Copied from the entry, so later edits to the attacks list don't change an attack already
    // running.
    attackDuration = chosen.attackDuration;
}

void AttackStateBehaviour::IdlePosition(TovekAI& ai) {
    // Set before the early returns below, so a fighter still turning counts as idle, too.
    idle = true;
    AttackIdleAudio(ai);
    PrepareChaseAudio(ai);
    if (turnToTarget) {
        const engine::Vec3 position = ai.GetTransform().Position();
        engine::Vec3 facing = ai.enemyColPoint;
        // Levelled to the fighter's own height, so the turn is about the vertical axis only and a
        // higher or lower enemy does not affect the angle.
        facing.y = position.y;
        if (turningToTarget) {
            const Waypoints& w = ai.waypoints;
            // Returning until the turn is complete keeps the idle animation or a strafe from
            // replacing the turning animation.
            if (!ai.TurnTo(facing, w.leftTurnAnimAlert, w.rightTurnAnimAlert, w.turningAnimT, 7.0f, useTurnAnims))
                return;
            turningToTarget = false;
        } else {
            const engine::Vec3 direction = DirectionOrZero(facing - position);
            // The direction is zero when the enemy is straight above or below, where there is
            // nothing to turn to. The default 0.7 starts a turn at about 45.6 degrees off; the
            // turn itself begins on the next call.
            if (direction != engine::math::Zero() &&
                engine::math::Dot(ai.GetTransform().Forward(), direction) <= turnSensitivity) {
                turningToTarget = true;
                return;
            }
        }
    }
    if (strafe)
        TriggerStrafe();
    else
        ai.animManager.Play(idleAnim, idleMoveT);
}

void AttackStateBehaviour::MoveBackwardsFromTarget(TovekAI& ai) {
    const engine::Transform& t = ai.GetTransform();
    const engine::Vec3 position = t.Position();
    const engine::Vec3 back = -t.Forward();
    const float radius = ai.AgentRadius();
    // The step is a little shorter than the agent is high: 1.75 m for a 2 m agent.
    const engine::Vec3 backPoint = ai.ValidateYPoint(position + back * (ai.AgentHeight() - 0.25f));
    const int mask = ai.vision.layersToDetect | agentLayersToCall | strafeLayersToAvoid;
    // Something close behind stops the move. A radius of 0.5 m gives a ray of 1.3 m from the
    // fighter's centre.
    if (RayHitsOther(ai, ai.Center(), back, 2.0f * radius + 0.3f, mask)) {
        IdlePosition(ai);
        return;
    }
    // The half-metre shift along world z is how this game's fighters have always backed off; kept as it is.
    engine::Vec3 target{backPoint.x, position.y, backPoint.z + 0.5f};
    if (!ai.IsPathReachable(target)) {
        IdlePosition(ai);
        return;
    }
    // Coming out of a strafe the step is longer, so the space behind is tested further: the
    // default 5 m and a 0.5 m radius give about 3.83 m. The lengthened target then needs its own
    // path test.
    if (isStrafing) {
        if (RayHitsOther(ai, ai.Center(), back, moveBackwardsDistance / 1.5f + radius, mask)) {
            IdlePosition(ai);
            return;
        }
        target.z += moveBackwardsDistance / 2.0f;
        if (!ai.IsPathReachable(target)) {
            IdlePosition(ai);
            return;
        }
    }
    // The turn is done here and MoveTo gets a turning speed of 0, so the fighter keeps facing the
    // enemy as it walks backwards.
    ai.RotateTo(ai.enemyColPoint, turnSpeed);
    ai.MoveTo(target, moveBackwardsSpeed, 0.0f, moveBackwardsAnim, moveBackwardsAnimT, "backwards", 0.0f);
    idle = false;
    isStrafing = false;
    isStrafeWait = false;
}

// ---- Calling others ----

void AttackStateBehaviour::CallOthers(TovekAI& ai) {
    engine::SceneObject* enemy = ai.enemyToAttack.Get();
    if (!callOthers || !enemy) return;
    // Time counts only while there is an enemy and calling is on. The elapsed time is set back
    // even if nobody answers, so a failed call also waits the full interval.
    callOthersElapsed += engine::Time::DeltaTime();
    if (callOthersElapsed < callOthersTime) return;
    callOthersElapsed = 0.0f;
    const engine::Vec3 position = ai.GetTransform().Position();
    if (!AnyFighterAnswersCallFrom(ai, position, callRadius, agentLayersToCall)) return;

    std::array<engine::Collider*, 20> found{};
    const int count = engine::Physics::OverlapSphereNonAlloc(position, callRadius, found, agentLayersToCall);
    for (int i = 0; i < count; ++i) {
        engine::Collider& collider = *found[i];
        const engine::Transform& other = collider.GetTransform();
        // The sphere also finds colliders of the enemy and of the caller itself; neither is to be
        // called.
        if (SameCharacter(other, enemy->GetTransform()) || SameCharacter(other, ai.GetTransform())) continue;
        TovekAI* called = collider.Object().GetComponent<TovekAI>();
        if (!called || called == &ai || !ReceivesCallsFromOthers(*called) || called->enemyToAttack) continue;
        // A fighter with a later captureEnemyTimeStamp than the caller's is left alone: 12 against
        // the caller's 10 is skipped, while an equal stamp is still called.
        if (called->captureEnemyTimeStamp > ai.captureEnemyTimeStamp) continue;
        if (!callPassesColliders) {
            const engine::Vec3 origin = position + engine::Vec3(0.0f, ai.vision.sightLevel, 0.0f);
            const engine::Vec3 nearest = collider.ClosestPoint(origin);
            engine::RaycastHit hit;
            // The ray runs 3 m past the nearest point so that it enters the collider instead of
            // ending on its surface. The first thing hit must belong to the called fighter;
            // hitting nothing counts as not reached.
            const bool seen = engine::Physics::Raycast(origin, DirectionOrZero(nearest - origin), hit,
                                                       glm::length(nearest - origin) + 3.0f, ai.vision.layersToDetect);
            if (!seen || !hit.collider || !SameCharacter(hit.collider->GetTransform(), other)) continue;
        }
        // Drawn anew for each called fighter, which spreads them around the enemy.
        engine::Vec3 point = ai.RandomSpherePoint(ai.enemyColPoint, -1.0f, true);
        // No navigation point near the enemy: send the called fighter to the enemy's point itself.
        if (point == engine::math::Zero()) point = ai.enemyColPoint;
        // Stored before the state changes, so the position is already there when the called
        // fighter's attack state begins.
        called->checkEnemyPosition = point;
        called->TurnToAttackState();
    }
}

// ---- Operations ----

void AttackStateBehaviour::StopAttack() {
    // The behaviour's own flags are cleared even without a fighter. An armed interval timer is
    // left running, so a new order can still follow from it.
    if (TovekAI* ai = Fighter()) ai->isAttacking = false;
    _attackDuration = 0.0f;
    startAttackTimer = false;
    moveToAttackAudioPlayed = false;
}

void AttackStateBehaviour::ResetSearching() {
    isSearching = false;
    isEndingSearch = false;
    // Clearing this makes the lost-enemy steps choose a last position again instead of walking to
    // the old one.
    calculatedLastEnemyPos = false;
    searchIndex = 0;
    searchTimeElapsed = 0.0f;
    endSearchElapsed = 0.0f;
}

void AttackStateBehaviour::ValidateFlags() {
    turningToTarget = false;
    StopStrafe();
    const TovekAI* ai = Fighter();
    // An attack whose order still stands keeps its timer; only one left over without an order is
    // cleared.
    if (!ai || !ai->isAttacking) {
        startAttackTimer = false;
        _attackDuration = 0.0f;
    }
}

// ---- Helpers ----

void AttackStateBehaviour::RestoreAvoidancePriority(TovekAI& ai) const {
    if (defaultAvoidancePriority < 0) return;
    if (engine::NavMeshAgent* agent = ai.navmeshAgent.Get()) agent->avoidancePriority = defaultAvoidancePriority;
}

bool AttackStateBehaviour::RayHitsOther(const TovekAI& ai, engine::Vec3 origin, engine::Vec3 direction, float length,
                                        int mask) const {
    // Takes all hits, because the ray starts inside the fighter and the first one may be its own
    // collider.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, direction, length, mask))
        if (hit.collider && !SameCharacter(hit.collider->GetTransform(), ai.GetTransform())) return true;
    return false;
}

float AttackStateBehaviour::Draw(engine::Vec2 range) {
    return engine::Random::Range(range.x, range.y);
}

// ---- Reflection ----

REFLECT_RECORD(Attacks, FIELDS(attackAnim, attackDuration, animT, useAudio, audioIndex),
               RULES(AtLeast(attackDuration, 0), AtLeast(animT, 0)));

// strafeTime has no rule here because its (-1, -1) is a valid setting, meaning an endless strafe.
// turnSensitivity is held to [-1, 1] since it is compared with a cosine.
REFLECT_COMPONENT(AttackStateBehaviour, REFLECT_BASE(TovekAIBehaviour),
                  FIELDS(moveSpeed, turnSpeed, idleAnim, moveAnim, idleMoveT, ranged, distanceFromEnemy, attackDistance,
                         layersCheckOnAttacking, attacks, attackEvent, attackInIntervals, attackInIntervalsTime,
                         callOthers, callRadius, showCallRadius, agentLayersToCall, callPassesColliders, callOthersTime,
                         receiveCallFromOthers, moveBackwards, moveBackwardsDistance, moveBackwardsSpeed,
                         moveBackwardsAnim, moveBackwardsAnimT, turnToTarget, turnSensitivity, useTurnAnims, strafe,
                         strafeDirection, strafeSpeed, strafeTime, strafeWaitTime, leftStrafeAnim, rightStrafeAnim,
                         strafeAnimT, strafeLayersToAvoid, onAttackRotateSpeed, onAttackRotate, searchLocationRadius,
                         timeToStartSearch, searchPoints, searchPointAnim, pointWaitTime, endSearchAnim,
                         endSearchAnimTime, searchAnimsT, playAudioOnSearchStart, playAudioOnSearchEnd,
                         returnPatrolAnim, returnPatrolAnimT, returnPatrolTime, playAudioOnReturnPatrol,
                         playAttackIdleAudio, attackIdleAudioTime, playAudioOnChase, alwaysPlayOnChase,
                         playAudioOnMoveToAttack, alwaysPlayOnMoveToAttack),
                  RULES(AtLeast(moveSpeed, 0), AtLeast(turnSpeed, 0), AtLeast(idleMoveT, 0),
                        AtLeast(distanceFromEnemy, 0), AtLeast(attackDistance, 0), AtLeast(callRadius, 0),
                        AtLeast(callOthersTime, 0), AtLeast(moveBackwardsDistance, 0), AtLeast(moveBackwardsSpeed, 0),
                        AtLeast(moveBackwardsAnimT, 0), Between(turnSensitivity, -1, 1), AtLeast(strafeSpeed, 0),
                        AtLeast(strafeAnimT, 0), AtLeast(onAttackRotateSpeed, 0), AtLeast(timeToStartSearch, 0),
                        AtLeast(searchPoints, 0), AtLeast(pointWaitTime, 0), AtLeast(endSearchAnimTime, 0),
                        AtLeast(searchAnimsT, 0), AtLeast(returnPatrolAnimT, 0), AtLeast(returnPatrolTime, 0)),
                  OPERATIONS(StopAttack, ResetSearching, ResetAttackIdleAudio, ResetChaseAudio, ResetMoveToAttackAudio,
                             StopStrafe, ValidateFlags));

}  // namespace game::TovekAISpace
