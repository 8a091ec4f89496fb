// The layout choice by aspect ratio and the canvas match, the target frame rate, the physics step, hiding objects on
// a platform and the no-internet panel.

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/Network.h"
#include "engine/services/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/InternetChecker.h"
#include "game/foundation/PlatformObjectDisabler.h"
#include "game/foundation/ScreenResolutionHandler.h"
#include "game/foundation/WalletAndUiComponents.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::Screen;

// The registration is added before a test body runs, so the scenes below can name these component
// types in their JSON.
class ScreenSettingsTest : public engine::test::GameFixture {
protected:
    ScreenSettingsTest() { AddRegistration(RegisterWalletAndUiComponents); }
};

// Untouched means that neither list was applied and both marker objects are still active.
enum class Layout { Untouched, Wide, Narrow };

// One row: the screen, the allowed rotations and the expected result. The test feeds the landscape
// flag to landscape-left and the portrait flag to upside-down portrait.
struct LayoutCase {
    const char* name;
    int width;
    int height;
    bool landscapeAllowed;
    bool portraitAllowed;
    Layout layout;
    // Both canvases start at 0.5, so an expected 0 has to be written by the handler. That holds
    // for the untouched layout too.
    float match;
    bool moved;  ///< Obj_ChangePos got the narrow landscape pose
};

class LayoutTest : public ScreenSettingsTest, public ::testing::WithParamInterface<LayoutCase> {};

/// A handler with a moved badge, one object per layout, and two canvases (one hidden) that match halfway.
constexpr const char* kLayoutScene = R"({ "objects": [
    { "name": "Layout", "components": [ { "type": "ScreenResolutionHandler", "Obj_ChangePos": "@/Badge",
        "Changedposition": [5, 6, 0], "Changedrotation": [0, 0, 90],
        "objectsToEnableIphoneX": ["@/WideOnly"], "objectsToDisableIphoneX": ["@/NarrowOnly", null] } ] },
    { "name": "Badge" },
    { "name": "WideOnly" },
    { "name": "NarrowOnly" },
    { "name": "Hud", "components": [ { "type": "Canvas" }, { "type": "CanvasScaler", "matchWidthOrHeight": 0.5 } ] },
    { "name": "Shop", "active": false,
      "components": [ { "type": "Canvas" }, { "type": "CanvasScaler", "matchWidthOrHeight": 0.5 } ] } ] })";

