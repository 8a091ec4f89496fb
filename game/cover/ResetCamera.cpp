/*
 * Holds a camera at a fixed pitch, local height and lens by comparing its pose with a cached one.
 * Enabling just records the pose; the lock comes with the first check that finds a change.
 */
#include "game/cover/ResetCamera.h"

#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"

namespace game {

REFLECT_COMPONENT(ResetCamera, FIELDS(currentCamera), OPERATIONS(CheckForChanges, ApplyLock, ApplyLensSettings));

void ResetCamera::OnEnable() {
    if (!currentCamera) currentCamera = engine::Ref<engine::VirtualCamera>(GetComponent<engine::VirtualCamera>());
    CacheState();
}

void ResetCamera::CacheState() {
    lastPosition = GetTransform().LocalPosition();
    lastRotation = GetTransform().Rotation();
}

void ResetCamera::CheckForChanges() {
    // Position compared like with like: the cache holds the local position.
    const engine::Vec3 delta = GetTransform().LocalPosition() - lastPosition;
    // Squared distance: 1e-10 means a move of about 0.00001 units.
    const bool samePosition = glm::dot(delta, delta) < 1e-10f;
    // q and -q are the same rotation, hence the absolute value. The dot is the cosine of half the
    // angle, so 0.999999 tolerates about 0.16 degrees.
    const bool sameRotation = std::fabs(glm::dot(GetTransform().Rotation(), lastRotation)) > 0.999999f;
    if (samePosition && sameRotation) return;
    ApplyLock();
    // Cached after the lock, so the lock's own correction is not taken for a movement by the next
    // check.
    CacheState();
    ApplyLensSettings();
}

void ResetCamera::ApplyLock() {
    engine::Transform& t = GetTransform();
    const engine::Vec3 euler = t.EulerAngles();
    t.SetEulerAngles({LockedXRotation, euler.y, euler.z});
    engine::Vec3 local = t.LocalPosition();
    local.y = LockedYPosition;
    t.SetLocalPosition(local);
}

void ResetCamera::ApplyLensSettings() {
    engine::VirtualCamera* camera = currentCamera.Get();
    if (!camera) return;
    camera->lens.fieldOfView = kFieldOfView;
    camera->lens.nearClipPlane = kNearClipPlane;
    camera->lens.farClipPlane = kFarClipPlane;
}

}  // namespace game
