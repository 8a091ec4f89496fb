/*
 * Keeps the gun table, the saved keys and the gun on display in step. The keys hold the truth
 * about locks and selection; isLocked and isSelected in the table are a cache that
 * UpdateWeaponStatus refills. SelectWeapon is the centre: it shows a gun, fills the texts and
 * stores the gun as selected if it may be used. The unlock methods for a single gun write the keys
 * first and then go through it.
 */
#include "game/frontend/WeaponSelector.h"

#include "engine/content/Reflect.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/packages/UiParticleEffect.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/Identifier.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/frontend/CoverShopLink.h"
#include "game/frontend/ShopCoins.h"
#include "game/frontend/WeaponPurchases.h"

namespace game {

// Adds up the prices and takes 30% off when there are more than five, dropping any fraction. Five
// guns at 100 cost 500, six cost 600 - 180 = 420, and an empty list costs 0.
int WeaponSelector::BulkPrice(const std::vector<int>& prices) {
    float total = 0.0f;
    for (int price : prices) total += static_cast<float>(price);
    if (prices.size() > 5) total -= total * 0.3f;
    return static_cast<int>(total);
}

// The stored value runs opposite to the key's name: 1 means unlocked, and 0 or a missing key means
// locked, so a gun never written to starts locked.
bool WeaponSelector::IsLocked(int weaponId) {
    return engine::Prefs::GetInt(keys::WeaponLocked(weaponId), 0) == 0;
}
bool WeaponSelector::IsSelected(int weaponId) {
    return weaponId == GameSettings::SelectedWeaponId();
}
void WeaponSelector::SetSelectedWeapon(int weaponId) {
    GameSettings::SetSelectedWeaponId(weaponId);
}
void WeaponSelector::SetLockStatus(int weaponId, bool isLocked) {
    engine::Prefs::SetInt(keys::WeaponLocked(weaponId), isLocked ? 0 : 1);
}

// Returns to the gun in use each time the component is enabled, whichever gun was being looked at
// before.
void WeaponSelector::OnEnable() {
    SelectWeapon(GameSettings::SelectedWeaponId());
}

void WeaponSelector::OnStart() {
    weaponToggleButtons.clear();
    if (weaponContent)
        for (engine::Toggle* toggle : weaponContent->GetComponentsInChildren<engine::Toggle>())
            weaponToggleButtons.emplace_back(toggle);
    if (GameSettings::IsComesFromQuest() != 0) {
        // Read before ResetQuestValues clears the request, so the jump to the quest's gun is made
        // once.
        const int questId = GameSettings::QuestUnlockId();
        SelectWeapon(questId);
        SelectedToggleOn(questId);
        GameSettings::ResetQuestValues();
        return;
    }
    // These three go in order: the first run writes the default keys, UpdateWeaponStatus reads
    // keys into the table, and ToggleCheck and the loop below rely on the isSelected flags.
    FirstTimeChecks();
    UpdateWeaponStatus();
    ToggleCheck();
    for (const Weapon& weapon : weapons) {
        if (weapon.isSelected) {
            SelectWeapon(weapon.id);
            break;
        }
    }
    SelectBullet(GameSettings::SelectedBulletId());
}

// Seeds the defaults once, guarded by its own key: guns 1 and 2 unlocked, gun 1 last selected, and
// bullet 1 with its zero-based water colour 0.
void WeaponSelector::FirstTimeChecks() {
    if (keys::Get(keys::WeaponSelectionFirstTime) != 0) return;
    keys::Set(keys::WeaponSelectionFirstTime, 1);
    keys::Set(keys::LastSelectedWeaponId, 1);
    GameSettings::SetSelectedBulletId(1);
    keys::Set(keys::WaterColor, 0);
    SetLockStatus(1, false);
    SetLockStatus(2, false);
}

// Must run after lock keys change, since AllUnlockedChecker and GetAllWeaponCoinsValue read the
// table's isLocked and not the keys.
void WeaponSelector::UpdateWeaponStatus() {
    for (Weapon& weapon : weapons) {
        weapon.isLocked = IsLocked(weapon.id);
        if (!weapon.isLocked) weapon.isSelected = IsSelected(weapon.id);
    }
}

void WeaponSelector::ToggleCheck() {
    for (const Weapon& weapon : weapons) {
        if (weapon.isSelected) {
            SelectedToggleOn(weapon.id);
            return;
        }
    }
}

void WeaponSelector::SelectedToggleOn(int weaponId) {
    std::optional<size_t> index = FindToggleIndexWithId(weaponId);
    if (!index) {
        engine::Log::Error("No Toggle With Identifier: {}", weaponId);
        return;
    }
    weaponToggleButtons[*index]->SetIsOn(true);
}

std::optional<size_t> WeaponSelector::FindToggleIndexWithId(int weaponId) const {
    for (size_t i = 0; i < weaponToggleButtons.size(); ++i) {
        const engine::Toggle* toggle = weaponToggleButtons[i].Get();
        const Identifier* identifier = toggle ? toggle->GetComponent<Identifier>() : nullptr;
        if (identifier && identifier->id == weaponId) return i;
    }
    return std::nullopt;
}

// If two entries share an id the last one wins, unlike the toggle and bullet searches, which take
// the first.
std::optional<size_t> WeaponSelector::FindWeaponIndexById(int weaponId) const {
    std::optional<size_t> found;
    for (size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i].id == weaponId) found = i;
    return found;
}