TEST_P(LayoutTest, TheAspectRatioAndTheAllowedRotationsChooseTheLayoutAndTheCanvasMatch) {
    const LayoutCase& c = GetParam();
    // Resolution and rotations are set before the scene is loaded, because the handler makes its
    // choice during the load and no step follows.
    Screen::SetResolution(c.width, c.height);
    Screen::SetAutorotateToLandscapeLeft(c.landscapeAllowed);
    // The other flag of each pair stays off, which shows that one allowed direction is enough for
    // its rule to apply.
    Screen::SetAutorotateToLandscapeRight(false);
    Screen::SetAutorotateToPortrait(false);
    Screen::SetAutorotateToPortraitUpsideDown(c.portraitAllowed);
    LoadScene(kLayoutScene);

    // Both objects start active. The handler's lists enable WideOnly and disable NarrowOnly for
    // the wide layout, and the narrow layout is the reverse. The null in the disable list must be
    // skipped.
    const bool wideShown = Object("/WideOnly").ActiveSelf();
    const bool narrowShown = Object("/NarrowOnly").ActiveSelf();
    switch (c.layout) {
        case Layout::Untouched: EXPECT_TRUE(wideShown && narrowShown); break;
        case Layout::Wide: EXPECT_TRUE(wideShown && !narrowShown); break;
        case Layout::Narrow: EXPECT_TRUE(!wideShown && narrowShown); break;
    }
    EXPECT_FLOAT_EQ(Get<engine::CanvasScaler>("/Hud").matchWidthOrHeight, c.match);
    EXPECT_FLOAT_EQ(Get<engine::CanvasScaler>("/Shop").matchWidthOrHeight, c.match) << "hidden canvases too";
    const engine::Transform& badge = Object("/Badge").GetTransform();
    // The pose follows the landscape rule, not the final layout: TabletBothAllowed ends up wide
    // and is still moved.
    if (c.moved) {
        EXPECT_EQ(badge.LocalPosition(), (engine::Vec3{5.0f, 6.0f, 0.0f}));
        EXPECT_NEAR(badge.LocalEulerAngles().z, 90.0f, 1e-3f);
    } else {
        EXPECT_EQ(badge.LocalPosition(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
    }
    EXPECT_EQ(ScreenResolutionHandler::Instance.Get(), &Get<ScreenResolutionHandler>("/Layout"));
}

// Worked ratios, width over height: 1920/1080 is about 1.78 and wide; 1024/768 is about 1.33 and
// narrow; 1350/1000 is exactly 1.35 and still narrow. In portrait, 690/1000 is exactly 0.69 and
// wide, while 0.5 and 0.5625 are narrow. The two exact rows pin down on which side each limit
// falls.
INSTANTIATE_TEST_SUITE_P(
    AspectRatios, LayoutTest,
    ::testing::Values(LayoutCase{"Phone16x9Landscape", 1920, 1080, true, false, Layout::Wide, 1.0f, false},
                      LayoutCase{"Tablet4x3Landscape", 1024, 768, true, false, Layout::Narrow, 0.0f, true},
                      LayoutCase{"LandscapeExactly1_35", 1350, 1000, true, false, Layout::Narrow, 0.0f, true},
                      LayoutCase{"PortraitExactly0_69", 690, 1000, false, true, Layout::Wide, 1.0f, false},
                      LayoutCase{"PortraitHalfAsWide", 500, 1000, false, true, Layout::Narrow, 0.0f, false},
                      LayoutCase{"Phone9x16Portrait", 1080, 1920, false, true, Layout::Narrow, 0.0f, false},
                      // Both kinds allowed: the portrait rule runs last and wins, after the landscape move.
                      LayoutCase{"TabletBothAllowed", 1024, 768, true, true, Layout::Wide, 1.0f, true},
                      LayoutCase{"NoRotationAllowed", 1920, 1080, false, false, Layout::Untouched, 0.0f, false}),
    [](const ::testing::TestParamInfo<LayoutCase>& row) { return std::string(row.param.name); });

// The two scenes put the components in opposite order, so a fixed priority between the types would
// fail one of them. The expected 300 is TargetFrameRate's value without fields, and 45 comes from
// the frames field.
TEST_F(ScreenSettingsTest, TheTargetFrameRateIsTheOneOfTheComponentThatStartsLast) {
    struct Case {
        const char* scene;
        int rate;
    };
    const std::vector<Case> cases = {
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "FrameLimiter" } ] },
                           { "name": "B", "components": [ { "type": "TargetFrameRate" } ] } ] })",
         300},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "TargetFrameRate" } ] },
                           { "name": "B", "components": [ { "type": "FrameLimiter", "frames": 45 } ] } ] })",
         45},
    };
    for (const Case& c : cases) {
        // Reset to a value that neither row expects, so a rate left over from the row before
        // cannot pass.
        engine::Time::SetTargetFrameRate(60);
        LoadScene(c.scene, "Rates", true);
        Step();
        EXPECT_EQ(engine::Time::TargetFrameRate(), c.rate);
    }
}

TEST_F(ScreenSettingsTest, ThePhysicsStepIsRewrittenAtEveryStep) {
    LoadScene(R"({ "objects": [ { "name": "Steps", "components": [ { "type": "TimeStepsHandler" } ] } ] })");
    Step(3);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.06f);
    // Overwritten from outside to show that the component does not set its value just once at the
    // start.
    engine::Time::SetFixedDeltaTime(0.02f);  // a slow-motion effect, say
    // Longer than several physics steps, as 0.2 s holds three of 0.06 s, so the component gets a
    // chance to put its value back.
    Advance(0.2);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.06f);
}

