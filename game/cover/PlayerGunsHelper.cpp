/*
 * Works from the receiving side: for each gun record of each receiving manager it searches the
 * target manager for the same weapon id and writes that gun's local pose onto the receiving gun.
 * Guns that only the target manager has are therefore never looked at.
 */
#include "game/cover/PlayerGunsHelper.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/cover/WeaponManager.h"

namespace game {

void PlayerGunsHelper::SetAllGunsToTargetGun() {
    if (!targetWeaponManager) {
        engine::Log::Warning("PlayerGunsHelper on {}: no target weapon manager", Object().Path());
        return;
    }
    for (const auto& managerRef : toSetWeaponManagers) {
        WeaponManager* manager = managerRef.Get();
        if (!manager) continue;
        for (const WeaponStr& record : manager->weapons) {
            const WeaponStr* source = nullptr;
            // The first match wins, so a second target record with the same id is never read.
            for (const WeaponStr& candidate : targetWeaponManager->weapons) {
                if (candidate.weaponId == record.weaponId) {
                    source = &candidate;
                    break;
                }
            }
            if (!source) {
                engine::Log::Info("The Player {}  weapon id {} not set", manager->Object().Name(), record.weaponId);
                continue;
            }
            // A record without an object on either side is passed over silently, unlike an unknown
            // id, which is logged.
            if (!source->weaponObject || !record.weaponObject) continue;
            const engine::Transform& from = source->weaponObject->GetTransform();
            engine::Transform& to = record.weaponObject->GetTransform();
            // Local values keep each gun placed relative to its own parent, wherever that
            // character stands in the world.
            to.SetLocalPosition(from.LocalPosition());
            to.SetLocalRotation(from.LocalRotation());
            to.SetLocalScale(from.LocalScale());
        }
    }
}

REFLECT_COMPONENT(PlayerGunsHelper, FIELDS(targetWeaponManager, toSetWeaponManagers),
                  OPERATIONS(SetAllGunsToTargetGun));

}  // namespace game
