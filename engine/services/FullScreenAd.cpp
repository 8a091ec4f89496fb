/*
 * Runs the shared life of full-screen adverts, from load through one show to close. LoadImpl draws
 * an outcome, builds the advert if it is filled, and hands it over in a queued callback. ShowImpl
 * uses the advert up, draws a show outcome and queues either a failure or two stages: the opening
 * events, then reward and close. The queued callbacks check the SDK link before acting, and those
 * of a show also check destroyed_, so Destroy between the stages drops the second.
 */
#include "engine/services/FullScreenAd.h"

#include "engine/core/Log.h"
#include "engine/services/AdsSdk.h"

namespace engine::ads {

bool FullScreenAd::CanShow() const {
    return canShow_ && !shown_ && !destroyed_;
}

void FullScreenAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (Engine* engine = Engine::CurrentOrNull())
        if (AdsSdk* sdk = engine->FindModule<AdsSdk>()) sdk->AddRecord(format_, adUnitId_, "destroyed");
}

void FullScreenAd::LoadImpl(AdFormat format, std::string adUnitId, const AdRequest& /*request*/,
                            std::function<std::shared_ptr<FullScreenAd>(std::string adUnitId)> make,
                            std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> done,
                            const EngineObject* owner) {
    AdsSdk& sdk = AdsSdk::Current();
    sdk.AddRecord(format, adUnitId, "load");
    const LoadOutcome outcome = sdk.TakeLoad(format);
    std::shared_ptr<FullScreenAd> ad;
    // The advert is built at request time but reaches the game only through the callback, which
    // holds it alive until then. Only a filled load uses up a response id.
    if (outcome.fill) {
        ad = make(adUnitId);
        // An advert can load successfully and still refuse to show; CanShow combines this flag
        // with the shown and destroyed ones.
        ad->canShow_ = outcome.canShow;
        ad->responseInfo_ = {sdk.NextResponseId(), "DefaultAdapter"};
    }
    std::weak_ptr<AdsSdk*> link = sdk.Link();
    sdk.Deliver(
        [link, format, adUnitId, outcome, ad, done = std::move(done)] {
            auto alive = link.lock();
            if (!alive) return;
            AdsSdk& s = **alive;
            if (ad) {
                s.AddRecord(format, adUnitId, "loaded");
                done(ad, std::nullopt);
            } else {
                s.AddRecord(format, adUnitId, "load-failed");
                // Three answers are possible: an advert without an error, no advert with an error,
                // or neither when nullAnswer is set.
                done(nullptr, outcome.nullAnswer ? std::nullopt : std::optional<AdError>(outcome.error));
            }
        },
        outcome.latencySeconds, owner, fmt::format("a {} load", FormatName(format)));
}

void FullScreenAd::ShowImpl(std::function<void(const Reward&)> onReward, const EngineObject* owner) {
    Engine* engine = Engine::CurrentOrNull();
    // The advert may outlive the engine or the SDK, so both are looked up and may be null. In that
    // case no failedToShow is raised, as there is no SDK to deliver it.
    AdsSdk* sdk = engine ? engine->FindModule<AdsSdk>() : nullptr;
    if (!sdk || destroyed_) {
        Log::Warning("Ads: ignored Show on a {} advert that is destroyed or outlived its SDK", FormatName(format_));
        return;
    }
    sdk->AddRecord(format_, adUnitId_, "show");
    // A strong reference, unlike the banner's weak one: the show runs to its end even if the game
    // drops its pointer after Show. It requires the advert to be owned by a shared_ptr.
    std::shared_ptr<FullScreenAd> self = shared_from_this();
    std::weak_ptr<AdsSdk*> link = sdk->Link();
    // The outer lambda captures by reference because it runs only within this call; the queued
    // inner one outlives it and so holds copies.
    const auto deliverShowFailed = [&](const AdError& error) {
        sdk->Deliver(
            [self, link, error] {
                auto alive = link.lock();
                if (!alive || self->destroyed_) return;
                (*alive)->AddRecord(self->format_, self->adUnitId_, "show-failed");
                self->failedToShow.Raise(error);
            },
            0.0);
    };
    if (!CanShow()) {
        deliverShowFailed(AdError{4, "The ad is not ready to be shown.", "ads"});
        return;
    }
    // Set before the outcome is known, so a show that fails also uses up the advert and a new one
    // must be loaded. The refusal above draws no show outcome.
    shown_ = true;
    const ShowOutcome outcome = sdk->TakeShow(format_);
    if (outcome.result == ShowResult::FailedToShow) {
        deliverShowFailed(outcome.error);
        return;
    }
    sdk->Deliver(
        [self, link, outcome] {
            auto alive = link.lock();
            if (!alive || self->destroyed_) return;
            AdsSdk& s = **alive;
            s.AddRecord(self->format_, self->adUnitId_, "opened");
            self->opened.Raise();
            s.AddRecord(self->format_, self->adUnitId_, "impression");
            self->impressionRecorded.Raise();
            s.AddRecord(self->format_, self->adUnitId_, "paid");
            self->paid.Raise(outcome.paid);
            if (outcome.click) {
                s.AddRecord(self->format_, self->adUnitId_, "clicked");
                self->clicked.Raise();
            }
        },
        0.0);
    // Both conditions must hold: an interstitial given RewardedThenClosed just closes, and a
    // rewarded advert with another result closes without a reward.
    const bool rewarded = outcome.result == ShowResult::RewardedThenClosed && format_ == AdFormat::Rewarded;
    // Remembers whether an owner was given, since an empty ownerRef alone could mean either no
    // owner or a destroyed one. Without an owner the reward callback runs regardless.
    const bool hasOwner = owner != nullptr;
    Ref<EngineObject> ownerRef(const_cast<EngineObject*>(owner));
    // The owner is not passed to Deliver here, because its loss should cancel only the reward;
    // closed is still raised, and comes after the reward.
    sdk->Deliver(
        [self, link, outcome, rewarded, hasOwner, ownerRef, onReward = std::move(onReward)] {
            auto alive = link.lock();
            if (!alive || self->destroyed_) return;
            AdsSdk& s = **alive;
            if (rewarded) {
                s.AddRecord(self->format_, self->adUnitId_, "reward");
                if (hasOwner && !ownerRef)
                    Log::Info("Ads: dropped a reward: its listener was destroyed");
                else if (onReward)
                    onReward(outcome.reward);
            }
            s.AddRecord(self->format_, self->adUnitId_, "closed");
            self->closed.Raise();
        },
        outcome.latencySeconds);
}

void InterstitialAd::Load(std::string adUnitId, const AdRequest& request, LoadCallback callback,
                          const EngineObject* owner) {
    // The class and the format must match: LoadAs builds this class and casts the result back to
    // it without a runtime check. The two loads below follow the same rule.
    LoadAs<InterstitialAd>(AdFormat::Interstitial, std::move(adUnitId), request, std::move(callback), owner);
}

void RewardedAd::Load(std::string adUnitId, const AdRequest& request, LoadCallback callback,
                      const EngineObject* owner) {
    LoadAs<RewardedAd>(AdFormat::Rewarded, std::move(adUnitId), request, std::move(callback), owner);
}

void AppOpenAd::Load(std::string adUnitId, const AdRequest& request, LoadCallback callback, const EngineObject* owner) {
    LoadAs<AppOpenAd>(AdFormat::AppOpen, std::move(adUnitId), request, std::move(callback), owner);
}

}  // namespace engine::ads
