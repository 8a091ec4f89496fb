/*
 * Connects the buttons of an ad test panel to AdmobManager, looking the service up at each press.
 * The load and show buttons forward directly, while the three rewarded buttons share WatchRewarded
 * and differ only in the line their reward logs.
 */
#include "game/ads/ExampleAd.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "game/ads/AdmobManager.h"

namespace game {

namespace {

void WatchRewarded(const char* rewardLine) {
    if (!AdmobManager::Instance) return;
    // The callback captures the pointer, not a copy of the text, and may run after this function
    // has returned. rewardLine must therefore outlive the advert; the callers here pass string
    // literals, which do.
    AdmobManager::Instance->ShowAdmobRewarded_Ad([rewardLine] { engine::Log::Info(rewardLine); });
}

}  // namespace

void ExampleAd::OnLoadInterstitial() {
    if (AdmobManager::Instance) AdmobManager::Instance->LoadAdmobInterstitialAd();
}
void ExampleAd::OnLoadRewarded() {
    if (AdmobManager::Instance) AdmobManager::Instance->LoadAdmobRewardedAd();
}
void ExampleAd::OnShowInterstitial() {
    if (AdmobManager::Instance) AdmobManager::Instance->ShowAdmobInterstitialAd();
}
void ExampleAd::OnShowAppOpenAd() {
    if (AdmobManager::Instance) AdmobManager::Instance->ShowAdmobAppOpenAd();
}
void ExampleAd::OnShowBanner() {}

void ExampleAd::OnWatchAdToRevive() {
    WatchRewarded("---Revive---OnWatchAdToRevive---");
}
void ExampleAd::OnWatchAdToCoins() {
    WatchRewarded("--Coins---HandleRewardCoins---");
}
void ExampleAd::OnWatchAdToAddons() {
    WatchRewarded("---Addon----HandleRewardCoins---");
}

REFLECT_COMPONENT(ExampleAd, FIELDS(showUpText),
                  OPERATIONS(OnLoadInterstitial, OnLoadRewarded, OnShowInterstitial, OnShowAppOpenAd, OnShowBanner,
                             OnWatchAdToRevive, OnWatchAdToCoins, OnWatchAdToAddons));

}  // namespace game
