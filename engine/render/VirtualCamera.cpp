/*
 * Enters a camera in the camera system while it is enabled, and places its transform from its
 * targets when asked. The static queries go through System(), which only looks the system up, so
 * they give null or an empty list when there is no engine or no camera system.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraSystem.h"

namespace engine {

REFLECT_RECORD(VirtualCamera::Lens, FIELDS(fieldOfView, nearClipPlane, farClipPlane));
REFLECT_COMPONENT(VirtualCamera, FIELDS(priority, lens, follow, lookAt, followOffset));

namespace {
// The camera system exists once a virtual camera or brain has been enabled.
CameraSystem* System() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindModule<CameraSystem>() : nullptr;
}
}  // namespace

void VirtualCamera::OnEnable() {
    CameraSystem& system = GetEngine().Module<CameraSystem>();
    activation_ = system.NextActivation();
    system.Add(*this);
}

void VirtualCamera::OnDisable() {
    if (CameraSystem* system = System()) system->Remove(*this);
}

std::vector<VirtualCamera*> VirtualCamera::ActiveCameras() {
    CameraSystem* system = System();
    return system ? system->ActiveCameras() : std::vector<VirtualCamera*>{};
}

VirtualCamera* VirtualCamera::Live() {
    CameraSystem* system = System();
    return system ? system->Live() : nullptr;
}

void VirtualCamera::UpdatePose() {
    Transform& t = GetTransform();
    // The move comes first because the direction below is measured from the new position.
    if (Transform* target = follow.Get()) t.SetPosition(target->Position() + followOffset);
    if (Transform* target = lookAt.Get()) {
        const Vec3 dir = target->Position() - t.Position();
        // Within about 1e-5 units of the target there is no usable direction, so the rotation
        // stays as it was.
        if (math::SqrMagnitude(dir) > 1e-10f) t.SetRotation(math::LookRotation(dir));
    }
}

}  // namespace engine
