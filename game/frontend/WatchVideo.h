#pragma once
// WatchVideo: the watch-video dialog: a rewarded advert watched to the reward grants 1000 coins ("TotalCoins",
// not flushed), shows "+ 1000" on the shop notice, plays the purchase sound and closes the dialog. With no advert
// ready nothing happens and the dialog stays open.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class IAPCanvasHandler;

class WatchVideo final : public engine::Component {
    SOAK_COMPONENT(WatchVideo)
public:
    /// Set when it starts.
    static inline engine::Ref<WatchVideo> Instance;

    engine::Ref<IAPCanvasHandler> iapCanvasHandler;
    /// Coins of SuccessfullyWatchedVideo() without an amount. [>= 0]
    int coinsToAdd = 100;

    /// Asks for a rewarded advert; the reward grants 1000 coins.
    void PlayWatchVideo();
    void SuccessfullyWatchedVideo();
    void SuccessfullyWatchedVideo(int customCoinsValue);

protected:
    void OnStart() override;
};

}  // namespace game
