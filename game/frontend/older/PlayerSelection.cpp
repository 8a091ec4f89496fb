/*
 * Runs the character screen around one piece of state, currentIndex, which the lock, purchase and
 * commit steps all read. Browsing changes only that index and the look; the stored choice is
 * written at start and on commit. Both commit buttons pass through ShownCharacterOwned first, then
 * start the wave and schedule a delayed scene load. The dialog and coin work is left to the shared
 * helpers in the older namespace.
 */
#include "game/frontend/older/PlayerSelection.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/FrontendSounds.h"
#include "game/frontend/older/ItemLockController.h"
#include "game/frontend/older/ItemScreen.h"
#include "game/frontend/older/OlderScreenLooks.h"

namespace game {

namespace {
constexpr float kSceneDelay = 2.5f;
}

void PlayerSelection::OnStart() {
    engine::Time::SetTimeScale(1.0f);
    UpdateCoinsAndStars();
    // Goes through the normal selection path, so opening the screen also plays the click.
    PlayerSelected(0);
    // Opening the screen resets the stored choice to 0, so leaving without a commit does not bring
    // the earlier character back.
    keys::Set(keys::SelectedPlayer, 0);
}

void PlayerSelection::UpdateCoinsAndStars() {
    older::RefreshCoins(coins);
}

ItemLockController* PlayerSelection::ShownLock() const {
    return older::LockOf(players, currentIndex);
}

void PlayerSelection::PlayerSelected(int playerNo) {
    PlayFrontendClick();
    // Checked before currentIndex changes, so a bad index leaves the shown character and its lock
    // in step.
    if (!older::HasItem(players, playerNo)) {
        engine::Log::Error("PlayerSelection: no character {} (there are {})", playerNo, players.size());
        return;
    }
    currentIndex = playerNo;
    // With fewer names than characters, the label keeps the previous character's text.
    if (name && static_cast<size_t>(playerNo) < players_name.size())
        name->text = players_name[static_cast<size_t>(playerNo)];
    older::ShowOnly(players, playerNo);
}

void PlayerSelection::PurchasePlayerCoins() {
    older::OpenPurchaseDialog(ShownLock(), {coins, areYouSureScreen, notEnoughCoinsScreen});
}

void PlayerSelection::YesPressed() {
    // The lock is looked up when Yes is pressed, so the purchase applies to the character shown at
    // that moment, not to the one shown when the dialog opened.
    older::ConfirmPurchase(ShownLock(), {coins, areYouSureScreen, notEnoughCoinsScreen});
}

void PlayerSelection::NoPressed() {
    older::CloseDialog({coins, areYouSureScreen, notEnoughCoinsScreen}, areYouSureScreen);
}

void PlayerSelection::OkPressed() {
    older::CloseDialog({coins, areYouSureScreen, notEnoughCoinsScreen}, notEnoughCoinsScreen);
}

void PlayerSelection::BackButtonPressed() {
    PlayFrontendClick();
    engine::Scenes::Load("Home", engine::LoadSceneMode::Single);
}

void PlayerSelection::WatchVideo() {
    PlayFrontendClick();
    Show(watchVideoScreen, true);
}

void PlayerSelection::CloseWatchVideo() {
    PlayFrontendClick();
    Show(watchVideoScreen, false);
}

void PlayerSelection::VideoWatchedAddCoins(int coinsToAdd) {
    PlayFrontendClick();
    Show(watchVideoScreen, false);
    older::AddVideoCoins(coinsToAdd, coins);
}

void PlayerSelection::WatchRewardedVideo() {
    PlayFrontendClick();
    engine::Ref<PlayerSelection> self = SelfRef<PlayerSelection>();
    // The callback can run long after this call, so it holds a Ref and tests it instead of
    // capturing `this`. The amount is read from videoCoins when the callback runs.
    older::ShowRewardedVideo([self] {
        if (self) self->VideoWatchedAddCoins(self->videoCoins);
    });
}

// A true result also means that a lock was found at currentIndex, which the callers rely on when
// they index `players` without another check. A character with no lock gives false without opening
// the dialog.
bool PlayerSelection::ShownCharacterOwned() {
    ItemLockController* lock = ShownLock();
    if (!lock) return false;
    // The state is refreshed first, so isLocked is not judged from an earlier check.
    lock->CheckItem();
    if (!lock->isLocked) return true;
    engine::Log::Info("PlayerSelection: character {} is locked", currentIndex);
    PurchasePlayerCoins();
    return false;
}

void PlayerSelection::PlayButtonPressed() {
    if (!ShownCharacterOwned()) return;
    // With index 2 shown, this stores 2 here and 3 as the player id below.
    keys::Set(keys::SelectedPlayer, currentIndex);
    GameSettings::SetSelectedPlayerId(currentIndex + 1);
    older::PlayMainCameraEffect();
    engine::Transform& shown = players[static_cast<size_t>(currentIndex)]->GetTransform();
    // The wave goes to the model's first child here, while LevelCompleteButtonPressed gives it to
    // the character object itself.
    if (shown.ChildCount() > 0) older::SetController(&shown.GetChild(0)->Object(), WaveAnimator);
    // Cancelling first keeps one load pending: presses at 0 s and 1 s give a single load at 3.5 s.
    CancelInvoke(&PlayerSelection::levelSelectionScene);
    Invoke(&PlayerSelection::levelSelectionScene, kSceneDelay);
}

void PlayerSelection::LevelCompleteButtonPressed() {
    // One active mark is enough to hide them all. This runs before the ownership test, so the
    // marks go even when the character turns out to be locked.
    for (const auto& mark : newPlayerAnimation) {
        if (mark && mark->ActiveSelf()) {
            for (const auto& other : newPlayerAnimation) Show(other, false);
            break;
        }
    }
    if (!ShownCharacterOwned()) return;
    keys::Set(keys::SelectedPlayer, currentIndex);
    // Guns may be shorter than `players`, so it gets its own range check.
    if (older::HasItem(Guns, currentIndex)) Show(Guns[static_cast<size_t>(currentIndex)], false);
    older::PlayMainCameraEffect();
    older::SetController(players[static_cast<size_t>(currentIndex)].Get(), WaveAnimator);
    CancelInvoke(&PlayerSelection::levelComleteScene);
    Invoke(&PlayerSelection::levelComleteScene, kSceneDelay);
}

void PlayerSelection::SetCanvasScreenSpaceOverlay() {
    // The coin label serves only to find the canvas; moving it under another root canvas changes
    // which one is switched.
    older::SetRootCanvasMode(coins, engine::RenderMode::ScreenSpaceOverlay);
}

void PlayerSelection::SetCanvasScreenSpaceCamera() {
    older::SetRootCanvasMode(coins, engine::RenderMode::ScreenSpaceCamera);
}

void PlayerSelection::levelSelectionScene() {
    older::LoadThroughLoadingScreen("LevelSelection");
    SetCanvasScreenSpaceOverlay();
}

void PlayerSelection::levelComleteScene() {
    older::LoadThroughLoadingScreen("level_complete");
    SetCanvasScreenSpaceOverlay();
}

REFLECT_COMPONENT(PlayerSelection,
                  FIELDS(players, players_name, Guns, WaveAnimator, coins, name, areYouSureScreen, notEnoughCoinsScreen,
                         watchVideoScreen, newPlayerAnimation, videoCoins, currentIndex),
                  RULES(AtLeast(videoCoins, 0)),
                  OPERATIONS(PlayerSelected, PurchasePlayerCoins, YesPressed, NoPressed, OkPressed, BackButtonPressed,
                             WatchVideo, CloseWatchVideo, VideoWatchedAddCoins, WatchRewardedVideo, PlayButtonPressed,
                             LevelCompleteButtonPressed, SetCanvasScreenSpaceOverlay, SetCanvasScreenSpaceCamera,
                             levelSelectionScene, levelComleteScene));

}  // namespace game
