#pragma once
// WeaponManager: the set of guns of one cover character (the player or an armed enemy); exactly one is shown and
// fires. Enabling the manager chooses the gun again (testing id, the saved selection on the player, a random or
// fixed id on an enemy). Fire() starts a burst of floor(fireRate) shots 1 / fireRate seconds apart, unless one runs.
//
// The player's manager raises OnFiringPosition (then fires) every frame while InFiringPosition, OnFiringStopped
// every frame otherwise. Disabling the manager ends a running burst and clears fireRoutineRunning, so the next
// enable fires again.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/cover/WeaponStr.h"

namespace game {

class WeaponScript;
class EnemyCoverController;

class WeaponManager final : public engine::Component {
    SOAK_COMPONENT(WeaponManager)
public:
    /// Raised every frame while the player's manager is in firing position (before it fires).
    static inline engine::Event<> OnFiringPosition;
    /// Raised every frame while the player's manager is not in firing position.
    static inline engine::Event<> OnFiringStopped;

    /// The guns this character can hold.
    std::vector<WeaponStr> weapons;
    /// The gun in use; empty: no weapon.
    std::optional<WeaponStr> currentWeapon;
    /// The WeaponScript of the gun in use.
    engine::Ref<WeaponScript> currentWeaponScript;
    /// On an enemy: the enemy on this manager's object (bound when enabled).
    engine::Ref<EnemyCoverController> ecc;
    /// A burst is in progress.
    bool fireRoutineRunning = false;
    /// This manager belongs to the player.
    bool isOnPlayer = false;
    /// Enemy: pick a random gun of the set.
    bool randomizeWeaponOnEnemy = false;
    /// Enemy: the gun id when not random.
    int enemyWeaponId = 1;
    /// Development switch: use testingWeaponId.
    bool testing = false;
    int testingWeaponId = 1;
    /// The player is leaned out in the shooting state; written by the player's controller.
    bool InFiringPosition = false;

    /// Selects the first record with that id; none: nothing changes.
    void SetWeaponWithId(int weaponId);
    /// Hides every gun, then makes `weapon` current and shows its object.
    void SetWeapon(const WeaponStr& weapon);
    /// No current weapon; every gun object hidden.
    void ResetAllWeapons();
    /// The same as ResetAllWeapons (unarmed enemies).
    void NoWeapon();
    bool IsWeaponNull() const { return !currentWeapon.has_value(); }
    /// Starts a burst when the owner is alive, a weapon script exists and no burst runs.
    void Fire();
    /// Hides the current gun's object 0.1 s later.
    void TurnOffGunDelayed();
    /// Hides the current gun's object now (the delayed call of TurnOffGunDelayed).
    void TurnOffGun();
    /// The first record with that id, or an empty record (weaponId 0, no object).
    WeaponStr GetWeaponStrById(int id) const;
    /// The WeaponScript of the gun in use (null without one).
    WeaponScript* CurrentWeaponScript() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    engine::Routine FireRoutine();
    /// The owner is dead: the player's current character, or the enemy `ecc`.
    bool OwnerDead() const;

    engine::RoutineHandle fireRoutine_;
};

}  // namespace game
