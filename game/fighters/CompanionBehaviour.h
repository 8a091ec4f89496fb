#pragma once
// CompanionBehaviour: the slot of `normal` and `alert` in companion mode. The fighter follows its companion target
// (TovekAI::companionTo, the object tagged "Player" at start): it starts following when the target is
// `followIfDistance` away, walks below `walkIfDistance` and runs beyond, and finishes a move it began for at least
// `movingWindow` seconds. Near the target it idles or wanders to random points around it; touched by something on
// `layersToAvoid` it steps aside; told to stop following (`follow` off) it stays put. A location move
// (TovekAI::MoveToLocation) comes first: the fighter runs there and idles. Every frame the target is farther than
// `fireEventDistance`, `exceededDistanceEvent` is invoked.
//
// The follow threshold is `followIfDistance` plus, while a wander point is active, the *squared* distance to that
// point, compared with the squared distance to the target: a wandering companion strays farther before it follows.
// The units are mixed, but the feel of the levels is tuned with it, so it stays.

#include <string>
#include <vector>

#include "engine/content/LayerMask.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Math.h"
#include "game/fighters/TovekAIBehaviour.h"

namespace game {

class CompanionBehaviour final : public TovekAIBehaviour {
    SOAK_COMPONENT(CompanionBehaviour)
public:
    /// Follow the target; off: stay put.
    bool follow = true;
    /// Metres. [>= 0]
    float followIfDistance = 5.0f;
    /// Beyond this distance the fighter runs (raised to followIfDistance + 1 at start when not above it), metres.
    float walkIfDistance = 8.0f;
    /// Seconds a started move lasts at least. [>= 0]
    float movingWindow = 0.3f;
    std::string idleAnim;
    std::string runAnim;
    std::string walkAnim;
    std::string stayPutAnim;
    std::string wanderMoveAnim;
    /// [>= 0]
    float runSpeed = 5.0f;
    /// [>= 0]
    float walkSpeed = 2.0f;
    /// [>= 0]
    float turnSpeed = 5.0f;
    /// Cross-fade of all these animations, seconds. [>= 0]
    float animsT = 0.25f;
    /// Wander near the target instead of idling.
    bool wanderAround = false;
    /// Seconds at each wander point, drawn from [x, y].
    engine::Vec2 wanderPointTime{3.0f, 5.0f};
    /// [>= 0]
    float wanderMoveSpeed = 2.0f;
    /// One is drawn per wander point.
    std::vector<std::string> wanderIdleAnims;
    /// Step aside when touched.
    bool moveAwayOnContact = false;
    engine::LayerMask layersToAvoid;
    /// Walk, not run, when stepping aside.
    bool walkOnMoveAway = false;
    /// CompanionIdleAndWander clips at random intervals.
    bool playAudioForIdleAndWander = false;
    /// Their interval, drawn from [x, y] seconds.
    engine::Vec2 audioTimer{15.0f, 30.0f};
    /// CompanionOnFollow when following starts, CompanionOnStop when told to stay.
    bool playAudioOnFollowState = false;
    /// Metres. [>= 0]
    float fireEventDistance = 30.0f;
    engine::BoundEvent exceededDistanceEvent;

    /// Clears the wander and moving timers and the movement flags (done on disable too).
    void ResetFlags();
    /// True when not moving, or the move has lasted movingWindow.
    bool CheckIfGoodToStop() const;

    bool IsMoving() const { return isMoving; }
    bool HasWanderPoint() const { return wanderPointGenerated; }
    engine::Vec3 WanderPoint() const { return wanderPoint; }
    bool SteppingAside() const { return moveToAvoidContact; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnStateExit() override;

private:
    void CheckContact(TovekAI& fighter, const engine::Transform& target);
    void StayPut(TovekAI& fighter);
    void FollowClipStep(TovekAI& fighter);
    void Follow(TovekAI& fighter, const engine::Transform* target, float sqrDistance);
    void Idle(TovekAI& fighter);
    void IdleClipStep(TovekAI& fighter);
    void Wander(TovekAI& fighter, const engine::Transform& target);
    void GenerateWanderPoint(TovekAI& fighter, const engine::Transform& target);
    void PlayClip(TovekAI& fighter, TovekAI::AudioType type);

    bool stayPutAudioPlayed = false;
    bool followAudioPlayed = false;
    bool choseAudioTime = false;
    bool wanderPointGenerated = false;
    bool moveToAvoidContact = false;
    bool isMoving = false;
    bool warnedNoTarget_ = false;
    float _audioTimer = 0.0f;
    float _chosenAudioTime = 0.0f;
    float _wanderPointTimer = 0.0f;
    float _chosenWanderPointTime = 0.0f;
    float isMovingTimer = 0.0f;
    std::string chosenWanderIdleAnim;
    engine::Vec3 wanderPoint{0.0f};
};

}  // namespace game
