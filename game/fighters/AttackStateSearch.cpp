// AttackStateBehaviour: the lost enemy (last known position, a caller's position), the search around it, the
// return to alert, and the clips of the attack state.
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/fighters/AttackStateBehaviour.h"
#include "game/fighters/FighterPeers.h"
#include "game/fighters/TovekAIEnemyManager.h"

namespace game::TovekAISpace {

using AudioType = AudioScriptable::AudioType;

// ---- The lost enemy ----

void AttackStateBehaviour::WithoutEnemy(TovekAI& ai) {
    // Steps below are in order of rank, and the first that applies takes the frame. Strafing stops
    // before all of them because its steps need an enemy to circle.
    StopStrafe();
    if (startAttackTimer) return;
    if (turningToTarget) {
        IdlePosition(ai);
        return;
    }
    if (ai.companionMode) {
        ai.SetState(TovekAI::State::normal);
        return;
    }
    // A zero vector stands for "no call". A call outranks a running search, so the search is reset
    // before the walk to the called position begins.
    if (ai.checkEnemyPosition != engine::math::Zero()) {
        ResetSearching();
        GoToLocation(ai, ai.checkEnemyPosition, true);
        return;
    }
    if (isSearching) {
        Search(ai);
        return;
    }
    if (targetChangedTag) {
        NoTarget(ai);
        return;
    }
    // Drawn once per lost enemy: a fresh random point each frame would keep moving the goal. A
    // zero result means no point was found, and the enemy's last known point is used as it is.
    if (!calculatedLastEnemyPos) {
        lastEnemyPos = ai.RandomSpherePoint(ai.enemyColPoint, ai.AgentHeight() + 1.0f, true);
        if (lastEnemyPos == engine::math::Zero()) lastEnemyPos = ai.enemyColPoint;
        calculatedLastEnemyPos = true;
    }
    GoToLocation(ai, lastEnemyPos, false);
}

// Called every frame with the same goal. While the walk lasts it returns early; once
// SearchWalkEnded accepts the result, each further call falls through to NoTarget, whose timers
// then run.
void AttackStateBehaviour::GoToLocation(TovekAI& ai, engine::Vec3 location, bool checkingCalledPosition) {
    if (!SearchWalkEnded(ai, ai.MoveTo(location, moveSpeed, turnSpeed, moveAnim, idleMoveT, "front", 0.0f))) {
        idle = false;
        PlayChaseAudio(ai);
        return;
    }
    if (checkingCalledPosition) {
        // The called-to position has been checked: from now on it is the last known position. Left set, it would
        // restart the search every frame and the fighter would never return to alert.
        ai.checkEnemyPosition = engine::math::Zero();
        // The next frame goes through WithoutEnemy's last branch, so the place just checked is
        // stored there and marked as calculated; otherwise a new random point would send the
        // fighter walking again.
        lastEnemyPos = location;
        calculatedLastEnemyPos = true;
    }
    NoTarget(ai);
}

// Runs once per frame at the end of the walk and takes one of two ways: wait and start a search,
// or hold a stance for returnPatrolTime and go back to alert.
void AttackStateBehaviour::NoTarget(TovekAI& ai) {
    if (ai.companionMode) ai.SetState(TovekAI::State::alert);
    ResetChaseAudio();
    if (searchLocationRadius) {
        ai.animManager.Play(idleAnim, returnPatrolAnimT);
        searchTimeElapsed += engine::Time::DeltaTime();
        // The same timer later measures the pause at each search point; NextSearchPoint sets it
        // back to zero in between.
        if (searchTimeElapsed < timeToStartSearch) return;
        if (playAudioOnSearchStart) PlayClip(ai, AudioType::SearchStart);
        NextSearchPoint(ai);
        isSearching = true;
        return;
    }
    // The latch makes the state change happen on the first frame only, while the stance and the
    // timer below go on each frame.
    if (!returnedToAlert) {
        ai.SetState(TovekAI::State::returningToAlert);
        turningToTarget = false;
        returnedToAlert = true;
    }
    if (playAudioOnReturnPatrol && !returnPatrolAudioPlayed) {
        PlayClip(ai, AudioType::ReturnPatrol);
        returnPatrolAudioPlayed = true;
    }
    const std::string stance =
        returnPatrolAnim.empty() ? AlertPatrolWalkOf(ai, moveAnim, idleAnim).firstIdleAnim : returnPatrolAnim;
    ai.animManager.Play(stance, returnPatrolAnimT);
    idle = true;
    // Reached on every frame of the wait; after the first, the manager reference is already empty
    // and RemoveEnemy is not called again.
    LeaveEnemyManager(ai);
    _timeToReturnAlert += engine::Time::DeltaTime();
    if (_timeToReturnAlert >= returnPatrolTime) {
        _timeToReturnAlert = 0.0f;
        ai.SetState(TovekAI::State::alert);
    }
}

// ---- Searching ----

void AttackStateBehaviour::Search(TovekAI& ai) {
    // One frame of the search: walk to the point at the alert patrol's pace, pause there for
    // pointWaitTime, then draw the next point or begin the ending.
    if (isEndingSearch) {
        EndSearch(ai);
        return;
    }
    const AlertPatrolWalk walk = AlertPatrolWalkOf(ai, moveAnim, idleAnim);
    if (!SearchWalkEnded(
            ai, ai.MoveTo(searchLocation, walk.moveSpeed, walk.turnSpeed, walk.moveAnim, 0.25f, "front", 0.0f))) {
        idle = false;
        return;
    }
    ai.animManager.Play(searchPointAnim, searchAnimsT);
    idle = true;
    searchTimeElapsed += engine::Time::DeltaTime();
    if (searchTimeElapsed < pointWaitTime) return;
    // searchIndex counts the points drawn, including the first one from NoTarget. Counting from 0
    // with searchPoints 3, the pauses end at 1, 2 and 3, and the third starts the ending. With
    // searchPoints 0 one point is still visited.
    if (searchIndex >= searchPoints) {
        isEndingSearch = true;
        endSearchElapsed = 0.0f;
        if (playAudioOnSearchEnd) PlayClip(ai, AudioType::SearchEnd);
        EndSearch(ai);
    } else {
        NextSearchPoint(ai);
    }
}

void AttackStateBehaviour::NextSearchPoint(TovekAI& ai) {
    // Bounded draws: with no navigation point in range the fighter searches where it stands instead of hanging.
    const engine::Vec3 here = ai.GetTransform().Position();
    // The range grows with the fighter: a height of 2 gives 2 * 2 + 2 = 6.
    searchLocation = ai.RandomNonZeroSpherePoint(here, 2.0f * ai.AgentHeight() + 2.0f, true, here);
    searchTimeElapsed = 0.0f;
    ++searchIndex;
}

// Search first calls this in the frame the last pause runs out, so the ending animation follows
// without a gap, and then every frame until endSearchAnimTime has passed.
void AttackStateBehaviour::EndSearch(TovekAI& ai) {
    ai.animManager.Play(endSearchAnim, searchAnimsT);
    endSearchElapsed += engine::Time::DeltaTime();
    if (endSearchElapsed < endSearchAnimTime) return;
    idle = true;
    LeaveEnemyManager(ai);
    ResetSearching();
    ai.SetState(TovekAI::State::alert);
}

void AttackStateBehaviour::LeaveEnemyManager(TovekAI& ai) {
    // RemoveEnemy has to come before the reset, since the manager is reached only through this
    // reference.
    if (TovekAIEnemyManager* manager = enemyManager.Get()) manager->RemoveEnemy(ai);
    enemyManager.Reset();
    isAddedToManagerInAttacks = false;
    previousEnemy.Reset();
}

// ---- Clips ----

void AttackStateBehaviour::PlayClip(TovekAI& ai, AudioType type) {
    // The emptiness check guards the dereference of audioScriptable, so callers need no check of
    // their own just to play a clip.
    if (!ai.IsAudioScriptableEmpty()) ai.PlayAudio(ai.audioScriptable->GetAudio(type));
}

void AttackStateBehaviour::PrepareChaseAudio(TovekAI& ai) {
    chaseAudioPlayed = false;
    // The even chance is drawn here, once per preparation. Drawn in PlayChaseAudio, which runs
    // each frame of the walk, it would soon succeed almost every time.
    playChaseAudio =
        playAudioOnChase && !ai.IsAudioScriptableEmpty() && (alwaysPlayOnChase || engine::Random::Value() < 0.5f);
}

void AttackStateBehaviour::ResetChaseAudio() {
    playChaseAudio = false;
}

void AttackStateBehaviour::PlayChaseAudio(TovekAI& ai) {
    if (!playChaseAudio || chaseAudioPlayed) return;
    chaseAudioPlayed = true;
    PlayClip(ai, AudioType::Chase);
}

void AttackStateBehaviour::PlayMoveToAttackAudio(TovekAI& ai) {
    if (moveToAttackAudioPlayed) return;
    // Set before the conditions, so that a lost draw also counts as done and is not repeated next
    // frame.
    moveToAttackAudioPlayed = true;
    if (!playAudioOnMoveToAttack || ai.IsAudioScriptableEmpty()) return;
    if (alwaysPlayOnMoveToAttack || engine::Random::Value() < 0.5f) PlayClip(ai, AudioType::MoveToAttack);
}

void AttackStateBehaviour::ResetMoveToAttackAudio() {
    moveToAttackAudioPlayed = false;
}

// Cycles through a drawn wait, a clip and the clip's end, advancing by one frame per call.
void AttackStateBehaviour::AttackIdleAudio(TovekAI& ai) {
    if (!playAttackIdleAudio || ai.IsAudioScriptableEmpty()) return;
    if (attackIdleClipPlaying) {
        const engine::AudioSource* voice = ai.agentAudio.Get();
        // A missing voice counts as finished, otherwise the cycle would stay stuck in the playing
        // phase.
        if (!voice || !voice->IsPlaying()) ResetAttackIdleAudio();
        return;
    }
    // A negative time means that no wait has been drawn yet. A draw of 7 then lets seven seconds
    // of calls pass before the clip.
    if (attackIdleAudioChosenTime < 0.0f) {
        attackIdleAudioChosenTime = Draw(attackIdleAudioTime);
        attackIdleAudioElapsed = 0.0f;
    }
    attackIdleAudioElapsed += engine::Time::DeltaTime();
    if (attackIdleAudioElapsed < attackIdleAudioChosenTime) return;
    // When the clip does not start, a whole new wait is drawn rather than trying again on the next
    // frame.
    if (ai.PlayAudio(ai.audioScriptable->GetAudio(AudioType::AttackIdle)))
        attackIdleClipPlaying = true;
    else
        ResetAttackIdleAudio();
}

void AttackStateBehaviour::ResetAttackIdleAudio() {
    attackIdleClipPlaying = false;
    attackIdleAudioElapsed = 0.0f;
    attackIdleAudioChosenTime = -1.0f;
}

}  // namespace game::TovekAISpace
