#pragma once
// Full-screen adverts of the ads SDK stand-in: InterstitialAd, RewardedAd and AppOpenAd share FullScreenAd.
//
//   InterstitialAd::Load("unit-id", AdRequest{}, [this](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
//       if (!ad) return;                       // e says why; neither ad nor error is possible too
//       interstitial_ = ad;
//       ad->closed.Add(this, &AdsService::OnInterstitialClosed);
//   }, this);                                  // owner: the answer is dropped if this component is gone
//   if (interstitial_ && interstitial_->CanShow()) interstitial_->Show();
//
// Every answer and event arrives on the main thread at a later frame (see AdsSdk.h). An advert can be shown once:
// after Show it no longer CanShow. A show's events, in order: opened, impression, paid (and clicked when scripted)
// at the next frame; then, after the outcome's latency, the reward (rewarded adverts, when earned) and closed; or
// only failed-to-show. Showing an advert that cannot be shown raises failed-to-show. A destroyed advert raises
// nothing more; calls on it are ignored.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"

namespace engine {
class EngineObject;
}

namespace engine::ads {

class AdsSdk;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat Format() const { return format_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    /// Loaded, not yet shown, not destroyed, and the network says it is ready.
    bool CanShow() const;
    bool IsDestroyed() const { return destroyed_; }
    /// Frees the advert: it raises nothing more. Idempotent.
    void Destroy();
    ResponseInfo Response() const { return responseInfo_; }

    Event<const AdValue&> paid;
    Event<> impressionRecorded;
    Event<> clicked;
    Event<> opened;
    Event<> closed;
    Event<const AdError&> failedToShow;

protected:
    FullScreenAd(AdFormat format, std::string adUnitId) : format_(format), adUnitId_(std::move(adUnitId)) {}

    /// Shared load: asks the network, then hands `make()`'s advert (or the error) to `done` on the main thread.
    static void LoadImpl(AdFormat format, std::string adUnitId, const AdRequest& request,
                         std::function<std::shared_ptr<FullScreenAd>(std::string adUnitId)> make,
                         std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> done,
                         const EngineObject* owner);
    template <class Ad>
    static void LoadAs(AdFormat format, std::string adUnitId, const AdRequest& request,
                       typename Ad::LoadCallback callback, const EngineObject* owner) {
        LoadImpl(
            format, std::move(adUnitId), request,
            [](std::string id) -> std::shared_ptr<FullScreenAd> { return std::make_shared<Ad>(std::move(id)); },
            [callback = std::move(callback)](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                if (callback) callback(std::static_pointer_cast<Ad>(ad), std::move(error));
            },
            owner);
    }
    /// Shared show; `onReward` (rewarded adverts) runs when the reward is earned, unless its owner is gone.
    void ShowImpl(std::function<void(const Reward&)> onReward, const EngineObject* owner);

private:
    AdFormat format_;
    std::string adUnitId_;
    ResponseInfo responseInfo_;
    bool canShow_ = true;
    bool shown_ = false;
    bool destroyed_ = false;
};

class InterstitialAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    static void Load(std::string adUnitId, const AdRequest& request, LoadCallback callback,
                     const EngineObject* owner = nullptr);
    void Show() { ShowImpl({}, nullptr); }

    explicit InterstitialAd(std::string adUnitId) : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId)) {}
};

class RewardedAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
    static void Load(std::string adUnitId, const AdRequest& request, LoadCallback callback,
                     const EngineObject* owner = nullptr);
    /// `onUserEarnedReward` runs (main thread) once the player has earned the reward; never on a close without it.
    void Show(std::function<void(const Reward&)> onUserEarnedReward = {}, const EngineObject* owner = nullptr) {
        ShowImpl(std::move(onUserEarnedReward), owner);
    }

    explicit RewardedAd(std::string adUnitId) : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId)) {}
};

class AppOpenAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
    static void Load(std::string adUnitId, const AdRequest& request, LoadCallback callback,
                     const EngineObject* owner = nullptr);
    void Show() { ShowImpl({}, nullptr); }

    explicit AppOpenAd(std::string adUnitId) : FullScreenAd(AdFormat::AppOpen, std::move(adUnitId)) {}
};

}  // namespace engine::ads