const WeaponSelector::BulletColor* WeaponSelector::FindBulletWithId(int bulletId) const {
    for (const BulletColor& colour : bullets)
        if (colour.id == bulletId) return &colour;
    return nullptr;
}

void WeaponSelector::DisableAllWeapons() {
    for (const Weapon& weapon : weapons)
        if (weapon.associatedObject) weapon.associatedObject->SetActive(false);
}

void WeaponSelector::DisableAllBullets() {
    for (const BulletColor& colour : bullets)
        if (colour.selectBtn) colour.selectBtn->SetActive(false);
}

void WeaponSelector::EnableLockedUI(bool enable) {
    if (lockedUI) lockedUI->SetActive(enable);
    if (unlockedUI) unlockedUI->SetActive(!enable);
}

void WeaponSelector::SelectWeapon(int weaponId) {
    engine::Log::Info("Weapon Id is{}", weaponId);
    engine::Log::Info("currentSelectedWeaponId Id is{}", weaponId);
    currentSelectedWeaponId = weaponId;
    DisableAllWeapons();
    std::optional<size_t> index = FindWeaponIndexById(weaponId);
    // By now the models are hidden and currentSelectedWeaponId holds the unknown id, while
    // currentWeapon and the texts still show the previous gun.
    if (!index) {
        engine::Log::Error("No weapon Found With Id: {}", weaponId);
        return;
    }
    // A copy of the table entry: later changes to the table's flags do not reach it until the gun
    // is selected again.
    currentWeapon = weapons[*index];
    const bool unlocked = !IsLocked(weaponId);
    // Looking at a locked gun leaves the stored selection alone, so the player keeps the gun in
    // use.
    if (unlocked) SetSelectedWeapon(weaponId);
    if (currentWeapon.associatedObject) currentWeapon.associatedObject->SetActive(true);
    if (weaponName) weaponName->text = currentWeapon.name;
    if (weaponName2) weaponName2->text = currentWeapon.name;
    if (coinValue) coinValue->text = std::to_string(currentWeapon.coinValue);
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayButtonClickSound();
    // The all-unlocked setting opens a gun even when its own key still says locked.
    if (unlocked || GameSettings::AllWeaponsUnlocked() == 1) {
        EnableLockedUI(false);
        SetSelectedWeapon(weaponId);
        UpdateWeaponStatus();
    } else {
        EnableLockedUI(true);
    }
}

void WeaponSelector::SelectBullet(int bulletId) {
    // The first call skips the spawners, so restoring the saved bullet in OnStart does not fire
    // them; later calls do, on the active ones.
    if (firstTimeBulletSkip) {
        for (const auto& spawner : bulletSpawners)
            if (spawner && spawner->Object().ActiveInHierarchy())
                engine::CallOperation(*spawner, "SpawnThreeBullets", {});
    } else {
        firstTimeBulletSkip = true;
    }
    DisableAllBullets();
    const BulletColor* colour = FindBulletWithId(bulletId);
    if (!colour) return;
    GameSettings::SetSelectedBulletId(bulletId);
    // The colour is stored zero-based: bullet 3 is saved as 2.
    keys::Set(keys::WaterColor, bulletId - 1);
    if (colour->selectBtn) colour->selectBtn->SetActive(true);
}

void WeaponSelector::SaveSelection() {
    engine::Log::Info("currentWeaponid{}", currentWeapon.id);
    Save();
    // Comes after Save, which can turn the model on again through SelectWeapon.
    DisableAllWeapons();
}

// Saves the gun in use, not the one on display, and does nothing if that gun is locked. Gun 4 is
// written as 4 to LastSelectedWeaponId and as 3 to SelectedWeapon.
void WeaponSelector::Save() {
    const int inUse = GameSettings::SelectedWeaponId();
    if (IsLocked(inUse)) return;
    keys::Set(keys::LastSelectedWeaponId, inUse);
    SelectWeapon(inUse);
    keys::Set(keys::SelectedWeapon, inUse - 1);
}

