// The ads service: start-up and consent, the choice of identifiers, pre-loading, every format's show rules, the
// back-off retries, the reward callback contract, the rate-us counters and the store link.

#include <gmock/gmock.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/Application.h"
#include "engine/services/BannerView.h"
#include "engine/services/FullScreenAd.h"
#include "engine/services/NativeOverlayAd.h"
#include "engine/services/Screen.h"
#include "game/foundation/PrefKeys.h"
#include "tests/game/ads/AdsFixture.h"

namespace game::test {
namespace {

using engine::LogLevel;
using engine::ads::AdFormat;
using engine::ads::AdPosition;
using engine::ads::AdSize;
using engine::ads::ConsentStatus;
using engine::ads::ShowResult;
using ::testing::ElementsAre;

// Boots an ads manager from scene JSON against a scripted ads SDK, calls its show, load and
// rate-us methods, then steps frames and compares the outcome with the log, the SDK's records and
// the manager's own state. Scripted answers are queued before the call that uses them up, so the
// order of script, call and step matters. Time is simulated at 60 frames a second: delays are read
// as frame differences divided by 60, with a tolerance of a few frames. Cases that loop inside one
// test restart and clear the log first, because log checks search everything logged since the last
// clear.
class AdmobTest : public AdsFixture {};

// ---- Start-up and consent ----

TEST_F(AdmobTest, StartUpPreloadsTheFlaggedFormatsWithTheChosenIdentifiers) {
    struct Case {
        bool testMode;
        const char* modeLine;
        const char* prefix;
    };
    // Both rows run the same start-up; the prefix alone tells which set of identifiers reached the
    // SDK.
    for (const Case& c : {Case{true, "Test Mode", "test-"}, Case{false, "Real Id's Mode", "live-"}}) {
        SCOPED_TRACE(c.modeLine);
        Restart(false);
        log.Clear();
        const std::string p = c.prefix;
        // BootScene already writes isTestMode as true, so the live case puts that key in the
        // object twice and relies on the later value being the one that counts.
        AdmobManager& ads = Boot(std::string(R"("isTestMode": )") + (c.testMode ? "true" : "false") +
                                 R"(, "isLoadAdmobInterstitial": true, "isLoadAdmobRewarded": true,
                                     "isLoadAdmobNativeOverlay": true)");
        EXPECT_TRUE(log.Contains(c.modeLine));
        EXPECT_THAT(LoadIds(AdFormat::Interstitial), ElementsAre(p + "inter"));
        EXPECT_THAT(LoadIds(AdFormat::Rewarded), ElementsAre(p + "rewarded"));
        EXPECT_THAT(LoadIds(AdFormat::NativeOverlay), ElementsAre(p + "native"));
        EXPECT_TRUE(LoadIds(AdFormat::AppOpen).empty()) << "not flagged";
        EXPECT_TRUE(LoadIds(AdFormat::Banner).empty()) << "no banner at start-up";
        // The banner identifier is chosen at start-up although no banner is loaded, so a later
        // banner call finds it ready.
        EXPECT_EQ(ads._admobBannerId, p + "banner");
        EXPECT_TRUE(ads.InterstitialAdHeld() && ads.RewardedAdHeld() && ads.NativeOverlayAdHeld());
        for (const char* line :
             {"Starting consent flow...", "Consent info updated. Status: NotRequired",
              "Consent form dismissed. Current status: NotRequired", "Adapter: DefaultAdapter is initialized.",
              "Loading the interstitial ad.", "Interstitial ad loaded with response : ", "Loading the rewarded ad.",
              "Rewarded ad loaded with response : ", "Loading native overlay ad.",
              "Native Overlay ad loaded with response : "})
            EXPECT_TRUE(log.Contains(line)) << line;
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "ad-unit identifier")) << "every identifier is set";
        // The at call throws if consent was never requested, so a skipped consent step fails here
        // and does not pass unnoticed.
        EXPECT_FALSE(Sdk().ConsentRequests().at(0).debugSettings) << "no debug settings without isUMPTesting";
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

TEST_F(AdmobTest, AdaptersAreReportedAndLoadingStartsAFifthOfASecondAfterTheSdkStart) {
    Sdk().SetAdapters(
        {{"Alpha", {engine::ads::AdapterState::NotReady, ""}}, {"Beta", {engine::ads::AdapterState::Ready, ""}}});
    // Boot would run a whole scaled second and pass the moment being measured, so the scene is
    // loaded by hand and stepped frame by frame.
    LoadScene(BootScene(R"("isLoadAdmobAppOpen": true)"), "Boot");
    StepUntil([&] { return Sdk().IsInitialized(); });
    EXPECT_TRUE(log.Contains("Adapter: Alpha is not ready."));
    EXPECT_TRUE(log.Contains("Adapter: Beta is initialized."));
    const uint64_t started = Frame();
    StepUntil([&] { return Count(AdFormat::AppOpen, "load") == 1; });
    // 0.2 s is 12 frames; with the tolerance of 2.5 frames, a difference of 10 to 14 passes.
    EXPECT_NEAR(static_cast<double>(Frame() - started) / 60.0, 0.2, 2.5 / 60.0);
}

TEST_F(AdmobTest, MissingIdentifiersAndTheDebugLogSwitch) {
    // The scene is written out by hand because BootScene fills in every identifier. With no
    // isTestMode here, the warnings speak of the live identifiers.
    LoadScene(R"({ "objects": [ { "name": "Ads", "components": [ { "type": "AdmobManager",
        "isLoadAdmobInterstitial": true } ] } ] })",
              "Boot");
    AdvanceScaled(1.0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no interstitial ad-unit identifier is set for the live identifiers"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "no rewarded ad-unit identifier")) << "only formats in use";
    // No flag in this scene asks for a banner, so the banner must be requested before its missing
    // identifier is looked for in the log.
    Get<AdmobManager>("/Ads").LoadAdmobBannerPlusPosition();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no banner ad-unit identifier is set for the live identifiers"));
    EXPECT_TRUE(engine::Log::Enabled());

    LoadScene(R"({ "objects": [ { "name": "Quiet", "components": [ { "type": "AdmobManager", "isLog": false } ] } ] })",
              "Other");
    EXPECT_FALSE(engine::Log::Enabled()) << "isLog switches the whole game's log";
    // The switch belongs to engine::Log and outlives this manager, so it is turned on again before
    // the test ends.
    engine::Log::SetEnabled(true);
}

