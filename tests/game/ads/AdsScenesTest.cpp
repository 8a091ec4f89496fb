// The per-scene banner component and the ad test panel: what they do when a scene wakes them, their button
// operations, and that they do nothing without an ads service.

#include <gmock/gmock.h>

#include "engine/services/BannerView.h"
#include "game/ads/AllAdsManager.h"
#include "game/ads/ExampleAd.h"
#include "tests/game/ads/AdsFixture.h"

namespace game::test {
namespace {

using engine::LogLevel;
using engine::ads::AdFormat;
using engine::ads::AdPosition;

// Loads scenes holding the banner component or the ad test panel and watches what they make the
// ads manager do. Most tests boot the manager first and then load a further scene, so they rely on
// the manager outliving the scene change. Button operations are called by name, as text, and their
// effect is read from the manager, the log and the SDK's records. The scene below, loaded twice in
// the first test, asks for an interstitial as soon as it wakes.
constexpr const char* kInterstitialScene = R"({ "objects": [ { "name": "Banner", "components": [
    { "type": "AllAdsManager", "showAdmobInterStitial": true } ] } ] })";

class AdsScenesTest : public AdsFixture {};

TEST_F(AdsScenesTest, ASceneThatAsksForAnInterstitialShowsOneWhenItIsHeld) {
    Boot(R"("isLoadAdmobInterstitial": true)");
    // No frame is stepped before the log is read, so the component has to ask for the interstitial
    // while the scene loads.
    LoadScene(kInterstitialScene, "Level");
    EXPECT_TRUE(log.Contains("Showing interstitial ad."));
    Step(2);
    EXPECT_EQ(fakes.Shown(AdFormat::Interstitial), 1);
    EXPECT_EQ(AllAdsManager::instance.Get(), &Get<AllAdsManager>("/Banner"));

    log.Clear();
    LoadScene(kInterstitialScene, "Level2");  // the shown advert is still being reloaded
    EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet."));
    EXPECT_EQ(AllAdsManager::instance.Get(), &Get<AllAdsManager>("/Banner")) << "the first one stays";
}

TEST_F(AdsScenesTest, WithoutAnAdsServiceTheComponentsDoNothing) {
    LoadScene(R"({ "objects": [
        { "name": "Banner", "components": [ { "type": "AllAdsManager", "showAdmobInterStitial": true,
                                              "hideBanner": true } ] },
        { "name": "Panel", "components": [ { "type": "ExampleAd" } ] } ] })");
    AllAdsManager& banner = Get<AllAdsManager>("/Banner");
    // A true result means the operation exists under that name, so renaming one breaks this list
    // as well as the buttons.
    for (const char* op : {"AdmobBannerShow", "AdmobBannerDestroy", "AdmobBannerSetTop", "AdmobBannerSetBottom",
                           "LoadAdmobBanner", "RateMyApp"})
        EXPECT_TRUE(banner.CallOperation(op)) << op;
    ExampleAd& panel = Get<ExampleAd>("/Panel");
    for (const char* op : {"OnLoadInterstitial", "OnLoadRewarded", "OnShowInterstitial", "OnShowAppOpenAd",
                           "OnShowBanner", "OnWatchAdToRevive", "OnWatchAdToCoins", "OnWatchAdToAddons"})
        EXPECT_TRUE(panel.CallOperation(op)) << op;
    Step(3);
    // Not one request reached the SDK, even with both flags set on the banner component.
    EXPECT_TRUE(Sdk().Records().empty());
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(AdsScenesTest, TheBannerComponentHidesAndDrivesTheBanner) {
    AdmobManager& ads = Boot(R"("bannerPositions": "BottomLeft")");
    // The view is made at the top although the scene says BottomLeft; that setting comes into play
    // later, when the component loads a banner.
    ads.ReLoadAdmobBannerTop();
    // One frame lets the load be answered, which is what makes the banner visible.
    Step();
    ASSERT_TRUE(ads.BannerViewHeld()->IsVisible());
    LoadScene(R"({ "objects": [ { "name": "Banner", "components": [
        { "type": "AllAdsManager", "hideBanner": true, "showBanner": true } ] } ] })",
              "Level");
    EXPECT_FALSE(ads.BannerViewHeld()->IsVisible()) << "hidden; showBanner has no effect";

    AllAdsManager& banner = Get<AllAdsManager>("/Banner");
    banner.CallOperation("AdmobBannerDestroy");
    EXPECT_FALSE(ads.HasBannerView());
    // With the old view destroyed, a new one is made and takes the manager's own BottomLeft
    // setting.
    banner.CallOperation("LoadAdmobBanner");
    EXPECT_EQ(ads.BannerViewHeld()->Position(), AdPosition::BottomLeft);
    // Destroyed again because an existing view would keep BottomLeft and ignore the request for
    // the bottom.
    banner.CallOperation("AdmobBannerDestroy");
    banner.CallOperation("AdmobBannerSetBottom");
    EXPECT_EQ(ads.BannerViewHeld()->Position(), AdPosition::Bottom);
    banner.CallOperation("AdmobBannerSetTop");
    EXPECT_EQ(ads.BannerViewHeld()->Position(), AdPosition::Bottom) << "reloaded where it is";
    // The four are the first reload at the top, LoadAdmobBanner, SetBottom and SetTop; hiding and
    // destroying add none.
    EXPECT_EQ(Count(AdFormat::Banner, "load"), 4);
}

