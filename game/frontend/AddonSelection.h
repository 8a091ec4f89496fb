#pragma once
// AddonSelection: what the three add-on lists of the character panel (glasses, hair colour, eye colour) share. Each
// list shows one item at a time on the character on display, sells it for coins or a rewarded advert, sells every
// locked item of its kind at a bulk discount (20 % when more than the kind's threshold are locked), and keeps the
// chosen item in its `GameSettings` key; its lock keys read 1 once unlocked.
//
// Tapping an owned item chooses and commits it at once (the kind's "LastSelected..." key). Tapping a locked item
// previews it on the model only: the stored choice keeps what the player owns, so leaving the panel, or the game
// stopping, never leaves an unpaid item chosen. A rewarded advert unlocks the locked item shown when it was asked
// for; nothing is asked for an id the list does not carry, nor for an owned one.
//
// Enable (every time): the toggles are found (once), the first run unlocks and commits the free item, the lock flags
// are refreshed and the chosen item's toggle turned on. Disable: the model wears the stored choice again.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/AddonType.h"

namespace game {

class AddonPurchases;

/// One item of an add-on list.
struct AddonItem {
    SOAK_RECORD(AddonItem)
    std::string name;
    /// Unique in the list (when two rows share an id the later row is used). [>= 0]
    int id = 0;
    /// Price in coins. [>= 0]
    int coinValue = 0;
    bool isLocked = true;
    bool isSelected = false;
    /// The lock badge on the item's button, shown while the item is locked (optional).
    engine::Ref<engine::SceneObject> lockIcon;
};

/// The keys and rules of one kind of add-on.
struct AddonKind {
    AddonType type;
    std::string_view lockPrefix;
    keys::IntKey firstTime;
    keys::IntKey lastSelected;
    keys::IntKey selected;
    keys::IntKey allUnlocked;
    int freeId;
    /// The bulk discount applies when more than this many are locked.
    size_t discountAbove;
    std::string_view missingText;
};

class AddonSelection : public engine::Component {
    SOAK_COMPONENT(AddonSelection)
public:
    engine::Ref<AddonPurchases> addonPurchases;
    engine::Ref<engine::SceneObject> lockedUI;
    engine::Ref<engine::SceneObject> unlockedUI;
    engine::Ref<engine::Text> coinValue;
    /// The locked item a rewarded advert would unlock (0: none).
    int _addOnAdId = 0;

    /// Shows an item: an owned one is chosen and committed, a locked one only previewed.
    void SelectItem(int id);
    /// The select button: commits the chosen item, or puts the last committed one back.
    void SaveSelection();
    /// Unlocks the shown item (after a coin purchase) and commits it 0.1 s (scaled) later.
    void UnlockItem();
    void UnlockItem(int id);
    void UnlockAllItems();
    /// Asks for a rewarded advert for the locked item shown.
    void WatchAdForItem();
    int GetCoinsValue() const;
    int GetAllCoinsValue() const;

    bool IsLocked(int id) const;
    /// The sum of `prices`, 20 % off when there are more than `discountAbove`.
    static int BulkPrice(const std::vector<int>& prices, size_t discountAbove);
    virtual const AddonKind& Kind() const = 0;

protected:
    virtual std::vector<AddonItem>& Items() = 0;
    const std::vector<AddonItem>& Items() const { return const_cast<AddonSelection*>(this)->Items(); }
    virtual engine::Ref<engine::SceneObject>& Content() = 0;
    virtual std::vector<engine::Ref<engine::Toggle>>& Toggles() = 0;
    virtual AddonItem& Current() = 0;
    const AddonItem& Current() const { return const_cast<AddonSelection*>(this)->Current(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void FirstTimeChecks();
    void UpdateStatus();
    void ToggleCheck();
    void SelectedToggleOn(int id);
    void RestoreChoice();
    void Reapply(std::optional<int> preview);
    void EnableLockedUI(bool enable);
    void SetLockStatus(int id, bool isLocked) const;
    std::string LockKey(int id) const;
    std::optional<size_t> FindIndexById(int id) const;
    engine::Routine UnlockRoutine(int id);
};

}  // namespace game
