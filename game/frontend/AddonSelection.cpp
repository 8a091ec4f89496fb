/*
 * Runs one add-on list, with the derived class supplying its items, toggles and preference keys.
 * Preferences hold the truth about locks and choices, while the flags in the items are a copy that
 * UpdateStatus refreshes. Most actions end in SelectItem, which either commits an owned item or
 * previews a locked one, and then has the model's AddonsHandler dress again. Unlocks write their
 * key at once and reach SelectItem through a short routine.
 */
#include "game/frontend/AddonSelection.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/ads/AdmobManager.h"
#include "game/foundation/Identifier.h"
#include "game/frontend/AddonHandlerManager.h"
#include "game/frontend/AddonPurchases.h"
#include "game/frontend/AddonsHandler.h"

namespace game {

// The discount needs strictly more prices than the threshold, and the cast drops the fraction.
// With a threshold of 2, three prices of 99 give 297 - 59.4 = 237.6, so 237; two of them give the
// full 198.
int AddonSelection::BulkPrice(const std::vector<int>& prices, size_t discountAbove) {
    float total = 0.0f;
    for (int price : prices) total += static_cast<float>(price);
    if (prices.size() > discountAbove) total -= total * 0.2f;
    return static_cast<int>(total);
}

std::string AddonSelection::LockKey(int id) const {
    return keys::WithId(Kind().lockPrefix, id);
}
// A key that was never written reads 0, so an item counts as locked until something unlocks it.
bool AddonSelection::IsLocked(int id) const {
    return engine::Prefs::GetInt(LockKey(id), 0) == 0;
}
void AddonSelection::SetLockStatus(int id, bool isLocked) const {
    engine::Prefs::SetInt(LockKey(id), isLocked ? 0 : 1);
}

// The order matters: the first run must store the free item's unlock before UpdateStatus reads the
// locks, and ToggleCheck relies on the isSelected flags that UpdateStatus sets. Toggles are
// searched for only while the list is empty, so ones assigned beforehand are kept.
void AddonSelection::OnEnable() {
    if (Toggles().empty() && Content())
        for (engine::Toggle* toggle : Content()->GetComponentsInChildren<engine::Toggle>())
            Toggles().emplace_back(toggle);
    FirstTimeChecks();
    UpdateStatus();
    ToggleCheck();
}

void AddonSelection::OnDisable() {
    RestoreChoice();
}

void AddonSelection::FirstTimeChecks() {
    const AddonKind& kind = Kind();
    if (keys::Get(kind.firstTime) != 0) return;
    keys::Set(kind.firstTime, 1);
    keys::Set(kind.lastSelected, kind.freeId);
    SetLockStatus(kind.freeId, false);
}

void AddonSelection::UpdateStatus() {
    const int chosen = keys::Get(Kind().selected);
    for (AddonItem& item : Items()) {
        item.isLocked = IsLocked(item.id);
        if (item.lockIcon) item.lockIcon->SetActive(item.isLocked);
        if (!item.isLocked) item.isSelected = item.id == chosen;
    }
}

// Clears every toggle before turning on the first selected item's, so a toggle from an earlier
// visit cannot stay lit.
void AddonSelection::ToggleCheck() {
    for (const auto& toggle : Toggles())
        if (toggle) toggle->SetIsOnWithoutNotify(false);
    for (const AddonItem& item : Items()) {
        if (item.isSelected) {
            SelectedToggleOn(item.id);
            return;
        }
    }
}

void AddonSelection::SelectedToggleOn(int id) {
    for (const auto& toggle : Toggles()) {
        const Identifier* identifier = toggle ? toggle->GetComponent<Identifier>() : nullptr;
        if (identifier && identifier->id == id) {
            // Without notifying: turning the toggle on must not show (and so commit) the item again.
            toggle->SetIsOnWithoutNotify(true);
            return;
        }
    }
    engine::Log::Error("No Toggle With Identifier: {}", id);
}

// Scans to the end instead of stopping at a match: if rows 1 and 4 share an id, the result is 4.
// An unknown id gives an empty result.
std::optional<size_t> AddonSelection::FindIndexById(int id) const {
    std::optional<size_t> found;
    for (size_t i = 0; i < Items().size(); ++i)
        if (Items()[i].id == id) found = i;
    return found;
}

void AddonSelection::Reapply(std::optional<int> preview) {
    AddonsHandler* handler = AddonHandlerManager::Current(*this);
    if (!handler) return;
    if (preview)
        handler->PreviewAddon(Kind().type, *preview);
    else
        handler->CheckAllAddons();
}

void AddonSelection::EnableLockedUI(bool enable) {
    if (lockedUI) {
        // Switching the panel off first makes it activate afresh even when it was already showing.
        lockedUI->SetActive(false);
        lockedUI->SetActive(enable);
    }
    if (unlockedUI) unlockedUI->SetActive(!enable);
}

// Ownership comes from the preferences, not from the row's isLocked copy, and the kind's
// all-unlocked key counts for every item. An id without a row changes neither the shown item nor
// the stored choice.
void AddonSelection::SelectItem(int id) {
    const AddonKind& kind = Kind();
    std::optional<size_t> index = FindIndexById(id);
    if (!index) {
        engine::Log::Error("{}{}", kind.missingText, id);
        _addOnAdId = 0;
        return;
    }
    Current() = Items()[*index];
    if (coinValue) coinValue->text = std::to_string(Current().coinValue);
    const bool owned = !IsLocked(id) || keys::Get(kind.allUnlocked) == 1;
    if (owned) {
        // Both keys are written before Reapply, because the handler dresses the model from the
        // saved selection.
        keys::Set(kind.selected, id);
        keys::Set(kind.lastSelected, id);
        Reapply(std::nullopt);
        EnableLockedUI(false);
        UpdateStatus();
        _addOnAdId = 0;
    } else {
        Reapply(id);
        EnableLockedUI(true);
        _addOnAdId = id;
    }
}

// If the stored choice is not owned, the last committed id is selected in its place.
void AddonSelection::SaveSelection() {
    const AddonKind& kind = Kind();
    const int chosen = keys::Get(kind.selected);
    if (IsLocked(chosen) && keys::Get(kind.allUnlocked) != 1) {
        SelectItem(keys::Get(kind.lastSelected));
        return;
    }
    keys::Set(kind.lastSelected, chosen);
    SelectItem(chosen);
}

// Copying the committed id back before Reapply makes the model drop any preview along with an
// uncommitted choice.
void AddonSelection::RestoreChoice() {
    keys::Set(Kind().selected, keys::Get(Kind().lastSelected));
    UpdateStatus();
    Reapply(std::nullopt);
}

void AddonSelection::UnlockItem() {
    UnlockItem(Current().id);
}

// The unlock is stored before the wait, so ownership does not depend on the routine finishing;
// only the selection does.
void AddonSelection::UnlockItem(int id) {
    SetLockStatus(id, false);
    StartRoutine(UnlockRoutine(id));
}

engine::Routine AddonSelection::UnlockRoutine(int id) {
    co_await engine::Wait(0.1f);
    SelectItem(id);
}

// Unlocks every row, then selects the first one. The empty check protects front(), which is
// undefined on an empty vector.
void AddonSelection::UnlockAllItems() {
    if (Items().empty()) return;
    for (const AddonItem& item : Items()) SetLockStatus(item.id, false);
    StartRoutine(UnlockRoutine(Items().front().id));
}

// The id is captured when the advert is asked for, so tapping another item meanwhile does not
// change what is unlocked. The callback holds a Ref and checks it, since the list may be gone by
// the time the reward arrives.
void AddonSelection::WatchAdForItem() {
    const int id = _addOnAdId;
    if (!FindIndexById(id) || !IsLocked(id) || !AdmobManager::Instance) return;
    engine::Ref<AddonSelection> asking = SelfRef<AddonSelection>();
    const bool asked = AdmobManager::Instance->ShowAdmobRewarded_Ad([asking, id] {
        if (AddonSelection* list = asking.Get()) {
            list->UnlockItem(id);
            list->_addOnAdId = 0;
        }
    });
    if (asked) engine::Log::Info("Reward Ad Requested");
}

int AddonSelection::GetCoinsValue() const {
    return Current().coinValue;
}

// Counts only rows flagged locked by the last UpdateStatus, so both the sum and the discount
// threshold ignore owned items.
int AddonSelection::GetAllCoinsValue() const {
    std::vector<int> prices;
    for (const AddonItem& item : Items())
        if (item.isLocked) prices.push_back(item.coinValue);
    return BulkPrice(prices, Kind().discountAbove);
}

REFLECT_RECORD(AddonItem, FIELDS(name, id, coinValue, isLocked, isSelected, lockIcon),
               RULES(AtLeast(id, 0), AtLeast(coinValue, 0)));

REFLECT_COMPONENT(AddonSelection, FIELDS(addonPurchases, lockedUI, unlockedUI, coinValue, _addOnAdId),
                  OPERATIONS(SaveSelection));

}  // namespace game
