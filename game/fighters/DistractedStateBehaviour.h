#pragma once
// DistractedStateBehaviour: the slot of `distracted`. A distraction source (TovekAI::Distract) sets the fighter's
// endDestination; the fighter waits `timeToReact` (first idle animation of the normal patrol), turns to the point,
// waits `timeBeforeMovingToLocation`, walks there (or to a random point near it with `randomizePoint`), checks it
// for `timeToCheck` (`checkAnim`), optionally searches `searchPoints` random points around it (`pointWaitTime` each,
// then `endSearchAnim` for `endSearchAnimTime`) and returns to its previous state. Without `checkLocation` it only
// turns, waits and goes back. While the fighter is told to stay idle it checks where it stands, returns after
// `timeToCheck` and clears the stay-idle order. A new distraction restarts the behaviour.
//
// It walks with the speeds and animations of the patrol it will return to: the normal patrol's (normal turning pair)
// when the previous state is normal, else the alert patrol's (alert pair), falling back to the other patrol and then
// to the patrol defaults, so a fighter distracted from any other state never stands with speed 0.
//
// No random point may stall the fighter: a random distraction point that cannot be drawn close enough within
// TovekAI::kMaxPointDraws frames gives way to the distraction point itself; a search point that cannot be drawn is
// the fighter's own position; an unreachable point is checked from where the fighter stands (distraction point) or
// skipped (search point).

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/fighters/TovekAIBehaviour.h"

namespace game {

class NormalStateBehaviour;
class AlertStateBehaviour;
class PatrolBehaviour;

class DistractedStateBehaviour final : public TovekAIBehaviour {
    SOAK_COMPONENT(DistractedStateBehaviour)
public:
    /// Seconds before turning to the distraction. [>= 0]
    float timeToReact = 0.2f;
    /// Walk to the point and check it; otherwise only turn and go back.
    bool checkLocation = true;
    /// Seconds after turning before walking. [>= 0]
    float timeBeforeMovingToLocation = 1.0f;
    std::string checkAnim;
    /// Cross-fade of checkAnim and of the reaction's idle animation, seconds. [>= 0]
    float checkAnimT = 0.25f;
    /// Seconds spent checking the point. [>= 0]
    float timeToCheck = 5.0f;
    /// Go to a random point near the distraction instead of the point itself.
    bool randomizePoint = false;
    /// Metres. [>= 0]
    float randomizeRadius = 5.0f;
    /// After checking, search random points around the location.
    bool searchLocationRadius = false;
    /// [>= 0]
    int searchPoints = 3;
    std::string searchPointAnim;
    /// Seconds at each search point. [>= 0]
    float pointWaitTime = 3.0f;
    std::string endSearchAnim;
    /// Seconds. [>= 0]
    float endSearchAnimTime = 3.0f;
    /// Cross-fade of the search animations, seconds. [>= 0]
    float searchAnimsT = 0.25f;
    bool playAudioOnCheckLocation = false;
    bool playAudioOnSearchStart = false;
    bool playAudioOnSearchEnd = false;
    /// Sources of speeds and animations; taken from the object at start when not set.
    engine::Ref<NormalStateBehaviour> normalStateBehaviour;
    engine::Ref<AlertStateBehaviour> alertStateBehaviour;

    /// Clears every timer, the search and the flags (done on disable too).
    void ResetDistraction();
    /// Lets the fighter move again after a stay-idle order.
    void ResetStayIdle();

    // Read by tests and tools.
    engine::Vec3 DistractionPoint() const { return distractionPoint; }
    bool Searching() const { return isSearching; }
    int SearchIndex() const { return searchIndex; }
    float MoveSpeed() const { return moveSpeed; }
    float TurnSpeed() const { return turnSpeed; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnStateExit() override;

private:
    void TakeMovement(const TovekAI& fighter);
    /// False while the point is still being drawn (the frame ends).
    bool PickDistractionPoint(TovekAI& fighter);
    /// False until the fighter has turned to the point.
    bool React(TovekAI& fighter);
    void Search(TovekAI& fighter);
    void CheckLocation(TovekAI& fighter);
    void ChooseSearchPoint(TovekAI& fighter);
    void EndSearch(TovekAI& fighter);
    void ReturnToPreviousState(TovekAI& fighter);
    void PlayClip(TovekAI& fighter, TovekAI::AudioType type);
    std::string NormalIdleAnim() const;

    float _timeToCheck = 0.0f;
    float _timeToReact = 0.0f;
    float _timeBeforeMovingToLocation = 0.0f;
    float moveSpeed = 0.0f;
    float turnSpeed = 0.0f;
    std::string moveAnim;
    std::string leftTurn;
    std::string rightTurn;
    bool turnedToLocation = false;
    bool playedLocationAudio = false;
    bool isIdle = false;
    bool isSearching = false;
    bool searchEnding_ = false;
    int searchIndex = 0;
    int pointDrawFailures_ = 0;
    engine::Vec3 distractionPoint{0.0f};
    engine::Vec3 searchPointLocation{0.0f};
    engine::Vec3 lastPoint{0.0f};
};

}  // namespace game
