/*
 * Shows characters, commits the player's choice and keeps the locks. `SelectPlayer` copies a table
 * record into `currentPlayer` and makes its id the candidate in `currentSelectedPlayerId`; `Save`
 * turns the candidate into the stored choice if it is unlocked. Locks live in preferences, and
 * `UpdatePlayerStatus` copies them into the table, which the bulk price and the all-unlocked check
 * then read.
 */
#include "game/frontend/PlayersSelection.h"

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/packages/UiParticleEffect.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/Identifier.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/CoverShopLink.h"
#include "game/frontend/PlayerPurchases.h"

namespace game {

int PlayersSelection::BulkPrice(const std::vector<int>& prices) {
    float total = 0.0f;
    for (int price : prices) total += static_cast<float>(price);
    // The 30% discount needs at least five prices: five of 1000 cost 3500, while four cost the
    // full 4000. An empty list costs 0, and any fraction is dropped.
    if (prices.size() > 4) total -= total * 0.3f;
    return static_cast<int>(total);
}

bool PlayersSelection::IsLocked(int playerId) {
    // A key that was never written reads as 0, so characters start out locked.
    return engine::Prefs::GetInt(keys::PlayerLocked(playerId), 0) == 0;
}
bool PlayersSelection::IsSelected(int playerId) {
    return playerId == GameSettings::SelectedPlayerId();
}
void PlayersSelection::SetSelectedPlayer(int playerId) {
    // Changes the candidate only; nothing is stored until `Save`.
    currentSelectedPlayerId = playerId;
}
void PlayersSelection::SetLockStatus(int playerId, bool isLocked) {
    engine::Prefs::SetInt(keys::PlayerLocked(playerId), isLocked ? 0 : 1);
}

void PlayersSelection::OnEnable() {
    Instance = SelfRef<PlayersSelection>();
    // Lets `SaveSelection` commit once more for this showing.
    _isPlayedParticles = false;
    // `Save` leaves the shown model on the waving controller, so it is put back here.
    SetModelController(orginalAnimator);
    if (engine::UiParticleEffect* effect = confetti.Get()) {
        effect->Stop();
        effect->Clear();
    }
    // Closing the shop commits the candidate, just as the panel's own save does.
    CoverShopLink::OnShopClosed.Add(this, &PlayersSelection::Save);
}

void PlayersSelection::OnDisable() {
    CoverShopLink::OnShopClosed.Remove(this, &PlayersSelection::Save);
}

void PlayersSelection::FindToggles() {
    // Toggles supplied by content are kept; the search runs only for an empty list.
    if (!playerToggleButtons.empty() || !playerContent) return;
    for (engine::Toggle* toggle : playerContent->GetComponentsInChildren<engine::Toggle>())
        playerToggleButtons.emplace_back(toggle);
}

void PlayersSelection::OnStart() {
    FindToggles();
    // Arriving from a quest shows the quest's character instead of the stored choice. The quest
    // values are reset at the end so that the next start takes the normal path.
    if (GameSettings::IsComesFromQuest() != 0) {
        const int questId = GameSettings::QuestUnlockId();
        SetSelectedPlayer(questId);
        keys::Set(keys::LastSelectedPlayerId, questId);
        SelectPlayer(questId);
        SelectedToggleOn(questId);
        GameSettings::ResetQuestValues();
        return;
    }
    // The committed character, not character 1: closing the in-level shop before anything is shown commits
    // what is shown, and that must not undo the player's choice.
    SetSelectedPlayer(GameSettings::SelectedPlayerId());
    // Order matters: the first-run unlock must be stored before the locks are read into the table,
    // and the toggles then follow the table's `isSelected` flags.
    FirstTimeChecks();
    UpdatePlayerStatus();
    ToggleCheck();
}

void PlayersSelection::FirstTimeChecks() {
    if (keys::Get(keys::PlayerSelectionFirstTime) != 0) return;
    keys::Set(keys::PlayerSelectionFirstTime, 1);
    keys::Set(keys::LastSelectedPlayerId, 1);
    // Character 1 is free, so a new player has one that can be selected.
    SetLockStatus(1, false);
    if (GameSettings::SelectedPlayerId() == 1) SetSelectedPlayer(1);
}

void PlayersSelection::UpdatePlayerStatus() {
    for (Player& record : player) {
        record.isLocked = IsLocked(record.id);
        // The selected flag is refreshed for unlocked records only; a locked record keeps the one
        // it has.
        if (!record.isLocked) record.isSelected = IsSelected(record.id);
    }
}

void PlayersSelection::ToggleCheck() {
    for (const auto& toggle : playerToggleButtons)
        if (toggle) toggle->SetIsOnWithoutNotify(false);
    for (const Player& record : player) {
        if (record.isSelected) {
            SelectedToggleOn(record.id);
            return;
        }
    }
}

void PlayersSelection::SelectedToggleOn(int playerId) {
    std::optional<size_t> index = FindToggleIndexWithId(playerId);
    if (!index) {
        engine::Log::Error("No Toggle With Identifier: {}", playerId);
        return;
    }
    playerToggleButtons[*index]->SetIsOn(true);
}

// Returns the first toggle whose Identifier matches; empty references and toggles without an
// Identifier are passed over.
std::optional<size_t> PlayersSelection::FindToggleIndexWithId(int playerId) const {
    for (size_t i = 0; i < playerToggleButtons.size(); ++i) {
        const engine::Toggle* toggle = playerToggleButtons[i].Get();
        const Identifier* identifier = toggle ? toggle->GetComponent<Identifier>() : nullptr;
        if (identifier && identifier->id == playerId) return i;
    }
    return std::nullopt;
}

std::optional<size_t> PlayersSelection::FindPlayerIndexById(int playerId) const {
    std::optional<size_t> found;
    // The scan runs to the end, so the last record wins if an id is repeated.
    for (size_t i = 0; i < player.size(); ++i)
        if (player[i].id == playerId) found = i;
    return found;
}

void PlayersSelection::DisableAllPlayers() {
    for (const Player& record : player)
        if (record.associatedObject) record.associatedObject->SetActive(false);
}

void PlayersSelection::EnableLockedUI(bool enable) {
    if (lockedUI) {
        // Off first, so that a locked character's controls replay their appearance.
        lockedUI->SetActive(false);
        lockedUI->SetActive(enable);
    }
    if (unlockedUI) unlockedUI->SetActive(!enable);
}

// Acts on the model of `currentPlayer`, so the caller's position relative to a change of character
// decides which model is affected. A missing model, animator or controller leaves things
// unchanged.
void PlayersSelection::SetModelController(const engine::AssetRef<engine::AnimatorController>& controller) {
    engine::SceneObject* model = currentPlayer.associatedObject.Get();
    engine::Animator* animator = model ? model->GetComponentInChildren<engine::Animator>(true) : nullptr;
    const engine::AnimatorController* asset = controller.Get();
    if (animator && asset) animator->SetRuntimeAnimatorController(asset);
}

void PlayersSelection::SelectPlayer(int playerId) {
    engine::Log::Info("PlayersSelection: showing character {}", playerId);
    // Done before `currentPlayer` is replaced, so the outgoing model stops waving.
    SetModelController(orginalAnimator);
    DisableAllPlayers();
    std::optional<size_t> index = FindPlayerIndexById(playerId);
    // For an unknown id every model is already hidden, and `currentPlayer` and the candidate keep
    // their earlier values.
    if (!index) {
        engine::Log::Error("No player Found With Id: {}", playerId);
        return;
    }
    // This is a copy: later changes to the table's flags do not reach it, so the lock is read from
    // preferences below.
    currentPlayer = player[*index];
    const bool unlocked = !IsLocked(playerId);
    // A locked character becomes the candidate too; `Save` is what refuses it.
    SetSelectedPlayer(playerId);
    if (currentPlayer.associatedObject) currentPlayer.associatedObject->SetActive(true);
    if (playerName) playerName->text = currentPlayer.name;
    if (playerName2) playerName2->text = currentPlayer.name;
    if (coinValue) coinValue->text = std::to_string(currentPlayer.coinValue);
    // Either the character's own lock or the flag for all characters is enough to show the
    // unlocked controls.
    if (unlocked || GameSettings::AllPlayersUnlocked() == 1) {
        EnableLockedUI(false);
        UpdatePlayerStatus();
        if (unlockAllPlayerBottom) unlockAllPlayerBottom->SetActive(false);
    } else {
        EnableLockedUI(true);
        if (unlockAllPlayerBottom) unlockAllPlayerBottom->SetActive(true);
    }
}

void PlayersSelection::SaveSelection() {
    GameSettings::ResetQuestValues();
    if (_isPlayedParticles) return;
    // Set even if `Save` then declines, so one showing makes one attempt through this path.
    _isPlayedParticles = true;
    Save();
}

void PlayersSelection::Save() {
    // Nothing happens when the choice is already stored, so confetti and waving mark a real
    // change.
    if (GameSettings::SelectedPlayerId() == currentSelectedPlayerId || IsLocked(currentSelectedPlayerId)) return;
    const int chosen = currentSelectedPlayerId;
    // Stored before `SelectPlayer`, whose table refresh compares each record with the stored id.
    GameSettings::SetSelectedPlayerId(chosen);
    keys::Set(keys::LastSelectedPlayerId, chosen);
    SelectPlayer(chosen);
    // This key counts from 0: character 3 is stored as 2.
    keys::Set(keys::SelectedPlayer, chosen - 1);
    if (engine::UiParticleEffect* effect = confetti.Get()) effect->Play();
    // Must follow `SelectPlayer`, which puts the original controller back on the shown model.
    SetModelController(waveAnimator);
}

void PlayersSelection::UnlockPlayer(int playerId) {
    // The unlock is stored at once and only the redraw waits, so it holds even if the routine
    // never finishes.
    SetLockStatus(playerId, false);
    StartRoutine(UnlockRoutine(playerId));
}

void PlayersSelection::UnlockPlayer() {
    UnlockPlayer(currentPlayer.id);
}

// Redraws immediately and, unlike `UnlockPlayer`, does not run the all-unlocked check.
void PlayersSelection::UnlockPlayerWithId(int playerId) {
    SetLockStatus(playerId, false);
    SelectPlayer(playerId);
}

engine::Routine PlayersSelection::UnlockRoutine(int playerId) {
    co_await engine::Wait(0.1f);
    // Comes before the check because it refreshes the table's lock flags, which the check reads.
    SelectPlayer(playerId);
    AllUnlockedChecker();
}

void PlayersSelection::UnlockAllPlayer() {
    if (player.empty()) return;
    for (const Player& record : player) SetLockStatus(record.id, false);
    // The first character is shown 0.1 s later; the current one is redrawn right away.
    StartRoutine(UnlockRoutine(player.front().id));
    if (currentPlayer.id > 0) SelectPlayer(currentPlayer.id);
}

void PlayersSelection::RefreshSelectedPlayer() {
    if (currentPlayer.id > 0) SelectPlayer(currentPlayer.id);
}

void PlayersSelection::AllUnlockedChecker() {
    // Once the all-unlocked flag is set the table is not consulted; until then one locked record
    // ends the check with the buy-all controls untouched.
    if (GameSettings::AllPlayersUnlocked() == 0) {
        for (const Player& record : player)
            if (record.isLocked) return;
    }
    for (const auto& control : unlockAllPlayersObjects)
        if (control) control->SetActive(false);
    if (GameSettings::AllPlayersUnlocked() == 0) GameSettings::SetAllPlayersUnlocked(1);
}

int PlayersSelection::GetAllPlayerCoinsValue() const {
    std::vector<int> prices;
    // Counts records by their table flag, so the price is as fresh as the last
    // `UpdatePlayerStatus`. Three locked at 500 give 1500, without discount.
    for (const Player& record : player)
        if (record.isLocked) prices.push_back(record.coinValue);
    return BulkPrice(prices);
}

void PlayersSelection::CloseShop() {
    CoverShopLink::CloseShop();
}

// Ids of at least 1 leave 0 free to mean that no character is shown, which the `id > 0` tests rely
// on.
REFLECT_RECORD(PlayersSelection::Player, FIELDS(name, id, associatedObject, coinValue, isLocked, isSelected),
               RULES(AtLeast(id, 1), AtLeast(coinValue, 0)));

REFLECT_COMPONENT(PlayersSelection,
                  FIELDS(player, playerContent, playerToggleButtons, playerPurchases, lockedUI, unlockedUI,
                         waveAnimator, playerName, playerName2, unlockAllPlayersObjects, coinValue, currentPlayer,
                         currentSelectedPlayerId, _isPlayedParticles, confetti, orginalAnimator, unlockAllPlayerBottom),
                  OPERATIONS(SelectPlayer, SaveSelection, Save, UnlockPlayerWithId, UnlockAllPlayer,
                             RefreshSelectedPlayer, AllUnlockedChecker, CloseShop),
                  OPERATION_AS(UnlockPlayer, void (Self::*)()));

}  // namespace game
