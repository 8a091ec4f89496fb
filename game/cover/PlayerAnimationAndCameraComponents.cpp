/*
 * Registers seven component types of the player's animation and the cameras, one Add call for
 * each; content files can use a type of this group once it is listed here, which also needs its
 * header included above.
 */
#include "game/cover/PlayerAnimationAndCameraComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/cover/BulletCamera.h"
#include "game/cover/BulletCameraScript.h"
#include "game/cover/CameraCoverController.h"
#include "game/cover/CameraFX.h"
#include "game/cover/CamerasManager.h"
#include "game/cover/PlayerAnimationController.h"
#include "game/cover/ResetCamera.h"

namespace game {

void RegisterPlayerAnimationAndCameraComponents(engine::ComponentRegistry& registry) {
    registry.Add<PlayerAnimationController>();
    registry.Add<CameraCoverController>();
    registry.Add<CamerasManager>();
    registry.Add<CameraFX>();
    registry.Add<ResetCamera>();
    registry.Add<BulletCameraScript>();
    registry.Add<BulletCamera>();
}

}  // namespace game
