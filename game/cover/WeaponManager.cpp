/*
 * Turns a weapon id into a visible gun and drives its bursts. Selection by id ends in SetWeapon,
 * which hides the whole set before it shows one gun, so the current record and its script change
 * together. Fire checks that a burst may start, and FireRoutine then calls the gun's WeaponScript
 * shot by shot while fireRoutineRunning blocks a second burst. The player's manager does this from
 * OnUpdate; an enemy's manager waits for a call to Fire.
 */
#include "game/cover/WeaponManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/WeaponScript.h"
#include "game/foundation/GameSettings.h"

namespace game {

namespace {
/// Seconds after TurnOffGunDelayed at which the gun is hidden.
constexpr float kTurnOffGunDelay = 0.1f;
}  // namespace

void WeaponManager::OnEnable() {
    if (!isOnPlayer) ecc = GetComponent<EnemyCoverController>();
    int id = enemyWeaponId;
    // The first match wins: the testing id overrides even the player's saved selection, and an
    // enemy with an empty set falls back to enemyWeaponId, which then only logs a warning.
    if (testing) {
        id = testingWeaponId;
    } else if (isOnPlayer) {
        id = GameSettings::SelectedWeaponId();
    } else if (randomizeWeaponOnEnemy && !weapons.empty()) {
        id = weapons[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(weapons.size())))].weaponId;
    }
    SetWeaponWithId(id);
}

void WeaponManager::OnDisable() {
    // A burst cut short must not leave the flag set, or this manager would never fire again.
    if (fireRoutine_) StopRoutine(fireRoutine_);
    fireRoutine_ = {};
    fireRoutineRunning = false;
}

void WeaponManager::OnUpdate() {
    if (!isOnPlayer) return;
    if (InFiringPosition) {
        // Raised before Fire so that a listening gun has turned to its target before a new burst
        // begins.
        OnFiringPosition.Raise();
        Fire();
    } else {
        OnFiringStopped.Raise();
    }
}

void WeaponManager::SetWeaponWithId(int weaponId) {
    for (const WeaponStr& w : weapons) {
        if (w.weaponId == weaponId) {
            SetWeapon(w);
            return;
        }
    }
    engine::Log::Warning("WeaponManager on {}: no weapon with id {}", Object().Path(), weaponId);
}

void WeaponManager::SetWeapon(const WeaponStr& weapon) {
    WeaponStr chosen = weapon;  // `weapon` may be a row of `weapons`, which ResetAllWeapons leaves alone
    ResetAllWeapons();
    currentWeapon = chosen;
    engine::SceneObject* gun = chosen.weaponObject.Get();
    // A record whose object is missing still becomes current, but its null script makes Fire
    // return early.
    currentWeaponScript = gun ? gun->GetComponent<WeaponScript>() : nullptr;
    if (gun) gun->SetActive(true);
}

void WeaponManager::ResetAllWeapons() {
    currentWeapon.reset();
    currentWeaponScript.Reset();
    for (const WeaponStr& w : weapons)
        if (engine::SceneObject* gun = w.weaponObject.Get()) gun->SetActive(false);
}

void WeaponManager::NoWeapon() {
    ResetAllWeapons();
}

// A missing owner counts as alive, so an unset player or `ecc` does not block firing.
bool WeaponManager::OwnerDead() const {
    if (isOnPlayer) {
        PlayerCoverController* player = Managers::CurrentPlayerScript();
        return player && player->IsDead();
    }
    const EnemyCoverController* enemy = ecc.Get();
    return enemy && enemy->isDead;
}

void WeaponManager::Fire() {
    if (fireRoutineRunning || !currentWeaponScript || OwnerDead()) return;
    fireRoutine_ = StartRoutine(FireRoutine());
}

engine::Routine WeaponManager::FireRoutine() {
    fireRoutineRunning = true;
    if (!currentWeapon) {
        fireRoutineRunning = false;
        co_return;
    }
    // The rate is copied because currentWeapon can be replaced or emptied during the waits. A rate
    // of 3.5 gives 3 shots about 0.29 s apart; a rate of 0.5 gives 0 shots, so the loop and its
    // division are skipped.
    const float rate = currentWeapon->fireRate;
    int shots = static_cast<int>(rate);
    while (shots > 0 && !OwnerDead()) {
        // Looked up again for each shot: after a weapon change in mid-burst the remaining shots
        // come from the new gun, still at the old rate.
        if (WeaponScript* script = currentWeaponScript.Get()) script->Fire();
        --shots;
        // The wait also follows the last shot, which keeps the same gap between the end of one
        // burst and the start of the next.
        co_await engine::Wait(1.0f / rate);
    }
    fireRoutineRunning = false;
    fireRoutine_ = {};
}

void WeaponManager::TurnOffGunDelayed() {
    Invoke(&WeaponManager::TurnOffGun, kTurnOffGunDelay);
}

// Only the model is hidden. The current record and script stay set, so IsWeaponNull still returns
// false. After a delayed call, the gun hidden is the one current when the delay ends.
void WeaponManager::TurnOffGun() {
    if (!currentWeapon) return;
    if (engine::SceneObject* gun = currentWeapon->weaponObject.Get()) gun->SetActive(false);
}

WeaponStr WeaponManager::GetWeaponStrById(int id) const {
    for (const WeaponStr& w : weapons)
        if (w.weaponId == id) return w;
    return {};
}

WeaponScript* WeaponManager::CurrentWeaponScript() const {
    // The gun in use (not the first row of the set, which need not be the one shown).
    return currentWeaponScript.Get();
}

REFLECT_COMPONENT(WeaponManager,
                  FIELDS(weapons, isOnPlayer, randomizeWeaponOnEnemy, enemyWeaponId, testing, testingWeaponId),
                  RULES(AtLeast(enemyWeaponId, 1), AtLeast(testingWeaponId, 1)),
                  OPERATIONS(SetWeaponWithId, ResetAllWeapons, NoWeapon, Fire, TurnOffGunDelayed, TurnOffGun));

}  // namespace game
