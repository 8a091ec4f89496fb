#pragma once
// CameraController: the orbit/follow camera rig. It keeps its own object (the rig, which carries the real camera
// or a virtual camera) behind and above an anchor, after every late update it runs in, using the active motor:
//   position = anchor + yawRotation * (0, height, -distance)   (yaw: the anchor's yaw + the motor's yaw + orbit)
//   rotation: looking at anchor + lookOffset (with the motor's pitch added when it has no look target)
// The motors are selected by index (ActivateMotor); an index out of range is refused with a warning. Orbit adds
// player-driven yaw and pitch. With `smoothTime` above 0 the rig eases towards its place (scaled time). A missing
// or destroyed anchor leaves the rig where it is. Disabling the component stops it (the game does this while
// another camera shows).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CameraController final : public Component {
    SOAK_COMPONENT(CameraController)
public:
    struct Motor {
        SOAK_RECORD(Motor)
        std::string name;
        /// Units behind the anchor. [>= 0]
        float distance = 5.0f;
        /// Units above the anchor.
        float height = 2.0f;
        /// Degrees added to the anchor's yaw (180: in front of it, looking back).
        float yaw = 0.0f;
        /// Where the rig looks, relative to the anchor (world axes).
        Vec3 lookOffset{0.0f, 1.5f, 0.0f};
        /// Seconds to catch up with the anchor; 0 snaps. [>= 0]
        float smoothTime = 0.0f;
        /// Follow the anchor's yaw (false: keep the motor's yaw in world axes).
        bool followAnchorYaw = true;
    };

    Ref<Transform> anchor;
    std::vector<Motor> motors{Motor{}};
    int activeMotor = 0;

    Transform* Anchor() const { return anchor.Get(); }
    void SetAnchor(Transform* target) { anchor = Ref<Transform>(target); }
    /// Makes motor `index` the active one; false (logged) when there is no such motor.
    bool ActivateMotor(int index);
    int ActiveMotorIndex() const { return activeMotor; }
    const Motor* ActiveMotor() const;
    /// Adds player orbit (degrees); pitch is kept within [-80, 80].
    void Orbit(float yawDegrees, float pitchDegrees);
    /// Puts the rig at its place at once (no smoothing).
    void SnapToTarget();

protected:
    void OnLateUpdate() override;

private:
    void Place(bool snap);
    /// The anchor's yaw in degrees (its Euler y), remembered for the last rotation.
    float AnchorYaw(Quat anchorRotation);
    /// math::Euler(pitch, yaw, 0), remembered for the last angles.
    Quat Around(float pitch, float yaw);

    struct YawMemo {
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float yaw = 0.0f;
        bool valid = false;
    };
    struct AroundMemo {
        float pitch = 0.0f;
        float yaw = 0.0f;
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool valid = false;
    };
    YawMemo yawMemo_;
    AroundMemo aroundMemo_;

    float orbitYaw_ = 0.0f;
    float orbitPitch_ = 0.0f;
    Vec3 velocity_{0.0f};
};

}  // namespace engine