TEST_F(AdsScenesTest, TheTestPanelLoadsShowsAndWatchesRewardedAdverts) {
    AdmobManager& ads = Boot(R"("isLoadAdmobInterstitial": true, "isLoadAdmobRewarded": true)",
                             R"({ "name": "Panel", "components": [ { "type": "ExampleAd" } ] })");
    ExampleAd& panel = Get<ExampleAd>("/Panel");
    struct Watch {
        const char* op;
        // The line that the button's reward callback writes, used as proof that this callback ran
        // and not another one.
        const char* line;
    };
    for (const Watch& w : {Watch{"OnWatchAdToRevive", "---Revive---OnWatchAdToRevive---"},
                           Watch{"OnWatchAdToCoins", "--Coins---HandleRewardCoins---"},
                           Watch{"OnWatchAdToAddons", "---Addon----HandleRewardCoins---"}}) {
        SCOPED_TRACE(w.op);
        // The three buttons share one rewarded advert, so each pass has to wait until the advert
        // used before it is reloaded.
        StepUntil([&] { return ads.IsRewardedAdReady(); });
        panel.CallOperation(w.op);
        EXPECT_FALSE(log.Contains(w.line)) << "only once the reward is earned";
        Step(2);
        EXPECT_EQ(log.Count(w.line), 1);
    }

    panel.CallOperation("OnShowInterstitial");
    Step(2);
    EXPECT_EQ(fakes.Shown(AdFormat::Interstitial), 1);
    // This boot does not flag the app-open format, so none is held and the button leads to the
    // error line.
    panel.CallOperation("OnShowAppOpenAd");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "App open ad is not ready yet."));

    // The counts are taken just before the buttons are pressed, because earlier shows have already
    // caused reloads.
    const int interstitialLoads = Count(AdFormat::Interstitial, "load");
    const int rewardedLoads = Count(AdFormat::Rewarded, "load");
    panel.CallOperation("OnLoadInterstitial");
    panel.CallOperation("OnLoadRewarded");
    // A requested load goes out after 0.3 s, so 0.4 s is enough to see it.
    AdvanceScaled(0.4);
    // Greater-than and not an exact count, since a reload due after an earlier show may fall into
    // the same stretch.
    EXPECT_GT(Count(AdFormat::Interstitial, "load"), interstitialLoads);
    EXPECT_GT(Count(AdFormat::Rewarded, "load"), rewardedLoads);
}

}  // namespace
}  // namespace game::test
