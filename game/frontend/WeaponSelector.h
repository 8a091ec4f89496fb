#pragma once
// WeaponSelector: the weapon panel (Home and the cover mode's in-level shop): one water gun shown at a time with its
// name and price, a lock key per gun ("weaponLocked" + id, 1 = unlocked, mirrored 0-based in "Weapon" + (id - 1) by
// every single unlock), and the row of water colours. Showing an unlocked gun makes it the gun in use
// ("SelectedWeaponId") at once; a locked gun is only shown. `Save` copies the gun in use into
// "LastSelectedWeaponId" and the 0-based "SelectedWeapon" and refuses a locked one.
//
// Colours: `SelectBullet` writes "SelectedBulletId" and the 0-based "WATER_COLOR" and marks the colour's button; each
// choice after the first since the panel was made fires a preview volley on every active preview spawner (their
// "SpawnThreeBullets" operation).
//
// Start (once): a panel opened by a quest shows the quest's gun and clears the quest keys; otherwise the first run
// unlocks guns 1 and 2 and chooses colour 1, then the gun in use is shown and the saved colour marked.
//
// Bulk price: the sum of the locked guns' prices, 30 % off when six or more are locked (single precision, truncated
// toward zero).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
class UiParticleEffect;
}

namespace game {

class WeaponPurchases;

class WeaponSelector final : public engine::Component {
    SOAK_COMPONENT(WeaponSelector)
public:
    /// One gun of the table.
    struct Weapon {
        SOAK_RECORD(Weapon)
        std::string name;
        /// 1-based, unique (when two rows share an id the later row is used).
        int id = 0;
        /// The gun model on the panel's stage.
        engine::Ref<engine::SceneObject> associatedObject;
        /// Price in coins. [>= 0]
        int coinValue = 0;
        bool isLocked = true;
        bool isSelected = false;
    };
    /// One water colour of the row.
    struct BulletColor {
        SOAK_RECORD(BulletColor)
        std::string name;
        /// 1-based colour id.
        int id = 0;
        /// The chosen-state marker on the colour's button.
        engine::Ref<engine::SceneObject> selectBtn;
    };

    std::vector<Weapon> weapons;
    /// Parent of the gun toggles; each toggle carries an Identifier with its gun id.
    engine::Ref<engine::SceneObject> weaponContent;
    /// The active toggles under weaponContent, found at start.
    std::vector<engine::Ref<engine::Toggle>> weaponToggleButtons;
    /// The preview spawners: components with a "SpawnThreeBullets" operation.
    std::vector<engine::Ref<engine::Component>> bulletSpawners;
    engine::Ref<WeaponPurchases> weaponPurchases;
    engine::Ref<engine::SceneObject> lockedUI;
    engine::Ref<engine::SceneObject> unlockedUI;
    engine::Ref<engine::Text> weaponName;
    engine::Ref<engine::Text> weaponName2;
    /// The buy-all controls, hidden once every gun is unlocked.
    std::vector<engine::Ref<engine::SceneObject>> unlockAllWeaponObjects;
    engine::Ref<engine::Text> coinValue;
    /// A copy of the row shown last (id 0 before any).
    Weapon currentWeapon;
    /// The gun id last passed to SelectWeapon.
    int currentSelectedWeaponId = 0;
    std::vector<BulletColor> bullets;
    engine::Ref<engine::UiParticleEffect> confetti;
    /// Set by the first colour choice, which fires no preview.
    bool firstTimeBulletSkip = false;

    /// Shows a gun; an unlocked one becomes the gun in use.
    void SelectWeapon(int weaponId);
    /// Chooses a water colour (an id not in the row only hides the markers).
    void SelectBullet(int bulletId);
    /// The select button: commits the gun in use, then hides the models.
    void SaveSelection();
    void Save();
    /// Unlocks a gun (both keys, flushed) and shows it 0.1 s (scaled) later.
    void UnlockWeapon(int weaponId);
    void UnlockWeapon();
    /// Unlocks a gun and shows it at once (quest rewards).
    void UnlockWeaponById(int weaponId);
    /// Every row's lock key; nothing else.
    void UnlockAllWeapon();
    void RefreshSelectedWeapon();
    void AllUnlockedChecker();
    void UpdateWeaponStatus();
    void PlayConfetti();
    int GetCoinsValue() const { return currentWeapon.coinValue; }
    int GetAllWeaponCoinsValue() const;
    void CloseShop();

    /// "weaponLocked" + id reads 0.
    static bool IsLocked(int weaponId);
    /// The bulk price of `prices`: their sum, 30 % off when six or more.
    static int BulkPrice(const std::vector<int>& prices);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void FirstTimeChecks();
    void ToggleCheck();
    void SelectedToggleOn(int weaponId);
    std::optional<size_t> FindToggleIndexWithId(int weaponId) const;
    std::optional<size_t> FindWeaponIndexById(int weaponId) const;
    const BulletColor* FindBulletWithId(int bulletId) const;
    static bool IsSelected(int weaponId);
    static void SetSelectedWeapon(int weaponId);
    static void SetLockStatus(int weaponId, bool isLocked);
    void DisableAllWeapons();
    void DisableAllBullets();
    void EnableLockedUI(bool enable);
    void WriteUnlocked(int weaponId);
    engine::Routine UnlockRoutine(int weaponId);
};

}  // namespace game
