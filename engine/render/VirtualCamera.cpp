#include "engine/render/VirtualCamera.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraSystem.h"

namespace engine {

REFLECT_RECORD(VirtualCamera::Lens, FIELDS(fieldOfView, nearClipPlane, farClipPlane));
REFLECT_COMPONENT(VirtualCamera, FIELDS(priority, lens, follow, lookAt, followOffset));

void VirtualCamera::OnEnable() {
    activation_ = CameraSystem::Current().NextActivation();
}

std::vector<VirtualCamera*> VirtualCamera::ActiveCameras() {
    std::vector<VirtualCamera*> out;
    if (Engine* engine = Engine::CurrentOrNull())
        for (VirtualCamera* v : engine->FindObjectsOfType<VirtualCamera>())
            if (v->IsActiveAndEnabled() && !v->IsDestroying()) out.push_back(v);
    return out;
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : ActiveCameras())
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activation_ > best->activation_))
            best = v;
    return best;
}

void VirtualCamera::UpdatePose() {
    Transform& t = GetTransform();
    if (Transform* target = follow.Get()) t.SetPosition(target->Position() + followOffset);
    if (Transform* target = lookAt.Get()) {
        const Vec3 dir = target->Position() - t.Position();
        if (math::SqrMagnitude(dir) > 1e-10f) t.SetRotation(math::LookRotation(dir));
    }
}

}  // namespace engine
