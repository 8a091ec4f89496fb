/*
 * Shows and hides the three parts of the shop canvas: store, coin notice and watch-video dialog.
 * Each part is optional and is switched by its own pair of methods, which NotEnoughCoins and
 * DisableAll combine for callers.
 */
#include "game/frontend/IAPCanvasHandler.h"

#include "engine/content/Reflect.h"
#include "engine/ui/Text.h"
#include "game/foundation/SoundAndMusicController.h"

namespace game {

void IAPCanvasHandler::EnableStore() {
    if (store) store->SetActive(true);
}
void IAPCanvasHandler::DisableStore() {
    if (store) store->SetActive(false);
}

void IAPCanvasHandler::EnableCoinsDonorText(const std::string& text) {
    if (!coinsDonorText) return;
    // The text is set before the object is activated, so the notice does not appear with its
    // previous words. Passing true lets the search find a label that is still inactive. Without a
    // label the notice is shown with its text unchanged.
    if (engine::Text* label = coinsDonorText->GetComponentInChildren<engine::Text>(true)) label->text = text;
    coinsDonorText->SetActive(true);
}
void IAPCanvasHandler::DisableCoinsDonorText() {
    if (coinsDonorText) coinsDonorText->SetActive(false);
}

void IAPCanvasHandler::NotEnoughCoins() {
    EnableCoinsDonorText(" Not Enough Coins!");
}

void IAPCanvasHandler::EnableWatchVideoDialogue() {
    if (watchVideoDialogue) watchVideoDialogue->SetActive(true);
}
void IAPCanvasHandler::DisableWatchVideoDialogue() {
    // The click plays even when no dialog is set, and so also on each DisableAll.
    PlayButtonClickSound();
    if (watchVideoDialogue) watchVideoDialogue->SetActive(false);
}

void IAPCanvasHandler::PlayButtonClickSound() {
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayButtonClickSound();
}

void IAPCanvasHandler::DisableAll() {
    DisableStore();
    DisableWatchVideoDialogue();
    DisableCoinsDonorText();
}

REFLECT_COMPONENT(IAPCanvasHandler, FIELDS(store, coinsDonorText, watchVideoDialogue),
                  OPERATIONS(EnableStore, DisableStore, EnableCoinsDonorText, DisableCoinsDonorText, NotEnoughCoins,
                             EnableWatchVideoDialogue, DisableWatchVideoDialogue, PlayButtonClickSound, DisableAll));

}  // namespace game
