#pragma once
// PlayersSelection: the character panel (Home and the cover mode's in-level shop). It shows one character model at a
// time with its name and price, keeps a lock key per character ("playerLocked" + id, 1 = unlocked) and commits the
// chosen character to "SelectedPlayerId", "LastSelectedPlayerId" and the 0-based "SelectedPlayer" that the modes
// read. Showing a character never chooses it: only `Save` does, and it refuses a locked one.
//
// Enable (every time): becomes `Instance`, re-arms the select button's confetti, and listens to the in-level shop's
// closing (`CoverShopLink::OnShopClosed`), which commits the shown character. Start (once): a panel opened by a quest
// shows the quest's character and clears the quest keys; otherwise the first run unlocks character 1, and the toggle
// of the committed character is turned on. "LastSelectedPlayerId" is written only by the first run, a quest and a
// commit, so a start never forgets the character last committed.
//
// Bulk price: the sum of the locked characters' prices, 30 % off when five or more are locked (single precision,
// truncated toward zero).

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
class UiParticleEffect;
}

namespace game {

class PlayerPurchases;

class PlayersSelection final : public engine::Component {
    SOAK_COMPONENT(PlayersSelection)
public:
    /// One character of the table.
    struct Player {
        SOAK_RECORD(Player)
        std::string name;
        /// 1-based, unique (when two rows share an id the later row is used).
        int id = 0;
        /// The character model on the panel's stage.
        engine::Ref<engine::SceneObject> associatedObject;
        /// Price in coins. [>= 0]
        int coinValue = 0;
        /// Refreshed from the store; the table's values count only until then.
        bool isLocked = true;
        bool isSelected = false;
    };

    /// The panel enabled last.
    static inline engine::Ref<PlayersSelection> Instance;

    std::vector<Player> player;
    /// Parent of the character toggles; each toggle carries an Identifier with its character id.
    engine::Ref<engine::SceneObject> playerContent;
    /// The toggles under playerContent, found at start.
    std::vector<engine::Ref<engine::Toggle>> playerToggleButtons;
    engine::Ref<PlayerPurchases> playerPurchases;
    /// Controls of a locked character (price, buy, advert) and of an unlocked one (select).
    engine::Ref<engine::SceneObject> lockedUI;
    engine::Ref<engine::SceneObject> unlockedUI;
    /// Put on the model when a character is committed.
    engine::AssetRef<engine::AnimatorController> waveAnimator;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> playerName2;
    /// The buy-all controls, hidden once every character is unlocked.
    std::vector<engine::Ref<engine::SceneObject>> unlockAllPlayersObjects;
    engine::Ref<engine::Text> coinValue;
    /// A copy of the row shown last (id 0 before any).
    Player currentPlayer;
    /// The character shown and ready to be committed.
    int currentSelectedPlayerId = 0;
    /// The select button already committed since the panel was last enabled.
    bool _isPlayedParticles = false;
    engine::Ref<engine::UiParticleEffect> confetti;
    /// The models' normal controller, given back whenever a model is shown again.
    engine::AssetRef<engine::AnimatorController> orginalAnimator;
    /// The buy-all bar, shown while the shown character is locked (optional).
    engine::Ref<engine::SceneObject> unlockAllPlayerBottom;

    /// Shows a character: its model, names, price and the locked or unlocked controls. Chooses nothing.
    void SelectPlayer(int playerId);
    /// The select button: clears the quest keys, then commits once per enabling.
    void SaveSelection();
    /// Commits the shown character unless it is locked or already committed.
    void Save();
    /// Unlocks a character now and shows it 0.1 s (scaled) later.
    void UnlockPlayer(int playerId);
    /// Unlocks the shown character.
    void UnlockPlayer();
    /// Unlocks a character and shows it at once (quest rewards).
    void UnlockPlayerWithId(int playerId);
    void UnlockAllPlayer();
    void RefreshSelectedPlayer();
    /// Hides the buy-all controls and sets "AllPlayersUnlocked" once no character is locked.
    void AllUnlockedChecker();
    int GetCoinsValue() const { return currentPlayer.coinValue; }
    /// The bulk price of the characters flagged locked (as last refreshed).
    int GetAllPlayerCoinsValue() const;
    /// Asks the cover HUD to close the in-level shop.
    void CloseShop();

    /// "playerLocked" + id reads 0.
    static bool IsLocked(int playerId);
    /// The bulk price of `prices`: their sum, 30 % off when five or more.
    static int BulkPrice(const std::vector<int>& prices);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void FirstTimeChecks();
    void UpdatePlayerStatus();
    void ToggleCheck();
    void SelectedToggleOn(int playerId);
    std::optional<size_t> FindToggleIndexWithId(int playerId) const;
    std::optional<size_t> FindPlayerIndexById(int playerId) const;
    static bool IsSelected(int playerId);
    void SetSelectedPlayer(int playerId);
    static void SetLockStatus(int playerId, bool isLocked);
    void DisableAllPlayers();
    void EnableLockedUI(bool enable);
    void SetModelController(const engine::AssetRef<engine::AnimatorController>& controller);
    void FindToggles();
    engine::Routine UnlockRoutine(int playerId);
};

}  // namespace game
