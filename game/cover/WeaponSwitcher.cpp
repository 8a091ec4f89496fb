/*
 * Moves the player's gun on to the next available weapon at each accepted press. SwitchWeapon
 * starts the cooldown, finds the player's WeaponManager, locates the current id in a copy of its
 * weapons and searches onward from there, wrapping round once. The choice is applied through
 * SetWeaponWithId and remembered in currentWeaponId, which OnStart takes from the saved selection.
 */
#include "game/cover/WeaponSwitcher.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/WeaponManager.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"

namespace game {

void WeaponSwitcher::OnStart() {
    currentWeaponId = GameSettings::SelectedWeaponId();
}

void WeaponSwitcher::OnDisable() {
    // A cooldown cut short by disabling would otherwise stay on and swallow every later press.
    if (waitRoutine_) StopRoutine(waitRoutine_);
    waitRoutine_ = {};
    waitRoutineRunning = false;
}

engine::Routine WeaponSwitcher::WaitRoutine() {
    waitRoutineRunning = true;
    co_await engine::Wait(kCooldownSeconds);
    waitRoutineRunning = false;
    waitRoutine_ = {};
}

bool WeaponSwitcher::IsAvailable(int weaponId) {
    if (GameSettings::AllWeaponsUnlocked() != 0) return true;
    // The shop writes 1 under "weaponLocked<id>" for an owned weapon; the selected weapon is owned too.
    return weaponId == GameSettings::SelectedWeaponId() || engine::Prefs::GetInt(keys::WeaponLocked(weaponId), 0) == 1;
}

void WeaponSwitcher::SwitchWeapon() {
    if (waitRoutineRunning) return;
    // The cooldown starts before the lookups, so a press that finds no player or manager also uses
    // it up.
    waitRoutine_ = StartRoutine(WaitRoutine());

    PlayerCoverController* player = Managers::CurrentPlayerScript();
    wm = player ? player->Object().GetComponentInChildren<WeaponManager>() : nullptr;
    WeaponManager* manager = wm.Get();
    if (!manager) return;
    weaponList = manager->weapons;

    int current = -1;
    for (size_t i = 0; i < weaponList.size(); ++i) {
        if (weaponList[i].weaponId == currentWeaponId) {
            current = static_cast<int>(i);
            break;
        }
    }
    // With the current id absent from the list there is no place to search from, and the press
    // changes nothing.
    if (current < 0) return;

    auto tryFrom = [&](size_t first) {
        for (size_t i = first; i < weaponList.size(); ++i) {
            const int id = weaponList[i].weaponId;
            if (!IsAvailable(id)) continue;
            manager->SetWeaponWithId(id);
            currentWeaponId = id;
            currentWeaponIndex = static_cast<int>(i);
            return true;
        }
        return false;
    };
    // With ids 1, 2, 3, 4, current id 2 and only 1 and 2 available, this pass rejects 3 and 4, and
    // the next one starts over and picks 1.
    if (tryFrom(static_cast<size_t>(current) + 1)) return;
    // The second pass covers the whole list including the current weapon, so if that is the only
    // one available it is simply selected again.
    if (tryFrom(0))
        engine::Log::Info("Successfully Allotted Next Weapon");
    else
        engine::Log::Info("Not Able To Allot Next Weapon");
}

REFLECT_COMPONENT(WeaponSwitcher, FIELDS(currentWeaponId, currentWeaponIndex), OPERATIONS(SwitchWeapon));

}  // namespace game
