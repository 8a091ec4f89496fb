// A story level as a player sees it on a phone held in landscape: the fight's controls, the slide's, the pause
// dialogue, the level help and the control tutorial keep their widgets apart, on the screen and labelled so that
// the label stands out from its button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/packages/Joystick.h"
#include "engine/packages/TouchButton.h"
#include "engine/services/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/GameModes.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/GameModeSelector.h"
#include "tests/common/GameFixture.h"
#include "tests/common/LayoutChecks.h"

namespace game {
namespace {

class StoryHudLayoutTest : public engine::test::GameFixture, public ::testing::WithParamInterface<engine::Vec2> {
protected:
    bool Shown(const std::string& path) {
        engine::SceneObject* o = engine().Find(path, true);
        return o && o->ActiveInHierarchy();
    }
    template <class Done>
    bool Until(Done done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Step();
        return done();
    }
    /// Boots into Home, then enters "Gameplay" on `levelId` as the story list would, the tutorials seen.
    void Enter(int levelId) {
        engine::Screen::SetResolution(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
        engine().Scenes().Load(0);
        ASSERT_TRUE(Until([&] { return InScene("Home"); }, 30));
        keys::Set(keys::NewTimeLinePlayed, 1);
        keys::Set(keys::ShootingHelp, 1);
        keys::Set(keys::SlideHelp, 1);
        keys::Set(keys::SelectedLevel, levelId - 1);
        keys::Set(keys::UnlockedLevelsCount, levelId);
        GameSettings::SetSelectedLevelId(levelId);
        GameModeSelector::selectedMode = GameModes::StoryMode;
        engine().Scenes().Load("Gameplay");
        ASSERT_TRUE(Until([&] { return InScene("Gameplay"); }, 5));
        Step(3);
    }
    bool InScene(std::string_view name) {
        engine::Scene* s = engine().Scenes().Active();
        return s && s->Name() == name;
    }
    /// The level help that opens a level is read and closed.
    void CloseHelp() {
        if (Until([&] { return Shown("/LevelHelp"); }, 3)) {
            ASSERT_TRUE(engine::UiInput::Tap("/LevelHelp/Ok").Ok());
        }
        Step(10);
    }
    /// Every widget a finger could use now, on every canvas.
    void ExpectLaidOut(const std::string& screen) {
        EXPECT_TRUE(Shown(screen)) << screen;
        std::vector<engine::test::Widget> widgets =
            engine::test::UsableWidgets(engine().FindObjectsOfType<engine::Selectable>());
        engine::test::AddUsable(widgets, engine().FindObjectsOfType<engine::Joystick>());
        engine::test::AddUsable(widgets, engine().FindObjectsOfType<engine::TouchButton>());
        engine::test::ExpectApartAndOnScreen(widgets);
        engine::test::ExpectLabelsReadable(widgets);
    }
};

TEST_P(StoryHudLayoutTest, TheFightTheThemesAndThePauseDialogue) {
    ASSERT_NO_FATAL_FAILURE(Enter(1));
    ASSERT_TRUE(Until([&] { return Shown("/LevelHelp"); }, 3));
    ExpectLaidOut("/LevelHelp/Dialogue1");
    ASSERT_NO_FATAL_FAILURE(CloseHelp());
    ASSERT_TRUE(Until([&] { return Shown("/HUD/Fire"); }, 3));
    ExpectLaidOut("/HUD/Joystick");
    ExpectLaidOut("/General/Clock");

    ASSERT_TRUE(engine::UiInput::Tap("/General/ThemeToggle").Ok());
    Step(10);
    ExpectLaidOut("/General/Themes");
    ASSERT_TRUE(engine::UiInput::Tap("/General/ThemeToggle").Ok());
    Step(10);

    ASSERT_TRUE(engine::UiInput::Tap("/General/Pause").Ok());
    Step(10);
    ExpectLaidOut("/Dialogues/Pause");
}

TEST_P(StoryHudLayoutTest, ThePickUpButtonBesideFire) {
    ASSERT_NO_FATAL_FAILURE(Enter(2));
    ASSERT_NO_FATAL_FAILURE(CloseHelp());
    ASSERT_TRUE(Until([&] { return Shown("/HUD/Fire"); }, 3));
    Object("/HUD/PickUp2").SetActive(true);  // as when the character stands by a balloon
    ExpectLaidOut("/HUD/PickUp2");
}

TEST_P(StoryHudLayoutTest, TheSlideControls) {
    ASSERT_NO_FATAL_FAILURE(Enter(3));
    ASSERT_NO_FATAL_FAILURE(CloseHelp());
    ASSERT_TRUE(Shown("/SlideCanvas"));
    Object("/SlideCanvas/Skip").SetActive(true);  // as once the slide has been ridden before
    ExpectLaidOut("/SlideCanvas/Left");
}

TEST_P(StoryHudLayoutTest, TheControlTutorial) {
    ASSERT_NO_FATAL_FAILURE(Enter(1));
    ASSERT_NO_FATAL_FAILURE(CloseHelp());
    // The on-foot tutorial's first step, as a first game shows it.
    Object("/ControlHelp").SetActive(true);
    Object("/ControlHelp/Foot").SetActive(true);
    Object("/ControlHelp/Foot/Step0").SetActive(true);
    Object("/ControlHelp/Skip").SetActive(true);
    Step(2);
    ExpectLaidOut("/ControlHelp/Foot/Step0/Next");
}

INSTANTIATE_TEST_SUITE_P(Landscape, StoryHudLayoutTest, ::testing::ValuesIn(engine::test::LandscapePhones()),
                         engine::test::PhoneName);

}  // namespace
}  // namespace game
