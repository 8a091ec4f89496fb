/*
 * Lends the follow camera to a projectile while this object is active. Enabling collects the
 * projectiles, slows time and moves the camera's anchor; ResetEverything restores time and anchor
 * and then switches the object off, and disabling brings the main camera back. The engaged flag
 * links both ends, so a disable without a takeover changes nothing.
 */
#include "game/cover/BulletCamera.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraController.h"
#include "game/cover/BulletScript.h"
#include "game/cover/CamerasManager.h"
#include "game/cover/Managers.h"
#include "game/cover/TimeManager.h"

namespace game {

REFLECT_COMPONENT(BulletCamera, FIELDS(cc, cm, lastTransform), OPERATIONS(ResetEverything));

void BulletCamera::OnEnable() {
    Managers* managers = Managers::Instance.Get();
    cc = managers ? managers->cameraController : engine::Ref<engine::CameraController>();
    cm = managers ? managers->camerasManager : engine::Ref<CamerasManager>();
    bullets.clear();
    for (BulletScript* bullet : GetEngine().FindObjectsOfType<BulletScript>()) bullets.emplace_back(bullet);
    // Cleared before the early exit below, so that the OnDisable it triggers leaves the main
    // camera alone.
    engaged_ = false;
    if (bullets.empty()) {
        Object().SetActive(false);
        return;
    }
    engaged_ = true;
    if (TimeManager* time = managers ? managers->timeManager.Get() : nullptr) time->SlowDown(0.2f);
    if (engine::CameraController* controller = cc.Get()) {
        // The old anchor must be stored before SetAnchor replaces it, as ResetEverything has no
        // other way back to it.
        lastTransform = engine::Ref<engine::Transform>(controller->Anchor());
        if (BulletScript* last = bullets.back().Get()) controller->SetAnchor(&last->GetTransform());
    }
    if (CamerasManager* manager = cm.Get()) manager->DisableMainCamera();
    if (engine::CameraController* controller = cc.Get()) controller->ActivateMotor(0);
}

void BulletCamera::OnDisable() {
    if (!engaged_) return;
    engaged_ = false;
    if (CamerasManager* manager = cm.Get()) manager->EnableMainCamera();
}

void BulletCamera::ResetEverything() {
    Managers* managers = Managers::Instance.Get();
    if (TimeManager* time = managers ? managers->timeManager.Get() : nullptr) time->NormalizeTime();
    if (engine::CameraController* controller = cc.Get()) {
        controller->SetAnchor(lastTransform.Get());
        controller->ActivateMotor(0);
    }
    Object().SetActive(false);
}

}  // namespace game
