#pragma once
// ExampleAd: the ad test panel. Its buttons load and show each format through the ads service, and watch rewarded
// adverts with handlers that only log. Every operation does nothing while there is no ads service in the run.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class ExampleAd final : public engine::Component {
    SOAK_COMPONENT(ExampleAd)
public:
    /// Carried for the scenes that set it; not used.
    engine::Ref<engine::Text> showUpText;

    void OnLoadInterstitial();
    void OnLoadRewarded();
    void OnShowInterstitial();
    void OnShowAppOpenAd();
    /// No effect.
    void OnShowBanner();
    /// Rewarded advert whose reward logs "---Revive---OnWatchAdToRevive---".
    void OnWatchAdToRevive();
    /// Rewarded advert whose reward logs "--Coins---HandleRewardCoins---".
    void OnWatchAdToCoins();
    /// Rewarded advert whose reward logs "---Addon----HandleRewardCoins---".
    void OnWatchAdToAddons();
};

}  // namespace game
