/*
 * Changes the coin balance first, then starts a delayed floating text and raises coinsAddedEvent,
 * which carries the news to the labels. CoinsAdded is one listener of that event, subscribed in
 * OnStart, and it rereads the stored total instead of adding the amount it receives.
 */
#include "game/foundation/StoreClickHandler.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/foundation/AnimateText.h"
#include "game/foundation/Coins.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"

namespace game {

namespace {

/// Seconds between a change of the balance and its floating text.
constexpr double kChangeTextDelay = 0.5;

}  // namespace

void StoreClickHandler::OnWake() {
    // The identity test keeps a handler that is already the Instance from destroying its own
    // object.
    if (Instance && Instance.Get() != this) engine::Destroy(Instance->Object());
    Instance = SelfRef<StoreClickHandler>();
    // Listeners subscribe in OnStart, after this clear; one added earlier would be lost here.
    coinsAddedEvent.Clear();
}

void StoreClickHandler::OnStart() {
    coinsAddedEvent.Add(this, &StoreClickHandler::CoinsAdded);
    // Zero serves as a plain refresh, since the balance comes from the store.
    CoinsAdded(0);
}

std::string StoreClickHandler::ChangeText(int change) {
    std::string text = std::to_string(change);
    // Negative numbers already carry their sign from to_string, and zero stays "0".
    if (change >= 1) text += '+';
    return text;
}

void StoreClickHandler::addPurchasedCoins(int value) {
    coins::Add(value);
    engine::Prefs::Save();
    StartRoutine(ShowChange(value));
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayStoreItemPurchaseSound();
    coinsAddedEvent.Raise(value);
}

bool StoreClickHandler::decreaseCoins(int value) {
    // Read before the spend, so the warning reports the balance that the request was measured
    // against.
    const int balance = coins::Balance();
    // The sign test comes first, so a negative value never reaches Spend.
    if (value < 0 || !coins::Spend(value)) {
        engine::Log::Warning("StoreClickHandler: cannot spend {} coins with a balance of {}; nothing spent", value,
                             balance);
        showNotEnoughCoinsDialog();
        return false;
    }
    StartRoutine(ShowChange(-value));
    coinsAddedEvent.Raise(-value);
    return true;
}

engine::Routine StoreClickHandler::ShowChange(int change) {
    co_await engine::Wait(kChangeTextDelay);
    // Tested after the wait, because the text may have gone during the half second.
    if (!Coins_dnor_Text) co_return;
    engine::SceneObject& floating = Coins_dnor_Text->Object();
    floating.SetActive(true);
    if (auto* label = floating.GetComponent<engine::Text>()) label->text = ChangeText(change);
}

void StoreClickHandler::CoinsAdded(int /*addedAmount*/) {
    const std::string balance = std::to_string(keys::Get(keys::TotalCoins));
    for (const auto& label : coinsText)
        if (label) label->text = balance;
}

void StoreClickHandler::showNotEnoughCoinsDialog() {
    if (notEnoughCoinsDialog) notEnoughCoinsDialog->SetActive(true);
}

void StoreClickHandler::hideNotEnoughCoinsDialog() {
    if (notEnoughCoinsDialog) notEnoughCoinsDialog->SetActive(false);
    playClickSound();
}

void StoreClickHandler::playClickSound() {
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayButtonClickSound();
}

void StoreClickHandler::ShowPurchaseDialogIOS() {
    if (videoDialog) videoDialog->SetActive(true);
}

REFLECT_COMPONENT(StoreClickHandler, FIELDS(coinsText, Coins_dnor_Text, notEnoughCoinsDialog, videoDialog),
                  OPERATIONS(addPurchasedCoins, decreaseCoins, CoinsAdded, showNotEnoughCoinsDialog,
                             hideNotEnoughCoinsDialog, playClickSound, ShowPurchaseDialogIOS));

}  // namespace game
