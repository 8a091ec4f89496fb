/*
 * Ends a slide ride in two stages, each guarded by its own flag. EndRide slows the follower and
 * swaps the cameras; DisableSlideControls then passes the player to the level controller, after a
 * delay from the trigger or at once from the skip button. Enabling the component clears both
 * flags, which readies it for another ride.
 */
#include "game/story/SlideEnding.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/packages/SplineFollower.h"
#include "engine/physics/Collider.h"
#include "game/story/LevelManagerStory.h"

namespace game {

void SlideEnding::OnEnable() {
    ended_ = false;
    handedOver_ = false;
}

void SlideEnding::OnStart() {
    _splineFollower = engine::Ref<engine::SplineFollower>(GetEngine().FindObjectOfType<engine::SplineFollower>());
    _levelManagerStory = engine::Ref<LevelManagerStory>(GetEngine().FindObjectOfType<LevelManagerStory>());
}

void SlideEnding::OnTriggerEnter(engine::Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    if (EndRide()) Invoke(&SlideEnding::DisableSlideControls, kHandOverDelay);
}

void SlideEnding::SkipSlideBtn() {
    // The result is ignored because, if the trigger ended the ride first, there is still a pending
    // hand-over to bring forward.
    EndRide();
    CancelInvoke(&SlideEnding::DisableSlideControls);
    DisableSlideControls();
}

bool SlideEnding::EndRide() {
    if (ended_) return false;
    ended_ = true;
    if (_splineFollower) _splineFollower->followSpeed = kEndSpeed;
    if (tubeCam) tubeCam->SetActive(false);
    if (followCam) followCam->SetActive(true);
    return true;
}

void SlideEnding::DisableSlideControls() {
    if (handedOver_) return;
    // Set before the controller is looked at, so a missing one is warned about once per ride.
    handedOver_ = true;
    if (!_levelManagerStory) {
        engine::Log::Warning("SlideEnding on {}: no LevelManagerStory in the scene; the ride ends here",
                             Object().Path());
        return;
    }
    _levelManagerStory->DisableSlideControls();
}

REFLECT_COMPONENT(SlideEnding, FIELDS(_levelManagerStory, _splineFollower, tubeCam, followCam),
                  OPERATIONS(SkipSlideBtn, DisableSlideControls));

}  // namespace game
