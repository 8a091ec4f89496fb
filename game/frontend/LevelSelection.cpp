/*
 * Keeps one level list in step with integer preferences. The store holds the lock keys and the
 * chosen id, while the rows' isLocked and isSelected flags are a cache that UpdateLevelStatus
 * refills. Nearly every action ends in SelectLevel, which hides all cards, copies the row into
 * currentlevel, writes the chosen id and picks the locked or unlocked controls. An unlock writes
 * the store first and shows the level through a short routine. Code that reads the flags, such as
 * AllUnlockedChecker, therefore has to run after a refresh.
 */
#include "game/frontend/LevelSelection.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/Identifier.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/LevelPurchases.h"
#include "game/frontend/LevelUnlockChecker.h"

namespace game {

std::string LevelSelection::LockKey(int levelId) const {
    return keys::LevelLocked(currentMode, levelId);
}
int LevelSelection::LevelSelectionFirstTime() const {
    return engine::Prefs::GetInt(keys::LevelSelectionFirstTime(currentMode), 0);
}
void LevelSelection::SetLevelSelectionFirstTime(int value) const {
    engine::Prefs::SetInt(keys::LevelSelectionFirstTime(currentMode), value);
}
int LevelSelection::LastSelectedLevelId() const {
    return engine::Prefs::GetInt(keys::LastSelectedLevelId(currentMode), 0);
}
void LevelSelection::SetLastSelectedLevelId(int value) const {
    engine::Prefs::SetInt(keys::LastSelectedLevelId(currentMode), value);
}

// Looks the parent up on first use and keeps the result in levelPurchases. The result is null when
// no parent carries one, so callers test it.
LevelPurchases* LevelSelection::Purchases() {
    if (!levelPurchases) levelPurchases = GetComponentInParent<LevelPurchases>();
    return levelPurchases.Get();
}

void LevelSelection::OnEnable() {
    if (LevelPurchases* purchases = Purchases()) purchases->SetLevelSelection(currentMode);
    // An id of 0 means no row has been shown yet, so the first enable skips this and leaves the
    // first display to OnStart. Later enables write the chosen id again, which OnDisable had put
    // back to the confirmed level.
    if (currentlevel.id > 0) SelectLevel(currentlevel.id);
}

void LevelSelection::OnStart() {
    // The toggles must be collected before ToggleCheck and SelectedToggleOn, which search this
    // vector.
    _levelToggleButtons.clear();
    if (levelContent)
        for (engine::Toggle* toggle : levelContent->GetComponentsInChildren<engine::Toggle>())
            _levelToggleButtons.emplace_back(toggle);

    // The set-up is done once per mode, because the marker key is built from currentMode. It comes
    // before UpdateLevelStatus so that level 1 is already read as unlocked.
    if (LevelSelectionFirstTime() == 0) {
        SetLevelSelectionFirstTime(1);
        SetLastSelectedLevelId(1);
        SetLockStatus(1, false);
    }
    UpdateLevelStatus();
    ToggleCheck();
    for (const Level& level : levels) {
        if (level.isSelected) {
            SelectLevel(level.id);
            break;
        }
    }
    AllUnlockedChecker();
    SelectLevel(GameSettings::SelectedLevelId());
    SelectedToggleOn(GameSettings::SelectedLevelId());
}

void LevelSelection::OnDisable() {
    RestoreChoice();
}

// A key that was never written reads as 0, so a new level starts out locked.
bool LevelSelection::IsLocked(int levelId) const {
    return engine::Prefs::GetInt(LockKey(levelId), 0) == 0;
}
bool LevelSelection::IsSelected(int levelId) const {
    return levelId == GameSettings::SelectedLevelId();
}
void LevelSelection::SetSelectedLevel(int levelId) {
    GameSettings::SetSelectedLevelId(levelId);
}
// The stored value is the inverse of the argument: isLocked true writes 0, false writes 1.
void LevelSelection::SetLockStatus(int levelId, bool isLocked) const {
    engine::Prefs::SetInt(LockKey(levelId), isLocked ? 0 : 1);
}

bool LevelSelection::HasLockedLevelInStore() const {
    for (const Level& level : levels)
        if (IsLocked(level.id)) return true;
    return false;
}
int LevelSelection::LockedLevelsPriceInStore() const {
    int total = 0;
    for (const Level& level : levels)
        if (IsLocked(level.id)) total += level.coinValue;
    return total;
}
void LevelSelection::WriteAllUnlocked() const {
    for (const Level& level : levels) SetLockStatus(level.id, false);
}

void LevelSelection::UpdateLevelStatus() {
    for (Level& level : levels) {
        level.isLocked = IsLocked(level.id);
        // Only unlocked rows get a new isSelected value; a locked row keeps the one it had.
        if (!level.isLocked) level.isSelected = IsSelected(level.id);
    }
}

void LevelSelection::RestoreChoice() {
    SetSelectedLevel(LastSelectedLevelId());
    UpdateLevelStatus();
}

// The scan doesn't stop at a match, so the last duplicate wins: with ids 1, 2, 2, asking for 2
// gives index 2.
std::optional<size_t> LevelSelection::FindlevelIndexById(int levelId) const {
    std::optional<size_t> found;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].id == levelId) found = i;
    return found;
}

// Unlike the row search, this returns the first match. Toggles that are gone or carry no
// Identifier are passed over.
std::optional<size_t> LevelSelection::FindToggleIndexWithId(int levelId) const {
    for (size_t i = 0; i < _levelToggleButtons.size(); ++i) {
        engine::Toggle* toggle = _levelToggleButtons[i].Get();
        if (!toggle) continue;
        const Identifier* identifier = toggle->GetComponent<Identifier>();
        if (identifier && identifier->id == levelId) return i;
    }
    return std::nullopt;
}

