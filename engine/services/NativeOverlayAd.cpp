/*
 * Runs a native overlay advert's life, from an asynchronous load through render, show and hide to
 * destroy. Load settles the outcome at once and hands it to the callback later through
 * AdsSdk::Deliver. The advert itself keeps only flags and template values; what happens to it is
 * noted as AdsSdk records. Destroying is final, because Usable then turns the other state changes
 * into warnings.
 */
#include "engine/services/NativeOverlayAd.h"

#include "engine/core/Log.h"
#include "engine/services/AdsSdk.h"

namespace engine::ads {

void NativeOverlayAd::Load(std::string adUnitId, const AdRequest& /*request*/, const NativeAdOptions& options,
                           LoadCallback callback, const EngineObject* owner) {
    AdsSdk& sdk = AdsSdk::Current();
    sdk.AddRecord(AdFormat::NativeOverlay, adUnitId, "load");
    // The outcome is fixed when Load is called, not when the delayed delivery runs.
    const LoadOutcome outcome = sdk.TakeLoad(AdFormat::NativeOverlay);
    std::shared_ptr<NativeOverlayAd> ad;
    if (outcome.fill) {
        ad = std::make_shared<NativeOverlayAd>(adUnitId, options);
        ad->responseInfo_ = {sdk.NextResponseId(), "DefaultAdapter"};
    }
    std::weak_ptr<AdsSdk*> link = sdk.Link();
    sdk.Deliver(
        [link, adUnitId, outcome, ad, callback = std::move(callback)] {
            // If the link has expired by delivery time, nothing is recorded and the callback is
            // not called.
            auto alive = link.lock();
            if (!alive) return;
            (*alive)->AddRecord(AdFormat::NativeOverlay, adUnitId, ad ? "loaded" : "load-failed");
            if (!callback) return;
            // The callback gets an advert without an error, an error without an advert, or neither
            // when nullAnswer is set.
            if (ad)
                callback(ad, std::nullopt);
            else
                callback(nullptr, outcome.nullAnswer ? std::nullopt : std::optional<AdError>(outcome.error));
        },
        outcome.latencySeconds, owner, "a nativeOverlay load");
}

bool NativeOverlayAd::Usable(const char* what) const {
    if (destroyed_) {
        Log::Warning("Ads: ignored {} on a destroyed native overlay", what);
        return false;
    }
    return true;
}

void NativeOverlayAd::RenderTemplate(const NativeTemplateStyle& style, AdSize size, AdPosition position) {
    if (!Usable("RenderTemplate")) return;
    style_ = style;
    size_ = size;
    position_ = position;
    rendered_ = true;
}

void NativeOverlayAd::Show() {
    if (!Usable("Show")) return;
    // A repeated Show counts no second impression, but Show after Hide does count a new one.
    if (visible_) return;
    if (!rendered_) Log::Warning("Ads: a native overlay was shown before it was rendered; nothing is drawn");
    // Set before the event is raised, so a handler that calls Show again returns early instead of
    // recursing.
    visible_ = true;
    AdsSdk& sdk = AdsSdk::Current();
    sdk.AddRecord(AdFormat::NativeOverlay, adUnitId_, "shown");
    sdk.AddRecord(AdFormat::NativeOverlay, adUnitId_, "impression");
    impressionRecorded.Raise();
}

void NativeOverlayAd::Hide() {
    if (!Usable("Hide")) return;
    if (!visible_) return;
    visible_ = false;
    AdsSdk::Current().AddRecord(AdFormat::NativeOverlay, adUnitId_, "hidden");
}

void NativeOverlayAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    visible_ = false;
    // Without an engine or an AdsSdk module the advert is still marked destroyed; only the record
    // is skipped.
    if (Engine* engine = Engine::CurrentOrNull())
        if (AdsSdk* sdk = engine->FindModule<AdsSdk>()) sdk->AddRecord(AdFormat::NativeOverlay, adUnitId_, "destroyed");
}

}  // namespace engine::ads