// A gun has two keys, one by id and one zero-based: unlocking gun 3 sets WeaponLocked(3) and
// Weapon(2) to 1. They are flushed at once.
void WeaponSelector::WriteUnlocked(int weaponId) {
    SetLockStatus(weaponId, false);
    engine::Prefs::SetInt(keys::Weapon(weaponId - 1), 1);
    engine::Prefs::Save();
}

// The keys are saved before the routine starts, so the unlock holds even if the delayed part never
// finishes.
void WeaponSelector::UnlockWeapon(int weaponId) {
    WriteUnlocked(weaponId);
    StartRoutine(UnlockRoutine(weaponId));
}

void WeaponSelector::UnlockWeapon() {
    UnlockWeapon(currentWeapon.id);
}

engine::Routine WeaponSelector::UnlockRoutine(int weaponId) {
    co_await engine::Wait(0.1f);
    shop::PlayPurchaseSound();
    // Selecting the now unlocked gun also refreshes the table's flags, which AllUnlockedChecker
    // needs to see this unlock.
    SelectWeapon(weaponId);
    AllUnlockedChecker();
}

void WeaponSelector::UnlockWeaponById(int weaponId) {
    WriteUnlocked(weaponId);
    SelectWeapon(weaponId);
}

// Writes the lock keys only; the caller has to save them and refresh the table, as WeaponPurchases
// does.
void WeaponSelector::UnlockAllWeapon() {
    for (const Weapon& weapon : weapons) SetLockStatus(weapon.id, false);
}

void WeaponSelector::RefreshSelectedWeapon() {
    if (currentWeapon.id <= 0) return;
    SelectWeapon(currentWeapon.id);
    engine::Log::Info("weapon refresing{}", currentWeapon.id);
}

// With the all-unlocked setting at 0, one gun still marked locked ends the check. Otherwise the
// buy-all controls are hidden, and the setting is recorded and saved if it was not yet on.
void WeaponSelector::AllUnlockedChecker() {
    if (GameSettings::AllWeaponsUnlocked() == 0) {
        for (const Weapon& weapon : weapons)
            if (weapon.isLocked) return;
    }
    for (const auto& control : unlockAllWeaponObjects)
        if (control) control->SetActive(false);
    if (GameSettings::AllWeaponsUnlocked() == 0) {
        GameSettings::SetAllWeaponsUnlocked(1);
        keys::Set(keys::UnlockedAllWeapons, 1);
        engine::Prefs::Save();
    }
}

// Owned guns are left out, which also affects the discount: of eight guns, owning two leaves six
// prices and the 30% applies, owning three leaves five and it does not.
int WeaponSelector::GetAllWeaponCoinsValue() const {
    std::vector<int> prices;
    for (const Weapon& weapon : weapons)
        if (weapon.isLocked) prices.push_back(weapon.coinValue);
    return BulkPrice(prices);
}

void WeaponSelector::PlayConfetti() {
    engine::UiParticleEffect* effect = confetti.Get();
    // A burst already playing is left to run on and is not restarted.
    if (effect && !effect->IsPlaying()) effect->Play();
}

void WeaponSelector::CloseShop() {
    CoverShopLink::CloseShop();
}

// Ids from 1 up keep the zero-based keys, built from id - 1, from going below 0.
REFLECT_RECORD(WeaponSelector::Weapon, FIELDS(name, id, associatedObject, coinValue, isLocked, isSelected),
               RULES(AtLeast(id, 1), AtLeast(coinValue, 0)));
REFLECT_RECORD(WeaponSelector::BulletColor, FIELDS(name, id, selectBtn), RULES(AtLeast(id, 1)));

REFLECT_COMPONENT(WeaponSelector,
                  FIELDS(weapons, weaponContent, weaponToggleButtons, bulletSpawners, weaponPurchases, lockedUI,
                         unlockedUI, weaponName, weaponName2, unlockAllWeaponObjects, coinValue, currentWeapon,
                         currentSelectedWeaponId, bullets, confetti, firstTimeBulletSkip),
                  OPERATIONS(SelectWeapon, SelectBullet, SaveSelection, Save, UnlockWeaponById, UnlockAllWeapon,
                             RefreshSelectedWeapon, AllUnlockedChecker, UpdateWeaponStatus, PlayConfetti, CloseShop),
                  OPERATION_AS(UnlockWeapon, void (Self::*)()));

}  // namespace game