void LevelSelection::DisableAllLevels() {
    for (const Level& level : levels)
        if (level.associatedObject) level.associatedObject->SetActive(false);
}

void LevelSelection::EnableLockedUI(bool enable) {
    if (lockedUI) lockedUI->SetActive(enable);
    if (unlockedUI) unlockedUI->SetActive(!enable);
}

void LevelSelection::SelectLevel(int levelId) {
    DisableAllLevels();
    std::optional<size_t> index = FindlevelIndexById(levelId);
    // With an unknown id, all cards stay hidden, while currentlevel and the chosen id keep their
    // earlier values.
    if (!index) {
        engine::Log::Error("No level Found With Id: {}", levelId);
        return;
    }
    currentlevel = levels[*index];
    // Reads the store, not the row's flag, because UnlockLevel and WriteAllUnlocked change only
    // the store.
    const bool unlocked = !IsLocked(levelId);
    SetSelectedLevel(levelId);
    if (currentlevel.associatedObject) currentlevel.associatedObject->SetActive(true);
    if (coinValue) coinValue->text = std::to_string(currentlevel.coinValue);
    // The global all-unlocked setting shows the play controls even when this level's own key still
    // reads 0. Only this branch refreshes the flags.
    if (unlocked || GameSettings::AllLevelsUnlocked() == 1) {
        EnableLockedUI(false);
        SetSelectedLevel(levelId);
        UpdateLevelStatus();
    } else {
        EnableLockedUI(true);
    }
}

void LevelSelection::SelectedToggleOn(int levelId) {
    std::optional<size_t> index = FindToggleIndexWithId(levelId);
    if (!index) {
        engine::Log::Error("No Toggle With Identifier: {}", levelId);
        return;
    }
    _levelToggleButtons[*index]->SetIsOn(true);
}

void LevelSelection::ToggleCheck() {
    for (const Level& level : levels) {
        if (level.isSelected) {
            SelectedToggleOn(level.id);
            return;
        }
    }
}

void LevelSelection::SaveSelection() {
    const int selected = GameSettings::SelectedLevelId();
    SetLastSelectedLevelId(selected);
    SelectLevel(selected);
    // This key counts from 0 while level ids count from 1, so level 3 is stored as 2.
    keys::Set(keys::SelectedLevel, selected - 1);
    // Has to come last, since SelectLevel has just switched the level's card on again.
    DisableAllLevels();
}

void LevelSelection::UnlockLevel(int levelId) {
    SetLockStatus(levelId, false);
    StartRoutine(UnlockRoutine(levelId));
}

void LevelSelection::UnlockLevel() {
    UnlockLevel(currentlevel.id);
}

void LevelSelection::UnlockAlllevel() {
    // An empty list has no front row to show, and calling front() on it would be undefined
    // behaviour.
    if (levels.empty()) return;
    WriteAllUnlocked();
    StartRoutine(UnlockRoutine(levels.front().id));
}

engine::Routine LevelSelection::UnlockRoutine(int levelId) {
    co_await engine::Wait(0.1f);
    // SelectLevel refreshes the flags from the store, and the check after it reads those flags. In
    // the reverse order the newly unlocked level would still count as locked.
    SelectLevel(levelId);
    AllUnlockedChecker();
}

void LevelSelection::RefreshSelectedlevel() {
    if (currentlevel.id > 0) SelectLevel(currentlevel.id);
}

// Adds up cached flags, whereas LockedLevelsPriceInStore reads the keys. With prices 0, 100 and
// 250 and only the first row unlocked, the sum is 350.
int LevelSelection::GetAllLevelCoinsValue() const {
    int total = 0;
    for (const Level& level : levels)
        if (level.isLocked) total += level.coinValue;
    return total;
}

void LevelSelection::AllUnlockedChecker() {
    // This list's own rows are checked here by their flags; the checker then answers for the other
    // list only. Both must pass before the global setting is written.
    if (GameSettings::AllLevelsUnlocked() == 0) {
        for (const Level& level : levels)
            if (level.isLocked) return;
    }
    const LevelUnlockChecker* checker = GetComponentInParent<LevelUnlockChecker>();
    if (!checker) {
        engine::Log::Warning("LevelSelection on {}: no LevelUnlockChecker among its parents", Object().Path());
        return;
    }
    if (checker->AreAllLevelsUnlocked(currentMode) && GameSettings::AllLevelsUnlocked() == 0)
        GameSettings::SetAllLevelsUnlocked(1);
}

// The lower bound of 1 on id leaves 0 free to mean "no level shown" in currentlevel.
REFLECT_RECORD(LevelSelection::Level, FIELDS(name, id, associatedObject, coinValue, isLocked, isSelected),
               RULES(AtLeast(id, 1), AtLeast(coinValue, 0)));

// UnlockLevel is overloaded, so the member pointer type selects the version without arguments,
// which unlocks the shown level.
REFLECT_COMPONENT(LevelSelection,
                  FIELDS(currentMode, levels, levelContent, levelPurchases, lockedUI, unlockedUI, coinValue),
                  RULES(NonEmpty(levels)),
                  OPERATIONS(SelectLevel, SaveSelection, UnlockAlllevel, RefreshSelectedlevel, AllUnlockedChecker),
                  OPERATION_AS(UnlockLevel, void (Self::*)()));

}  // namespace game
