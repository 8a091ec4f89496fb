/*
 * Drives the kill shot through the object's active state. Enabling slows time, raises the virtual
 * camera above the others, aims it and starts the zoom; each update then watches the projectile,
 * and disabling lowers the priority and zooms back. Normal time does not come from disabling
 * itself but from ResetEverything, which sets it before switching the object off.
 */
#include "game/cover/BulletCameraScript.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Ease.h"
#include "game/cover/CamerasManager.h"
#include "game/cover/EnemeyCoverControllerManager.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/Managers.h"
#include "game/cover/TimeManager.h"

namespace game {

REFLECT_COMPONENT(BulletCameraScript, FIELDS(cm, target, orginalFOV), OPERATIONS(ResetEverything));

namespace {
TimeManager* SceneTimeManager() {
    Managers* managers = Managers::Instance.Get();
    return managers ? managers->timeManager.Get() : nullptr;
}
}  // namespace

engine::VirtualCamera* BulletCameraScript::Camera() const {
    return GetComponent<engine::VirtualCamera>();
}

void BulletCameraScript::OnEnable() {
    Managers* managers = Managers::Instance.Get();
    cm = managers ? managers->camerasManager : engine::Ref<CamerasManager>();
    if (TimeManager* time = SceneTimeManager())
        time->SlowDown(kSlowMotionScale);
    else
        engine::Log::Warning("BulletCameraScript on {}: no TimeManager in the scene registry; no slow motion",
                             Object().Path());
    // Records whether a projectile was known at the start, so that a camera enabled before its
    // target is set does not take the empty reference for a miss.
    hadTarget_ = static_cast<bool>(target);

    engine::VirtualCamera* camera = Camera();
    if (!camera) {
        engine::Log::Warning("BulletCameraScript on {}: no virtual camera on the object", Object().Path());
        return;
    }
    camera->priority = kLivePriority;
    orginalFOV = camera->lens.fieldOfView;

    engine::Transform& self = GetTransform();
    // The manager's main camera comes first and the engine's is the fallback; with neither, the
    // object keeps its position.
    const engine::Camera* main = cm ? cm->MainCamera() : nullptr;
    if (!main) main = engine::Camera::Main();
    if (main) self.SetPosition(main->GetTransform().Position() + engine::Vec3(0.0f, kHeightAboveMainCamera, 0.0f));

    // The enemies sit under a container at the world origin, so the local position is the world one.
    EnemeyCoverControllerManager* enemies = EnemeyCoverControllerManager::Instance.Get();
    if (EnemyCoverController* enemy = enemies ? enemies->GetLastCoverEnemy() : nullptr)
        self.LookAt(enemy->GetTransform().LocalPosition());

    // A zoom-back from the last switch-off may still be running, and two tweens would fight over
    // the same field of view.
    zoomTween_.Kill();
    zoomTween_ = engine::DoFieldOfView(*camera, kZoomFieldOfView, kZoomSeconds).SetEase(engine::Ease::InOutSine);
}

void BulletCameraScript::OnDisable() {
    if (engine::VirtualCamera* camera = Camera()) {
        camera->priority = kOffPriority;
        zoomTween_.Kill();
        // Tied to the camera, not to this object: it plays on while the object is off.
        zoomTween_ = engine::DoFieldOfView(*camera, orginalFOV, kZoomSeconds).SetEase(engine::Ease::OutSine);
    }
    if (CamerasManager* manager = cm.Get()) manager->EnableMainCamera();
}

void BulletCameraScript::OnUpdate() {
    // A final projectile gone while the camera is still on missed its enemy: normal time and camera again.
    if (!hadTarget_ && target) hadTarget_ = true;
    const engine::Transform* projectile = target.Get();
    // Three ways to be gone: the reference is empty, the object is inactive, or its destruction
    // has begun but is not finished.
    const bool gone = !projectile || !projectile->Object().ActiveInHierarchy() || projectile->Object().IsDestroying();
    if (!hadTarget_ || !gone) return;
    engine::Log::Info("Kill camera: the final projectile ended without a hit; back to normal time");
    // A projectile that was only deactivated would still resolve at the next enable and end that
    // kill shot at once, so the reference is dropped.
    target = {};
    if (CamerasManager* manager = cm.Get())
        manager->DisableBulletCamera();
    else
        ResetEverything();
}

void BulletCameraScript::ResetEverything() {
    if (TimeManager* time = SceneTimeManager()) time->NormalizeTime();
    Object().SetActive(false);
}

}  // namespace game
