#pragma once
// AdmobManager: the game's one advertising service, placed once in the boot scene and kept for the whole run.
// It runs the consent step, starts the ads SDK, picks the test or the live ad-unit identifiers, pre-loads the
// formats chosen in content, and shows and hides the five formats: interstitial, rewarded, app-open, banner and
// native overlay. It also drives the game-wide debug-log switch, the two rate-us counters and the store link.
//
// Sections below: singleton and content fields; consent and start-up; interstitial; rewarded; app-open; banner;
// native overlay; rate-us and the store page.
//
// Start-up. Wake: the debug log is switched on exactly when `isLog` is set; the first copy becomes `Instance` and
// survives scene loads (later copies are neither used nor destroyed: place the service once). Start: time scale 1,
// then the consent step. Time stands still (scale 0) from the consent answer until the consent form is dismissed,
// and only if the service itself set it to 0. When consent does not allow adverts the run goes on without them:
// the SDK is not started and every show request writes its not-ready line. Otherwise the SDK starts and, 0.2 s
// (scaled) later, the identifiers are chosen and the formats flagged `isLoadAdmob...` are loaded. No banner is made
// at start-up.
//
// Retries. A failed load of any format, and a failed show of an interstitial or rewarded advert, reload the format
// after a back-off delay: 5 s, doubling with each further failure up to 60 s (5, 10, 20, 40, 60, 60 ...), back to
// 5 s after a successful load of that format. Each retry logs "Retrying ad load in <seconds> seconds...". Retries
// are delayed calls in scaled time, so they wait while the game is paused.
//
// Threads. The SDK stand-in hands every answer and advert event to the main thread (engine/services/AdsSdk.h), so
// every handler here, the time-scale changes and the reward callbacks run on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/services/AdTypes.h"
#include "engine/services/ConsentTypes.h"
#include "game/ads/RewardType.h"

namespace engine::ads {
class BannerView;
class InterstitialAd;
class RewardedAd;
class AppOpenAd;
class NativeOverlayAd;
}  // namespace engine::ads

namespace game {

class AdmobManager final : public engine::Component {
    SOAK_COMPONENT(AdmobManager)
public:
    /// Screen places of the banner; values 0..5 map to top, top left, top right, bottom, bottom left, bottom right.
    enum class BannerPosition {
        TopCenter = 0,
        TopLeft = 1,
        TopRight = 2,
        BottomCenter = 3,
        BottomLeft = 4,
        BottomRight = 5
    };
    /// Corners of the native overlay, mapped as BannerPosition.
    enum class NativeAdPos {
        TopCenter = 0,
        TopLeft = 1,
        TopRight = 2,
        BottomCenter = 3,
        BottomLeft = 4,
        BottomRight = 5
    };

    /// The service of the run: the first copy woken. Empty until then, and once it is destroyed.
    static inline engine::Ref<AdmobManager> Instance;
    /// Raised after an interstitial closes.
    static inline engine::Event<> onInterClosed;
    static constexpr float MAX_RETRY_DELAY = 60.0f;
    static constexpr float MAX_RETRY_DELAY_Rewarded = 60.0f;
    /// The first back-off delay, in seconds, and the value a successful load returns to.
    static constexpr float kFirstRetryDelay = 5.0f;

