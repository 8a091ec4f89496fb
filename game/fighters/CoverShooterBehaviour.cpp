/*
 * Each frame the fighter's enemy is turned into one choice: run closer, back off, stand, strafe,
 * shoot or leave for cover. OnUpdate advances the attack countdown and the burst timers first,
 * then Engage picks the distances that apply and hands over to the rules for a reachable or an
 * unreachable enemy. Two flags with one name run through this: the fighter's isAttacking is the
 * order to attack, while this component's own isAttacking says that shots of the current burst
 * have begun. Shoot starts a burst, AttackingTimers measures it and EndBurst withdraws the order,
 * which lets the countdown start again. Most helpers use ai_ without a null check, so an entry
 * point must refresh it first.
 */
#include "game/fighters/CoverShooterBehaviour.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/fighters/GoingToCoverBehaviour.h"
#include "game/fighters/TovekAIEnemyManager.h"

namespace game::TovekAISpace {

namespace {

constexpr float kFaceEnemySpeed = 7.0f;
constexpr float kStrafeFaceSpeed = 20.0f;
// The count must exceed this value. In the attack band it is raised before the test, so the sixth
// seen frame shoots; in the close band it is tested first, so six frames pass and the seventh
// acts.
constexpr int kSeenFramesBeforeShot = 5;
// Both sight tests cast a sphere this thick, so a gap narrower than its diameter of 0.1 m does not
// count as a line of fire.
constexpr float kAimCastRadius = 0.05f;
constexpr float kStrafeCastRadius = 0.15f;
// With a shootingAnimT of 0.25 the first shot comes once 0.4 s of aiming have added up.
constexpr float kPoseSettleTime = 0.15f;  // after shootingAnimT, before the first shot of an aim

bool IsZero(engine::Vec3 v) {
    return v == engine::Vec3(0.0f);
}

bool Coin() {
    return engine::Random::Value() < 0.5f;
}

float Draw(engine::Vec2 range) {
    return engine::Random::Range(range.x, range.y);
}

// A null collider counts as outside the hierarchy.
bool InHierarchyOf(const engine::Collider* collider, const engine::Transform& root) {
    return collider && collider->GetTransform().IsChildOf(root);
}

}  // namespace

// ---- Lifecycle ----

void CoverShooterBehaviour::OnStart() {
    TovekAI* ai = RequireFighter();
    // Kept so that OnStateExit can give the agent its own priority back after this behaviour has
    // changed it.
    if (ai && ai->navmeshAgent) avoidancePriority = ai->navmeshAgent->avoidancePriority;
    goingToCover = GetComponent<GoingToCoverBehaviour>();
    ValidateFlags();
    DisableUnlessIn({TovekAI::State::attack, TovekAI::State::returningToAlert});
}

void CoverShooterBehaviour::OnStateEnter() {
    // Starting at the limit makes the first Engage test reachability at once instead of trusting a
    // result from an earlier stay in the state.
    checkPathElapsed = checkPathFrames;
    ai_ = Fighter();
    DecideChaseAudio();
}

// Clears what belongs to one stay in the state. sawEnemyOnce, braveWait and enemySeenFrames are
// left as they are, so re-entering does not by itself bring back the first-sight decision.
void CoverShooterBehaviour::OnStateExit() {
    TovekAI* ai = Fighter();
    if (ai && ai->navmeshAgent) ai->navmeshAgent->avoidancePriority = avoidancePriority;
    previousEnemy = nullptr;
    isStrafeWait = false;
    calculatedLastEnemyPos = false;
    isAttacking = false;
    singleShotPass = false;
    _totalShootTimer = 0.0f;
    _singleShotTimer = 0.0f;
    searchIndex = 0;
    searchTimeElapsed = 0.0f;
    hitFriendlyFireLayer = false;
    chaseAudioDecided = false;
    chaseAudioPlayed = false;
}

void CoverShooterBehaviour::ValidateFlags() {
    // Keeps the backing zone inside the distance the fighter holds; otherwise the close band in
    // ReachableRules would swallow the standing band. With both set to 5, backing starts at 4.5.
    if (moveBackwardsDistance >= distanceFromEnemy) moveBackwardsDistance = distanceFromEnemy - 0.5f;
}

// ---- Frame ----

void CoverShooterBehaviour::OnUpdate() {
    ai_ = Fighter();
    if (!ai_) return;
    // Running this update means the fighter is not using a cover, so its claim is released every
    // frame.
    if (goingToCover) goingToCover->RemoveCoverOccupation();
    if (ai_->friendly) {
        NoTarget();
        return;
    }
    CallOthers();
    TimeUntilAttack();
    // The two calls above can change the fighter's state; when that has disabled this component,
    // the rest of the frame must not act for the old state.
    if (!Enabled()) return;
    AttackingTimers();
    if (!strafe) isStrafing = isStrafeWait = false;
    if (!moveBackwards) isMovingBackwards = false;
    // Between shots the pose may be started again; during a shot the flag stays set, so FiringPose
    // does not restart the animation every frame.
    if (!singleShotPass) shootAnimTriggered = false;
    if (engine::SceneObject* enemy = ai_->enemyToAttack.Get()) {
        calculatedLastEnemyPos = false;
        // A fighter that decided to be brave is handled like one without cover: it holds its
        // ground instead of deciding again.
        Engage(*enemy, braveWait);
    } else {
        NoEnemy();
    }
}

// Lets a fighter in the goingToCover state fight in the open when it has no cover to go to. Engage
// may itself change the state, so the rest runs only if the fighter is still going to cover.
void CoverShooterBehaviour::FoundNoCover() {
    ai_ = Fighter();
    if (!ai_) return;
    if (engine::SceneObject* enemy = ai_->enemyToAttack.Get()) Engage(*enemy, true);
    if (ai_->state != TovekAI::State::goingToCover) return;
    CallOthers();
    // With onlyAttackAfterCover set, the countdown is advanced here, so a fighter that finds no
    // cover still gets its attack orders.
    if (goingToCover && goingToCover->onlyAttackAfterCover) TimeUntilAttack();
    ai_->centerPosition = ai_->defaultCenterPos;
}

// ---- Orders and timers ----

void CoverShooterBehaviour::TimeUntilAttack() {
    // Counts down to the next attack order. The length is drawn once per countdown, and having no
    // enemy, an order already given or a manager that holds fire throws the progress away, so a
    // full new interval follows. If 1.5 s is drawn, the order comes on the first frame where the
    // summed frame times reach 1.5.
    ai_ = Fighter();
    if (!ai_) return;
    const bool holdsFire = enemyManager && !enemyManager->callEnemies;
    if (!ai_->enemyToAttack || ai_->isAttacking || holdsFire) {
        ResetTimeUntilAttack();
        return;
    }
    if (!startTimeUntilAttack) {
        _timeUntilAttack = Draw(shootEvery);
        timeUntilAttackElapsed = 0.0f;
        startTimeUntilAttack = true;
    }
    timeUntilAttackElapsed += engine::Time::DeltaTime();
    if (timeUntilAttackElapsed >= _timeUntilAttack) TurnToAttack();
}

void CoverShooterBehaviour::ResetTimeUntilAttack() {
    startTimeUntilAttack = false;
    timeUntilAttackElapsed = 0.0f;
}

// Gives the attack order. Whether it goes to the enemy or its cover is settled here and holds for
// the whole order, so CanSeeTarget does not switch targets between frames. Needs a valid ai_.
void CoverShooterBehaviour::TurnToAttack() {
    ResetTimeUntilAttack();
    switch (attackEnemyCover) {
        case AttackEnemyCover::AlwaysAttackEnemy: shouldAttackCover = false; break;
        case AttackEnemyCover::AlwaysAttackCover: shouldAttackCover = true; break;
        case AttackEnemyCover::Randomize: shouldAttackCover = Coin(); break;
    }
    moveToShootAudioPlayed = false;
    ai_->Attack();
    if (playAudioOnMoveToShoot && (alwaysPlayOnMoveToShoot || Coin())) {
        PlayClip(TovekAI::AudioType::MoveToShoot);
        moveToShootAudioPlayed = true;
    }
}

void CoverShooterBehaviour::AttackingTimers() {
    // Without an order or an enemy this clears the burst every frame, so a later order starts with
    // a fresh aim and a newly drawn length.
    if (!ai_->isAttacking || !ai_->enemyToAttack) {
        ResetAttackFlags();
        return;
    }
    // Time counts only once Shoot has fired and while the fighter is not moving, so running after
    // a hidden enemy does not use up the burst.
    if (!isAttacking || isMoving) return;
    const float dt = engine::Time::DeltaTime();
    ai_->RotateTo(ai_->enemyColPoint, kFaceEnemySpeed);
    _totalShootTimer += dt;
    if (singleShotPass) {
        _singleShotTimer += dt;
        // Reopens the way for the next shot in Shoot. With singleShotDuration 0.2 and a burst of
        // 1.0 s, an enemy in view draws about five shots, the first at time zero, before the burst
        // ends.
        if (_singleShotTimer >= singleShotDuration) {
            _singleShotTimer = 0.0f;
            singleShotPass = false;
        }
    }
    if (_totalShootTimer >= _totalShootTime) EndBurst();
}

// Ends the order as well as the burst, which is what allows TimeUntilAttack to count again.
// Zeroing the pose timer makes the next burst settle its aim anew, and clearing braveWait makes
// the fighter choose again between standing and cover.
void CoverShooterBehaviour::EndBurst() {
    _totalShootTimer = 0.0f;
    if (ai_) ai_->isAttacking = false;
    _shootAnimTCompleteTimer = 0.0f;
    isStrafeWait = false;
    isStrafing = false;
    isAttacking = false;
    singleShotPass = false;
    _singleShotTimer = 0.0f;
    braveWait = false;
    duringShootingAudioDecided = false;
}

// Clears the burst but leaves the fighter's order, strafing and braveWait alone; a caller that
// wants the order gone must clear it too, as StopAttack does.
void CoverShooterBehaviour::ResetAttackFlags() {
    isAttacking = false;
    singleShotPass = false;
    _totalShootTimer = 0.0f;
    _singleShotTimer = 0.0f;
    _shootAnimTCompleteTimer = 0.0f;
    duringShootingAudioDecided = false;
}

void CoverShooterBehaviour::StopAttack() {
    if (TovekAI* ai = Fighter()) ai->isAttacking = false;
    ResetAttackFlags();
    moveToShootAudioPlayed = false;
}

void CoverShooterBehaviour::AllAttackStopReset() {
    StopAttack();
    StopStrafe();
    ResetTimers();
    braveWait = false;
    isMovingBackwards = false;
}

void CoverShooterBehaviour::ResetTimers() {
    _callOthers = 0.0f;
    _timeToReturnAlert = 0.0f;
    _totalShootTimer = 0.0f;
    _singleShotTimer = 0.0f;
    _shootAnimTCompleteTimer = 0.0f;
    _strafeTimer = 0.0f;
    _strafeWaitTimer = 0.0f;
    searchTimeElapsed = 0.0f;
    // Also drops the interval already drawn, so the next countdown gets a new one.
    ResetTimeUntilAttack();
}

// ---- Engaging ----

void CoverShooterBehaviour::Engage(engine::SceneObject& enemy, bool foundNoCoverPass) {
    // Expects ai_ to be set. foundNoCoverPass matters in one case only: a reachable enemy in the
    // band between backing and holding distance, with no attack order. There it makes the fighter
    // stand instead of calling ReachDistanceStep.
    _timeToReturnAlert = 0.0f;
    const auto& hostile = ai_->vision.hostileTags;
    // An enemy whose tag is no longer hostile is not engaged: only the flag is raised, and neither
    // movement nor shooting is decided this frame.
    if (std::find(hostile.begin(), hostile.end(), enemy.Tag()) == hostile.end()) {
        targetChangedTag = true;
        return;
    }
    targetChangedTag = false;
    TakeEnemyManager(enemy);
    // The path test runs once per checkPathFrames calls; in between, isReachable keeps its last
    // result.
    if (++checkPathElapsed >= checkPathFrames) {
        checkPathElapsed = 0;
        CheckReachable(enemy);
    }
    // These two distances split the ground into bands. A manager that holds fire cancels the order
    // but leaves the normal distances, and an order swaps in attackDistance. Strafing without an
    // order adds a metre, so that at a distanceFromEnemy of 10 a sidestep to 10.6 does not set off
    // a run.
    float minDistance = distanceFromEnemy;
    float backDistance = moveBackwards ? moveBackwardsDistance : 0.0f;
    if (enemyManager && !enemyManager->callEnemies) {
        ai_->isAttacking = false;
        ResetAttackFlags();
    } else if (ai_->isAttacking) {
        minDistance = attackDistance;
        backDistance = moveBackwards && moveBackwardsAttack ? moveBackwardsDistance : 0.0f;
    } else if (isStrafing) {
        minDistance += 1.0f;
    }
    if (isReachable)
        ReachableRules(minDistance, backDistance, foundNoCoverPass);
    else
        UnreachableRules(minDistance);
}

void CoverShooterBehaviour::TakeEnemyManager(engine::SceneObject& enemy) {
    // The manager is tested too, so that one that has gone is fetched again even though the enemy
    // is the same.
    if (previousEnemy.Get() == &enemy && enemyManager) return;
    previousEnemy = &enemy;
    enemyCollider = enemy.GetComponent<engine::Collider>();
    // Taken (added when missing) but not joined: the cover shooter orders its own attacks.
    enemyManager = &TovekAIEnemyManager::On(enemy);
}

void CoverShooterBehaviour::CheckReachable(engine::SceneObject& enemy) {
    engine::RaycastHit hit;
    // The path is tested to the ground below the enemy, since the aim point on its body lies above
    // the walkable surface.
    if (engine::Physics::Raycast(ai_->enemyColPoint, engine::Vec3(0.0f, -1.0f, 0.0f), hit, engine::math::Infinity,
                                 ai_->groundLayers)) {
        isReachable = ai_->IsPathReachable(hit.point);
        return;
    }
    engine::Collider* collider = EnemyCollider(enemy);
    // With no ground below, the lowest corner of the enemy's bounds must lie near the navigation
    // mesh, within 1 m for an agent radius of 0.5. An enemy without a collider counts as
    // unreachable.
    isReachable = collider && ai_->IsPointOnNavMesh(collider->Bounds().Min(), 2.0f * ai_->AgentRadius());
}

void CoverShooterBehaviour::ReachableRules(float m, float b, bool foundNoCoverPass) {
    // Compares squares, as the distance is stored squared. With m = 10 and b = 4, an enemy at 12 m
    // (144 > 100) is run to, one at 6 m (36) falls in the middle band and one at 3 m (9 <= 16) in
    // the close band.
    const float d2 = ai_->distanceToEnemySqrMag;
    const bool attacking = ai_->isAttacking;
    if (d2 > b * b) {
        isMovingBackwards = false;
        if (d2 > m * m) {
            RunTo(ai_->enemyColPoint);
        } else if (attacking) {
            if (CanSeeTarget(true)) {
                // The count rises and falls by one, so a short loss of sight does not restart the
                // wait: after 20 seen frames and 3 lost ones it stands at 17, and the next
                // sighting shoots at once.
                enemySeenFrames = std::min(enemySeenFrames + 1, 1000);
                if (enemySeenFrames > kSeenFramesBeforeShot)
                    Shoot(false);
                else
                    IdleStance();
            } else if (isAttacking && hitFriendlyFireLayer) {
                // In the middle of a burst something on layersCheckOnAttacking blocks the shot;
                // the fighter waits for it to clear instead of running into it.
                IdleStance();
            } else {
                enemySeenFrames = std::max(0, enemySeenFrames - 1);
                RunTo(ai_->enemyColPoint);
            }
        } else if (foundNoCoverPass) {
            IdleStance();
        } else {
            ReachDistanceStep();
        }
        return;
    }
    if (CanSeeTarget(attacking)) {
        if (enemySeenFrames <= kSeenFramesBeforeShot) {
            ++enemySeenFrames;
            // Until the enemy has been seen long enough the fighter keeps closing in, even inside
            // the close band.
            RunTo(ai_->enemyColPoint);
            return;
        }
        engine::Transform& self = GetTransform();
        // Tries the view from a point behind the fighter, 1.75 m back for an agent 2 m tall. It
        // backs off only if the enemy would still be in sight from there, so retreating does not
        // cost it the line of fire.
        const engine::Vec3 behind = self.Position() - self.Forward() * (ai_->AgentHeight() - 0.25f);
        if (CheckIfTargetSeenFromPoint(behind, false, 0.0f)) {
            MoveBackwardsFrom(ai_->enemyColPoint);
        } else {
            isMovingBackwards = false;
            if (!attacking && strafe) Strafing();
        }
        if (attacking)
            Shoot(isMovingBackwards);
        else
            ReachDistanceStep();
    } else if (attacking) {
        enemySeenFrames = std::max(0, enemySeenFrames - 1);
        RunTo(ai_->enemyColPoint);
    } else {
        ReachDistanceStep();
    }
}

// The fighter cannot close in here, so beyond m the order is cancelled and it stands. Within m it
// shoots on the first frame it sees the enemy, without the frame count used for reachable ones.
void CoverShooterBehaviour::UnreachableRules(float m) {
    if (ai_->distanceToEnemySqrMag > m * m) {
        ai_->isAttacking = false;
        abortStrafe = true;
        IdleStance();
    } else if (ai_->isAttacking) {
        abortStrafe = false;
        if (CanSeeTarget(true))
            Shoot(false);
        else
            RunTo(ai_->enemyColPoint);
    } else {
        ReachDistanceStep();
    }
}

void CoverShooterBehaviour::ReachDistanceStep() {
    // Decides what to do once at distance without an order. A fighter already in goingToCover is
    // not sent there again, since this can run from FoundNoCover in that very state.
    const bool inCoverState = ai_->state == TovekAI::State::goingToCover;
    if (!sawEnemyOnce) {
        // Set before acting on the decision, so the first-sight choice is made once and later
        // calls go to the brave meter.
        sawEnemyOnce = true;
        ai_->animManager.Play(idleAnim, idleMoveT);
        bool takeCover = firstSightDecision == FirstSightDecision::TakeCover;
        if (firstSightDecision == FirstSightDecision::Randomize) takeCover = Coin();
        if (!takeCover)
            TurnToAttack();
        else if (!inCoverState)
            ai_->SetState(TovekAI::State::goingToCover);
        return;
    }
    if (braveMeter >= 10) {
        // A meter of 10 or more always stands and one below 1 always takes cover. Between them a
        // draw decides: with a meter of 3 the fighter stands on a draw above 7.
        braveWait = true;
    } else if (braveMeter >= 1 && engine::Random::Range(1, 10) > 10 - braveMeter) {
        braveWait = true;
    } else {
        braveWait = false;
        if (!inCoverState) ai_->SetState(TovekAI::State::goingToCover);
    }
}

void CoverShooterBehaviour::IdleStance() {
    isMovingBackwards = false;
    if (!strafe) {
        if (ai_->enemyToAttack) ai_->RotateTo(ai_->enemyToAttack->GetTransform().Position(), kFaceEnemySpeed);
        ai_->animManager.Play(idleAnim, idleMoveT);
        return;
    }
    // A strafe or strafe pause in progress is left alone. braveWait, a blocked line of fire or a
    // disabled component, as when called through FoundNoCover, go on to Strafing regardless.
    if (Enabled() && (isStrafing || isStrafeWait) && !braveWait && !hitFriendlyFireLayer) return;
    Strafing();
}

// ---- Shooting ----

void CoverShooterBehaviour::Shoot(bool movingBackwards) {
    // Lets AttackingTimers count, as it stops while the fighter moves.
    isMoving = false;
    if (!isStrafing) {
        // The timer is not cleared between shots, so the pose has to settle once per aim and not
        // before every shot. A strafing fighter skips the wait.
        _shootAnimTCompleteTimer += engine::Time::DeltaTime();
        if (_shootAnimTCompleteTimer < shootingAnimT + kPoseSettleTime) {
            FiringPose();
            return;
        }
    }
    if (!movingBackwards && strafe) Strafing();
    // The previous shot is still running; AttackingTimers clears this flag when singleShotDuration
    // is over.
    if (singleShotPass) {
        if (!isStrafing && !movingBackwards) FiringPose();
        return;
    }
    // isAttacking is still false on the first shot only, so the burst length is drawn once; this
    // must stay ahead of the line that sets it.
    if (!isAttacking) {
        _totalShootTime = Draw(totalShootTime);
        duringShootingAudioDecided = false;
    }
    // Cleared so that FiringPose below plays the shooting animation again for this shot.
    shootAnimTriggered = false;
    shootEvent.Invoke();
    if (playAudioDuringShooting && !duringShootingAudioDecided) {
        duringShootingAudioDecided = true;
        if (alwaysPlayDuringShooting || Coin()) PlayClip(TovekAI::AudioType::DuringShooting);
    }
    if (!isStrafing) FiringPose();
    isAttacking = true;
    singleShotPass = true;
}

void CoverShooterBehaviour::FiringPose() {
    if (ai_->enemyToAttack) ai_->RotateTo(ai_->enemyToAttack->GetTransform().Position(), kFaceEnemySpeed);
    // Turning goes on with every call, while the animation starts once per trigger.
    if (shootAnimTriggered) return;
    shootAnimTriggered = true;
    ai_->animManager.Play(shootingAnim, shootingAnimT, true);
}

// ---- Sight ----

engine::Collider* CoverShooterBehaviour::EnemyCollider(engine::SceneObject& enemy) {
    // The cached collider is looked up again when it is gone or belongs to another enemy.
    if (!enemyCollider || &enemyCollider->Object() != &enemy) enemyCollider = enemy.GetComponent<engine::Collider>();
    return enemyCollider.Get();
}

int CoverShooterBehaviour::SightLayers() const {
    int layers = ai_->vision.layersToDetect | ai_->vision.hostileAndAlertLayers;
    // Cover layers are included so that a cover between the two is hit and hides the enemy.
    if (goingToCover) layers |= goingToCover->coverLayers;
    return layers;
}

bool CoverShooterBehaviour::InOwnHierarchy(const engine::RaycastHit& hit) const {
    return InHierarchyOf(hit.collider, GetTransform());
}

// Casts from the fighter's centre to the enemy and judges the nearest hit that is not its own. It
// also updates hitFriendlyFireLayer and hitPoint; the returns before the layer test leave both as
// they were.
bool CoverShooterBehaviour::CanSeeTarget(bool onAttacking) {
    ai_ = Fighter();
    engine::SceneObject* enemy = ai_ ? ai_->enemyToAttack.Get() : nullptr;
    if (!enemy) return false;
    int layers = SightLayers();
    if (onAttacking) layers |= layersCheckOnAttacking;
    const engine::Vec3 origin = ai_->Center();
    const engine::Vec3 toEnemy = ai_->enemyColPoint - origin;
    if (IsZero(toEnemy)) return false;
    const int count = engine::Physics::SphereCastNonAlloc(origin, kAimCastRadius, engine::math::Normalized(toEnemy),
                                                          castBuffer_, ai_->distanceToEnemy + 5.0f, layers);
    std::vector<engine::RaycastHit> hits;
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = castBuffer_[i];
        // Drops the fighter's own colliders and hits with zero distance or a zero point, as any of
        // these would otherwise sort first and hide what really stands in the way.
        if (!hit.collider || InOwnHierarchy(hit) || hit.distance == 0.0f || IsZero(hit.point)) continue;
        hits.push_back(hit);
    }
    if (hits.empty()) return false;
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    const engine::RaycastHit& nearest = hits.front();
    const engine::Transform& hitT = nearest.collider->GetTransform();
    // The fighter's own last cover is in the way, so it has no shot from here.
    if (goingToCover && goingToCover->lastCover && hitT.IsChildOf(*goingToCover->lastCover)) return false;
    const bool enemyHit = hitT.IsChildOf(enemy->GetTransform());
    if (onAttacking && !enemyHit && layersCheckOnAttacking.Contains(nearest.collider->Object().Layer())) {
        hitFriendlyFireLayer = true;
        return false;
    }
    hitFriendlyFireLayer = false;
    hitPoint = nearest.point;
    if (shouldAttackCover) {
        enemyCover = GetTargetCover();
        // When the order goes to the enemy's cover, hitting that cover is enough; the enemy itself
        // may stay hidden.
        if (enemyCover && hitT.IsChildOf(*enemyCover)) return true;
    }
    return ai_->CheckObjectCompletelyVisible(enemy, layers, 3);
}

