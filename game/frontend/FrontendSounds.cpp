/*
 * Passes the front end's click and purchase cues on to the scene's sound controller, and stays
 * silent without one.
 */
#include "game/frontend/FrontendSounds.h"

#include "game/foundation/SoundAndMusicController.h"

namespace game {

void PlayFrontendClick() {
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayButtonClickSound();
}

void PlayFrontendPurchase() {
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayStoreItemPurchaseSound();
}

}  // namespace game