TEST_F(AdmobTest, TimeStandsStillOnlyWhileTheConsentFormMayShow) {
    // Required before the form and Obtained after it is the pair that takes the manager through
    // both the pause and the resume.
    Sdk().Consent().statusAfterUpdate = ConsentStatus::Required;
    Sdk().Consent().statusAfterForm = ConsentStatus::Obtained;
    Sdk().Consent().latencySeconds = 0.5;
    LoadScene(BootScene(R"("isUMPTesting": true, "umpForceEeaGeography": true,
                           "umpTestDeviceHashedId": "2077EF9A-6385-4D8B-9E0A-6C0B6A0A4F21")"),
              "Boot");
    // The wait counts frames and not scaled seconds, since the scaled clock stands still at time
    // scale 0.
    StepUntil([&] { return log.Contains("  Game paused for consent form."); });
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(log.Contains("Consent info updated. Status: Required"));
    EXPECT_EQ(Sdk().ConsentFormsShown(), 1);
    StepUntil([&] { return log.Contains("  Game resumed after consent form."); });
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("Consent form dismissed. Current status: Obtained"));
    // Scaled time moves again after the resume, so one second is enough for the SDK start that
    // follows the consent.
    AdvanceScaled(1.0);
    EXPECT_TRUE(Sdk().IsInitialized());

    const auto& debug = Sdk().ConsentRequests().at(0).debugSettings;
    ASSERT_TRUE(debug);
    EXPECT_EQ(debug->debugGeography, engine::ads::DebugGeography::EEA);
    EXPECT_THAT(debug->testDeviceHashedIds, ElementsAre("2077EF9A-6385-4D8B-9E0A-6C0B6A0A4F21"));
}

TEST_F(AdmobTest, APauseThatSomeoneElseHoldsIsLeftAlone) {
    Sdk().Consent().statusAfterUpdate = ConsentStatus::Required;
    LoadScene(BootScene(R"("isUMPTesting": true)"), "Boot");
    Step();  // start: time scale 1, consent requested
    // The pause has to come after the first step: start-up sets the time scale to 1 and would undo
    // an earlier one.
    engine::Time::SetTimeScale(0.0f);
    StepUntil([&] { return log.Contains("Consent form dismissed."); });
    // Three more frames give a late resume the chance to show itself before the time scale is
    // read.
    Step(3);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(log.Contains("Game paused for consent form."));
    EXPECT_FALSE(log.Contains("Game resumed after consent form."));
    // This scene sets isUMPTesting without the geography or device fields, so the checks below
    // read their defaults.
    const auto& debug = Sdk().ConsentRequests().at(0).debugSettings;
    ASSERT_TRUE(debug) << "isUMPTesting attaches debug settings";
    EXPECT_EQ(debug->debugGeography, engine::ads::DebugGeography::Disabled) << "forced geography is off by default";
    EXPECT_TRUE(debug->testDeviceHashedIds.empty()) << "no test device by default";
}

