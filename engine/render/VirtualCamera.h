#pragma once
// VirtualCamera: a camera placement that competes for the real (main) camera. The live one is the active and
// enabled virtual camera with the highest priority; on a tie, the one activated (enabled) most recently. Turning a
// virtual camera's object off and on again makes it the most recent of its priority ("restarts" it). The
// CameraBrain on the main camera copies the live one's pose and lens at the end of every frame.
//
// Pose: the virtual camera's own transform; with `follow` set it first moves to the target's position plus
// `followOffset` (world axes); with `lookAt` set it then turns to face the target. Both are checked every frame
// (a destroyed target is simply not followed).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class VirtualCamera final : public Component {
    SOAK_COMPONENT(VirtualCamera)
public:
    struct Lens {
        SOAK_RECORD(Lens)
        /// Vertical, degrees.
        float fieldOfView = 60.0f;
        float nearClipPlane = 0.1f;
        float farClipPlane = 5000.0f;
    };

    int priority = 10;
    Lens lens;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vec3 followOffset{0.0f, 0.0f, 0.0f};

    /// The live virtual camera of the current engine (null when none is active).
    static VirtualCamera* Live();
    /// Active and enabled virtual cameras, in scene order.
    static std::vector<VirtualCamera*> ActiveCameras();
    bool IsLive() const { return Live() == this; }
    /// Order of the last activation (higher: more recent); 0 while never enabled.
    uint64_t ActivationStamp() const { return activation_; }

    /// Moves and turns the transform after the targets (the camera system calls this every frame).
    void UpdatePose();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t activation_ = 0;
};

}  // namespace engine
