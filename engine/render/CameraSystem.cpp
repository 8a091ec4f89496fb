#include "engine/render/CameraSystem.h"

#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void CameraSystem::UpdateCameras() {
    for (VirtualCamera* v : VirtualCamera::ActiveCameras()) v->UpdatePose();
    for (CameraBrain* b : engine_.FindObjectsOfType<CameraBrain>())
        if (b->IsActiveAndEnabled()) b->Apply();
}

}  // namespace engine