TEST_F(AdmobTest, RefusedOrFailedConsentLeavesTheGameRunningWithoutAds) {
    struct Case {
        const char* name;
        // Changes the refused script for one case, so a row states just what differs from a plain
        // refusal.
        std::function<void(engine::ads::ConsentScript&)> script;
        // The level is part of the expectation: a refusal is logged as Info, a failed update as
        // Error and a failed form as Warning.
        LogLevel level;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"refused", [](auto&) {}, LogLevel::Info, "Consent form dismissed. Current status: Required"},
        {"update failed",
         [](auto& s) {
             s.updateError = engine::ads::FormError{1, "Network down"};
         },
         LogLevel::Error, "Consent info update failed: Network down"},
        {"form failed",
         [](auto& s) {
             s.statusAfterUpdate = ConsentStatus::Required;
             s.formError = engine::ads::FormError{2, "Form unavailable"};
             // Emptying canRequestAds keeps this case from resting on a fixed answer; ads must
             // still be held back after the form fails.
             s.canRequestAds.reset();
         },
         LogLevel::Warning, "Consent form error: Form unavailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(false);
        log.Clear();
        // The refusal is scripted first and the case's own changes go on top; the other way round,
        // the refusal could overwrite them.
        fakes.ScriptConsentRefused();
        c.script(Sdk().Consent());
        AdmobManager& ads = Boot(R"("isLoadAdmobInterstitial": true, "isLoadAdmobRewarded": true,
                                    "isLoadAdmobAppOpen": true, "isLoadAdmobNativeOverlay": true)");
        EXPECT_TRUE(log.Contains(c.level, c.line));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "  Cannot request ads yet (consent not obtained)."));
        // Loading waits for the SDK start, and that waits for consent, so all four flagged formats
        // stay at zero loads.
        EXPECT_FALSE(Sdk().IsInitialized());
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::NativeOverlay})
            EXPECT_EQ(Count(f, "load"), 0);

        int rewards = 0;
        // The caller learns of the refusal from the return value. The callback is not kept for
        // later, as the count is still 0 ten seconds on.
        EXPECT_FALSE(ads.ShowAdmobRewarded_Ad([&] { ++rewards; }));
        ads.ShowAdmobInterstitialAd();
        AdvanceScaled(10.0);  // the game goes on: scaled time advances
        EXPECT_EQ(rewards, 0);
        EXPECT_TRUE(log.Contains("Rewarded ad is not ready yet."));
        EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet."));
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

// ---- Back-off ----

struct BackoffCase {
    // Serves both as the suffix of the test's name and as the text printed when a case fails.
    const char* name;
    AdFormat format;
    // A plain function pointer is enough because the lambdas in the list capture nothing; one that
    // captures would not convert.
    void (*show)(AdmobManager&);
    // The log is searched for this as part of a line, so the text can stop after the error code
    // and leave out the message.
    const char* failureLine;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BackoffCase. Without it a failure prints the raw bytes of the struct.
void PrintTo(const BackoffCase& c, std::ostream* os) {
    *os << c.name;
}

// Value-parameterised tests need a fixture of their own, since GoogleTest does not let one suite
// mix two fixture classes.
class AdmobBackoffTest : public AdsFixture, public ::testing::WithParamInterface<BackoffCase> {};

// The delay starts at 5 s, doubles with each failure in a row and is capped at 60: 5, 10, 20, 40,
// then 80 and 160 both become 60. A failed show and a failed load count towards the same series.
TEST_P(AdmobBackoffTest, DelaysDoubleUpToAMinuteAndStartOverAfterASuccessfulLoad) {
    const BackoffCase& c = GetParam();
    AdmobManager& ads = Boot(R"("isLoadAdmobInterstitial": true, "isLoadAdmobRewarded": true)");
    // The first show needs a held advert; without one it would be turned down as not ready and the
    // scripted show failure would stay unused.
    ASSERT_EQ(Count(c.format, "loaded"), 1);

    // A failed show, then five failed loads in a row, then a good load.
    fakes.ScriptShowFailure(c.format);
    // Each call queues one refusal. The first five retries use them up, so the sixth retry gets an
    // advert.
    for (int i = 0; i < 5; ++i) fakes.ScriptNoFill(c.format);
    log.Clear();
    c.show(ads);
    // The delays add up to 195 s and the six waits of 0.3 s to 1.8 s, so the good load goes out
    // after about 196.8 s, just inside the 200.
    AdvanceScaled(200.0);

    EXPECT_TRUE(log.Contains(LogLevel::Error, c.failureLine));
    EXPECT_THAT(LinesStartingWith("Retrying ad load in"),
                ElementsAre("Retrying ad load in 5 seconds...", "Retrying ad load in 10 seconds...",
                            "Retrying ad load in 20 seconds...", "Retrying ad load in 40 seconds...",
                            "Retrying ad load in 60 seconds...", "Retrying ad load in 60 seconds..."));
    // Clearing the log did not clear the SDK's records, so the start-up load is still among the
    // loads collected below.
    const std::vector<uint64_t> failures = Frames(c.format, {"show-failed", "load-failed"});
    const std::vector<uint64_t> loads = Frames(c.format, {"load"});
    // These sizes are asserted, not just expected, because the loop below indexes both vectors.
    ASSERT_EQ(failures.size(), 6u);
    ASSERT_EQ(loads.size(), 7u);  // the start-up load and six retries
    const double delays[] = {5, 10, 20, 40, 60, 60};
    // Load 0 is the start-up load, so failure i is answered by load i + 1. For i = 2 the gap is 20
    // + 0.3 s, or 1218 frames.
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The retry asks for a load after the delay; the load itself goes out 0.3 s later.
        EXPECT_NEAR(static_cast<double>(loads[i + 1] - failures[i]) / 60.0, delays[i] + 0.3, 2.5 / 60.0);
    }
    // One is the start-up load and the other the sixth retry. The second show below depends on
    // that advert being held.
    ASSERT_EQ(Count(c.format, "loaded"), 2);

