/*
 * Moves the view between cover cameras by changing their priorities, driven by events from the
 * player's animation and the cover handler. SetCurrentCamera makes the choice and records its
 * field of view, ActivateCurrentCoverCamera raises that camera, and DisableCurrentCoverCamera
 * lowers the one last raised, even if the choice has changed since. The zooms act on the current
 * choice and share one tween.
 */
#include "game/cover/CameraCoverController.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Ease.h"
#include "game/cover/CoverHandler.h"
#include "game/cover/PlayerAnimationController.h"

namespace game {

REFLECT_COMPONENT(CameraCoverController,
                  FIELDS(currentCamera, previousCamera, _currentCameraFeildOfViewValue, zoomInValue, zoomDuration),
                  RULES(Above(zoomInValue, 0), Below(zoomInValue, 180), AtLeast(zoomDuration, 0)),
                  OPERATIONS(SetCurrentCamera, ActivateCurrentCoverCamera, DisableCurrentCoverCamera, ZoomIn, ZoomOut));

void CameraCoverController::OnWake() {
    Instance = SelfRef<CameraCoverController>();
}

void CameraCoverController::OnEnable() {
    // The events are static and do not belong to this object, so each Add needs its matching
    // Remove in OnDisable, or they would go on calling it.
    PlayerAnimationController::OnStateChangedCoverIdle.Add(this, &CameraCoverController::ActivateCurrentCoverCamera);
    CoverHandler::OnCoverEnemyChanged.Add(this, &CameraCoverController::SetCurrentCamera);
    PlayerAnimationController::OnStateChangedRun.Add(this, &CameraCoverController::DisableCurrentCoverCamera);
}

void CameraCoverController::OnDisable() {
    PlayerAnimationController::OnStateChangedCoverIdle.Remove(this, &CameraCoverController::ActivateCurrentCoverCamera);
    CoverHandler::OnCoverEnemyChanged.Remove(this, &CameraCoverController::SetCurrentCamera);
    PlayerAnimationController::OnStateChangedRun.Remove(this, &CameraCoverController::DisableCurrentCoverCamera);
}

void CameraCoverController::SetCurrentCamera(engine::VirtualCamera* camera) {
    currentCamera = engine::Ref<engine::VirtualCamera>(camera);
    // A null camera clears the choice but keeps the last value; Zoom then stops at its own null
    // check.
    if (camera) _currentCameraFeildOfViewValue = camera->lens.fieldOfView;
}

void CameraCoverController::ActivateCurrentCoverCamera() {
    previousCamera = currentCamera;
    engine::VirtualCamera* camera = currentCamera.Get();
    if (!camera) return;
    // Raised before the restart, so the camera already has the new priority when its object comes
    // back on.
    camera->priority = kRaisedPriority;
    StartRoutine(RestartCamera(currentCamera));
    engine::Log::Info("Activated current camera: {}", camera->Object().Name());
}

engine::Routine CameraCoverController::RestartCamera(engine::Ref<engine::VirtualCamera> camera) {
    // Off and on again makes it the most recent camera of its priority, so it goes live with the new priority.
    if (engine::VirtualCamera* c = camera.Get()) c->Object().SetActive(false);
    co_await engine::Wait(kRestartSeconds);
    // Looked up again because the camera may be gone after the wait. The routine holds its own
    // reference, so a new currentCamera does not change which object is switched back on.
    if (engine::VirtualCamera* c = camera.Get()) c->Object().SetActive(true);
}

void CameraCoverController::DisableCurrentCoverCamera() {
    if (engine::VirtualCamera* camera = previousCamera.Get()) camera->priority = kDroppedPriority;
}

void CameraCoverController::ZoomIn() {
    Zoom(zoomInValue);
}

void CameraCoverController::ZoomOut() {
    Zoom(_currentCameraFeildOfViewValue);
}

void CameraCoverController::Zoom(float to) {
    engine::VirtualCamera* camera = currentCamera.Get();
    if (!camera) return;
    // A zoom replaces the one under way (press and release may come within the zoom time).
    zoomTween_.Kill();
    // Only the end value is given, so the tween leaves from the present field of view: a release
    // at 55 on the way from 60 to 50 returns from 55, over the full zoomDuration.
    zoomTween_ = engine::DoFieldOfView(*camera, to, zoomDuration).SetEase(engine::Ease::InOutSine);
}

}  // namespace game
