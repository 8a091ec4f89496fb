// The cover level as a player sees it on a phone held in landscape: in play, paused, in the in-level shop and on each
// result panel, no two interactive widgets on show overlap, each lies inside the screen and its label stands out from
// it; the first-time hints stay on the screen.

#include <string>
#include <vector>

#include "engine/services/Screen.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/cover/ChangeBulletColor.h"
#include "tests/common/LayoutChecks.h"
#include "tests/game/cover/scenario/CoverScenarioFixture.h"

namespace game::scenario {
namespace {

constexpr const char* kPicker = "/Canvas/ColorPicker/";

class CoverHudLayoutTest : public CoverScenarioFixture, public ::testing::WithParamInterface<engine::Vec2> {
protected:
    void Enter(int levelId) {
        engine::Screen::SetResolution(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
        ASSERT_NO_FATAL_FAILURE(EnterCoverScene(levelId));
    }
    /// Every widget a finger could use now, across the scene's canvases. The closed colour picker waits below the
    /// screen, out of reach, until its button slides it up.
    void ExpectLaidOut(const std::string& screen) {
        EXPECT_TRUE(Active(screen)) << screen;
        std::vector<engine::test::Widget> widgets =
            engine::test::UsableWidgets(engine().FindObjectsOfType<engine::Selectable>());
        engine::test::AddUsable(widgets, engine().FindObjectsOfType<engine::EventTrigger>());  // the fire button
        if (!Get<ChangeBulletColor>("/Canvas/ColorPicker").switchOn)
            std::erase_if(widgets, [](const engine::test::Widget& w) { return w.path.starts_with(kPicker); });
        engine::test::ExpectApartAndOnScreen(widgets);
        engine::test::ExpectLabelsReadable(widgets);
    }
    void ExpectOnScreen(const std::string& path) {
        const engine::Rect r = engine::RectTransform::Of(Object(path))->ScreenRect();
        EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= static_cast<float>(engine::Screen::Width()) &&
                    r.y + r.height <= static_cast<float>(engine::Screen::Height()))
            << path << " at (" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
    }
};

TEST_P(CoverHudLayoutTest, TheHudInPlayPausedAndWithTheColourPickerOpen) {
    keys::Set(keys::TutFirstTime, 1);
    ASSERT_NO_FATAL_FAILURE(Enter(2));
    ASSERT_TRUE(StepUntil([&] { return Active("/Canvas/HUD/ShopButton"); }, 30.0));
    ExpectLaidOut("/Canvas/HUD/Fire");
    // The bar along the top edge, not across the middle of the view.
    const engine::Rect bar = engine::RectTransform::Of(Object("/Canvas/HUD/TopBar"))->ScreenRect();
    EXPECT_FLOAT_EQ(bar.width, static_cast<float>(engine::Screen::Width()));
    EXPECT_NEAR(bar.y + bar.height, static_cast<float>(engine::Screen::Height()), 0.5f);

    Tap("/Canvas/HUD/ColorButton");
    Step(60);
    ExpectLaidOut("/Canvas/ColorPicker");
    Tap("/Canvas/HUD/ColorButton");
    Step(60);

    Tap(kPause);
    Step(30);
    ExpectLaidOut(kPausePanel);
}

TEST_P(CoverHudLayoutTest, TheInLevelShopOnEachTab) {
    ASSERT_NO_FATAL_FAILURE(Enter(2));
    ASSERT_TRUE(StepUntil([&] { return Active("/Canvas/HUD/ShopButton"); }, 30.0));
    Tap("/Canvas/HUD/ShopButton");
    ASSERT_TRUE(StepUntil([&] { return Active("/Canvas/Shop/CharacterShopPanel"); }, 5.0));
    Step(60);
    ExpectLaidOut("/Canvas/Shop/Tabs");
    Tap("/Canvas/Shop/Tabs/Weapons");
    ASSERT_TRUE(StepUntil([&] { return Active("/Canvas/Shop/WeaponShopPanel"); }, 5.0));
    Step(60);
    ExpectLaidOut("/Canvas/Shop/WeaponShopPanel");
}

TEST_P(CoverHudLayoutTest, TheFirstTimeHintsStayOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(Enter(1));
    ASSERT_TRUE(StepUntil([&] { return Active("/Canvas/Tutorial/GreenText"); }, 30.0));
    Step(90);  // the text has slid in
    ExpectOnScreen("/Canvas/Tutorial/GreenText");
    ExpectOnScreen("/Canvas/Tutorial/GreenHand");
}

TEST_P(CoverHudLayoutTest, EachResultPanel) {
    keys::Set(keys::TutFirstTime, 1);
    ASSERT_NO_FATAL_FAILURE(Enter(1));
    EXPECT_EQ(PlayLevel().outcome, Outcome::Completed);
    Step(120);  // the panel's entrance is over
    ExpectLaidOut(kCompletePanel);

    ASSERT_NO_FATAL_FAILURE(Enter(2));
    ASSERT_NO_FATAL_FAILURE(WearDownPlayer(1.0f));
    EXPECT_EQ(PlayLevel().outcome, Outcome::Failed);
    Step(120);
    ExpectLaidOut(kFailedPanel);

    keys::Set(keys::LevelsPlayedCount, 4);  // the fourth completion offers a boss
    ASSERT_NO_FATAL_FAILURE(Enter(4));
    PlayUntil([&] { return Active("/Canvas/BossChallengePanel"); }, 120.0);
    Step(60);
    ExpectLaidOut("/Canvas/BossChallengePanel");
}

INSTANTIATE_TEST_SUITE_P(Landscape, CoverHudLayoutTest, ::testing::ValuesIn(engine::test::LandscapePhones()),
                         engine::test::PhoneName);

}  // namespace
}  // namespace game::scenario
