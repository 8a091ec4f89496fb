#pragma once
// CameraBrain: sits on the real camera (usually the main camera) and shows the live virtual camera: at the end of
// every frame it copies the live one's position, rotation and lens (field of view, near and far planes) onto its
// own transform and Camera. When the live camera changes it cuts, or blends over `defaultBlendSeconds` (scaled time
// unless `ignoreTimeScale`). With no live virtual camera it leaves the camera where it is.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class VirtualCamera;

class CameraBrain final : public Component {
    SOAK_COMPONENT(CameraBrain)
public:
    /// Seconds of a blend between live cameras; 0 cuts. [>= 0]
    float defaultBlendSeconds = 0.0f;
    bool ignoreTimeScale = false;

    /// The virtual camera shown last (empty before the first frame end or when none is live).
    Ref<VirtualCamera> ActiveVirtualCamera() const { return active_; }
    bool IsBlending() const { return blendLeft_ > 0.0f; }

    /// Raised when the live camera changes (the new one; null when none is live any more).
    Event<VirtualCamera*> cameraActivated;

    /// Applies the live camera now (the camera system calls this at every frame end).
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The Camera on this object (looked up again only when there was none or it is gone).
    Camera* OwnCamera();
    /// Slerp(fromRotation_, to, k), remembered for the last inputs.
    Quat BlendedRotation(Quat to, float k);

    struct SlerpMemo {
        Quat from{1.0f, 0.0f, 0.0f, 0.0f};
        Quat to{1.0f, 0.0f, 0.0f, 0.0f};
        float k = 0.0f;
        Quat result{1.0f, 0.0f, 0.0f, 0.0f};
        bool valid = false;
    };
    Ref<VirtualCamera> active_;
    Ref<Camera> camera_;
    bool hadActive_ = false;
    float blendLeft_ = 0.0f;
    Vec3 fromPosition_{0.0f};
    Quat fromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float fromFov_ = 60.0f;
    SlerpMemo slerp_;
};

}  // namespace engine
