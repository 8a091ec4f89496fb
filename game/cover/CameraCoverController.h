#pragma once
// CameraCoverController: the cover cameras. Each cover has a right and a left virtual camera; the one on the side
// of the current target becomes `currentCamera` (CoverHandler::OnCoverEnemyChanged). When the player settles in
// cover from a run (PlayerAnimationController::OnStateChangedCoverIdle) or a dying enemy's cover hands the player a
// new target, ActivateCurrentCoverCamera raises it to priority 2 and restarts it (object off, on again 0.01 s
// later in scaled time). When the player starts to run (OnStateChangedRun) the camera raised last drops to
// priority 0 and the follow camera shows the run. ZoomIn / ZoomOut tween the current camera's field of view to
// `zoomInValue` and back to the value it had when it was chosen (sine in-out, scaled time).
//
// Instance: set when it wakes (the last one to wake wins).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class CameraCoverController final : public engine::Component {
    SOAK_COMPONENT(CameraCoverController)
public:
    static inline engine::Ref<CameraCoverController> Instance;

    /// Priority of a raised cover camera, and of one dropped when the player runs.
    static constexpr int kRaisedPriority = 2;
    static constexpr int kDroppedPriority = 0;
    /// Scaled seconds the raised camera's object stays off while it is restarted.
    static constexpr float kRestartSeconds = 0.01f;

    /// The cover camera on the side of the current target.
    engine::Ref<engine::VirtualCamera> currentCamera;
    /// The cover camera raised last (the one dropped when the player runs).
    engine::Ref<engine::VirtualCamera> previousCamera;
    /// Field of view of `currentCamera` when it was chosen, degrees.
    float _currentCameraFeildOfViewValue = 0.0f;
    /// Field of view while the player leans out, degrees. (0, 180)
    float zoomInValue = 50.0f;
    /// Seconds of a zoom. [>= 0]
    float zoomDuration = 0.2f;

    /// `currentCamera` := camera; remembers its field of view when set.
    void SetCurrentCamera(engine::VirtualCamera* camera);
    void ActivateCurrentCoverCamera();
    void DisableCurrentCoverCamera();
    void ZoomIn();
    void ZoomOut();

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RestartCamera(engine::Ref<engine::VirtualCamera> camera);
    void Zoom(float to);

    engine::Tween zoomTween_;
};

}  // namespace game
