#pragma once
// SurprisedStateBehaviour: the slot of `surprised`, a calm fighter's first sighting of an enemy. It turns in place
// towards where the enemy stood when it was seen (enemyPosOnSurprised, with the alert turning animations), then
// plays `anim` (and once a SurprisedState clip) for `duration` seconds and attacks. With `duration` 0 the attack
// comes the frame after the turn is done.

#include <string>

#include "game/fighters/TovekAIBehaviour.h"

namespace game {

class SurprisedStateBehaviour final : public TovekAIBehaviour {
    SOAK_COMPONENT(SurprisedStateBehaviour)
public:
    std::string anim;
    /// Seconds. [>= 0]
    float animT = 0.25f;
    /// Seconds of the surprised animation after the turn. [>= 0]
    float duration = 0.0f;
    /// [>= 0]
    float turnSpeed = 10.0f;
    bool playAudio = false;

    /// Clears the timer and flags (done on disable too).
    void Reset();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnStateExit() override;

private:
    float _duration = 0.0f;
    bool playedAudio = false;
    bool turningDone = false;
};

}  // namespace game