// Finds the cover near the enemy that lies closest to the fighter's line of view, among at most
// five. For body extents of 0.3 and 0.3 the search radius is 0.9 m. Without goingToCover there are
// no cover layers to search, so the result is null.
engine::Transform* CoverShooterBehaviour::GetTargetCover() {
    ai_ = Fighter();
    engine::SceneObject* enemy = ai_ ? ai_->enemyToAttack.Get() : nullptr;
    engine::Collider* collider = enemy ? EnemyCollider(*enemy) : nullptr;
    if (!collider || !goingToCover) return nullptr;
    const engine::Vec3 extents = collider->Bounds().extents;
    std::array<engine::Collider*, 5> found{};
    const int count = engine::Physics::OverlapSphereNonAlloc(ai_->enemyColPoint, extents.x + extents.z + 0.3f, found,
                                                             goingToCover->coverLayers);
    if (count <= 0) return nullptr;
    const engine::Transform& self = GetTransform();
    float bestCos = -1.0f;
    engine::Transform* best = nullptr;
    for (int i = 0; i < count; ++i) {
        engine::Transform& coverT = found[i]->GetTransform();
        const engine::Vec3 dir = coverT.Position() - self.Position();
        if (IsZero(dir)) continue;
        const float cos = engine::math::Dot(engine::math::Normalized(dir), self.Forward());
        // The larger cosine is the smaller angle: a cover 10 degrees off scores about 0.98 and
        // beats one at 60 degrees with 0.5.
        if (cos > bestCos) {
            bestCos = cos;
            best = &coverT;
        }
    }
    // Nothing beats the starting value of -1 if each cover is straight behind or at the fighter's
    // own position; the first one found is then used.
    return best ? best : &found[0]->GetTransform();
}