    // ---- Content (the boot scene's object). No identifier is built in: content sets every one ----
    /// Test ad-unit identifiers (the ad network's published test set): banner, adaptive banner, interstitial,
    /// rewarded, app-open, native.
    std::string _admobBannerIdTest, _admobBannerAdaptiveIdTest, _admobInterstitialIdTest, _admobRewardedIdTest,
        _admobAppOpenIDTest, _admobNativeOverlayIDTest;
    /// Live ad-unit identifiers, same order.
    std::string _admobBannerIdReal, _admobBannerAdaptiveIdReal, _admobInterstitialIdReal, _admobRewardedIdReal,
        _admobAppOpenIDReal, _admobNativeOverlayIDReal;
    /// The banner uses the adaptive identifier and an anchored adaptive size at the screen's safe width.
    bool isAdaptiveBanner = false;
    /// Where LoadAdmobBannerPlusPosition puts the banner.
    BannerPosition bannerPositions = BannerPosition::BottomCenter;
    /// The formats loaded once the SDK has started.
    bool isLoadAdmobInterstitial = false;
    bool isLoadAdmobRewarded = false;
    bool isLoadAdmobAppOpen = false;
    bool isLoadAdmobNativeOverlay = false;
    /// The rate-us prompt, activated by the rate-us counters. Optional.
    engine::Ref<engine::SceneObject> streamingObj;
    /// Use the test identifiers instead of the live ones.
    bool isTestMode = false;
    /// Run the consent step with debug settings (the test device and forced geography below).
    bool isUMPTesting = false;
    /// Hashed identifier of the consent test device, in GUID form (36 characters); "" for none. Read only with
    /// `isUMPTesting`.
    std::string umpTestDeviceHashedId;
    /// Make the consent step behave as in the EEA. Read only with `isUMPTesting`.
    bool umpForceEeaGeography = false;
    /// Width and height of the square native overlay, in density-independent pixels. [> 0]
    int nativeAdSize = 300;
    NativeAdPos nativePositions = NativeAdPos::BottomCenter;
    /// Options of the native overlay request (media aspect ratio, ad-choices badge corner).
    engine::ads::NativeAdOptions Option;
    /// Template the native overlay is drawn with.
    engine::ads::NativeTemplateStyle Style;
    /// Whether the debug log is on for the whole game.
    bool isLog = true;
    /// The store's details address; the app's package identifier is appended to it.
    std::string storeDetailsAddress = "https://play.google.com/store/apps/details?id=";
    /// Carried for the scenes that set them; not read.
    bool isAdmobBanner = false;
    std::string rateUsLink;

    // ---- Run state ----
    /// The identifiers chosen when loading starts.
    std::string _admobBannerId, _admobInterstitialId, _admobRewardedId, _admobAppOpenID, _admobNativeOverlayID;
    /// The reward callback of the rewarded advert being shown; runs at most once, on the earned reward.
    std::function<void()> OnRewardEarnedCallback;
    RewardType pendingRewardType = RewardType::None;
    /// Raised by ShowAdmobRewardedAd's reward with the type asked for and the SDK's reward.
    engine::Event<RewardType, const engine::ads::Reward&> OnUserEarnedReward;
    bool isShowingAppOpenAd = false;
    bool _gameWasPausedByConsent = false;
    /// The app-open advert is shown once, right after its first successful load.
    bool isShowAppopen = true;
    /// Back-off delays in seconds. [5, 60]
    float _retryDelay = kFirstRetryDelay;
    float _retryDelay_Rewarded = kFirstRetryDelay;
    float _retryDelay_AppOpen = kFirstRetryDelay;
    float _retryDelay_NativeOverlay = kFirstRetryDelay;
    float _retryDelay_Banner = kFirstRetryDelay;
    /// Rate-us counters: calls of ApplyForRateUs (0..4, memory only) and the last "RateUsCounter" value.
    int nnn = 0;
    int _n = 0;

    // ---- Consent and start-up ----
    /// The start-up again: time scale 1, consent step.
    void InitUMP();

    // ---- Interstitial ----
    void LoadAdmobInterstitialAd();
    /// Shows the held interstitial when it is ready; otherwise logs "Interstitial ad is not ready yet.".
    void ShowAdmobInterstitialAd();

    // ---- Rewarded ----
    void LoadAdmobRewardedAd();
    void DestroyRewardedAd();
    /// Shows the held rewarded advert; `callback` (replacing any earlier one) runs once, on the main thread, when
    /// the player has earned the reward, and never when the advert is closed early. False when no rewarded advert
    /// is ready: the not-ready line is logged and the callback will never run.
    bool ShowAdmobRewarded_Ad(std::function<void()> callback);
    /// As ShowAdmobRewarded_Ad, but the reward raises OnUserEarnedReward with `rewardType`.
    bool ShowAdmobRewardedAd(RewardType rewardType);
    bool IsRewardedAdReady() const;

    // ---- App-open ----
    void LoadAdmobAppOpenAd();
    void ShowAdmobAppOpenAd();

    // ---- Banner ----
    /// Loads the banner at `bannerPositions` (a view that exists already is reloaded where it is).
    void LoadAdmobBannerPlusPosition();
    void ReLoadAdmobBannerTop();
    void ReLoadAdmobBannerBottom();
    void ShowBannerTop();
    void ShowBannerBottom();
    void HideBanner();
    void DestroyBannerView();
    bool HasBannerView() const { return static_cast<bool>(_bannerView); }