TEST_F(ScreenSettingsTest, ObjectsHideOnlyOnTheirPlatformAndCheckAgainWhenEnabled) {
    using Platform = GameSettings::PlatformType;
    // The settings live in a scene of their own and must outlast every reload of Menu, since the
    // loop reaches them through Instance.
    LoadScene(R"({ "objects": [ { "name": "Settings", "components": [ { "type": "GameSettings" } ] } ] })", "Boot");
    ASSERT_TRUE(GameSettings::Instance);
    struct Case {
        Platform build;
        const char* hideOn;
        bool hidden;
    };
    // Hidden only where the build and the named platform match. The WebGL row has no match and
    // comes last, which leaves a visible menu for the check after the loop.
    for (const Case& c : std::vector<Case>{{Platform::Android, "IOS", false},
                                           {Platform::Android, "Android", true},
                                           {Platform::IOS, "IOS", true},
                                           {Platform::WebGL, "Android", false}}) {
        SCOPED_TRACE(std::string("hidden on ") + c.hideOn);
        // Set before the menu is loaded, because the component compares platforms while it is
        // being enabled.
        GameSettings::Instance->platform = c.build;
        LoadScene(std::string(R"({ "objects": [
            { "name": "Rate", "components": [ { "type": "PlatformObjectDisabler", "disableOnPlatform": ")") +
                      c.hideOn + R"(", "associatedObjects": ["@/RateLabel", null] } ] },
            { "name": "RateLabel" } ] })",
                  "Menu", true);
        // No step has run since the load, so the object has already hidden itself and its
        // associated label. The null in the list must not stop this.
        EXPECT_EQ(Object("/Rate").ActiveSelf(), !c.hidden);
        EXPECT_EQ(Object("/RateLabel").ActiveSelf(), !c.hidden);
        Step();
    }

    // The last menu hides on Android; the button checks again the next time it is shown.
    GameSettings::Instance->platform = Platform::Android;
    // Switching off and on is what triggers a new check; changing the platform alone leaves the
    // object as it was.
    Object("/Rate").SetActive(false);
    Object("/Rate").SetActive(true);
    // The object switches itself off again within the SetActive(true) call.
    EXPECT_FALSE(Object("/Rate").ActiveSelf());
}

TEST_F(ScreenSettingsTest, WithoutTheSettingsNothingIsHiddenAndTheGapIsLogged) {
    LoadScene(R"({ "objects": [ { "name": "Rate", "components": [ { "type": "PlatformObjectDisabler" } ] } ] })");
    // Without settings there is no platform to compare with, so the object stays visible and a
    // warning takes the place of a decision.
    EXPECT_TRUE(Object("/Rate").ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no GameSettings in this run"));
}

TEST_F(ScreenSettingsTest, TheNoInternetPanelShowsExactlyWhileTheNetworkIsDown) {
    LoadScene(R"({ "objects": [ { "name": "Net", "components": [ { "type": "InternetChecker",
                                                                   "NoInternetPanel": "@/Panel" } ] },
                                { "name": "Panel", "active": false } ] })");
    // The baseline: with the network as the fixture leaves it, a frame must not open the panel.
    Step();
    EXPECT_FALSE(Object("/Panel").ActiveSelf());
    engine::Network::SetReachability(engine::Reachability::NotReachable);
    Step();
    EXPECT_TRUE(Object("/Panel").ActiveSelf());
    InternetChecker& checker = Get<InternetChecker>("/Net");
    checker.Retry();
    EXPECT_TRUE(Object("/Panel").ActiveSelf()) << "retrying without a network keeps the panel";

    // No step follows before the panel is checked, so it is Retry itself that hides it, not the
    // per-frame check. A carrier connection counts as available.
    engine::Network::SetReachability(engine::Reachability::ViaCarrier);
    EXPECT_TRUE(checker.IsInternetAvailable());
    checker.Retry();
    EXPECT_FALSE(Object("/Panel").ActiveSelf());
    // The second round goes down and up again without Retry, so the panel has to be hidden by the
    // frame update alone, this time over wifi.
    engine::Network::SetReachability(engine::Reachability::NotReachable);
    Step();
    engine::Network::SetReachability(engine::Reachability::ViaWifi);
    Step();
    EXPECT_FALSE(Object("/Panel").ActiveSelf());
}

}  // namespace
}  // namespace game
