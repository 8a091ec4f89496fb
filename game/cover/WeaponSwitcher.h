#pragma once
// WeaponSwitcher: the in-level button that cycles the player's gun through the available weapons (for the running
// level only; the saved selection is kept). A press starts a 2 s cooldown during which presses are ignored;
// disabling the switcher ends the cooldown, so a later press works again.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/cover/WeaponStr.h"

namespace game {

class WeaponManager;

class WeaponSwitcher final : public engine::Component {
    SOAK_COMPONENT(WeaponSwitcher)
public:
    /// Seconds during which presses are ignored after one.
    static constexpr float kCooldownSeconds = 2.0f;

    int currentWeaponId = 0;
    /// The player's WeaponManager (looked up on each press).
    engine::Ref<WeaponManager> wm;
    /// The manager's weapons (copied on each press).
    std::vector<WeaponStr> weaponList;
    int currentWeaponIndex = 0;
    /// Cooldown active.
    bool waitRoutineRunning = false;

    /// Bound to the switch button.
    void SwitchWeapon();

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    engine::Routine WaitRoutine();
    /// Whether the weapon may be picked: every weapon unlocked, or this one.
    static bool IsAvailable(int weaponId);
    engine::RoutineHandle waitRoutine_;
};

}  // namespace game