    // ---- Native overlay ----
    void LoadNativeOverlayAd();
    void DestroyNativeOverlayAd();
    /// Renders (at `nativePositions`) and shows the held native overlay.
    void ShowNativeOverlayAd();
    void RenderNativeOverlayAd();
    void HideNativeOverlayAd();
    void LogResponseInfo();

    // ---- Rate-us and the store page ----
    /// Prompts (activates `streamingObj`) on every 5th call; the count lives in memory.
    void ApplyForRateUs();
    /// Prompts on every 3rd call over runs ("RateUsCounter", saved).
    void ApplyForRateUsTurnBased();
    /// Opens the app's own page in the store.
    void RateUsURLOpening();
    /// RateUsURLOpening on the next frame.
    void RateUsLink();
    void PleaseRewardPlayer(RewardType rewardType);

    // ---- Read-only views of the held adverts (tests, tools) ----
    const std::shared_ptr<engine::ads::InterstitialAd>& InterstitialAdHeld() const { return _interstitialAd; }
    const std::shared_ptr<engine::ads::RewardedAd>& RewardedAdHeld() const { return _rewardedAd; }
    const std::shared_ptr<engine::ads::AppOpenAd>& AppOpenAdHeld() const { return appOpenAd; }
    const std::shared_ptr<engine::ads::BannerView>& BannerViewHeld() const { return _bannerView; }
    const std::shared_ptr<engine::ads::NativeOverlayAd>& NativeOverlayAdHeld() const { return _nativeOverlayAd; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    // Consent and start-up.
    void RequestConsent();
    void OnConsentInfoUpdated(const std::optional<engine::ads::FormError>& error);
    void PauseGameForConsent();
    void OnConsentFormDismissed(const std::optional<engine::ads::FormError>& error);
    void ResumeGameAfterConsent();
    void ContinueAfterConsent();
    void InitAdmobSdk();
    void StartAdsLoading();
    void AssignAdIds();
    void WarnIfNoId(const char* format, const std::string& id) const;

    // Interstitial.
    void LoadAdmobInterstitialAdActual();
    void RetryLoadWithBackoff();
    void OnInterstitialPaid(const engine::ads::AdValue& value);
    void OnInterstitialImpression();
    void OnInterstitialClicked();
    void OnInterstitialOpened();
    void OnInterstitialClosed();
    void OnInterstitialFailedToShow(const engine::ads::AdError& error);

    // Rewarded.
    void LoadAdmobRewardedAdActual();
    void RetryLoadWithBackoffRewarded();
    void OnRewardedPaid(const engine::ads::AdValue& value);
    void OnRewardedImpression();
    void OnRewardedClicked();
    void OnRewardedOpened();
    void OnRewardedClosed();
    void OnRewardedFailedToShow(const engine::ads::AdError& error);

    // App-open.
    void RetryLoadWithBackoffAppOpen();
    void OnAppOpenPaid(const engine::ads::AdValue& value);
    void OnAppOpenImpression();
    void OnAppOpenClicked();
    void OnAppOpenOpened();
    void OnAppOpenClosed();
    void OnAppOpenFailedToShow(const engine::ads::AdError& error);

    // Banner.
    void LoadAdmobBanner(engine::ads::AdPosition position);
    void ReloadBannerView();
    void OnBannerLoaded();
    void OnBannerLoadFailed(const engine::ads::AdError& error);

    // Native overlay.
    void RetryLoadWithBackoffNativeOverlay();

    void RateUsURLOpeningDirect();

    /// Logs the retry line for `delay`, then doubles it up to `max`; returns the delay to wait now.
    static float NextBackoff(float& delay, float max);

    std::shared_ptr<engine::ads::BannerView> _bannerView;
    std::shared_ptr<engine::ads::InterstitialAd> _interstitialAd;
    std::shared_ptr<engine::ads::RewardedAd> _rewardedAd;
    std::shared_ptr<engine::ads::AppOpenAd> appOpenAd;
    std::shared_ptr<engine::ads::NativeOverlayAd> _nativeOverlayAd;
};

REFLECT_ENUM(AdmobManager::BannerPosition, TopCenter, TopLeft, TopRight, BottomCenter, BottomLeft, BottomRight);
REFLECT_ENUM(AdmobManager::NativeAdPos, TopCenter, TopLeft, TopRight, BottomCenter, BottomLeft, BottomRight);

}  // namespace game