    fakes.ScriptShowFailure(c.format);
    log.Clear();
    c.show(ads);
    // Two frames are enough because the retry line is written when the failure is reported, not
    // when the delay has passed.
    Step(2);
    EXPECT_THAT(LinesStartingWith("Retrying ad load in"), ElementsAre("Retrying ad load in 5 seconds..."))
        << "a successful load starts the delays over";
}

// Covers the two full-screen formats whose failed show goes through the back-off; the app-open
// format reloads at once and is tested on its own. The rewarded row passes an empty callback,
// which the manager has to accept. The last lambda names the tests, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, AdmobBackoffTest,
    ::testing::Values(BackoffCase{"Interstitial", AdFormat::Interstitial,
                                  [](AdmobManager& a) { a.ShowAdmobInterstitialAd(); },
                                  "Interstitial ad failed to open full screen content with error : Code: 1"},
                      BackoffCase{"Rewarded", AdFormat::Rewarded, [](AdmobManager& a) { a.ShowAdmobRewarded_Ad({}); },
                                  "Rewarded ad failed to open full screen content with error : Code: 1"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdmobTest, AFormatWhoseLoadFailsIsRetried) {
    struct Case {
        const char* flag;
        AdFormat format;
        // Turns each format's held pointer into a bool, so one loop can check four different
        // advert types.
        std::function<bool(AdmobManager&)> held;
    };
    const std::vector<Case> cases = {
        {"isLoadAdmobInterstitial", AdFormat::Interstitial, [](AdmobManager& a) { return !!a.InterstitialAdHeld(); }},
        {"isLoadAdmobRewarded", AdFormat::Rewarded, [](AdmobManager& a) { return !!a.RewardedAdHeld(); }},
        {"isLoadAdmobAppOpen", AdFormat::AppOpen, [](AdmobManager& a) { return !!a.AppOpenAdHeld(); }},
        {"isLoadAdmobNativeOverlay", AdFormat::NativeOverlay,
         [](AdmobManager& a) { return !!a.NativeOverlayAdHeld(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        Restart(false);
        log.Clear();
        // One refusal is queued before the boot, so the start-up load takes it and the retry
        // succeeds.
        fakes.ScriptNoFill(c.format);
        AdmobManager& ads = Boot(std::string("\"") + c.flag + "\": true");
        EXPECT_FALSE(c.held(ads));
        EXPECT_TRUE(log.Contains("Retrying ad load in 5 seconds..."));
        // The retry goes out about 5.3 s after the failure, which six seconds cover.
        AdvanceScaled(6.0);
        EXPECT_GE(Count(c.format, "load"), 2);  // an app-open advert also shows once and reloads
        // Exactly one failure shows that the later loads were answered with an advert.
        EXPECT_EQ(Count(c.format, "load-failed"), 1);
        EXPECT_TRUE(c.held(ads)) << "the retry loaded it";
    }
    // The log was last cleared at the start of the native overlay case, so this check depends on
    // that case staying last in the list.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Native Overlay ad failed to load an ad with error : Code: 3, Message: No fill."));
}

// ---- Interstitial ----

TEST_F(AdmobTest, AnInterstitialShowsOnlyWhenReadyAndIsReloadedAfterItCloses) {
    AdmobManager& ads = Boot(R"("isLoadAdmobInterstitial": true)");
    int closedEvents = 0;
    // The event is static and outlives the manager, and the handler writes to a local by
    // reference. It is added under this as its owner so that the RemoveAll at the end can find it.
    AdmobManager::onInterClosed.Add(this, std::function<void()>([&] { ++closedEvents; }));
    ads.ShowAdmobInterstitialAd();
    EXPECT_TRUE(log.Contains("Showing interstitial ad."));
    log.Clear();
    // Called in the same frame as the first show, before any close or reload can have happened.
    ads.ShowAdmobInterstitialAd();
    EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet.")) << "a shown advert cannot show again";
    // The scripted advert opens, records its impression and payment and closes within two frames.
    Step(2);
    EXPECT_EQ(fakes.Shown(AdFormat::Interstitial), 1);
    EXPECT_EQ(closedEvents, 1);
    for (const char* line : {"Interstitial ad full screen content opened.", "Interstitial ad recorded an impression.",
                             "Interstitial ad paid 1000 USD.", "Interstitial Ad full screen content closed."})
        EXPECT_TRUE(log.Contains(line)) << line;
    // The reload is due 0.8 s after the close. At 0.7 s, plus up to two frames already stepped, it
    // is still pending; the further 0.2 s takes it past the mark.
    AdvanceScaled(0.7);
    EXPECT_EQ(Count(AdFormat::Interstitial, "load"), 1) << "the reload waits 0.5 s, then 0.3 s";
    AdvanceScaled(0.2);
    EXPECT_EQ(Count(AdFormat::Interstitial, "load"), 2);
    // The load goes out in one frame and is answered by the next, so the advert is not looked for
    // until then.
    Step();
    EXPECT_TRUE(ads.InterstitialAdHeld() && ads.InterstitialAdHeld()->CanShow());
    AdmobManager::onInterClosed.RemoveAll(this);
}

// ---- Rewarded ----

TEST_F(AdmobTest, TheRewardCallbackRunsOnceOnlyOnAnEarnedRewardAndTheNewestRequestWins) {
    AdmobManager& ads = Boot(R"("isLoadAdmobRewarded": true)");
    // Separate counters tell which request was paid: first is closed early, refused is turned
    // down, second earns its reward.
    int first = 0, second = 0, refused = 0;
    std::thread::id calledOn;

    // The result is scripted before the show, because it applies to the next rewarded show.
    fakes.ScriptRewarded(ShowResult::Closed);
    EXPECT_TRUE(ads.ShowAdmobRewarded_Ad([&] { ++first; }));
    EXPECT_TRUE(log.Contains("Showing Rewarded Ad for: "));
    EXPECT_FALSE(ads.ShowAdmobRewarded_Ad([&] { ++refused; })) << "the advert is in use: the caller learns at once";
    EXPECT_TRUE(log.Contains("Rewarded ad is not ready yet."));
    Step(2);
    EXPECT_TRUE(log.Contains("Rewarded Ad full screen content closed."));
    EXPECT_EQ(first, 0) << "closed before the reward";
    EXPECT_TRUE(static_cast<bool>(ads.OnRewardEarnedCallback)) << "kept until the next show replaces it";

    // The next show has to wait for the reload that follows the close, otherwise it would be
    // refused and the stored callback would not be replaced.
    StepUntil([&] { return ads.IsRewardedAdReady(); });
    fakes.ScriptRewarded(ShowResult::RewardedThenClosed, 5, "coins");
    EXPECT_TRUE(ads.ShowAdmobRewarded_Ad([&] {
        ++second;
        calledOn = std::this_thread::get_id();
    }));
    Step(2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0) << "the newer request replaced the older one";
    EXPECT_EQ(calledOn, std::this_thread::get_id()) << "on the main thread";
    EXPECT_TRUE(log.Contains("User earned reward : 5 coins"));
    // The callback is let go once it has been paid, so the same request cannot be rewarded twice.
    EXPECT_FALSE(ads.OnRewardEarnedCallback);

    StepUntil([&] { return ads.IsRewardedAdReady(); });
    // Two more seconds would bring out a late or repeated call.
    AdvanceScaled(2.0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(refused, 0);
}

TEST_F(AdmobTest, TheTypedRewardedShowRaisesTheRewardEvent) {
    AdmobManager& ads = Boot(R"("isLoadAdmobRewarded": true)");
    std::vector<RewardType> earned;
    // The event passes the reward type along with the SDK's reward, since the SDK's own amount and
    // name do not tell a revive from cash.
    ads.OnUserEarnedReward.Add(this, std::function<void(RewardType, const engine::ads::Reward&)>(
                                         [&](RewardType type, const engine::ads::Reward& reward) {
                                             earned.push_back(type);
                                             EXPECT_EQ(reward.amount, 1.0);
                                         }));
    EXPECT_TRUE(ads.ShowAdmobRewardedAd(RewardType::Revive));
    // Read before the next step: the type has to be stored when the show starts, as the reward
    // handler looks it up later.
    EXPECT_EQ(ads.pendingRewardType, RewardType::Revive);
    EXPECT_TRUE(log.Contains("Showing Rewarded Ad for: Revive"));
    Step(2);
    // The handler received Revive although the pending type is None by now, so the reward is
    // handled before the close clears it.
    EXPECT_THAT(earned, ElementsAre(RewardType::Revive));
    EXPECT_TRUE(log.Contains("User earned reward (Revive): 1 Reward"));
    EXPECT_EQ(ads.pendingRewardType, RewardType::None) << "cleared on close";
    // The advert has been used and its reload is not due yet, so the typed show reports the
    // refusal by its return value.
    EXPECT_FALSE(ads.ShowAdmobRewardedAd(RewardType::Cash));
}

// ---- App-open ----

TEST_F(AdmobTest, TheAppOpenAdvertShowsOnceHalfASecondAfterItsFirstLoad) {
    // The boot helper's full second would run past the first load and the show that follows, so
    // the scene is loaded by hand.
    LoadScene(BootScene(R"("isLoadAdmobAppOpen": true)"), "Boot");
    AdmobManager& ads = Get<AdmobManager>("/Ads");
    StepUntil([&] { return log.Contains("App open ad loaded with response : "); });
    const uint64_t loaded = Frame();
    StepUntil([&] { return fakes.Shown(AdFormat::AppOpen) == 1; });
    // Half a second is 30 frames; a difference of 27 to 33 passes.
    EXPECT_NEAR(static_cast<double>(Frame() - loaded) / 60.0, 0.5, 3.5 / 60.0);
    EXPECT_TRUE(log.Contains("Showing app open ad."));

    // Five seconds leave ample time for the close and the reload, and for a second show if the
    // half-second rule applied again.
    AdvanceScaled(5.0);
    EXPECT_TRUE(log.Contains("App open ad full screen content closed."));
    EXPECT_EQ(Count(AdFormat::AppOpen, "load"), 2) << "reloaded at once after it closed";
    EXPECT_EQ(fakes.Shown(AdFormat::AppOpen), 1) << "the reloaded advert is kept, not shown";
    ASSERT_TRUE(ads.AppOpenAdHeld() && ads.AppOpenAdHeld()->CanShow());

    // The automatic show happens once, but a direct call can still use the reloaded advert.
    ads.ShowAdmobAppOpenAd();
    log.Clear();
    ads.ShowAdmobAppOpenAd();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "App open ad is not ready yet.")) << "one is already showing";
    Step(2);
    EXPECT_EQ(fakes.Shown(AdFormat::AppOpen), 2);
}

TEST_F(AdmobTest, AnAppOpenShowFailureReloadsAtOnce) {
    // Scripted before the boot because the manager shows this format by itself, with no call from
    // the test.
    fakes.ScriptShowFailure(AdFormat::AppOpen);
    AdmobManager& ads = Boot(R"("isLoadAdmobAppOpen": true)");
    StepUntil([&] { return log.Contains(LogLevel::Error, "App open ad failed to open full screen content"); });
    Step(2);
    EXPECT_FALSE(ads.isShowingAppOpenAd);
    // The second load is there within two frames of the error, with no 5 s back-off in between.
    EXPECT_EQ(Count(AdFormat::AppOpen, "load"), 2);
    EXPECT_EQ(fakes.Shown(AdFormat::AppOpen), 0);
}

// ---- Native overlay ----

TEST_F(AdmobTest, TheNativeOverlayRendersAtItsCornerWithItsTemplateAndHides) {
    // Style and Option are nested objects in the component's JSON. Option is read back from the
    // loaded advert and Style after it has been rendered.
    AdmobManager& ads = Boot(R"("isLoadAdmobNativeOverlay": true, "nativeAdSize": 250, "nativePositions": "TopLeft",
        "Style": { "templateId": "small" },
        "Option": { "mediaAspectRatio": "Square", "adChoicesPlacement": "BottomLeft" })");
    const auto& native = ads.NativeOverlayAdHeld();
    ASSERT_TRUE(native);
    EXPECT_EQ(native->Options().mediaAspectRatio, engine::ads::MediaAspectRatio::Square);
    EXPECT_EQ(native->Options().adChoicesPlacement, engine::ads::AdChoicesPlacement::BottomLeft);

    ads.ShowNativeOverlayAd();
    EXPECT_TRUE(native->IsRendered());
    EXPECT_TRUE(native->IsVisible());
    // The single nativeAdSize of 250 is used for both width and height.
    EXPECT_EQ(native->Size(), (AdSize{250, 250, false}));
    EXPECT_EQ(native->Position(), AdPosition::TopLeft);
    EXPECT_EQ(native->Style().templateId, "small");
    // One show writes this line twice. The count is exact, so a change to either message has to be
    // matched here.
    EXPECT_EQ(log.Count("Rendering Native Overlay ad."), 2);
    EXPECT_TRUE(log.Contains("Showing Native Overlay ad."));

    ads.HideNativeOverlayAd();
    EXPECT_FALSE(native->IsVisible());
    EXPECT_TRUE(log.Contains("Hiding Native Overlay ad."));
    // The local native is not read after this; the next check asks the manager again.
    ads.DestroyNativeOverlayAd();
    EXPECT_TRUE(log.Contains("Destroying Native Overlay ad."));
    EXPECT_FALSE(ads.NativeOverlayAdHeld());
    log.Clear();
    ads.ShowNativeOverlayAd();
    ads.HideNativeOverlayAd();
    EXPECT_FALSE(log.Contains("Native Overlay")) << "nothing held: nothing happens";
}

TEST_F(AdmobTest, ANativeOverlayAtAnUnknownCornerIsShownWithoutBeingRendered) {
    // The position is given as a number outside the known corners. The manager warns and skips the
    // rendering step, yet still makes the advert visible.
    AdmobManager& ads = Boot(R"("isLoadAdmobNativeOverlay": true, "nativePositions": 7)");
    ads.ShowNativeOverlayAd();
    ASSERT_TRUE(ads.NativeOverlayAdHeld());
    EXPECT_FALSE(ads.NativeOverlayAdHeld()->IsRendered());
    EXPECT_TRUE(ads.NativeOverlayAdHeld()->IsVisible());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nativePositions 7 is not a screen position"));
}

TEST_F(AdmobTest, ANativeOverlayAnswerWithNeitherAdvertNorErrorIsLogged) {
    // Makes the SDK answer the load with no advert and no error, a case apart from an ordinary
    // no-fill.
    fakes.ScriptNoFill(AdFormat::NativeOverlay, 3, "", true);
    Boot(R"("isLoadAdmobNativeOverlay": true)");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Unexpected error: Native Overlay ad load event fired with  null ad and null error."));
}

// ---- Banner ----

TEST_F(AdmobTest, TheBannerIsMadeOnceAndThenOnlyReloadedWhereItIs) {
    AdmobManager& ads = Boot(R"("bannerPositions": "TopRight")");
    EXPECT_FALSE(ads.HasBannerView());

    ads.LoadAdmobBannerPlusPosition();
    ASSERT_TRUE(ads.HasBannerView());
    // Copied by value, so the same view can be compared after the reload and asked whether it is
    // destroyed once the manager has let it go.
    const auto banner = ads.BannerViewHeld();
    EXPECT_TRUE(log.Contains("--LoadAdmobBanner--"));
    EXPECT_TRUE(log.Contains("Creating banner view"));
    EXPECT_EQ(banner->Position(), AdPosition::TopRight);
    EXPECT_EQ(banner->Size(), AdSize::Banner());
    EXPECT_EQ(banner->AdUnitId(), "test-banner");
    Step();
    EXPECT_TRUE(banner->IsVisible());

    // The position in the method's name matters only when a view has to be made. Here it just
    // sends a second load to the view at the top right.
    ads.ReLoadAdmobBannerBottom();
    EXPECT_EQ(ads.BannerViewHeld(), banner);
    EXPECT_EQ(banner->Position(), AdPosition::TopRight) << "an existing view keeps its place";
    EXPECT_EQ(Count(AdFormat::Banner, "load"), 2);
    EXPECT_EQ(log.Count("Creating banner view"), 1);

    ads.HideBanner();
    EXPECT_FALSE(banner->IsVisible());
    // Unlike a reload, showing at a place does move an existing view.
    ads.ShowBannerBottom();
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_EQ(banner->Position(), AdPosition::Bottom);
    ads.ShowBannerTop();
    EXPECT_EQ(banner->Position(), AdPosition::Top);

    ads.DestroyBannerView();
    EXPECT_TRUE(log.Contains("Destroying banner view."));
    EXPECT_TRUE(banner->IsDestroyed());
    EXPECT_FALSE(ads.HasBannerView());
    // With no view held, hiding and showing must return quietly and must not create one, or the
    // reload below would keep that view's place.
    ads.HideBanner();
    ads.ShowBannerTop();  // nothing to act on

    ads.ReLoadAdmobBannerTop();
    EXPECT_EQ(ads.BannerViewHeld()->Position(), AdPosition::Top) << "a new view takes the given place";
}

TEST_F(AdmobTest, AnAdaptiveBannerUsesItsIdentifierAndTheSafeWidth) {
    // Resolution and density are set first because the banner's width is worked out from them when
    // the view is made.
    engine::Screen::SetResolution(1080, 1920);
    engine::Screen::SetDpi(420.0f);
    AdmobManager& ads = Boot(R"("isAdaptiveBanner": true)");
    ads.LoadAdmobBannerPlusPosition();
    ASSERT_TRUE(ads.HasBannerView());
    EXPECT_EQ(ads.BannerViewHeld()->AdUnitId(), "test-banner-adaptive");
    // The width is in density-independent units, based on 160 dots per inch: 1080 * 160 / 420 =
    // 411 after integer division.
    EXPECT_EQ(ads.BannerViewHeld()->Size(), AdSize::AnchoredAdaptive(1080 * 160 / 420));
    EXPECT_EQ(ads.BannerViewHeld()->Position(), AdPosition::Bottom);
}

TEST_F(AdmobTest, ABannerWhoseLoadFailsIsRetried) {
    AdmobManager& ads = Boot();
    fakes.ScriptNoFill(AdFormat::Banner);
    ads.ReLoadAdmobBannerBottom();
    Step(2);
    EXPECT_TRUE(log.Contains("Retrying ad load in 5 seconds..."));
    EXPECT_FALSE(ads.BannerViewHeld()->IsLoaded());
    // The failed view is kept and loaded again after 5 s. The 5.1 s allowed would be too short if
    // the banner also had the extra 0.3 s wait of the full-screen formats.
    AdvanceScaled(5.1);
    EXPECT_TRUE(ads.BannerViewHeld()->IsLoaded());
    EXPECT_TRUE(ads.BannerViewHeld()->IsVisible());
}

// ---- Rate-us and the store page ----

constexpr const char* kPrompt = R"({ "name": "Prompt", "active": false })";

TEST_F(AdmobTest, TheTurnBasedRateUsCounterPromptsEveryThirdCallAndIsSaved) {
    // The prompt starts inactive in the same scene and is linked to the manager by its path.
    AdmobManager& ads = Boot(R"("streamingObj": "@/Prompt")", kPrompt);
    engine::SceneObject& prompt = Object("/Prompt");
    const int savesBefore = engine().Store().SaveCount();
    for (int call = 1; call <= 3; ++call) {
        SCOPED_TRACE(call);
        // Checked before each call, so the third pass also proves that the second call did not
        // prompt.
        EXPECT_FALSE(prompt.ActiveSelf());
        ads.ApplyForRateUsTurnBased();
        EXPECT_TRUE(log.Contains(std::to_string(call) + "_n_please"));
        // The stored value runs 1, 2, 0: the third call prompts and resets the counter in the same
        // step.
        EXPECT_EQ(engine::Prefs::GetInt("RateUsCounter", -1), call % 3);
    }
    EXPECT_TRUE(prompt.ActiveSelf());
    EXPECT_TRUE(log.Contains("show rate us plzzz"));
    EXPECT_EQ(log.Count("do not show any rate us"), 2);
    // One save for each call, so the count survives if the game is closed between two turns.
    EXPECT_EQ(engine().Store().SaveCount(), savesBefore + 3);

    // 7 lies outside the counter's 0 to 2. The manager warns, and the call counts as the first of
    // a new round, which leaves 1.
    keys::Set(keys::RateUsCounter, 7);
    ads.ApplyForRateUsTurnBased();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RateUsCounter holds 7"));
    EXPECT_EQ(keys::Get(keys::RateUsCounter), 1) << "a broken counter starts over";
}

TEST_F(AdmobTest, TheInMemoryRateUsCounterPromptsAtTheFifthCallAndStartsOver) {
    AdmobManager& ads = Boot(R"("streamingObj": "@/Prompt")", kPrompt);
    engine::SceneObject& prompt = Object("/Prompt");
    for (int call = 1; call <= 4; ++call) ads.ApplyForRateUs();
    EXPECT_FALSE(prompt.ActiveSelf());
    ads.ApplyForRateUs();
    EXPECT_TRUE(prompt.ActiveSelf());
    // The fifth call logs N4 because the counter starts at 0.
    EXPECT_TRUE(log.Contains("N4"));
    EXPECT_TRUE(log.Contains("RAte US PAnel Required"));
    EXPECT_EQ(ads.nnn, 0);
    // The default of -1 comes back, so the key was not written; this counter is separate from the
    // turn-based one.
    EXPECT_EQ(engine::Prefs::GetInt("RateUsCounter", -1), -1) << "nothing persisted";
}

TEST_F(AdmobTest, TheStoreLinkOpensTheAppsOwnPage) {
    AdmobManager& ads = Boot();
    const std::string page = "https://play.google.com/store/apps/details?id=" + engine::Application::Identifier();
    // This variant opens the page within the call; the one below puts it off by a frame, which is
    // why its first check still finds a single address.
    ads.RateUsURLOpening();
    EXPECT_THAT(fakes.OpenedUrls(), ElementsAre(page));
    ads.RateUsLink();
    EXPECT_EQ(fakes.OpenedUrls().size(), 1u) << "the link opens on the next frame";
    Step();
    EXPECT_THAT(fakes.OpenedUrls(), ElementsAre(page, page));
}

}  // namespace
}  // namespace game::test
