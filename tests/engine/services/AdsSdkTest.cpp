// The ads and consent SDK stand-in: answers made on the worker reach the game on the main thread at the next
// frame; every scripted outcome arrives as its callbacks; a destroyed listener or advert never crashes.

#include <gmock/gmock.h>

#include <string>
#include <thread>

#include "engine/core/Time.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/BannerView.h"
#include "engine/services/ConsentInformation.h"
#include "engine/services/FullScreenAd.h"
#include "engine/services/NativeOverlayAd.h"
#include "engine/services/testing/ServiceFakes.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

using namespace engine::ads;
using ::testing::ElementsAre;

// Runs adverts and consent against a scripted SDK. A test queues or configures outcomes first,
// then calls Load, Show or Update, and steps frames to receive the answers, since callbacks arrive
// during a frame and not inside the call. Recorders turn callbacks into text so that their order
// can be compared. Listeners, adverts and whole engines are also destroyed between request and
// answer. The helper here fills in the reward and the error for any result, and the result decides
// which of them is used.
ShowOutcome Outcome(ShowResult result) {
    ShowOutcome o;
    o.result = result;
    o.reward = {"coins", 5};
    o.error = {7, "Internal error"};
    return o;
}

class AdsTest : public EngineFixture {
protected:
    ServiceFakes fakes;
    // Asks for the current SDK on each call instead of keeping a reference, because Current
    // follows the current engine.
    AdsSdk& sdk() { return AdsSdk::Current(); }
};

TEST_F(AdsTest, ALoadAnsweredOnTheWorkerReachesTheGameOnTheMainThreadNextFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::shared_ptr<InterstitialAd> held;
    // Plain variables are enough here: the callback writes them on the main thread during Step,
    // not on the worker.
    std::thread::id answeredOn;
    int answers = 0;
    InterstitialAd::Load("inter-1", AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
        ++answers;
        answeredOn = std::this_thread::get_id();
        held = ad;
        EXPECT_FALSE(e);
    });
    EXPECT_EQ(answers, 0) << "never inside the call";
    EXPECT_NE(sdk().WorkerThreadId(), std::thread::id{});
    EXPECT_NE(sdk().WorkerThreadId(), mainThread);
    Step();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answeredOn, mainThread);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->CanShow());
    EXPECT_EQ(held->AdUnitId(), "inter-1");
}

/// Records every callback and event of one rewarded show as text.
struct ShowRecorder : Component {
    std::vector<std::string> seen;
    void Opened() { seen.push_back("opened"); }
    void Closed() { seen.push_back("closed"); }
    void Failed(const AdError& e) { seen.push_back(fmt::format("failed {} {}", e.code, e.message)); }
    // The recorder is the listener of all three events. The reward is not among them: it comes
    // through the callback given to Show, which tests write into the same list to check the order.
    void Hook(FullScreenAd& ad) {
        ad.opened.Add(this, &ShowRecorder::Opened);
        ad.closed.Add(this, &ShowRecorder::Closed);
        ad.failedToShow.Add(this, &ShowRecorder::Failed);
    }
};

struct ShowCase {
    const char* name;
    ShowOutcome outcome;
    std::vector<std::string> expected;
};

