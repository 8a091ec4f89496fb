// The control tutorials: stepping through each tutorial with time frozen, the on-foot tutorial's wait for a ground
// theme (and its canvas sorting), skipping, the single hints, and the story controller's hooks that open the
// tutorials the first time and the level help.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/PrefKeys.h"
#include "game/story/LevelManagerStory.h"
#include "game/story/controls_help.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// Builds the JSON array of a tutorial's step objects, all inactive. Steps(2) yields S0 and S1
// separated by a comma. The names must stay S plus a running index from 0, since ShownStep looks
// the children up that way.
std::string Steps(int count) {
    std::string children;
    for (int i = 0; i < count; ++i) {
        children += (i ? ", " : "") + std::string(R"({ "name": "S)") + std::to_string(i) + R"(", "active": false })";
    }
    return "[" + children + "]";
}

/// The tutorials (11, 4 and 3 steps; the vehicle parent has only 2 screens), the hints, the level-help canvas and
/// a story controller with no level that only carries the canvases the hooks show.
std::string HelpScene(bool hasTutorial) {
    // The scene text is spliced from raw string pieces, so every piece has to end where the next
    // value fits as JSON. The two canvases start at sorting orders 10 and 11, which puts the help
    // above the level help; the on-foot test checks that these values return after its wait.
    return std::string(R"({ "objects": [
      { "name": "Story", "components": [ { "type": "LevelManagerStory", "hasTutorial": )") +
           (hasTutorial ? "true" : "false") + R"(,
          "levelHelpCanvas": "@/LevelHelp", "controlHelpCanvas": "@/Help", "skipHelpBtn": "@/SkipHelp",
          "skipSlideBtn": "@/SkipSlide" } ] },
      { "name": "LevelHelp", "active": false, "components": [ { "type": "Canvas", "sortingOrder": 10 } ] },
      { "name": "SkipHelp", "active": false }, { "name": "SkipSlide", "active": false },
      { "name": "Help", "active": false, "components": [ { "type": "Canvas", "sortingOrder": 11 },
          { "type": "controls_help", "RFPS_help_parent": "@/Help/Foot", "RCC_help_parent": "@/Help/Car",
            "SLIDE_help_parent": "@/Help/Slide", "fireHelp": "@/Help/Fire", "grenade_help": "@/Help/Grenade" } ],
        "children": [
          { "name": "Foot", "active": false, "children": )" +
           Steps(11) + R"( },
          { "name": "Car", "active": false, "children": )" +
           Steps(2) + R"( },
          { "name": "Slide", "active": false, "children": )" +
           Steps(3) + R"( },
          { "name": "Fire", "active": false }, { "name": "Grenade", "active": false } ] } ] })";
}

// Each test opens the scene, then drives either the tutorial methods directly or the story
// controller's hooks. Results are read from active flags, sorting orders, the global time scale
// and the stored keys.
class ControlsHelpTest : public engine::test::GameFixture {
protected:
    // The order matters: the help object is activated after the controller's first frame, because
    // that frame hides the canvases and would undo an earlier activation.
    void Open(bool hasTutorial = true) {
        LoadScene(HelpScene(hasTutorial));
        Step();  // the controller starts and hides its canvases
        Object("/Help").SetActive(true);
    }
    controls_help& help() { return Get<controls_help>("/Help"); }
    LevelManagerStory& story() { return Get<LevelManagerStory>("/Story"); }
    // Reads the object's own active flag, so a step left on under a hidden parent would still be
    // noticed.
    bool Shown(const std::string& path) { return Object(path).ActiveSelf(); }
    int Order(const char* path) { return Get<engine::Canvas>(path).sortingOrder; }
    /// The one step of `parent` shown, or -1.
    int ShownStep(const std::string& parent) {
        // Every child is checked instead of stopping at the first hit, so a step that was not
        // switched off when the next one came up fails the test. With several shown, the last
        // index is returned.
        int shown = -1;
        for (int i = 0; i < Object(parent).GetTransform().ChildCount(); ++i) {
            if (Shown(parent + "/S" + std::to_string(i))) {
                EXPECT_EQ(shown, -1) << "two steps of " << parent << " shown";
                shown = i;
            }
        }
        return shown;
    }
};

