/*
 * Pays coins for a watched rewarded advert. The advert's callback pays the fixed kVideoCoins,
 * while the overload without an argument, the one open to content, pays coinsToAdd.
 */
#include "game/frontend/WatchVideo.h"

#include "engine/content/Reflect.h"
#include "game/ads/AdmobManager.h"
#include "game/foundation/Coins.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/frontend/IAPCanvasHandler.h"

namespace game {

namespace {
constexpr int kVideoCoins = 1000;  // what the advert grants, whatever coinsToAdd says
}

void WatchVideo::OnStart() {
    Instance = SelfRef<WatchVideo>();
}

void WatchVideo::PlayWatchVideo() {
    if (!AdmobManager::Instance) return;
    // The reward can come after this component is gone, so the callback holds a Ref and tests it;
    // in that case nothing is paid.
    engine::Ref<WatchVideo> self = SelfRef<WatchVideo>();
    AdmobManager::Instance->ShowAdmobRewarded_Ad([self] {
        if (self) self->SuccessfullyWatchedVideo(kVideoCoins);
    });
}

void WatchVideo::SuccessfullyWatchedVideo(int customCoinsValue) {
    // Paid first, so a missing canvas or sound controller costs just the feedback.
    coins::Add(customCoinsValue);
    if (iapCanvasHandler) iapCanvasHandler->EnableCoinsDonorText("+ " + std::to_string(customCoinsValue));
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayStoreItemPurchaseSound();
    if (iapCanvasHandler) iapCanvasHandler->DisableWatchVideoDialogue();
}

void WatchVideo::SuccessfullyWatchedVideo() {
    SuccessfullyWatchedVideo(coinsToAdd);
}

// The method is overloaded; the member pointer type picks the version without an argument.
REFLECT_COMPONENT(WatchVideo, FIELDS(iapCanvasHandler, coinsToAdd), RULES(AtLeast(coinsToAdd, 0)),
                  OPERATIONS(PlayWatchVideo), OPERATION_AS(SuccessfullyWatchedVideo, void (Self::*)()));

}  // namespace game
