#pragma once
// BulletCameraScript: the kill camera, on the object of the kill virtual camera. Switched on (by CamerasManager)
// for the final projectile of a level: slow motion 0.2, priority 3 above the cover cameras, placed 1 unit above the
// main camera looking at the level's last enemy, zooming to a field of view of 10 over 0.3 s (scaled, sine
// in-out). Switched off: priority 0, the field of view tweens back (out-sine) and the main camera's object is on.
//
// The kill camera lasts as long as its projectile: when the final projectile is gone (destroyed or deactivated)
// while the camera is still on, that shot missed, and the camera switches itself off with normal time (the
// enemy's next shot can arm it again). A hit switches it off first, through the enemy.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class CamerasManager;

class BulletCameraScript final : public engine::Component {
    SOAK_COMPONENT(BulletCameraScript)
public:
    static constexpr float kSlowMotionScale = 0.2f;
    static constexpr int kLivePriority = 3;
    static constexpr int kOffPriority = 0;
    static constexpr float kZoomFieldOfView = 10.0f;
    /// Scaled seconds of the zoom in and of the zoom back.
    static constexpr float kZoomSeconds = 0.3f;
    /// Units above the main camera.
    static constexpr float kHeightAboveMainCamera = 1.0f;

    /// From Managers::Instance when enabled.
    engine::Ref<CamerasManager> cm;
    /// The final projectile (set by CamerasManager::EnableBulletCamera).
    engine::Ref<engine::Transform> target;
    /// The virtual camera's field of view before zooming, degrees.
    float orginalFOV = 0.0f;

    /// Normal time and its own object off (which runs the switch-off).
    void ResetEverything();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    engine::VirtualCamera* Camera() const;

    engine::Tween zoomTween_;
    bool hadTarget_ = false;
};

}  // namespace game
