#pragma once
// SlideEnding: the end trigger of a slide ride. When the rider (a collider tagged "Player") arrives, the ride slows
// to speed 2, the tube camera hands over to the follow camera, and 1 s later the level controller takes the player
// off the slide (LevelManagerStory::DisableSlideControls). The skip button does the same at once.
//
// The hand-over happens once per ride: a second arrival (a rider with several colliders) is ignored, and a skip
// pressed during the 1 s wait hands over at once and drops the pending one, so the arena is not opened twice.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class SplineFollower;
}  // namespace engine

namespace game {

class LevelManagerStory;

class SlideEnding final : public engine::Component {
    SOAK_COMPONENT(SlideEnding)
public:
    /// Seconds between the arrival and the hand-over.
    static constexpr float kHandOverDelay = 1.0f;
    /// Units per second of the ride once it has ended.
    static constexpr float kEndSpeed = 2.0f;

    /// Found in the scene when the component starts (active objects only: other levels' slides are off).
    engine::Ref<LevelManagerStory> _levelManagerStory;
    engine::Ref<engine::SplineFollower> _splineFollower;
    engine::Ref<engine::SceneObject> tubeCam;
    engine::Ref<engine::SceneObject> followCam;

    void SkipSlideBtn();
    /// The hand-over to the level controller (the delayed call after the arrival).
    void DisableSlideControls();

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    /// Slows the ride and switches the cameras; false when the ride has already ended.
    bool EndRide();

    bool ended_ = false;
    bool handedOver_ = false;
};

}  // namespace game