// Asks whether the enemy would be visible if the fighter stood at the given point, at height
// centerPosH or at its default one. Unlike CanSeeTarget it changes no hit state and ignores the
// friendly-fire layers.
bool CoverShooterBehaviour::CheckIfTargetSeenFromPoint(engine::Vec3 point, bool useNewCenterPos, float centerPosH) {
    ai_ = Fighter();
    engine::SceneObject* enemy = ai_ ? ai_->enemyToAttack.Get() : nullptr;
    if (!enemy) return false;
    const engine::Vec3 c = ai_->centerPosition;
    const engine::Vec3 origin = point + engine::Vec3(c.x, useNewCenterPos ? centerPosH : ai_->defaultCenterPos.y, c.z);
    const engine::Vec3 toEnemy = ai_->enemyColPoint - origin;
    // The point coincides with the aim point, leaving no direction to cast in; that counts as seen
    // here, whereas CanSeeTarget answers false.
    if (IsZero(toEnemy)) return true;
    auto hits = engine::Physics::SphereCastAll(origin, kAimCastRadius, engine::math::Normalized(toEnemy),
                                               engine::math::Distance(ai_->enemyColPoint, point) + 5.0f, SightLayers());
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider || InOwnHierarchy(hit)) continue;
        // The first hit outside the fighter's hierarchy settles it: anything but the enemy blocks
        // the view.
        return hit.collider->GetTransform().IsChildOf(enemy->GetTransform());
    }
    return false;
}

