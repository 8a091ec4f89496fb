/*
 * Works in two stages split by turningDone: updates turn the fighter until TurnTo reports
 * completion, then later updates play the animation and count _duration up to the attack. Leaving
 * the state resets both stages, so an interrupted surprise starts again with the turn.
 */
#include "game/fighters/SurprisedStateBehaviour.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"

namespace game {

void SurprisedStateBehaviour::Reset() {
    _duration = 0.0f;
    playedAudio = false;
    turningDone = false;
}

void SurprisedStateBehaviour::OnStart() {
    DisableUnlessIn({TovekAI::State::surprised});
}

void SurprisedStateBehaviour::OnStateExit() {
    Reset();
}

void SurprisedStateBehaviour::OnUpdate() {
    TovekAI* fighter = Fighter();
    if (!fighter) return;
    if (!turningDone) {
        const TovekAISpace::Waypoints& w = fighter->waypoints;
        turningDone = fighter->TurnTo(fighter->enemyPosOnSurprised, w.leftTurnAnimAlert, w.rightTurnAnimAlert,
                                      w.turningAnimT, turnSpeed, true);
        return;
    }
    fighter->animManager.Play(anim, animT);
    // playedAudio is set whatever PlayAudio returns, so a clip that fails to play is not tried
    // again during this surprise.
    if (playAudio && !playedAudio && !fighter->IsAudioScriptableEmpty()) {
        fighter->PlayAudio(fighter->audioScriptable->GetAudio(TovekAI::AudioType::SurprisedState));
        playedAudio = true;
    }
    _duration += engine::Time::DeltaTime();
    // The frame's time is added before the test, so a duration of 0 attacks in the first update
    // after the turn.
    if (_duration < duration) return;
    Reset();
    fighter->SetState(TovekAI::State::attack);
}

REFLECT_COMPONENT(SurprisedStateBehaviour, REFLECT_BASE(TovekAIBehaviour),
                  FIELDS(anim, animT, duration, turnSpeed, playAudio),
                  RULES(AtLeast(animT, 0), AtLeast(duration, 0), AtLeast(turnSpeed, 0)), OPERATIONS(Reset));

}  // namespace game
