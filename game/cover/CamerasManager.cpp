/*
 * Turns the main camera and the kill camera on and off by activating their objects. The two are
 * independent: switching one leaves the other as it is. The kill camera's calls also keep its
 * script in step, giving it a target before switching on and resetting it before switching off.
 */
#include "game/cover/CamerasManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/cover/BulletCameraScript.h"

namespace game {

REFLECT_COMPONENT(CamerasManager, FIELDS(mainCamera, bulletCamera, bulletCameraScript),
                  OPERATIONS(EnableMainCamera, DisableMainCamera, EnableDisableMainCamera, EnableBulletCamera,
                             DisableBulletCamera, EnableDisableBulletCamera));

void CamerasManager::OnWake() {
    // When a kill camera is bound, the lookup replaces any script set in content, even with null;
    // without one, that reference stays.
    if (engine::VirtualCamera* camera = bulletCamera.Get())
        bulletCameraScript = engine::Ref<BulletCameraScript>(camera->Object().GetComponent<BulletCameraScript>());
}

engine::Camera* CamerasManager::MainCamera() const {
    return mainCamera.Get();
}

engine::VirtualCamera* CamerasManager::BulletCamera() const {
    return bulletCamera.Get();
}

void CamerasManager::EnableMainCamera() {
    EnableDisableMainCamera(true);
}

void CamerasManager::DisableMainCamera() {
    EnableDisableMainCamera(false);
}

void CamerasManager::EnableDisableMainCamera(bool enable) {
    if (engine::Camera* camera = mainCamera.Get()) camera->Object().SetActive(enable);
}

void CamerasManager::EnableBulletCamera(engine::Transform* bulletTransform) {
    // The target is set while the object may still be inactive, so the script has it from its
    // first active frame. Without a script the camera still switches on.
    if (BulletCameraScript* script = bulletCameraScript.Get())
        script->target = engine::Ref<engine::Transform>(bulletTransform);
    else
        engine::Log::Warning("CamerasManager on {}: no kill camera script; the kill camera has no projectile",
                             Object().Path());
    EnableDisableBulletCamera(true);
}

void CamerasManager::DisableBulletCamera() {
    if (BulletCameraScript* script = bulletCameraScript.Get()) script->ResetEverything();
    EnableDisableBulletCamera(false);
}

void CamerasManager::EnableDisableBulletCamera(bool enable) {
    if (engine::VirtualCamera* camera = bulletCamera.Get()) camera->Object().SetActive(enable);
}

}  // namespace game