// ---- Audio ----

void CoverShooterBehaviour::PlayClip(TovekAI::AudioType type) {
    if (ai_ && !ai_->IsAudioScriptableEmpty()) ai_->PlayAudio(ai_->audioScriptable->GetAudio(type));
}

void CoverShooterBehaviour::DecideChaseAudio() {
    chaseAudioPlayed = false;
    // The coin is tossed once on entering the state, and PlayChaseAudio only follows the result.
    // Tossing it on each call would make the clip nearly certain after a few frames.
    chaseAudioDecided = ai_ && playAudioOnChase && !ai_->IsAudioScriptableEmpty() && (alwaysPlayOnChase || Coin());
}

void CoverShooterBehaviour::PlayChaseAudio() {
    if (!chaseAudioDecided || chaseAudioPlayed) return;
    chaseAudioPlayed = true;
    PlayClip(TovekAI::AudioType::Chase);
}

void CoverShooterBehaviour::ResetChaseAudio() {
    chaseAudioDecided = false;
    chaseAudioPlayed = false;
}

// The rules check each field by itself; keeping moveBackwardsDistance below distanceFromEnemy
// relates two fields and is left to ValidateFlags.
REFLECT_COMPONENT(CoverShooterBehaviour, REFLECT_BASE(TovekAIBehaviour),
                  FIELDS(moveSpeed, turnSpeed, idleAnim, moveAnim, idleMoveT, distanceFromEnemy, attackDistance,
                         layersCheckOnAttacking, shootingAnim, shootingAnimT, shootEvent, shootEvery,
                         singleShotDuration, delayBetweenEachShot, totalShootTime, firstSightDecision,
                         coverBlownDecision, attackEnemyCover, braveMeter, changeCoverFrequency, callOthers, callRadius,
                         showCallRadius, agentLayersToCall, callPassesColliders, callOthersTime, receiveCallFromOthers,
                         moveBackwards, moveBackwardsDistance, moveBackwardsSpeed, moveBackwardsAnim,
                         moveBackwardsAnimT, moveBackwardsAttack, strafe, strafeSpeed, strafeTime, strafeWaitTime,
                         leftStrafeAnim, rightStrafeAnim, strafeAnimT, strafeLayersToAvoid, searchLocationRadius,
                         timeToStartSearch, searchPoints, searchPointAnim, pointWaitTime, endSearchAnim,
                         endSearchAnimTime, searchAnimsT, playAudioOnSearchStart, playAudioOnSearchEnd,
                         returnPatrolAnim, returnPatrolAnimT, returnPatrolTime, playAudioOnReturnPatrol,
                         playAudioOnChase, alwaysPlayOnChase, playAudioDuringShooting, alwaysPlayDuringShooting,
                         playAudioOnMoveToShoot, alwaysPlayOnMoveToShoot),
                  RULES(AtLeast(idleMoveT, 0.0f), Above(distanceFromEnemy, 0.0f), AtLeast(attackDistance, 0.0f),
                        Above(singleShotDuration, 0.0f), AtLeast(callRadius, 0.0f), AtLeast(callOthersTime, 0.0f),
                        AtLeast(searchPoints, 0)),
                  OPERATIONS(StopAttack, ResetAttackFlags, AllAttackStopReset, ResetSearching, ResetChaseAudio,
                             ResetTimers, ResetTimeUntilAttack, StopStrafe, ChangeStrafeDirection, ValidateFlags,
                             FoundNoCover, CallOthers, TimeUntilAttack));

}  // namespace game::TovekAISpace
