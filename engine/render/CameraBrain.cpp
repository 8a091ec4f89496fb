#include "engine/render/CameraBrain.h"

#include "engine/content/Reflect.h"
#include "engine/core/SameBits.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

REFLECT_COMPONENT(CameraBrain, FIELDS(defaultBlendSeconds, ignoreTimeScale));

void CameraBrain::OnEnable() {
    GetEngine().Module<CameraSystem>().Add(*this);
}

void CameraBrain::OnDisable() {
    if (CameraSystem* system = GetEngine().FindModule<CameraSystem>()) system->Remove(*this);
}

Quat CameraBrain::BlendedRotation(Quat to, float k) {
    // The slerp is the dearest part of a frame, and a brain mostly shows a still camera at k == 1: the same inputs
    // give the same rotation, so the last one is kept.
    if (!slerp_.valid || !math::SameBits(slerp_.from, fromRotation_) || !math::SameBits(slerp_.to, to) ||
        !math::SameBits(slerp_.k, k))
        slerp_ = {fromRotation_, to, k, math::Slerp(fromRotation_, to, k), true};
    return slerp_.result;
}

Camera* CameraBrain::OwnCamera() {
    // Components are only ever appended, so the first Camera found stays the first while it lives.
    if (Camera* c = camera_.Get()) return c;
    Camera* c = GetComponent<Camera>();
    camera_ = Ref<Camera>(c);
    return c;
}

void CameraBrain::Apply() {
    VirtualCamera* live = VirtualCamera::Live();
    Transform& t = GetTransform();
    Camera* camera = OwnCamera();
    if (live != active_.Get() || (hadActive_ && !active_)) {
        const bool first = !hadActive_;
        active_ = Ref<VirtualCamera>(live);
        hadActive_ = live != nullptr;
        cameraActivated.Raise(live);
        blendLeft_ = (!first && live && defaultBlendSeconds > 0.0f) ? defaultBlendSeconds : 0.0f;
        fromPosition_ = t.Position();
        fromRotation_ = t.Rotation();
        fromFov_ = camera ? camera->fieldOfView : 60.0f;
    }
    if (!live) return;
    Transform& target = live->GetTransform();
    float k = 1.0f;
    if (blendLeft_ > 0.0f) {
        blendLeft_ -= ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        if (blendLeft_ < 0.0f) blendLeft_ = 0.0f;
        k = math::SmoothStep(0.0f, 1.0f, 1.0f - blendLeft_ / defaultBlendSeconds);
    }
    t.SetPositionAndRotation(math::Lerp(fromPosition_, target.Position(), k), BlendedRotation(target.Rotation(), k));
    if (camera) {
        camera->fieldOfView = math::Lerp(fromFov_, live->lens.fieldOfView, k);
        camera->nearClipPlane = live->lens.nearClipPlane;
        camera->farClipPlane = live->lens.farClipPlane;
    }
}

}  // namespace engine
