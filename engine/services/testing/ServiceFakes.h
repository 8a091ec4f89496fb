#pragma once
// Test-side handles on the platform services of the current engine: script an advert's outcome, move the UTC
// clock, cut the network, and read what was shown, opened or sent. Header-only; include it from tests (or from
// tests/common) next to an engine.
//
//   engine::test::ServiceFakes fakes;
//   fakes.ScriptRewarded(engine::ads::ShowResult::Closed);   // the next rewarded show closes without a reward
//   fakes.SetUtcNow({2024, 5, 1, 12, 0, 0});
//   fakes.CutNetwork();
//   EXPECT_EQ(fakes.Shown(engine::ads::AdFormat::Interstitial), 1);

#include <string>
#include <vector>

#include "engine/services/AdsSdk.h"
#include "engine/services/AnalyticsSdk.h"
#include "engine/services/Application.h"
#include "engine/services/Network.h"
#include "engine/services/Screen.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/UtcClock.h"

namespace engine::test {

class ServiceFakes {
public:
    // --- Ads ---
    ads::AdsSdk& Ads() const { return ads::AdsSdk::Current(); }
    /// The next show of a rewarded advert ends with `result` (a reward of `amount` `type` when earned).
    void ScriptRewarded(ads::ShowResult result, double amount = 1.0, std::string type = "Reward") const {
        ads::ShowOutcome o;
        o.result = result;
        o.reward = {std::move(type), amount};
        Ads().QueueShow(ads::AdFormat::Rewarded, o);
    }
    /// The next show of `format` fails with `code`/`message`.
    void ScriptShowFailure(ads::AdFormat format, int code = 1, std::string message = "The ad failed to show.") const {
        ads::ShowOutcome o;
        o.result = ads::ShowResult::FailedToShow;
        o.error = {code, std::move(message)};
        Ads().QueueShow(format, o);
    }
    /// The next load of `format` gets no advert (an error, or neither advert nor error when `nullAnswer`).
    void ScriptNoFill(ads::AdFormat format, int code = 3, std::string message = "No fill.",
                      bool nullAnswer = false) const {
        ads::LoadOutcome o;
        o.fill = false;
        o.error = {code, std::move(message)};
        o.nullAnswer = nullAnswer;
        Ads().QueueLoad(format, o);
    }
    /// Every later load of `format` fills with an advert that is not ready to show.
    void ScriptNotReady(ads::AdFormat format) const {
        ads::LoadOutcome o;
        o.canShow = false;
        Ads().SetDefaultLoad(format, o);
    }
    /// Consent is required and the player refuses it (ads cannot be requested afterwards).
    void ScriptConsentRefused() const {
        Ads().Consent().statusAfterUpdate = ads::ConsentStatus::Required;
        Ads().Consent().statusAfterForm = ads::ConsentStatus::Required;
        Ads().Consent().canRequestAds = false;
    }
    /// Adverts of `format` that opened (shown to the player).
    int Shown(ads::AdFormat format) const { return Ads().Count(format, "opened"); }
    int Rewards() const { return Ads().Count(ads::AdFormat::Rewarded, "reward"); }
    int Loads(ads::AdFormat format) const { return Ads().Count(format, "load"); }

    // --- Clock, network, screen, application ---
    void SetUtcNow(const UtcDateTime& time) const { UtcClock::SetNow(time); }
    void SetUtcTicks(int64_t ticks) const { UtcClock::SetNowTicks(ticks); }
    void AdvanceUtc(double seconds) const { UtcClock::AdvanceSeconds(seconds); }
    void CutNetwork() const { Network::SetReachability(Reachability::NotReachable); }
    void RestoreNetwork(Reachability via = Reachability::ViaWifi) const { Network::SetReachability(via); }
    void SetScreen(int width, int height) const { Screen::SetResolution(width, height); }
    void SetPlatform(RuntimePlatform platform) const { Application::SetPlatform(platform); }

    // --- What went out ---
    const std::vector<std::string>& OpenedUrls() const { return UrlOpener::Opened(); }
    const std::vector<AnalyticsSdk::ProgressionEvent>& SentAnalytics() const {
        return AnalyticsSdk::Current().Events();
    }
};

}  // namespace engine::test
