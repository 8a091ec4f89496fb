#pragma once
// LevelSelection: one mode's level list on the Home level panel (the story list or the cover list). It shows one
// level at a time with its price, keeps a lock key per level ("levelLocked" + mode + id, 1 = unlocked), remembers the
// level last confirmed in the mode, and hands the chosen id to the modes through "SelectedLevelId".
//
// Enable (every time, also before the first start): tells the purchases which list is current and shows the last
// shown level again. Start (once): finds the level toggles, does the first-run set-up (level 1 unlocked), refreshes
// the lock flags, shows the selected level. Disable: puts "SelectedLevelId" back to the mode's last confirmed level,
// so a level that was only looked at (a locked one) is not handed to the modes.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/frontend/GameModes.h"

namespace game {

class LevelPurchases;

class LevelSelection final : public engine::Component {
    SOAK_COMPONENT(LevelSelection)
public:
    /// One level of the list.
    struct Level {
        SOAK_RECORD(Level)
        std::string name;
        /// 1-based, unique within the list (when two rows share an id the later row is used).
        int id = 0;
        /// The level's card, active only while this level is the one shown.
        engine::Ref<engine::SceneObject> associatedObject;
        /// Price in coins. [>= 0]
        int coinValue = 0;
        /// Refreshed from the store (UpdateLevelStatus); the table's values count only until then.
        bool isLocked = true;
        bool isSelected = false;
    };

    /// StoryMode or CasualMode: names the list's keys.
    GameModes currentMode = GameModes::CasualMode;
    std::vector<Level> levels;
    /// Parent of the level toggles; each toggle carries an Identifier with its level id.
    engine::Ref<engine::SceneObject> levelContent;
    /// The active toggles under levelContent, found at start.
    std::vector<engine::Ref<engine::Toggle>> _levelToggleButtons;
    /// The shared purchases. When content leaves it empty, the nearest LevelPurchases among the parents is used.
    engine::Ref<LevelPurchases> levelPurchases;
    /// Controls of a locked level (price, buy and advert buttons) and of an unlocked one (play).
    engine::Ref<engine::SceneObject> lockedUI;
    engine::Ref<engine::SceneObject> unlockedUI;
    /// Shows the shown level's price.
    engine::Ref<engine::Text> coinValue;
    /// A copy of the row shown last (id 0 before any).
    Level currentlevel;

    /// Shows a level: its card, its price, and the locked or unlocked controls. Writes "SelectedLevelId".
    void SelectLevel(int levelId);
    /// Confirms the shown level (the play button).
    void SaveSelection();
    /// Unlocks a level now and shows it 0.1 s (scaled) later.
    void UnlockLevel(int levelId);
    /// Unlocks the shown level.
    void UnlockLevel();
    /// Unlocks every level of this list.
    void UnlockAlllevel();
    void RefreshSelectedlevel();
    /// Sets "AllLevelsUnlocked" once neither list has a locked level left.
    void AllUnlockedChecker();
    /// Price of the shown level.
    int GetCoinsValue() const { return currentlevel.coinValue; }
    /// Sum of the prices of the levels flagged locked (as last refreshed); no discount.
    int GetAllLevelCoinsValue() const;

    /// The level's lock key reads 0.
    bool IsLocked(int levelId) const;
    bool IsSelected(int levelId) const;
    /// Whether any row of the table is locked according to the store (not the in-memory flags).
    bool HasLockedLevelInStore() const;
    /// Sum of the prices of the rows whose lock key reads 0.
    int LockedLevelsPriceInStore() const;
    /// Writes every row's lock key 1 without showing anything (buy-all from the other list).
    void WriteAllUnlocked() const;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void SetSelectedLevel(int levelId);
    void SetLockStatus(int levelId, bool isLocked) const;
    void RestoreChoice();
    void UpdateLevelStatus();
    void ToggleCheck();
    void SelectedToggleOn(int levelId);
    void DisableAllLevels();
    void EnableLockedUI(bool enable);
    std::optional<size_t> FindlevelIndexById(int levelId) const;
    std::optional<size_t> FindToggleIndexWithId(int levelId) const;
    engine::Routine UnlockRoutine(int levelId);
    LevelPurchases* Purchases();

    std::string LockKey(int levelId) const;
    int LevelSelectionFirstTime() const;
    void SetLevelSelectionFirstTime(int value) const;
    int LastSelectedLevelId() const;
    void SetLastSelectedLevelId(int value) const;
};

}  // namespace game
