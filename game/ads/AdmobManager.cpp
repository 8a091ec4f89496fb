/*
 * Runs the game's adverts from the consent question to the reward, and counts when to show the
 * rate-us prompt. Start-up is a chain of callbacks: consent update, consent form, SDK
 * initialisation, choice of identifiers, then the first loads. After that each format runs its own
 * cycle of load, keep, show and load again, and a failed load is tried again after a delay that
 * doubles up to a cap. The formats share the test or live switch and the back-off helper, but each
 * has its own advert object and delay. Showing is refused while nothing is loaded.
 */
#include "game/ads/AdmobManager.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/AdsContentCodecs.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/Application.h"
#include "engine/services/BannerView.h"
#include "engine/services/ConsentInformation.h"
#include "engine/services/FullScreenAd.h"
#include "engine/services/NativeOverlayAd.h"
#include "engine/services/Screen.h"
#include "game/foundation/PrefKeys.h"

namespace game {

using engine::Log;
using engine::ads::AdError;
using engine::ads::AdPosition;
using engine::ads::AdRequest;
using engine::ads::AdValue;
using engine::ads::ConsentForm;
using engine::ads::ConsentInformation;
using engine::ads::FormError;

namespace {

/// The SDK position of a BannerPosition / NativeAdPos value; none outside 0..5.
std::optional<AdPosition> ToSdkPosition(int value) {
    switch (value) {
        case 0: return AdPosition::Top;
        case 1: return AdPosition::TopLeft;
        case 2: return AdPosition::TopRight;
        case 3: return AdPosition::Bottom;
        case 4: return AdPosition::BottomLeft;
        case 5: return AdPosition::BottomRight;
        // Callers log a warning and skip the banner or overlay, so an out-of-range number does not
        // reach the SDK as a position.
        default: return std::nullopt;
    }
}

// A load callback can bring neither an advert nor an error, so the log text covers that case too.
std::string Describe(const std::optional<AdError>& error) {
    return error ? error->ToString() : std::string("no advert and no error");
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Consent and start-up

void AdmobManager::OnWake() {
    // Runs before the instance check, so each manager that wakes applies its own log setting,
    // while only the first becomes Instance and is kept across scene loads.
    Log::SetEnabled(isLog);
    if (!Instance) {
        Instance = SelfRef<AdmobManager>();
        KeepAcrossSceneLoads();
    }
}

void AdmobManager::OnStart() {
    InitUMP();
}

void AdmobManager::OnDestroy() {
    // Comes first because the consent form may still be holding the clock at 0; without this the
    // game would stay frozen after the manager is gone.
    ResumeGameAfterConsent();
    // Dropped so that a reward arriving late cannot run code that belonged to the scene being torn
    // down.
    OnRewardEarnedCallback = nullptr;
    DestroyBannerView();
    DestroyNativeOverlayAd();
    DestroyRewardedAd();
    if (_interstitialAd) _interstitialAd->Destroy();
    if (appOpenAd) appOpenAd->Destroy();
    _interstitialAd.reset();
    appOpenAd.reset();
}

void AdmobManager::InitUMP() {
    // Starts the flow with a running clock, as PauseGameForConsent leaves a clock that is already
    // stopped alone and takes no charge of it.
    engine::Time::SetTimeScale(1.0f);
    RequestConsent();
}

void AdmobManager::RequestConsent() {
    Log::Info("Starting consent flow...");
    engine::ads::ConsentRequestParameters parameters;
    // The debug geography and test device go into the request only in this mode; otherwise the
    // parameters keep their defaults.
    if (isUMPTesting) {
        engine::ads::ConsentDebugSettings debug;
        if (umpForceEeaGeography) debug.debugGeography = engine::ads::DebugGeography::EEA;
        if (!umpTestDeviceHashedId.empty()) {
            // A wrong length is only reported; the identifier is still added to the request.
            if (umpTestDeviceHashedId.size() != 36)
                Log::Warning("AdmobManager on {}: umpTestDeviceHashedId \"{}\" is not a 36-character identifier",
                             Object().Path(), umpTestDeviceHashedId);
            debug.testDeviceHashedIds.push_back(umpTestDeviceHashedId);
        }
        parameters.debugSettings = std::move(debug);
    }
    ConsentInformation::Update(
        parameters, [this](std::optional<FormError> error) { OnConsentInfoUpdated(error); }, this);
}

void AdmobManager::OnConsentInfoUpdated(const std::optional<FormError>& error) {
    // A failed update does not end the start-up. It skips the form and lets ContinueAfterConsent
    // decide on the consent state that is already known, so a player without a connection may
    // still get as far as the SDK.
    if (error) {
        Log::Error("Consent info update failed: " + error->message);
        ContinueAfterConsent();
        return;
    }
    Log::Info("Consent info updated. Status: " + std::string(ConsentStatusName(ConsentInformation::Status())));
    // Paused before the form is asked for; OnConsentFormDismissed starts the clock again, or
    // OnDestroy if the manager goes first.
    PauseGameForConsent();
    ConsentForm::ShowIfRequired([this](std::optional<FormError> formError) { OnConsentFormDismissed(formError); },
                                this);
}

void AdmobManager::PauseGameForConsent() {
    if (engine::Time::TimeScale() <= 0.0f) return;  // someone else holds time: leave it to them
    // Marks the pause as this manager's own. ResumeGameAfterConsent acts only on this mark, so a
    // pause set by a menu, for example, is not lifted by the consent flow.
    _gameWasPausedByConsent = true;
    engine::Time::SetTimeScale(0.0f);
    Log::Info("  Game paused for consent form.");
}

void AdmobManager::OnConsentFormDismissed(const std::optional<FormError>& error) {
    // Resumed before the error is looked at, so a form that fails cannot leave the game paused.
    ResumeGameAfterConsent();
    if (error) Log::Warning("Consent form error: " + error->message);
    Log::Info("Consent form dismissed. Current status: " +
              std::string(ConsentStatusName(ConsentInformation::Status())));
    ContinueAfterConsent();
}

void AdmobManager::ResumeGameAfterConsent() {
    // Makes repeated calls harmless: the first one clears the mark, and a later one, such as from
    // OnDestroy, changes nothing. The clock returns to 1, the value InitUMP gave it.
    if (!_gameWasPausedByConsent) return;
    engine::Time::SetTimeScale(1.0f);
    _gameWasPausedByConsent = false;
    Log::Info("  Game resumed after consent form.");
}

void AdmobManager::ContinueAfterConsent() {
    // Both the error path and the form path end at this gate. When it is closed, the SDK is not
    // initialised from here and StartAdsLoading is not scheduled; running InitUMP again repeats
    // the whole flow.
    if (!ConsentInformation::CanRequestAds()) {
        Log::Warning("  Cannot request ads yet (consent not obtained).");
        return;
    }
    Log::Info("  Consent obtained or not required. Initializing the ads SDK...");
    InitAdmobSdk();
}

void AdmobManager::InitAdmobSdk() {
    engine::ads::AdsSdk::Current().Initialize(
        [this](const engine::ads::InitializationStatus& status) {
            // Adapter states are only logged. An adapter that is not ready does not hold up the
            // loading, which starts 0.2 seconds later in either case.
            for (const auto& [name, adapter] : status) {
                if (adapter.state == engine::ads::AdapterState::NotReady)
                    Log::Info("Adapter: " + name + " is not ready.");
                else
                    Log::Info("Adapter: " + name + " is initialized.");
            }
            Invoke(&AdmobManager::StartAdsLoading, 0.2f);
        },
        this);
}

void AdmobManager::StartAdsLoading() {
    // Must come before the loads, because they read the identifiers chosen here. The banner is not
    // loaded in this method; it has calls of its own.
    AssignAdIds();
    if (isLoadAdmobInterstitial) LoadAdmobInterstitialAd();
    if (isLoadAdmobRewarded) LoadAdmobRewardedAd();
    if (isLoadAdmobAppOpen) LoadAdmobAppOpenAd();
    if (isLoadAdmobNativeOverlay) LoadNativeOverlayAd();
}

void AdmobManager::AssignAdIds() {
    // Copies one complete set into the working identifiers, so the load methods need not know the
    // mode. A change of isTestMode or isAdaptiveBanner takes effect only when this runs again.
    if (isTestMode) {
        _admobBannerId = isAdaptiveBanner ? _admobBannerAdaptiveIdTest : _admobBannerIdTest;
        _admobInterstitialId = _admobInterstitialIdTest;
        _admobRewardedId = _admobRewardedIdTest;
        _admobAppOpenID = _admobAppOpenIDTest;
        _admobNativeOverlayID = _admobNativeOverlayIDTest;
        Log::Info("Test Mode");
    } else {
        _admobBannerId = isAdaptiveBanner ? _admobBannerAdaptiveIdReal : _admobBannerIdReal;
        _admobInterstitialId = _admobInterstitialIdReal;
        _admobRewardedId = _admobRewardedIdReal;
        _admobAppOpenID = _admobAppOpenIDReal;
        _admobNativeOverlayID = _admobNativeOverlayIDReal;
        Log::Info("Real Id's Mode");
    }
    // Only the formats that load now are checked here; the banner is checked when its view is made.
    const std::tuple<bool, const char*, const std::string*> chosen[] = {
        {isLoadAdmobInterstitial, "interstitial", &_admobInterstitialId},
        {isLoadAdmobRewarded, "rewarded", &_admobRewardedId},
        {isLoadAdmobAppOpen, "app-open", &_admobAppOpenID},
        {isLoadAdmobNativeOverlay, "native overlay", &_admobNativeOverlayID},
    };
    for (const auto& [loads, format, id] : chosen)
        if (loads) WarnIfNoId(format, *id);
}

// Only reports; the load that follows still goes ahead with the empty identifier.
void AdmobManager::WarnIfNoId(const char* format, const std::string& id) const {
    if (id.empty())
        Log::Warning("AdmobManager on {}: no {} ad-unit identifier is set for the {} identifiers", Object().Path(),
                     format, isTestMode ? "test" : "live");
}

// Returns the current wait and stores the next one. With a delay of 4 and a cap of 10, the calls
// return 4, 8 and 10, and then stay at 10. The delay is passed by reference so that each format
// keeps its own failure streak, which a successful load resets to kFirstRetryDelay.
float AdmobManager::NextBackoff(float& delay, float max) {
    const float now = delay;
    Log::Info("Retrying ad load in {} seconds...", now);
    delay = std::min(delay * 2.0f, max);
    return now;
}

// ---------------------------------------------------------------------------------------------------------------
// Interstitial

void AdmobManager::LoadAdmobInterstitialAd() {
    // The old advert is released before a new one is requested, so until the load succeeds
    // ShowAdmobInterstitialAd reports that nothing is ready.
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    // The request itself follows 0.3 seconds after the release. Retries and reloads enter through
    // this method, not the Actual one, so they go through the release as well.
    Invoke(&AdmobManager::LoadAdmobInterstitialAdActual, 0.3f);
}

void AdmobManager::LoadAdmobInterstitialAdActual() {
    Log::Info("Loading the interstitial ad.");
    engine::ads::InterstitialAd::Load(
        _admobInterstitialId, AdRequest{},
        [this](std::shared_ptr<engine::ads::InterstitialAd> ad, std::optional<AdError> error) {
            // The advert pointer decides success, not the error, so a callback with neither is
            // treated as a failure and tried again.
            if (!ad) {
                Log::Warning("Interstitial ad failed to load an ad with error : " + Describe(error));
                RetryLoadWithBackoff();
                return;
            }
            Log::Info("Interstitial ad loaded with response : " + ad->Response().ToString());
            _interstitialAd = ad;
            // Handlers belong to one advert object. Each load brings a new object, so they are
            // added again here.
            ad->paid.Add(this, &AdmobManager::OnInterstitialPaid);
            ad->impressionRecorded.Add(this, &AdmobManager::OnInterstitialImpression);
            ad->clicked.Add(this, &AdmobManager::OnInterstitialClicked);
            ad->opened.Add(this, &AdmobManager::OnInterstitialOpened);
            ad->closed.Add(this, &AdmobManager::OnInterstitialClosed);
            ad->failedToShow.Add(this, &AdmobManager::OnInterstitialFailedToShow);
            _retryDelay = kFirstRetryDelay;
        },
        this);
}

void AdmobManager::RetryLoadWithBackoff() {
    const float delay = NextBackoff(_retryDelay, MAX_RETRY_DELAY);
    // Removes a reload that is already waiting, such as the one OnInterstitialClosed schedules, so
    // that only the newest delay counts and two loads do not run one after the other.
    CancelInvoke(&AdmobManager::LoadAdmobInterstitialAd);
    Invoke(&AdmobManager::LoadAdmobInterstitialAd, delay);
}

void AdmobManager::ShowAdmobInterstitialAd() {
    // Showing does not start a load. When nothing is ready the call only logs, and the next advert
    // comes from the close handler or a retry.
    if (_interstitialAd && _interstitialAd->CanShow()) {
        Log::Info("Showing interstitial ad.");
        _interstitialAd->Show();
    } else {
        Log::Info("Interstitial ad is not ready yet.");
    }
}

void AdmobManager::OnInterstitialPaid(const AdValue& value) {
    Log::Info("Interstitial ad paid {} {}.", value.valueMicros, value.currencyCode);
}
void AdmobManager::OnInterstitialImpression() {
    Log::Info("Interstitial ad recorded an impression.");
}
void AdmobManager::OnInterstitialClicked() {
    Log::Info("Interstitial ad was clicked.");
}
void AdmobManager::OnInterstitialOpened() {
    Log::Info("Interstitial ad full screen content opened.");
}
void AdmobManager::OnInterstitialClosed() {
    Log::Info("Interstitial Ad full screen content closed.");
    // A full-screen advert can be shown once, so its replacement is scheduled as soon as it
    // closes. This happens before the listeners are told.
    Invoke(&AdmobManager::LoadAdmobInterstitialAd, 0.5f);
    onInterClosed.Raise();
}
void AdmobManager::OnInterstitialFailedToShow(const AdError& error) {
    Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
    // A failed show is handled like a failed load: the advert is replaced after the back-off
    // delay, which grows the same streak.
    RetryLoadWithBackoff();
}

// ---------------------------------------------------------------------------------------------------------------
// Rewarded

void AdmobManager::LoadAdmobRewardedAd() {
    // The same two steps as for the interstitial: release the old advert now, request the new one
    // 0.3 seconds later.
    DestroyRewardedAd();
    Invoke(&AdmobManager::LoadAdmobRewardedAdActual, 0.3f);
}

void AdmobManager::DestroyRewardedAd() {
    if (!_rewardedAd) return;
    _rewardedAd->Destroy();
    _rewardedAd.reset();
}

void AdmobManager::LoadAdmobRewardedAdActual() {
    Log::Info("Loading the rewarded ad.");
    engine::ads::RewardedAd::Load(
        _admobRewardedId, AdRequest{},
        [this](std::shared_ptr<engine::ads::RewardedAd> ad, std::optional<AdError> error) {
            // As with the interstitial, a missing advert counts as a failure whether or not an
            // error came with it.
            if (!ad) {
                Log::Warning("Rewarded ad failed to load an ad with error : " + Describe(error));
                RetryLoadWithBackoffRewarded();
                return;
            }
            Log::Info("Rewarded ad loaded with response : " + ad->Response().ToString());
            _rewardedAd = ad;
            ad->paid.Add(this, &AdmobManager::OnRewardedPaid);
            ad->impressionRecorded.Add(this, &AdmobManager::OnRewardedImpression);
            ad->clicked.Add(this, &AdmobManager::OnRewardedClicked);
            ad->opened.Add(this, &AdmobManager::OnRewardedOpened);
            ad->closed.Add(this, &AdmobManager::OnRewardedClosed);
            ad->failedToShow.Add(this, &AdmobManager::OnRewardedFailedToShow);
            _retryDelay_Rewarded = kFirstRetryDelay;  // as the interstitial's: a good load ends the failure streak
        },
        this);
}

void AdmobManager::RetryLoadWithBackoffRewarded() {
    // Uses a delay and a cap of its own, so failures of the interstitial do not slow down the
    // rewarded advert.
    const float delay = NextBackoff(_retryDelay_Rewarded, MAX_RETRY_DELAY_Rewarded);
    CancelInvoke(&AdmobManager::LoadAdmobRewardedAd);
    Invoke(&AdmobManager::LoadAdmobRewardedAd, delay);
}

bool AdmobManager::IsRewardedAdReady() const {
    return _rewardedAd && _rewardedAd->CanShow();
}

// Shows the advert and runs the callback once when the reward is earned. The result tells only
// whether a show was started: false means the callback was not stored and will not run, while true
// does not yet mean a reward. ShowAdmobRewardedAd is the variant that reports through an event.
bool AdmobManager::ShowAdmobRewarded_Ad(std::function<void()> callback) {
    if (!IsRewardedAdReady()) {
        Log::Info("Rewarded ad is not ready yet.");
        return false;
    }
    // Replaces a callback left by an earlier show that ended without a reward, so that one cannot
    // be paid out by this advert.
    OnRewardEarnedCallback = std::move(callback);
    Log::Info("Showing Rewarded Ad for: ");
    _rewardedAd->Show(
        [this](const engine::ads::Reward& reward) {
            Log::Info("User earned reward : {} {}", reward.amount, reward.type);
            // Taken out before the call: the callback may show another advert and store a new one.
            std::function<void()> callbackNow = std::move(OnRewardEarnedCallback);
            // A moved-from std::function is in an unspecified state, so it is cleared explicitly.
            // This must happen before the call, or it would wipe a callback stored during it.
            OnRewardEarnedCallback = nullptr;
            if (callbackNow) callbackNow();
        },
        this);
    return true;
}

// Shows the advert and raises OnUserEarnedReward with the type when the reward is earned. The
// result means the same as in ShowAdmobRewarded_Ad.
bool AdmobManager::ShowAdmobRewardedAd(RewardType rewardType) {
    if (!IsRewardedAdReady()) {
        Log::Info("Rewarded ad is not ready yet.");
        return false;
    }
    pendingRewardType = rewardType;
    Log::Info("Showing Rewarded Ad for: {}", engine::EnumName(rewardType));
    _rewardedAd->Show(
        [this, rewardType](const engine::ads::Reward& reward) {
            Log::Info("User earned reward ({}): {} {}", engine::EnumName(rewardType), reward.amount, reward.type);
            OnUserEarnedReward.Raise(rewardType, reward);
        },
        this);
    return true;
}

void AdmobManager::OnRewardedPaid(const AdValue& value) {
    Log::Info("Rewarded ad paid {} {}.", value.valueMicros, value.currencyCode);
}
void AdmobManager::OnRewardedImpression() {
    Log::Info("Rewarded ad recorded an impression.");
}
void AdmobManager::OnRewardedClicked() {
    Log::Info("Rewarded ad was clicked.");
}
void AdmobManager::OnRewardedOpened() {
    Log::Info("Rewarded ad full screen content opened.");
}
void AdmobManager::OnRewardedClosed() {
    Log::Info("Rewarded Ad full screen content closed.");
    // Nothing is pending once the advert is gone, with or without a reward; the replacement is
    // loaded half a second later.
    pendingRewardType = RewardType::None;
    Invoke(&AdmobManager::LoadAdmobRewardedAd, 0.5f);
}
void AdmobManager::OnRewardedFailedToShow(const AdError& error) {
    Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
    pendingRewardType = RewardType::None;
    RetryLoadWithBackoffRewarded();
}

void AdmobManager::PleaseRewardPlayer(RewardType /*rewardType*/) {}

// ---------------------------------------------------------------------------------------------------------------
// App-open

void AdmobManager::LoadAdmobAppOpenAd() {
    // Unlike the interstitial and rewarded loads, this one requests the new advert in the same
    // call, with no pause after the release.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    Log::Info("Loading the app open ad.");
    engine::ads::AppOpenAd::Load(
        _admobAppOpenID, AdRequest{},
        [this](std::shared_ptr<engine::ads::AppOpenAd> ad, std::optional<AdError> error) {
            if (!ad) {
                Log::Warning("App open ad failed to load an ad with error : " + Describe(error));
                RetryLoadWithBackoffAppOpen();
                return;
            }
            Log::Info("App open ad loaded with response : " + ad->Response().ToString());
            appOpenAd = ad;
            ad->paid.Add(this, &AdmobManager::OnAppOpenPaid);
            ad->impressionRecorded.Add(this, &AdmobManager::OnAppOpenImpression);
            ad->clicked.Add(this, &AdmobManager::OnAppOpenClicked);
            ad->opened.Add(this, &AdmobManager::OnAppOpenOpened);
            ad->closed.Add(this, &AdmobManager::OnAppOpenClosed);
            ad->failedToShow.Add(this, &AdmobManager::OnAppOpenFailedToShow);
            _retryDelay_AppOpen = kFirstRetryDelay;
            // A one-time wish to show: the first advert that loads while the flag is set appears
            // after 0.5 seconds. Clearing the flag keeps the reloads after each close from showing
            // themselves in an endless chain.
            if (isShowAppopen) {
                Invoke(&AdmobManager::ShowAdmobAppOpenAd, 0.5f);
                isShowAppopen = false;
            }
        },
        this);
}

void AdmobManager::RetryLoadWithBackoffAppOpen() {
    const float delay = NextBackoff(_retryDelay_AppOpen, MAX_RETRY_DELAY);
    // Keeps at most one retry waiting, as in the other formats.
    CancelInvoke(&AdmobManager::LoadAdmobAppOpenAd);
    Invoke(&AdmobManager::LoadAdmobAppOpenAd, delay);
}

void AdmobManager::ShowAdmobAppOpenAd() {
    // A missing advert, one that cannot be shown and one already on screen are all refused with
    // the same message.
    if (!appOpenAd || !appOpenAd->CanShow() || isShowingAppOpenAd) {
        Log::Error("App open ad is not ready yet.");
        return;
    }
    // Set before Show, so a second call that arrives before the opened event is refused. The close
    // and failure handlers clear it.
    isShowingAppOpenAd = true;
    Log::Info("Showing app open ad.");
    appOpenAd->Show();
}

void AdmobManager::OnAppOpenPaid(const AdValue& value) {
    Log::Info("App open ad paid {} {}.", value.valueMicros, value.currencyCode);
}
void AdmobManager::OnAppOpenImpression() {
    Log::Info("App open ad recorded an impression.");
}
void AdmobManager::OnAppOpenClicked() {
    Log::Info("App open ad was clicked.");
}
void AdmobManager::OnAppOpenOpened() {
    isShowingAppOpenAd = true;
    Log::Info("App open ad full screen content opened.");
}
void AdmobManager::OnAppOpenClosed() {
    Log::Info("App open ad full screen content closed.");
    // Cleared before the reload, so the flag no longer blocks the next advert when it is ready.
    isShowingAppOpenAd = false;
    LoadAdmobAppOpenAd();
}
void AdmobManager::OnAppOpenFailedToShow(const AdError& error) {
    Log::Error("App open ad failed to open full screen content with error : " + error.ToString());
    // Without this, a single failed show would block the later ones for good. If the load that
    // follows fails too, its callback applies the back-off.
    isShowingAppOpenAd = false;
    LoadAdmobAppOpenAd();
}

// ---------------------------------------------------------------------------------------------------------------
// Banner

void AdmobManager::LoadAdmobBanner(AdPosition position) {
    Log::Info("--LoadAdmobBanner--");
    // Size, position and handlers are set up only when there is no view yet. An existing view
    // keeps them and is just asked for a new advert.
    if (!_bannerView) {
        Log::Info("Creating banner view");
        DestroyBannerView();
        // AssignAdIds fills this identifier, so it has to run before the first banner is created.
        WarnIfNoId("banner", _admobBannerId);
        engine::ads::AdSize size = engine::ads::AdSize::Banner();
        if (isAdaptiveBanner) {
            // The SDK sizes in density-independent pixels: 160 of them per inch.
            const float safeWidthDp = engine::Screen::SafeArea().width * 160.0f / engine::Screen::Dpi();
            // A safe area 1080 pixels wide at 480 dots per inch gives 1080 * 160 / 480 = 360; the
            // cast drops a fraction.
            size = engine::ads::AdSize::AnchoredAdaptive(static_cast<int>(safeWidthDp));
        }
        _bannerView = engine::ads::BannerView::Create(_admobBannerId, size, position);
        _bannerView->loaded.Add(this, &AdmobManager::OnBannerLoaded);
        _bannerView->loadFailed.Add(this, &AdmobManager::OnBannerLoadFailed);
    }
    // Reached for a new view and for an existing one; the result arrives in OnBannerLoaded or
    // OnBannerLoadFailed.
    _bannerView->LoadAd(AdRequest{});
}

void AdmobManager::LoadAdmobBannerPlusPosition() {
    // The position comes from a field set in the content, so this call needs no argument and can
    // be listed among the operations below.
    const std::optional<AdPosition> position = ToSdkPosition(static_cast<int>(bannerPositions));
    if (!position) {
        Log::Warning("AdmobManager on {}: bannerPositions {} is not a screen position; no banner is loaded",
                     Object().Path(), static_cast<int>(bannerPositions));
        return;
    }
    LoadAdmobBanner(*position);
}

void AdmobManager::ReLoadAdmobBannerTop() {
    LoadAdmobBanner(AdPosition::Top);
}
void AdmobManager::ReLoadAdmobBannerBottom() {
    LoadAdmobBanner(AdPosition::Bottom);
}

void AdmobManager::ShowBannerTop() {
    // Shows and moves a view that already exists. Without one nothing happens, and no banner is
    // loaded.
    if (!_bannerView) return;
    _bannerView->Show();
    _bannerView->SetPosition(AdPosition::Top);
}
void AdmobManager::ShowBannerBottom() {
    if (!_bannerView) return;
    _bannerView->Show();
    _bannerView->SetPosition(AdPosition::Bottom);
}
void AdmobManager::HideBanner() {
    if (_bannerView) _bannerView->Hide();
}

void AdmobManager::DestroyBannerView() {
    if (!_bannerView) return;
    Log::Info("Destroying banner view.");
    // A retry may still be waiting from a failed load; it was meant for this view and must not
    // reach one created later.
    CancelInvoke(&AdmobManager::ReloadBannerView);
    _bannerView->Destroy();
    _bannerView.reset();
}

void AdmobManager::ReloadBannerView() {
    // Unlike LoadAdmobBanner this never creates a view, so a retry cannot bring back a banner that
    // was destroyed in the meantime.
    if (_bannerView) _bannerView->LoadAd(AdRequest{});
}

void AdmobManager::OnBannerLoaded() {
    _retryDelay_Banner = kFirstRetryDelay;
}

void AdmobManager::OnBannerLoadFailed(const AdError& error) {
    Log::Warning("Banner view failed to load an ad with error : " + error.ToString());
    const float delay = NextBackoff(_retryDelay_Banner, MAX_RETRY_DELAY);
    // The retry asks the same view again instead of building a new one, so the banner keeps its
    // place and its handlers.
    CancelInvoke(&AdmobManager::ReloadBannerView);
    Invoke(&AdmobManager::ReloadBannerView, delay);
}

// ---------------------------------------------------------------------------------------------------------------
// Native overlay

void AdmobManager::LoadNativeOverlayAd() {
    DestroyNativeOverlayAd();
    Log::Info("Loading native overlay ad.");
    engine::ads::NativeOverlayAd::Load(
        _admobNativeOverlayID, AdRequest{}, Option,
        [this](std::shared_ptr<engine::ads::NativeOverlayAd> ad, std::optional<AdError> error) {
            // The error is tested first here, then the missing advert, so that each gets its own
            // message; both lead to a retry. A loaded overlay is only kept, and appears when
            // ShowNativeOverlayAd is called.
            if (error) {
                Log::Error("Native Overlay ad failed to load an ad with error : " + error->ToString());
                RetryLoadWithBackoffNativeOverlay();
                return;
            }
            if (!ad) {
                Log::Error("Unexpected error: Native Overlay ad load event fired with  null ad and null error.");
                RetryLoadWithBackoffNativeOverlay();
                return;
            }
            Log::Info("Native Overlay ad loaded with response : " + ad->Response().ToString());
            _nativeOverlayAd = ad;
            _retryDelay_NativeOverlay = kFirstRetryDelay;
        },
        this);
}

void AdmobManager::RetryLoadWithBackoffNativeOverlay() {
    const float delay = NextBackoff(_retryDelay_NativeOverlay, MAX_RETRY_DELAY);
    // Cancelling first leaves one pending load, timed by the newest delay.
    CancelInvoke(&AdmobManager::LoadNativeOverlayAd);
    Invoke(&AdmobManager::LoadNativeOverlayAd, delay);
}

void AdmobManager::DestroyNativeOverlayAd() {
    if (!_nativeOverlayAd) return;
    Log::Info("Destroying Native Overlay ad.");
    _nativeOverlayAd->Destroy();
    _nativeOverlayAd.reset();
}

void AdmobManager::ShowNativeOverlayAd() {
    if (!_nativeOverlayAd) return;
    Log::Info("Rendering Native Overlay ad.");
    // The template is rendered on each show, so changes to the style, size or position fields made
    // since the last show are picked up.
    RenderNativeOverlayAd();
    Log::Info("Showing Native Overlay ad.");
    _nativeOverlayAd->Show();
}

void AdmobManager::RenderNativeOverlayAd() {
    if (!_nativeOverlayAd) return;
    Log::Info("Rendering Native Overlay ad.");
    const std::optional<AdPosition> position = ToSdkPosition(static_cast<int>(nativePositions));
    if (!position) {
        Log::Warning("AdmobManager on {}: nativePositions {} is not a screen position; the overlay is not rendered",
                     Object().Path(), static_cast<int>(nativePositions));
        return;
    }
    // The same number serves as width and height, so the overlay is square. The rule in the
    // reflection block below asks for a value above 0.
    _nativeOverlayAd->RenderTemplate(Style, engine::ads::AdSize{nativeAdSize, nativeAdSize, false}, *position);
}

void AdmobManager::HideNativeOverlayAd() {
    if (!_nativeOverlayAd) return;
    Log::Info("Hiding Native Overlay ad.");
    _nativeOverlayAd->Hide();
}

void AdmobManager::LogResponseInfo() {
    if (_nativeOverlayAd) Log::Info(_nativeOverlayAd->Response().ToString());
}

// ---------------------------------------------------------------------------------------------------------------
// Rate-us and the store page

void AdmobManager::ApplyForRateUs() {
    Log::Info("N{}", nnn);
    ++nnn;
    // Counting from 0, four calls pass without the panel and the fifth shows it; the reset below
    // then starts the next round. If streamingObj is not set, the round still ends but nothing is
    // shown.
    if (nnn % 5 == 0 && streamingObj) {
        streamingObj->SetActive(true);
        Log::Info("RAte US PAnel Required");
    } else {
        Log::Info("do not show any rate us");
    }
    if (nnn == 5) nnn = 0;
}

void AdmobManager::ApplyForRateUsTurnBased() {
    // Unlike ApplyForRateUs, this count is kept in the preferences and goes on after a restart. A
    // stored 0 or 1 only counts up; a stored 2 becomes 3, which shows the prompt and puts the
    // stored value back to 0.
    int stored = keys::Get(keys::RateUsCounter);
    if (stored < 0 || stored > 2) {
        // The counter only ever holds 0..2; anything else would never reach the prompt's reset again.
        Log::Warning("RateUsCounter holds {} (expected 0..2); counting from 0", stored);
        stored = 0;
    }
    keys::Set(keys::RateUsCounter, stored + 1);
    _n = stored + 1;
    Log::Info("{}_n_please", _n);
    if (_n % 3 == 0 && streamingObj) {
        Log::Info("show rate us plzzz");
        streamingObj->SetActive(true);
    } else {
        Log::Info("do not show any rate us");
    }
    if (_n == 3) keys::Set(keys::RateUsCounter, 0);
    // Saved in each call, so a count is not lost when the game closes soon afterwards.
    engine::Prefs::Save();
}

void AdmobManager::RateUsURLOpening() {
    // The application's identifier is appended directly, so storeDetailsAddress must end right
    // where the identifier belongs.
    engine::Application::OpenUrl(storeDetailsAddress + engine::Application::Identifier());
}

void AdmobManager::RateUsURLOpeningDirect() {
    RateUsURLOpening();
}

void AdmobManager::RateUsLink() {
    Invoke(&AdmobManager::RateUsURLOpeningDirect, 0.0f);
}

// Lists members by name, so renaming one means changing it here too. Running state such as the
// retry delays, the loaded adverts and the consent mark stays out of the field list.
// ShowAdmobRewarded_Ad takes a C++ callback and is not among the operations; the variant with a
// reward type is.
REFLECT_COMPONENT(AdmobManager,
                  FIELDS(_admobBannerIdTest, _admobBannerAdaptiveIdTest, _admobInterstitialIdTest, _admobRewardedIdTest,
                         _admobAppOpenIDTest, _admobNativeOverlayIDTest, _admobBannerIdReal, _admobBannerAdaptiveIdReal,
                         _admobInterstitialIdReal, _admobRewardedIdReal, _admobAppOpenIDReal, _admobNativeOverlayIDReal,
                         isAdaptiveBanner, bannerPositions, isLoadAdmobInterstitial, isLoadAdmobRewarded,
                         isLoadAdmobAppOpen, isLoadAdmobNativeOverlay, streamingObj, isTestMode, isUMPTesting,
                         umpTestDeviceHashedId, umpForceEeaGeography, nativeAdSize, nativePositions, Option, Style,
                         isLog, storeDetailsAddress, isAdmobBanner, rateUsLink),
                  RULES(Above(nativeAdSize, 0)),
                  OPERATIONS(InitUMP, LoadAdmobInterstitialAd, LoadAdmobRewardedAd, LoadAdmobAppOpenAd,
                             LoadNativeOverlayAd, DestroyRewardedAd, DestroyNativeOverlayAd, ShowAdmobInterstitialAd,
                             ShowAdmobRewardedAd, ShowAdmobAppOpenAd, ShowNativeOverlayAd, RenderNativeOverlayAd,
                             LogResponseInfo, HideNativeOverlayAd, LoadAdmobBannerPlusPosition, ReLoadAdmobBannerTop,
                             ReLoadAdmobBannerBottom, ShowBannerTop, ShowBannerBottom, HideBanner, DestroyBannerView,
                             ApplyForRateUs, ApplyForRateUsTurnBased, RateUsURLOpening, RateUsLink,
                             PleaseRewardPlayer));

}  // namespace game
