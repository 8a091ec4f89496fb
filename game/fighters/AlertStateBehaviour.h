#pragma once
// AlertStateBehaviour: the watchful patrol, the slot of `alert` (see PatrolBehaviour for the cycle), with an optional
// return to `normal`: with `returnToNormal`, the return timer grows while the fighter is not holding for a location
// move (`stayAlertUntilPos`, cleared when the idle period at the location begins); at `timeToReturnNormal` the
// ReturnToNormal routine plays `returningAnim` (and a ReturningToNormalState clip) where the fighter stands and,
// `returningDuration` seconds later, sets the state to `normal`. Like every patrol routine it is not stopped when
// the behaviour is disabled: a return that has begun ends in `normal` even when the fighter has meanwhile turned to
// another state. Ambient clips are of type AlertState and stay silent while returning.

#include <string>

#include "engine/core/Routine.h"
#include "game/fighters/PatrolBehaviour.h"

namespace game {

class AlertStateBehaviour final : public PatrolBehaviour {
    SOAK_COMPONENT(AlertStateBehaviour)
public:
    bool returnToNormal = false;
    /// Seconds in alert before the return begins. [>= 0]
    float timeToReturnNormal = 0.0f;
    /// Seconds the return lasts (returningAnim plays). [>= 0]
    float returningDuration = 0.0f;
    std::string returningAnim;
    /// Seconds. [>= 0]
    float returningAnimT = 0.25f;
    bool playAudioOnReturn = false;

    /// Clears the return and its timer.
    void ResetReturnToNormal();
    bool IsReturningToNormal() const { return isReturningToNormal; }

protected:
    TovekAI::State PatrolState() const override { return TovekAI::State::alert; }
    TovekAI::AudioType AmbientAudio() const override { return TovekAI::AudioType::AlertState; }
    bool IsReturning() const override { return isReturningToNormal; }
    void OnIdlePeriod(TovekAI& fighter) override;
    void PatrolStep(TovekAI& fighter) override;
    void OnRoutinesStopped() override;
    void OnStateExit() override;

private:
    engine::Routine ReturnToNormal();

    bool isReturningToNormal = false;
    float returnToNormalTimer = 0.0f;
};

}  // namespace game
