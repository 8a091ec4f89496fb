#pragma once
// CamerasManager: switches the scene's main camera and the kill camera (the virtual camera that follows the final
// projectile of a level, see BulletCameraScript). The kill camera's script is found on its object when this wakes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class BulletCameraScript;

class CamerasManager final : public engine::Component {
    SOAK_COMPONENT(CamerasManager)
public:
    /// The scene's camera.
    engine::Ref<engine::Camera> mainCamera;
    /// The kill camera's virtual camera (its object starts inactive).
    engine::Ref<engine::VirtualCamera> bulletCamera;
    /// Found on `bulletCamera`'s object at wake.
    engine::Ref<BulletCameraScript> bulletCameraScript;

    engine::Camera* MainCamera() const;
    engine::VirtualCamera* BulletCamera() const;

    void EnableMainCamera();
    void DisableMainCamera();
    void EnableDisableMainCamera(bool enable);
    /// The kill camera follows `bulletTransform` (the final projectile) and switches on.
    void EnableBulletCamera(engine::Transform* bulletTransform);
    /// Normal time again and the kill camera off.
    void DisableBulletCamera();
    void EnableDisableBulletCamera(bool enable);

protected:
    void OnWake() override;
};

}  // namespace game