// GoogleTest finds this function by argument lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class ScriptedShowTest : public AdsTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ScriptedShowTest, EachScriptedOutcomeArrivesAsItsCallbacks) {
    const ShowCase& c = GetParam();
    auto& recorder = *engine().CreateObject("Listener").AddComponent<ShowRecorder>();
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::Load("rew", {}, [&](std::shared_ptr<RewardedAd> a, std::optional<AdError>) { ad = a; });
    Step();
    ASSERT_TRUE(ad);
    recorder.Hook(*ad);
    // Queued before Show, which takes the outcome.
    sdk().QueueShow(AdFormat::Rewarded, c.outcome);
    ad->Show([&](const Reward& r) { recorder.seen.push_back(fmt::format("reward {} {}", r.amount, r.type)); });
    EXPECT_TRUE(recorder.seen.empty());
    Step(2);
    // Compares the whole sequence. The reward must come between opened and closed, and a failed
    // show must give neither of those two.
    EXPECT_EQ(recorder.seen, c.expected);
    EXPECT_FALSE(ad->CanShow()) << "an advert shows once";
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters and digits, so case names have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ScriptedShowTest,
    ::testing::Values(
        ShowCase{"Rewarded", Outcome(ShowResult::RewardedThenClosed), {"opened", "reward 5 coins", "closed"}},
        ShowCase{"ClosedEarly", Outcome(ShowResult::Closed), {"opened", "closed"}},
        ShowCase{"FailedToShow", Outcome(ShowResult::FailedToShow), {"failed 7 Internal error"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdsTest, LoadOutcomesGiveAnAdvertAnErrorOrNeither) {
    // Outcomes are used up in the order they were scripted: the first load gets error 3, the
    // second gets neither an advert nor an error.
    fakes.ScriptNoFill(AdFormat::Interstitial, 3, "No fill.");
    fakes.ScriptNoFill(AdFormat::Interstitial, 0, "", /*nullAnswer=*/true);
    std::vector<std::string> answers;
    auto record = [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
        // Tells apart the three possible answers; a null advert without an error is a case of its
        // own, so callers cannot rely on one of the two being set.
        answers.push_back(ad ? "ad" : (e ? fmt::format("error {} {}", e->code, e->message) : "neither"));
    };
    InterstitialAd::Load("i", {}, record);
    InterstitialAd::Load("i", {}, record);
    InterstitialAd::Load("i", {}, record);  // the queue is empty again: the default fills
    Step();
    EXPECT_THAT(answers, ElementsAre("error 3 No fill.", "neither", "ad"));
}

TEST_F(AdsTest, AnAdvertThatIsNotReadyCannotBeShownAndFailsWhenShownAnyway) {
    // The load itself succeeds and delivers an advert; it is only CanShow that says no.
    fakes.ScriptNotReady(AdFormat::Interstitial);
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::Load("i", {}, [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { ad = a; });
    Step();
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->CanShow());
    auto& recorder = *engine().CreateObject("Listener").AddComponent<ShowRecorder>();
    recorder.Hook(*ad);
    ad->Show();
    Step();
    EXPECT_THAT(recorder.seen, ElementsAre("failed 4 The ad is not ready to be shown."));
    // A show that fails because the advert is not ready does not count as shown.
    EXPECT_EQ(fakes.Shown(AdFormat::Interstitial), 0);
}

TEST_F(AdsTest, TheWatchTimeOfAShowRunsInRealTimeEvenWhenTimeStandsStill) {
    ShowOutcome slow = Outcome(ShowResult::RewardedThenClosed);
    slow.latencySeconds = 0.5;
    sdk().QueueShow(AdFormat::Rewarded, slow);
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::Load("r", {}, [&](std::shared_ptr<RewardedAd> a, std::optional<AdError>) { ad = a; });
    Step();
    Time::SetTimeScale(0.0f);
    int rewards = 0;
    ad->Show([&](const Reward&) { ++rewards; });
    Advance(0.45);
    EXPECT_EQ(rewards, 0);
    // The show is counted when it starts, not when the reward arrives: at 0.45 s of the 0.5 s wait
    // it is already 1.
    EXPECT_EQ(fakes.Shown(AdFormat::Rewarded), 1);
    // Brings the total to 0.55 s, past the wait, although the time scale is still 0.
    Advance(0.1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, AnswersForADestroyedListenerAreDroppedWithALogLine) {
    // Answers that take a while, so the listener's end-of-frame destruction comes first.
    LoadOutcome slowLoad;
    slowLoad.latencySeconds = 0.1;
    sdk().QueueLoad(AdFormat::Rewarded, slowLoad);
    ShowOutcome slowShow = Outcome(ShowResult::RewardedThenClosed);
    slowShow.latencySeconds = 0.1;
    sdk().QueueShow(AdFormat::Rewarded, slowShow);

    SceneObject& owner = engine().CreateObject("Shop");
    auto* listener = owner.AddComponent<ShowRecorder>();
    int loads = 0;
    // The last argument ties the callback to the component. The answer is due after 0.1 s, when
    // the component is gone, so the lambda must not run.
    RewardedAd::Load(
        "r", {}, [&](std::shared_ptr<RewardedAd>, std::optional<AdError>) { ++loads; }, listener);
    Destroy(owner);
    Advance(0.2);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(log.Contains("Ads: dropped the answer to a rewarded load: its listener was destroyed"));

    // The same for a reward whose listener went away while the advert was showing, and for a destroyed advert.
    std::shared_ptr<RewardedAd> ad;
    // The one slow load was used up above, so this load gets the default outcome and a single
    // frame is enough.
    RewardedAd::Load("r", {}, [&](std::shared_ptr<RewardedAd> a, std::optional<AdError>) { ad = a; });
    Step();
    SceneObject& shop2 = engine().CreateObject("Shop2");
    auto* listener2 = shop2.AddComponent<ShowRecorder>();
    listener2->Hook(*ad);
    int rewards = 0;
    // The listener protects the reward callback in the same way as it did the load, while the
    // hooked events belong to the same destroyed component.
    ad->Show([&](const Reward&) { ++rewards; }, listener2);
    Destroy(shop2);
    Advance(0.2);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(log.Contains("Ads: dropped a reward: its listener was destroyed"));
    // Destroying the advert leaves the object itself in place while `ad` holds it, so the call to
    // Show is valid and ends in a log line.
    ad->Destroy();
    ad->Show();
    EXPECT_TRUE(log.Contains("Ads: ignored Show on a rewarded advert that is destroyed or outlived its SDK"));
}

TEST_F(AdsTest, AnAdvertOutlivingItsEngineIgnoresCalls) {
    std::shared_ptr<InterstitialAd> ad;
    {
        // While this engine exists it is the current one, so the load goes to its SDK. The shared
        // pointer then keeps the advert beyond the engine's end.
        Engine inner({.inMemoryStore = true});
        InterstitialAd::Load("i", {}, [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { ad = a; });
        inner.Step(1.0 / 60.0);
    }
    ASSERT_TRUE(ad);
    ad->Show();  // the fixture's engine is current again; it has no ads SDK yet
    Step();
    EXPECT_TRUE(log.Contains("outlived its SDK"));
}

TEST_F(AdsTest, ConsentRequiredIsAskedByTheFormAndThenAllowsAds) {
    sdk().Consent().statusAfterUpdate = ConsentStatus::Required;
    ConsentRequestParameters params;
    params.debugSettings = ConsentDebugSettings{DebugGeography::EEA, {"TEST-DEVICE"}};
    std::vector<std::string> steps;
    // The form is requested from inside the update callback, so the two answers form a chain: the
    // update is seen with status Required, and the dismissal with Obtained. Two frames are stepped
    // to let both arrive.
    ConsentInformation::Update(params, [&](std::optional<FormError> e) {
        steps.push_back(
            fmt::format("updated {} {}", e ? e->message : "ok", ConsentStatusName(ConsentInformation::Status())));
        ConsentForm::ShowIfRequired([&](std::optional<FormError> fe) {
            steps.push_back(fmt::format("dismissed {} {}", fe ? fe->message : "ok",
                                        ConsentStatusName(ConsentInformation::Status())));
        });
    });
    // Asking for an update does not permit ads; that comes only once the form has been answered.
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    Step(2);
    EXPECT_THAT(steps, ElementsAre("updated ok Required", "dismissed ok Obtained"));
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    EXPECT_EQ(sdk().ConsentFormsShown(), 1);
    ASSERT_EQ(sdk().ConsentRequests().size(), 1u);
    EXPECT_EQ(sdk().ConsentRequests()[0].debugSettings->debugGeography, DebugGeography::EEA);
}

TEST_F(AdsTest, RefusedConsentOrAFailedUpdateLeavesAdsUnavailable) {
    fakes.ScriptConsentRefused();
    // With an error set, the update reports it and the status stays Unknown, so ads remain
    // unavailable.
    sdk().Consent().updateError = FormError{1, "offline"};
    std::optional<FormError> updateError;
    ConsentInformation::Update({}, [&](std::optional<FormError> e) { updateError = e; });
    Step();
    ASSERT_TRUE(updateError);
    EXPECT_EQ(updateError->message, "offline");
    EXPECT_EQ(ConsentInformation::Status(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
}

TEST_F(AdsTest, ALongRunKeepsTheRecentRecordsOnly) {
    const std::size_t limit = AdsSdk::kRecordLimit;
    // Adds 2 * limit + 1 records. With a limit of 100 that would be 0 to 200: reaching 200 records
    // drops 0 to 99, and the last one is added after that, leaving 101 records from 100 to 200.
    for (std::size_t i = 0; i <= 2 * limit; ++i) sdk().AddRecord(AdFormat::Interstitial, std::to_string(i), "load");
    ASSERT_EQ(sdk().Records().size(), limit + 1) << "the older half went when twice the limit was reached";
    EXPECT_EQ(sdk().Records().front().adUnitId, std::to_string(limit));
    EXPECT_EQ(sdk().Records().back().adUnitId, std::to_string(2 * limit));
    // Count looks only at the records still kept, so over a long run it is not a total.
    EXPECT_EQ(sdk().Count(AdFormat::Interstitial, "load"), static_cast<int>(limit + 1));
}

TEST_F(AdsTest, StartUpReportsTheAdapters) {
    sdk().SetAdapters({{"A", {AdapterState::Ready, ""}}, {"B", {AdapterState::NotReady, ""}}});
    InitializationStatus seen;
    sdk().Initialize([&](const InitializationStatus& s) { seen = s; });
    // The SDK counts as initialised only once the answer has been delivered, not from the call on.
    EXPECT_FALSE(sdk().IsInitialized());
    Step();
    EXPECT_TRUE(sdk().IsInitialized());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen["B"].state, AdapterState::NotReady);
}

TEST_F(AdsTest, ABannerShowsWhenItsAdvertArrivesAndADestroyedOneIgnoresCalls) {
    auto banner = BannerView::Create("ban", AdSize::AnchoredAdaptive(1080), AdPosition::Bottom);
    int loaded = 0;
    // Registered under the test object as its key, so that RemoveAll(this) can take the handler
    // off again at the end.
    banner->loaded.Add(this, [&] { ++loaded; });
    banner->LoadAd({});
    EXPECT_FALSE(banner->IsVisible());
    Step();
    EXPECT_EQ(loaded, 1);
    // No Show was needed: a banner that has not been hidden appears when its advert arrives.
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_EQ(banner->Size().height, 90);
    banner->Hide();
    banner->SetPosition(AdPosition::Top);
    banner->LoadAd({});  // a reload keeps it hidden where it is
    Step();
    EXPECT_FALSE(banner->IsVisible());
    EXPECT_EQ(banner->Position(), AdPosition::Top);
    banner->Destroy();
    banner->Show();
    banner->LoadAd({});
    Step();
    EXPECT_FALSE(banner->IsVisible());
    // The first load and the reload while hidden both count; the load after Destroy brings no
    // event.
    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(log.Contains("Ads: ignored Show on a destroyed banner view"));
    banner->loaded.RemoveAll(this);
}

TEST_F(AdsTest, ANativeOverlayIsRenderedThenShownAndHidden) {
    std::shared_ptr<NativeOverlayAd> overlay;
    NativeOverlayAd::Load("nat", {}, NativeAdOptions{},
                          [&](std::shared_ptr<NativeOverlayAd> a, std::optional<AdError>) { overlay = a; });
    Step();
    ASSERT_TRUE(overlay);
    overlay->Show();  // not rendered yet: shown, nothing drawn
    EXPECT_TRUE(overlay->IsVisible());
    EXPECT_FALSE(overlay->IsRendered());
    overlay->Hide();
    overlay->RenderTemplate(NativeTemplateStyle{"medium"}, AdSize{300, 300}, AdPosition::TopRight);
    overlay->Show();
    EXPECT_TRUE(overlay->IsRendered());
    EXPECT_EQ(overlay->Position(), AdPosition::TopRight);
    // Each Show adds a record, including the first one, made before there was a template to draw.
    EXPECT_EQ(sdk().Count(AdFormat::NativeOverlay, "shown"), 2);
}

TEST(AdsConfigTest, ConfigurationSetsDefaultsAndABadFileChangesNothing) {
    TempDir content;
    content.Write("services/ads.json",
                  R"({"loads": {"interstitial": {"fill": false, "errorCode": 2, "errorMessage": "Network error"}},
                      "shows": {"rewarded": {"result": "closed"}},
                      "consent": {"status": "required"}})");
    LogCapture log;
    // This switch is static and outlives the engine, so it is turned on again at the end. The
    // checks between are EXPECT, which do not leave the test early and skip that.
    Log::SetConsoleEnabled(false);
    // The content file has to be written before this point, which is why the test builds its own
    // engine instead of using the fixture's.
    Engine engine({.contentDir = content.Path(), .inMemoryStore = true});
    AdsSdk& sdk = AdsSdk::Current();
    EXPECT_FALSE(sdk.TakeLoad(AdFormat::Interstitial).fill);
    // Taking a load a second time still gives the configured failure: the file changes the default
    // outcome and does not queue a single one.
    EXPECT_EQ(sdk.TakeLoad(AdFormat::Interstitial).error.message, "Network error");
    EXPECT_EQ(sdk.TakeShow(AdFormat::Rewarded).result, ShowResult::Closed);
    EXPECT_EQ(sdk.Consent().statusAfterUpdate, ConsentStatus::Required);

    std::string error;
    EXPECT_FALSE(sdk.Configure(R"({"shows": {"rewarded": {"result": "maybe"}}})", &error));
    EXPECT_EQ(error, "/shows/rewarded/result: expected \"closed\", \"rewarded\" or \"failed\"");
    // The refused text leaves the earlier setting in force: shows still end as closed.
    EXPECT_EQ(sdk.TakeShow(AdFormat::Rewarded).result, ShowResult::Closed);
    // Text that is not JSON at all is also answered with false.
    EXPECT_FALSE(sdk.Configure("{not json", &error));
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine::test
