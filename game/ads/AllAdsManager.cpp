/*
 * Turns a scene's flags and button presses into calls on AdmobManager, and keeps no advert state
 * of its own. The flags are acted on during wake, so AdmobManager::Instance has to be set by then
 * for them to have an effect. The button operations look the service up again at every press.
 */
#include "game/ads/AllAdsManager.h"

#include "engine/content/Reflect.h"
#include "game/ads/AdmobManager.h"

namespace game {

void AllAdsManager::OnWake() {
    // A later copy leaves `instance` as it is but still applies its own flags below.
    if (!instance) instance = SelfRef<AllAdsManager>();
    if (showAdmobInterStitial && AdmobManager::Instance) AdmobManager::Instance->ShowAdmobInterstitialAd();
    if (hideBanner && AdmobManager::Instance && AdmobManager::Instance->HasBannerView())
        AdmobManager::Instance->HideBanner();
}

void AllAdsManager::AdmobBannerShow() {}

void AllAdsManager::AdmobBannerDestroy() {
    if (AdmobManager::Instance) AdmobManager::Instance->DestroyBannerView();
}
void AllAdsManager::AdmobBannerSetTop() {
    if (AdmobManager::Instance) AdmobManager::Instance->ReLoadAdmobBannerTop();
}
void AllAdsManager::AdmobBannerSetBottom() {
    if (AdmobManager::Instance) AdmobManager::Instance->ReLoadAdmobBannerBottom();
}
void AllAdsManager::LoadAdmobBanner() {
    if (AdmobManager::Instance) AdmobManager::Instance->LoadAdmobBannerPlusPosition();
}

void AllAdsManager::RateMyApp() {}

REFLECT_COMPONENT(AllAdsManager,
                  FIELDS(showAdmobInterStitial, showBanner, hideBanner, isEditorOnlyBanner, streamingObj),
                  OPERATIONS(AdmobBannerShow, AdmobBannerDestroy, AdmobBannerSetTop, AdmobBannerSetBottom,
                             LoadAdmobBanner, RateMyApp));

}  // namespace game
