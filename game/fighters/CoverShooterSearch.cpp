// The cover shooter without an enemy: the last known position, the search around it, and the way back to alert.

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/fighters/CoverShooterBehaviour.h"
#include "game/fighters/FighterPeers.h"
#include "game/fighters/GoingToCoverBehaviour.h"

namespace game::TovekAISpace {

namespace {

constexpr float kSearchWalkFade = 0.25f;

// The zero vector stands for "no position" here, so the exact world origin cannot serve as a
// destination.
bool IsZero(engine::Vec3 v) {
    return v == engine::Vec3(0.0f);
}

}  // namespace

// Picks one step per call in a fixed order: companions go back to normal, a reported position
// comes next, then a running search, then giving up on an enemy that changed tag or cannot be
// reached, and last the walk to the last known position.
void CoverShooterBehaviour::NoEnemy() {
    ResetAttackFlags();
    _strafeTimer = 0.0f;
    _strafeWaitTimer = 0.0f;
    sawEnemyOnce = false;
    if (goingToCover) goingToCover->RemoveCoverOccupation();
    if (ai_->companionMode) {
        ai_->SetState(TovekAI::State::normal);
        return;
    }
    if (!IsZero(ai_->checkEnemyPosition)) {
        // A reported position overrides a running search, and the reset also drops the stored last
        // position, so a later walk draws a new one.
        ResetSearching();
        GoToLocation(ai_->checkEnemyPosition);
        return;
    }
    if (isSearching) {
        Searching();
        return;
    }
    if (targetChangedTag || !ai_->isPathReachable) {
        NoTarget();
        return;
    }
    // Drawn once and kept until ResetSearching clears the flag; a new draw per frame would keep
    // moving the goal.
    if (!calculatedLastEnemyPos) {
        lastEnemyPos = ai_->RandomSpherePoint(ai_->enemyColPoint, -1.0f, true);
        if (IsZero(lastEnemyPos)) lastEnemyPos = ai_->enemyColPoint;
        calculatedLastEnemyPos = true;
    }
    GoToLocation(lastEnemyPos);
}

void CoverShooterBehaviour::GoToLocation(engine::Vec3 location) {
    // NoEnemy has just cleared this flag, so it stays false only on the paths that do not walk to
    // a location.
    sawEnemyOnce = true;
    if (ai_->MoveTo(location, moveSpeed, turnSpeed, moveAnim, idleMoveT, "front", 0.0f))
        NoTarget();
    else
        PlayChaseAudio();
}

// Runs again on each frame after arrival. With searching on it waits timeToStartSearch and picks
// the first point; otherwise it holds the return stance for returnPatrolTime and then goes to
// alert.
void CoverShooterBehaviour::NoTarget() {
    if (ai_->companionMode) ai_->SetState(TovekAI::State::alert);
    ResetChaseAudio();
    if (searchLocationRadius) {
        ai_->animManager.Play(idleAnim, returnPatrolAnimT);
        searchTimeElapsed += engine::Time::DeltaTime();
        if (searchTimeElapsed < timeToStartSearch) return;
        if (playAudioOnSearchStart) PlayClip(TovekAI::AudioType::SearchStart);
        searchLocation = NextSearchPoint();
        isSearching = true;
        return;
    }
    if (!returnPatrolAudioPlayed) {
        returnPatrolAudioPlayed = true;
        if (playAudioOnReturnPatrol) PlayClip(TovekAI::AudioType::ReturnPatrol);
    }
    // Guarded because this runs each frame and the state should be entered once.
    if (ai_->state != TovekAI::State::returningToAlert) ai_->SetState(TovekAI::State::returningToAlert);
    const std::string anim =
        returnPatrolAnim.empty() ? AlertPatrolWalkOf(*ai_, moveAnim, idleAnim).firstIdleAnim : returnPatrolAnim;
    ai_->animManager.Play(anim, returnPatrolAnimT);
    enemyManager = nullptr;
    previousEnemy = nullptr;
    _callOthers = 0.0f;
    _totalShootTimer = 0.0f;
    _singleShotTimer = 0.0f;
    ResetTimeUntilAttack();
    _timeToReturnAlert += engine::Time::DeltaTime();
    if (_timeToReturnAlert >= returnPatrolTime) {
        _timeToReturnAlert = 0.0f;
        returnPatrolAudioPlayed = false;
        ai_->SetState(TovekAI::State::alert);
    }
}

engine::Vec3 CoverShooterBehaviour::NextSearchPoint() {
    const engine::Vec3 here = GetTransform().Position();
    // A height of 2 gives a range of 6 m. The centre is the current position, so the search can
    // drift away from where the enemy was lost.
    const float range = 2.0f * ai_->AgentHeight() + 2.0f;
    searchTimeElapsed = 0.0f;
    ++searchIndex;
    return ai_->RandomNonZeroSpherePoint(here, range, true, here);
}

void CoverShooterBehaviour::Searching() {
    const AlertPatrolWalk walk = AlertPatrolWalkOf(*ai_, moveAnim, idleAnim);
    if (isSearchEnding) {
        ai_->animManager.Play(endSearchAnim, searchAnimsT);
        searchTimeElapsed += engine::Time::DeltaTime();
        // searchTimeElapsed serves the start delay, the wait at a point and this ending in turn,
        // so each phase must hand it over at 0.
        if (searchTimeElapsed < endSearchAnimTime) return;
        ResetSearching();
        enemyManager = nullptr;
        previousEnemy = nullptr;
        ai_->SetState(TovekAI::State::alert);
        return;
    }
    const bool arrived =
        ai_->MoveTo(searchLocation, walk.moveSpeed, walk.turnSpeed, walk.moveAnim, kSearchWalkFade, "front", 0.0f);
    if (!SearchWalkEnded(*ai_, arrived)) return;
    ai_->animManager.Play(searchPointAnim, searchAnimsT);
    searchTimeElapsed += engine::Time::DeltaTime();
    if (searchTimeElapsed < pointWaitTime) return;
    // NoTarget's first point already counts as 1. With searchPoints 3 the search ends after the
    // wait at the third point, and even 0 still visits one.
    if (searchIndex >= searchPoints) {
        isSearchEnding = true;
        searchTimeElapsed = 0.0f;
        if (playAudioOnSearchEnd) PlayClip(TovekAI::AudioType::SearchEnd);
        return;
    }
    searchLocation = NextSearchPoint();
}

void CoverShooterBehaviour::ResetSearching() {
    isSearching = false;
    isSearchEnding = false;
    searchIndex = 0;
    searchTimeElapsed = 0.0f;
    calculatedLastEnemyPos = false;
}

}  // namespace game::TovekAISpace
