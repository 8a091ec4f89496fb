/*
 * Implements a banner whose visibility depends on two things: whether an advert has loaded and
 * whether the game has hidden the view. LoadAd takes the scripted outcome at once but applies it
 * in a callback queued with AdsSdk::Deliver. Show and Hide work before or after that answer,
 * because hiddenByGame_ carries the game's wish until the advert arrives. State changes are also
 * written to the SDK's records.
 */
#include "engine/services/BannerView.h"

#include "engine/core/Log.h"
#include "engine/services/AdsSdk.h"

namespace engine::ads {

// LoadAd relies on weak_from_this, so the view must be owned by a shared_ptr; otherwise its answer
// finds no view and is dropped.
std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    return std::make_shared<BannerView>(std::move(adUnitId), size, position);
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

bool BannerView::Usable(const char* what) const {
    if (destroyed_) {
        Log::Warning("Ads: ignored {} on a destroyed banner view", what);
        return false;
    }
    return true;
}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    if (!Usable("LoadAd")) return;
    AdsSdk& sdk = AdsSdk::Current();
    sdk.AddRecord(AdFormat::Banner, adUnitId_, "load");
    const LoadOutcome outcome = sdk.TakeLoad(AdFormat::Banner);
    const std::string responseId = sdk.NextResponseId();
    // Weak references let the game release the view, or the SDK go away, while an answer is
    // pending; the callback then does nothing.
    std::weak_ptr<BannerView> self = weak_from_this();
    std::weak_ptr<AdsSdk*> link = sdk.Link();
    sdk.Deliver(
        [self, link, outcome, responseId] {
            auto view = self.lock();
            auto alive = link.lock();
            if (!view || !alive || view->destroyed_) return;
            AdsSdk& s = **alive;
            if (outcome.fill) {
                view->loaded_ = true;
                view->responseInfo_ = {responseId, "DefaultAdapter"};
                s.AddRecord(AdFormat::Banner, view->adUnitId_, "loaded");
                // A reload of a visible banner adds no second "shown" record, and one hidden while
                // loading stays hidden.
                if (!view->hiddenByGame_ && !view->visible_) {
                    view->visible_ = true;
                    s.AddRecord(AdFormat::Banner, view->adUnitId_, "shown");
                }
                view->loaded.Raise();
                view->paid.Raise(AdValue{500, "USD"});
            } else {
                // A failed reload leaves loaded_, visible_ and the previous response info as they
                // were.
                s.AddRecord(AdFormat::Banner, view->adUnitId_, "load-failed");
                view->loadFailed.Raise(outcome.error);
            }
        },
        outcome.latencySeconds);
}

void BannerView::Show() {
    if (!Usable("Show")) return;
    hiddenByGame_ = false;
    if (loaded_ && !visible_) {
        visible_ = true;
        AdsSdk::Current().AddRecord(AdFormat::Banner, adUnitId_, "shown");
    }
}

void BannerView::Hide() {
    if (!Usable("Hide")) return;
    hiddenByGame_ = true;
    if (visible_) {
        visible_ = false;
        AdsSdk::Current().AddRecord(AdFormat::Banner, adUnitId_, "hidden");
    }
}

void BannerView::SetPosition(AdPosition position) {
    if (!Usable("SetPosition")) return;
    position_ = position;
}

// Looks the SDK up without assuming an engine or module exists, so a view can be destroyed during
// or after shutdown; only the record is skipped.
void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    visible_ = false;
    if (Engine* engine = Engine::CurrentOrNull())
        if (AdsSdk* sdk = engine->FindModule<AdsSdk>()) sdk->AddRecord(AdFormat::Banner, adUnitId_, "destroyed");
}

}  // namespace engine::ads
