/*
 * Leads a distracted fighter through a chain of steps: pick the point, react and turn, wait, walk
 * there, check it, perhaps search around, and go back to the previous state. OnUpdate runs the
 * chain each frame, and a step that is not finished returns early so the later ones wait. The
 * steps share timers and flags, which ResetDistraction clears on leaving the state, so each
 * distraction starts from the beginning. A fighter with stayIdle set skips straight to the check
 * and stays where it is.
 */
#include "game/fighters/DistractedStateBehaviour.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/fighters/AlertStateBehaviour.h"
#include "game/fighters/FighterPointDraws.h"
#include "game/fighters/NormalStateBehaviour.h"

namespace game {

namespace {

/// Cross-fade of the walk and of the turn towards the point, seconds.
constexpr float kWalkAnimT = 0.25f;
/// The patrol's default walking and turning speeds, for a fighter without patrol behaviours.
constexpr float kDefaultMoveSpeed = 3.0f;
constexpr float kDefaultTurnSpeed = 5.0f;

}  // namespace

void DistractedStateBehaviour::ResetDistraction() {
    _timeToCheck = 0.0f;
    _timeToReact = 0.0f;
    _timeBeforeMovingToLocation = 0.0f;
    turnedToLocation = false;
    playedLocationAudio = false;
    isIdle = false;
    isSearching = false;
    searchEnding_ = false;
    searchIndex = 0;
    pointDrawFailures_ = 0;
    // Clearing lastPoint makes PickDistractionPoint treat the next destination as new, even if it
    // is the same place as before.
    lastPoint = engine::math::Zero();
}

void DistractedStateBehaviour::ResetStayIdle() {
    if (TovekAI* fighter = Fighter()) fighter->stayIdle = false;
}

void DistractedStateBehaviour::OnStart() {
    // A patrol set in content is kept; the search on the object only fills an empty slot.
    // TakeMovement copes with either or both missing.
    if (!normalStateBehaviour) normalStateBehaviour = GetComponent<NormalStateBehaviour>();
    if (!normalStateBehaviour)
        engine::Log::Warning(
            "Distracted State Behaviour tried to get Normal State Behaviour component but found nothing. It's "
            "important to set it manually to get the movement and turning animations and speeds.");
    if (!alertStateBehaviour) alertStateBehaviour = GetComponent<AlertStateBehaviour>();
    if (!alertStateBehaviour)
        engine::Log::Warning(
            "Distracted State Behaviour tried to get Alert State Behaviour component but found nothing. It's "
            "important to set it manually to get the movement and turning animations and speeds.");
    DisableUnlessIn({TovekAI::State::distracted});
}

void DistractedStateBehaviour::OnStateExit() {
    ResetDistraction();
}

void DistractedStateBehaviour::OnUpdate() {
    TovekAI* fighter = Fighter();
    if (!fighter) return;
    if (fighter->stayIdle) {
        CheckLocation(*fighter);
        return;
    }
    TakeMovement(*fighter);
    if (!PickDistractionPoint(*fighter)) return;
    if (!React(*fighter)) return;

    // Starts counting once React has finished, and is not cleared after it runs out, so the pause
    // happens once per distraction.
    _timeBeforeMovingToLocation += engine::Time::DeltaTime();
    if (_timeBeforeMovingToLocation < timeBeforeMovingToLocation) {
        fighter->animManager.Play(NormalIdleAnim(), checkAnimT);
        return;
    }

    if (isSearching) {
        Search(*fighter);
    } else if (checkLocation) {
        if (fighter->MoveTo(distractionPoint, moveSpeed, turnSpeed, moveAnim, kWalkAnimT, "front", 0.0f) ||
            !fighter->isPathReachable)  // an unreachable point is checked from here
            CheckLocation(*fighter);
        else
            isIdle = false;
    } else {
        turnedToLocation = false;
        isIdle = true;
        _timeBeforeMovingToLocation = 0.0f;
        // Handed to the fighter before returning, because ReturnToPreviousState resets the member
        // to false.
        fighter->isIdle = isIdle;
        ReturnToPreviousState(*fighter);
        return;
    }
    fighter->isIdle = isIdle;
}

// Reads the speeds and animations again each frame, so changes to the patrol settings take effect
// during a distraction. If the preferred patrol is missing, the other one supplies the movement,
// while the turn animations still follow the previous state.
void DistractedStateBehaviour::TakeMovement(const TovekAI& fighter) {
    const PatrolBehaviour* normal = normalStateBehaviour.Get();
    const PatrolBehaviour* alert = alertStateBehaviour.Get();
    const TovekAISpace::Waypoints& w = fighter.waypoints;
    const PatrolBehaviour* source = nullptr;
    if (fighter.previousState == TovekAI::State::normal) {
        source = normal ? normal : alert;
        leftTurn = w.leftTurnAnimNormal;
        rightTurn = w.rightTurnAnimNormal;
    } else {
        // Back to alert, or to a state without a patrol (attack, cover...): walk like the alert patrol.
        source = alert ? alert : normal;
        leftTurn = w.leftTurnAnimAlert;
        rightTurn = w.rightTurnAnimAlert;
    }
    if (!source) {  // no patrol on the object: the patrol's own defaults
        moveSpeed = kDefaultMoveSpeed;
        turnSpeed = kDefaultTurnSpeed;
        moveAnim.clear();
        return;
    }
    moveSpeed = source->moveSpeed;
    turnSpeed = source->turnSpeed;
    moveAnim = source->moveAnim;
}

// Settles distractionPoint once per destination and returns false while a random point is still
// being drawn. A changed endDestination is noticed on the next frame and picked anew.
bool DistractedStateBehaviour::PickDistractionPoint(TovekAI& fighter) {
    if (fighter.endDestination == lastPoint) return true;
    lastPoint = fighter.endDestination;
    if (!randomizePoint) {
        distractionPoint = fighter.endDestination;
        return true;
    }
    distractionPoint = fighter.RandomSpherePoint(fighter.endDestination, randomizeRadius, false);
    // The draw must be non-zero and its corners distance must also fit the radius. A point 4 m
    // away that takes 9 m to walk to is refused for a radius of 5.
    const bool usable =
        distractionPoint != engine::math::Zero() &&
        fighter.CalculateCornersDistanceFrom(fighter.endDestination, distractionPoint) <= randomizeRadius;
    if (usable) return true;
    // One draw is made per frame, and the failures add up until ResetDistraction. The limit keeps
    // a fighter from standing still forever when no nearby point fits.
    if (++pointDrawFailures_ >= TovekAI::kMaxPointDraws) {  // nothing near enough: check the point itself
        distractionPoint = fighter.endDestination;
        return true;
    }
    lastPoint = engine::math::Zero();  // drawn again next frame
    return false;
}

// Waits timeToReact, then turns towards the point. It returns false even on the frame the turn
// completes, so the pause before moving starts one frame later. The timer stays above its limit
// during the turn, which lets TurnTo run on each frame.
bool DistractedStateBehaviour::React(TovekAI& fighter) {
    if (turnedToLocation) return true;
    _timeToReact += engine::Time::DeltaTime();
    if (_timeToReact < timeToReact) {
        fighter.animManager.Play(NormalIdleAnim(), checkAnimT);
        return false;
    }
    if (fighter.TurnTo(distractionPoint, leftTurn, rightTurn, kWalkAnimT, 0.0f, true)) {
        turnedToLocation = true;
        _timeToReact = 0.0f;
    }
    return false;
}

// Visits one point after another: walk, wait pointWaitTime, choose the next. An unreachable point
// is left at once without the wait, yet it still counts towards searchPoints.
void DistractedStateBehaviour::Search(TovekAI& fighter) {
    if (searchEnding_) {
        EndSearch(fighter);
        return;
    }
    const bool arrived = fighter.MoveTo(searchPointLocation, moveSpeed, turnSpeed, moveAnim, kWalkAnimT, "front", 0.0f);
    if (!arrived && fighter.isPathReachable) {
        isIdle = false;
        return;
    }
    if (arrived) {
        fighter.animManager.Play(searchPointAnim, searchAnimsT);
        isIdle = true;
        _timeToCheck += engine::Time::DeltaTime();
        if (_timeToCheck < pointWaitTime) return;
    }
    // Waited long enough here, or the point cannot be reached: on to the next one.
    if (searchIndex >= searchPoints) {
        // CheckLocation's first choice already made searchIndex 1, so with searchPoints 3 the
        // ending begins after the third point. The timer is cleared because EndSearch counts with
        // it too.
        searchEnding_ = true;
        _timeToCheck = 0.0f;
        if (playAudioOnSearchEnd) PlayClip(fighter, TovekAI::AudioType::SearchEnd);
    } else {
        ChooseSearchPoint(fighter);
    }
}

void DistractedStateBehaviour::EndSearch(TovekAI& fighter) {
    fighter.animManager.Play(endSearchAnim, searchAnimsT);
    isIdle = true;
    _timeToCheck += engine::Time::DeltaTime();
    if (_timeToCheck < endSearchAnimTime) return;
    ReturnToPreviousState(fighter);
}

void DistractedStateBehaviour::CheckLocation(TovekAI& fighter) {
    // This method runs on each frame of the check, so the flag limits the clip to one per
    // distraction.
    if (playAudioOnCheckLocation && !playedLocationAudio) {
        PlayClip(fighter, TovekAI::AudioType::DistractionCheckLocation);
        playedLocationAudio = true;
    }
    fighter.animManager.Play(checkAnim, checkAnimT);
    isIdle = true;
    _timeToCheck += engine::Time::DeltaTime();
    if (_timeToCheck < timeToCheck) return;
    // A fighter told to stay idle checks where it stands and never walks off to search.
    if (searchLocationRadius && !fighter.stayIdle) {
        if (playAudioOnSearchStart) PlayClip(fighter, TovekAI::AudioType::SearchStart);
        // Also zeroes _timeToCheck, so the wait at the first search point does not begin with the
        // time already spent on this check.
        ChooseSearchPoint(fighter);
        isSearching = true;
        isIdle = false;
        return;
    }
    ReturnToPreviousState(fighter);
}

void DistractedStateBehaviour::ChooseSearchPoint(TovekAI& fighter) {
    // A height of 2 gives 6 m. The draw is centred on distractionPoint, so the search stays around
    // the distraction however far the fighter has walked.
    const float range = 2.0f * fighter.AgentHeight() + 2.0f;
    searchPointLocation =
        DrawNonZeroSpherePoint(fighter, distractionPoint, range, true, fighter.GetTransform().Position());
    _timeToCheck = 0.0f;
    ++searchIndex;
}

void DistractedStateBehaviour::ReturnToPreviousState(TovekAI& fighter) {
    ResetDistraction();
    // stayIdle lasts for one distraction only; left set, it would keep the fighter from walking to
    // the next one.
    fighter.stayIdle = false;
    fighter.SetState(fighter.previousState);
}

void DistractedStateBehaviour::PlayClip(TovekAI& fighter, TovekAI::AudioType type) {
    // The check comes first because audioScriptable is dereferenced right after it.
    if (!fighter.IsAudioScriptableEmpty()) fighter.PlayAudio(fighter.audioScriptable->GetAudio(type));
}

std::string DistractedStateBehaviour::NormalIdleAnim() const {
    const NormalStateBehaviour* normal = normalStateBehaviour.Get();
    return normal ? normal->FirstIdleAnim() : std::string();
}

// The rules set lower bounds only. A searchPoints of 0 is accepted and still leads to one visited
// point when searching is on.
REFLECT_COMPONENT(DistractedStateBehaviour, REFLECT_BASE(TovekAIBehaviour),
                  FIELDS(timeToReact, checkLocation, timeBeforeMovingToLocation, checkAnim, checkAnimT, timeToCheck,
                         randomizePoint, randomizeRadius, searchLocationRadius, searchPoints, searchPointAnim,
                         pointWaitTime, endSearchAnim, endSearchAnimTime, searchAnimsT, playAudioOnCheckLocation,
                         playAudioOnSearchStart, playAudioOnSearchEnd, normalStateBehaviour, alertStateBehaviour),
                  RULES(AtLeast(timeToReact, 0), AtLeast(timeBeforeMovingToLocation, 0), AtLeast(checkAnimT, 0),
                        AtLeast(timeToCheck, 0), AtLeast(randomizeRadius, 0), AtLeast(searchPoints, 0),
                        AtLeast(pointWaitTime, 0), AtLeast(endSearchAnimTime, 0), AtLeast(searchAnimsT, 0)),
                  OPERATIONS(ResetDistraction, ResetStayIdle));

}  // namespace game
