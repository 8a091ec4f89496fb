#pragma once
// FleeBehaviour: put in the `attack` slot of a fighter that runs from enemies instead of fighting. While it has an
// enemy (or remembers the last one) it runs straight away from it, to a random reachable point within `distanceRun`
// when that way is blocked, until it is `distanceRun` away and sees no enemy; then it turns alert. With
// `goToPosition` it runs to `setPosition` instead (its path length measured every sixth frame), invokes `reachEvent`
// there and turns alert. A hit does not end the flight: the hit behaviour sends a fleeing fighter back to attack,
// where it flees from the same enemy.

#include <string>

#include "engine/core/BoundEvent.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/fighters/TovekAIBehaviour.h"

namespace game {

class FleeBehaviour final : public TovekAIBehaviour {
    SOAK_COMPONENT(FleeBehaviour)
public:
    /// Distance to put between the fighter and its enemy, metres. [>= 0]
    float distanceRun = 10.0f;
    /// [>= 0]
    float moveSpeed = 5.0f;
    /// [>= 0]
    float turnSpeed = 5.0f;
    std::string moveAnim;
    /// Seconds. [>= 0]
    float moveAnimT = 0.25f;
    /// Run to setPosition instead of away.
    bool goToPosition = false;
    engine::Vec3 setPosition{0.0f};
    bool showPosition = false;  ///< Editor drawing; not read.
    /// Invoked when setPosition is reached.
    engine::BoundEvent reachEvent;
    /// A Fleeing clip when the flight starts: always with alwaysPlayAudio, else with probability 1/2.
    bool playAudio = false;
    bool alwaysPlayAudio = false;

    engine::SceneObject* LastEnemy() const { return lastEnemy.Get(); }
    engine::Vec3 FleePosition() const { return fleePosition; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnStateEnter() override;
    void OnStateExit() override;

private:
    void Flee(TovekAI& fighter, const engine::SceneObject& enemy);
    void RunToSetPosition(TovekAI& fighter);
    void Move(TovekAI& fighter, engine::Vec3 point);

    engine::Ref<engine::SceneObject> lastEnemy;
    engine::Vec3 fleePosition{0.0f};
    bool isMoving = false;
    float cornersDist = 0.0f;
    int _framesElapsed = 0;
};

}  // namespace game