// The first press opens S0 and nine more reach S9, the step that waits for a ground theme. Picking
// a theme moves on to S10, and one further press closes the tutorial.
TEST_F(ControlsHelpTest, OnFootTutorialWaitsOnItsGroundThemeStepThenCloses) {
    Open();
    help().rfpsControlsHelp();
    EXPECT_EQ(ShownStep("/Help/Foot"), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    for (int press = 0; press < 9; ++press) help().rfpsControlsHelp();
    EXPECT_EQ(ShownStep("/Help/Foot"), 9);
    EXPECT_TRUE(help().texturehelp);
    EXPECT_TRUE(LevelManagerStory::TutorialWaitsOnGroundTheme()) << "the pause button is refused meanwhile";
    // While waiting, both canvases drop from 10 and 11 to 3 and 4, keeping the help one above the
    // level help. Leaving the step must restore both values.
    EXPECT_EQ(Order("/LevelHelp"), 3);
    EXPECT_EQ(Order("/Help"), 4);

    LevelManagerStory::AdvanceGroundThemeTutorial();  // a ground theme was picked
    EXPECT_EQ(ShownStep("/Help/Foot"), 10);
    EXPECT_FALSE(help().texturehelp);
    EXPECT_EQ(Order("/LevelHelp"), 10);
    EXPECT_EQ(Order("/Help"), 11);
    // The wait is already over, so this second pick must leave S10 in place; otherwise changing
    // the theme during normal play could move a tutorial along.
    LevelManagerStory::AdvanceGroundThemeTutorial();
    EXPECT_EQ(ShownStep("/Help/Foot"), 10) << "picking a theme moves the tutorial only while it waits";

    // Closing resets everything the next opening depends on: the parent and its steps are hidden,
    // the index is back at 0 and time runs again.
    help().rfpsControlsHelp();
    EXPECT_FALSE(Shown("/Help/Foot"));
    EXPECT_EQ(ShownStep("/Help/Foot"), -1);
    EXPECT_EQ(help().index, 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// The number of presses is fixed per tutorial and does not follow the number of screens: the car
// tutorial takes 4 presses although its parent has 2 children, and the surplus presses must not
// log an error.
TEST_F(ControlsHelpTest, EachTutorialClosesOnThePressAfterItsLastStep) {
    struct Case {
        const char* parent;
        void (controls_help::*step)();
        int steps;
    };
    // The member pointers let one loop drive all three tutorials. For the on-foot one, the
    // eleventh press leaves the waiting step S9 directly, without a ground theme being picked.
    for (const Case& c : {Case{"/Help/Foot", &controls_help::rfpsControlsHelp, 11},
                          Case{"/Help/Car", &controls_help::rccControlsHelp, 4},
                          Case{"/Help/Slide", &controls_help::slideControlsHelp, 3}}) {
        Open();
        // After exactly c.steps presses the tutorial is still open with time frozen; the one extra
        // press below closes it.
        for (int press = 0; press < c.steps; ++press) (help().*c.step)();
        EXPECT_TRUE(Shown(c.parent)) << c.parent;
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << c.parent;
        (help().*c.step)();
        EXPECT_FALSE(Shown(c.parent)) << c.parent;
        EXPECT_EQ(ShownStep(c.parent), -1) << c.parent;
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << c.parent;
        Restart(false);
    }
    // Checked once for all three cases, since the log carries on across Restart(false).
    EXPECT_FALSE(log.Contains("error"));
}

TEST_F(ControlsHelpTest, SkippingTheGroundThemeWaitFreesThePauseAtOnce) {
    Open();
    // Ten presses end on S9, the waiting step: the first shows S0 and the other nine advance.
    for (int press = 0; press < 10; ++press) help().rfpsControlsHelp();
    ASSERT_TRUE(help().texturehelp);
    help().SkipHelp();
    EXPECT_FALSE(LevelManagerStory::TutorialWaitsOnGroundTheme());
    EXPECT_FALSE(Shown("/Help/Foot"));
    EXPECT_EQ(ShownStep("/Help/Foot"), -1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    help().SkipHelp();  // nothing shown: only resets
    EXPECT_EQ(help().index, 0);
}

// Each hint has a single method that opens it on one call and closes it on the next. The shared
// index must be 0 afterwards, so that a tutorial opened later starts at its first step.
TEST_F(ControlsHelpTest, HintsToggleWithTimeFrozenWhileShown) {
    Open();
    for (auto [hint, toggle] : {std::pair{"/Help/Fire", &controls_help::fire_help},
                                std::pair{"/Help/Grenade", &controls_help::Grenade_help}}) {
        (help().*toggle)();
        EXPECT_TRUE(Shown(hint));
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        (help().*toggle)();
        EXPECT_FALSE(Shown(hint));
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(help().index, 0);
    }
}

TEST_F(ControlsHelpTest, OnFootHookOpensTheTutorialOnlyTheFirstTimeWithTutorialsOn) {
    struct Case {
        bool hasTutorial;
        int shootingHelp;
        bool opens;
    };
    // Only the first row opens the tutorial: tutorials are on and the stored key is 0. A key of 1
    // means it was already shown, and with tutorials off the key stays 0.
    for (const Case& c : {Case{true, 0, true}, Case{true, 1, false}, Case{false, 0, false}}) {
        // Stored before the scene is loaded, so that the controller finds the value already in
        // place.
        keys::Set(keys::ShootingHelp, c.shootingHelp);
        Open(c.hasTutorial);
        story().ShootingControlHelpCanvasEnable();
        EXPECT_EQ(ShownStep("/Help/Foot"), c.opens ? 0 : -1) << c.hasTutorial << c.shootingHelp;
        EXPECT_EQ(Shown("/SkipHelp"), c.opens);
        EXPECT_EQ(keys::Get(keys::ShootingHelp), c.opens ? 1 : c.shootingHelp) << "written when it starts";
        Restart(false);
    }
}

TEST_F(ControlsHelpTest, SlideHookShowsTheLevelHelpAndSkipButtonASecondLaterAndTheTutorialOnce) {
    Open();
    // The scene carries no level, so the test marks the selected one as a slide level by hand
    // before calling the hook.
    story().selectedLevel.isSlideLevel = true;
    story().SlideControlHelpCanvasEnable();
    EXPECT_EQ(ShownStep("/Help/Slide"), 0);
    EXPECT_EQ(keys::Get(keys::SlideHelp), 1);
    // The hook has already shown S0, so two presses reach S2 and the third closes the tutorial.
    // Without this, time would stay frozen and the delayed skip button below would not appear.
    for (int press = 0; press < 3; ++press) help().slideControlsHelp();  // through the tutorial: time runs again
    EXPECT_FALSE(Shown("/SkipSlide"));
    AdvanceScaled(1.1);
    EXPECT_TRUE(Shown("/SkipSlide"));
    EXPECT_TRUE(Shown("/LevelHelp"));

    // Hidden by hand so that the last check proves the second call shows the button again, rather
    // than finding it still on from the first.
    Object("/SkipSlide").SetActive(false);
    story().SlideControlHelpCanvasEnable();
    EXPECT_EQ(ShownStep("/Help/Slide"), -1) << "the slide tutorial is shown once";
    AdvanceScaled(1.1);
    EXPECT_TRUE(Shown("/SkipSlide"));
}

TEST_F(ControlsHelpTest, WithoutTutorialsNoLevelHelpNorSlideSkipButton) {
    Open(false);
    story().selectedLevel.isSlideLevel = true;
    story().SlideControlHelpCanvasEnable();
    // Longer than the one-second delay, so the hidden button and level help are not merely late.
    AdvanceScaled(1.5);
    EXPECT_FALSE(Shown("/SkipSlide"));
    EXPECT_FALSE(Shown("/LevelHelp"));
    EXPECT_EQ(keys::Get(keys::SlideHelp), 0);
    story().LevelHelpCanvasEnable();
    EXPECT_FALSE(Shown("/LevelHelp"));
}

}  // namespace
}  // namespace game
