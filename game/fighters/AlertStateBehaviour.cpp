/*
 * Extends PatrolBehaviour with a timed return from alert to normal. PatrolStep adds up time and
 * starts ReturnToNormal, which plays the return animation, waits and then changes the fighter's
 * state. isReturningToNormal guards against a second start.
 */
#include "game/fighters/AlertStateBehaviour.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"

namespace game {

void AlertStateBehaviour::ResetReturnToNormal() {
    isReturningToNormal = false;
    returnToNormalTimer = 0.0f;
}

void AlertStateBehaviour::OnIdlePeriod(TovekAI& fighter) {
    fighter.stayAlertUntilPos = false;
}

void AlertStateBehaviour::PatrolStep(TovekAI& fighter) {
    // Time spent heading for a position under stayAlertUntilPos does not count, though time
    // already gathered is kept.
    if (!returnToNormal || isReturningToNormal || fighter.stayAlertUntilPos) return;
    returnToNormalTimer += engine::Time::DeltaTime();
    // With timeToReturnNormal at 5 and returningDuration at 2, the state changes after about 7
    // seconds.
    if (returnToNormalTimer >= timeToReturnNormal) StartRoutine(ReturnToNormal());
}

void AlertStateBehaviour::OnRoutinesStopped() {
    PatrolBehaviour::OnRoutinesStopped();
    // A location move stopped a return under way: the fighter walks there and the timer starts again.
    isReturningToNormal = false;
}

void AlertStateBehaviour::OnStateExit() {
    PatrolBehaviour::OnStateExit();
    // A flag left set would make PatrolStep return early the next time the fighter is on alert.
    ResetReturnToNormal();
    if (TovekAI* fighter = Fighter()) fighter->stayAlertUntilPos = false;
}

engine::Routine AlertStateBehaviour::ReturnToNormal() {
    returnToNormalTimer = 0.0f;
    isReturningToNormal = true;
    isIdle = true;
    if (TovekAI* fighter = Fighter()) {
        fighter->animManager.Play(returningAnim, returningAnimT);
        if (playAudioOnReturn && !fighter->IsAudioScriptableEmpty())
            fighter->PlayAudio(fighter->audioScriptable->GetAudio(TovekAI::AudioType::ReturningToNormalState));
    }
    co_await engine::Wait(returningDuration);
    // A return under way ends in normal whatever the fighter did meanwhile, but never stands a dead one up.
    if (TovekAI* fighter = Fighter(); fighter && !fighter->IsDead()) fighter->SetState(TovekAI::State::normal);
    isReturningToNormal = false;
    isIdle = false;
}

REFLECT_COMPONENT(AlertStateBehaviour, REFLECT_BASE(PatrolBehaviour),
                  FIELDS(returnToNormal, timeToReturnNormal, returningDuration, returningAnim, returningAnimT,
                         playAudioOnReturn),
                  RULES(AtLeast(timeToReturnNormal, 0), AtLeast(returningDuration, 0), AtLeast(returningAnimT, 0)),
                  OPERATIONS(ResetReturnToNormal));

}  // namespace game
