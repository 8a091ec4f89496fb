/*
 * Places a camera rig around an anchor once per late update. The active motor, the anchor's yaw
 * and the accumulated orbit angles give a wanted position, which is taken at once or approached by
 * damping, and the rig is then turned towards its look point. The damping velocity carries over
 * between frames, and two memos spare repeated angle conversions.
 */
#include "engine/render/CameraController.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SameBits.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

REFLECT_RECORD(CameraController::Motor, FIELDS(name, distance, height, yaw, lookOffset, smoothTime, followAnchorYaw));
REFLECT_COMPONENT(CameraController, FIELDS(anchor, motors, activeMotor),
                  OPERATION_AS(ActivateMotor, bool (Self::*)(int)), OPERATIONS(SnapToTarget));

bool CameraController::ActivateMotor(int index) {
    if (index < 0 || index >= static_cast<int>(motors.size())) {
        Log::Warning("Camera motor {} does not exist on {} ({} motors)", index, Object().Path(), motors.size());
        return false;
    }
    // The damping velocity is left alone, so a motor with smoothing eases over from the rig's
    // present place.
    activeMotor = index;
    return true;
}

const CameraController::Motor* CameraController::ActiveMotor() const {
    // Checked again here because activeMotor and motors are public and can change without
    // ActivateMotor.
    if (activeMotor < 0 || activeMotor >= static_cast<int>(motors.size())) return nullptr;
    return &motors[static_cast<size_t>(activeMotor)];
}

void CameraController::Orbit(float yawDegrees, float pitchDegrees) {
    orbitYaw_ += yawDegrees;
    orbitPitch_ = std::clamp(orbitPitch_ + pitchDegrees, -80.0f, 80.0f);
}

void CameraController::SnapToTarget() {
    Place(true);
}

void CameraController::OnLateUpdate() {
    Place(false);
}

// The anchor mostly keeps its heading from frame to frame while it moves: the angle conversions of the last frame
// are kept for the same inputs.
float CameraController::AnchorYaw(Quat anchorRotation) {
    if (!yawMemo_.valid || !math::SameBits(yawMemo_.rotation, anchorRotation))
        yawMemo_ = {anchorRotation, math::EulerAngles(anchorRotation).y, true};
    return yawMemo_.yaw;
}

Quat CameraController::Around(float pitch, float yaw) {
    if (!aroundMemo_.valid || !math::SameBits(aroundMemo_.pitch, pitch) || !math::SameBits(aroundMemo_.yaw, yaw))
        aroundMemo_ = {pitch, yaw, math::Euler(pitch, yaw, 0.0f), true};
    return aroundMemo_.rotation;
}

void CameraController::Place(bool snap) {
    const Motor* motor = ActiveMotor();
    Transform* target = anchor.Get();
    if (!motor || !target) return;
    const float anchorYaw = motor->followAnchorYaw ? AnchorYaw(target->Rotation()) : 0.0f;
    const Quat around = Around(orbitPitch_, anchorYaw + motor->yaw + orbitYaw_);
    const Vec3 anchorPos = target->Position();
    // With height 2, distance 5 and no pitch, a total yaw of 0 gives the offset (0, 2, -5), and
    // 180 gives (0, 2, 5). Orbit pitch swings the height along with the distance.
    const Vec3 wanted = anchorPos + around * Vec3(0.0f, motor->height, -motor->distance);
    Transform& rig = GetTransform();
    Vec3 position = wanted;
    // An unsmoothed placement clears the velocity, so later damping starts from rest.
    if (!snap && motor->smoothTime > 0.0f)
        position =
            math::SmoothDamp(rig.Position(), wanted, velocity_, motor->smoothTime, math::Infinity, Time::DeltaTime());
    else
        velocity_ = Vec3(0.0f);
    // Measured from the damped position, so the rig keeps facing its look point while it lags
    // behind.
    const Vec3 look = anchorPos + motor->lookOffset - position;
    // A look point on top of the rig gives no direction, so the orbit rotation is used instead.
    rig.SetPositionAndRotation(position, math::SqrMagnitude(look) > 1e-10f ? math::LookRotation(look) : around);
}

}  // namespace engine
