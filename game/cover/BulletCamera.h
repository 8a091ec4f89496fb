#pragma once
// BulletCamera: an alternative kill camera built on the follow camera controller instead of a virtual camera (not
// used by the shipped scenes). When enabled it anchors the follow camera on the last projectile in the scene in
// slow motion 0.2 with the main camera off; with no projectile it switches itself off and touches nothing.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CameraController;
class Transform;
}  // namespace engine

namespace game {

class BulletScript;
class CamerasManager;

class BulletCamera final : public engine::Component {
    SOAK_COMPONENT(BulletCamera)
public:
    engine::Ref<engine::CameraController> cc;
    engine::Ref<CamerasManager> cm;
    /// The projectiles found in the scene when enabled.
    std::vector<engine::Ref<BulletScript>> bullets;
    /// The follow camera's anchor before the kill shot.
    engine::Ref<engine::Transform> lastTransform;

    /// Normal time, the follow camera back on its anchor with motor 0, and its own object off.
    void ResetEverything();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// It took over the camera at its last enable (false when there was no projectile).
    bool engaged_ = false;
};

}  // namespace game
