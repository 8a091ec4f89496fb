#pragma once
// ResetCamera: a pose and lens lock for a virtual camera: pitch 32 degrees (yaw and roll kept), local height 3.36,
// lens 60 degrees / 0.3 / 40. CheckForChanges re-applies the lock only when the camera moved or turned since the
// last check; nothing in code calls it (scenes may bind it).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class ResetCamera final : public engine::Component {
    SOAK_COMPONENT(ResetCamera)
public:
    static constexpr float LockedXRotation = 32.0f;
    static constexpr float LockedYPosition = 3.36f;
    static constexpr float kFieldOfView = 60.0f;
    static constexpr float kNearClipPlane = 0.3f;
    static constexpr float kFarClipPlane = 40.0f;

    /// Its own virtual camera (found when enabled).
    engine::Ref<engine::VirtualCamera> currentCamera;
    /// Local position and world rotation when last checked.
    engine::Vec3 lastPosition{0.0f};
    engine::Quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void CheckForChanges();
    void ApplyLock();
    void ApplyLensSettings();

protected:
    void OnEnable() override;

private:
    void CacheState();
};

}  // namespace game
