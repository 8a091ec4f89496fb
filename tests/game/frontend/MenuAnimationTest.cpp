// Menu entrances and small menu behaviours on small scenes: the main menu's entrance and its bottom bar layout, a
// screen shown again mid-entrance, the weapon panel playing once, generic panel entrances, staggered activation,
// the committed character's picture and the toggling touch button.

#include <gmock/gmock.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/packages/TouchButton.h"
#include "engine/packages/TouchButtonSpriteAnimator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/GameSettings.h"
#include "game/frontend/MainMenuAnimation.h"
#include "game/frontend/WeaponSelectionAnimations.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// Builds one JSON object with no trailing comma, so callers put the commas between entries. The
// name is inserted unescaped and must not contain quotes. Numbers are written with six decimals,
// for example 300.000000.
std::string RectAt(const std::string& name, float x, float y) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) + "]}]}";
}

/// A main menu (hidden) with three title parts, the play, shop, settings and daily buttons and a bottom bar.
std::string MainMenuScene() {
    // The menu is inactive in the scene, so its entrance begins only when a test activates it.
    // References starting with "@/" are absolute paths and must match the names given to RectAt
    // below.
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Menu", "active": false, "components": [{"type": "RectTransform"},
        {"type": "MainMenuAnimation",
         "tilleRectTransforms": ["@/Canvas/Menu/T1", "@/Canvas/Menu/T2", "@/Canvas/Menu/T3"],
         "playButton": "@/Canvas/Menu/Play", "shopButton": ["@/Canvas/Menu/Shop1", "@/Canvas/Menu/Shop2"],
         "settingsButton": "@/Canvas/Menu/Settings", "dailyRewardsButton": "@/Canvas/Menu/Daily",
         "BottomBarHorizontalLayoutGroup": "@/Canvas/Menu/Bar"}],
       "children": [)" +
           RectAt("T1", 0, 300) + "," + RectAt("T2", -100, 250) + "," + RectAt("T3", 100, 250) + "," +
           RectAt("Play", 0, 0) + "," + RectAt("Shop1", -200, -300) + "," + RectAt("Shop2", 200, -300) + "," +
           RectAt("Settings", 400, 500) + "," + RectAt("Daily", -400, 100) + R"(,
         {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "HorizontalLayoutGroup"}]}]}]}]})";
}

class MenuAnimationTest : public engine::test::GameFixture {
protected:
    engine::Vec2 Pos(const std::string& path) { return Get<engine::RectTransform>(path).AnchoredPosition(); }
    bool BarLayoutOn() { return Get<engine::HorizontalLayoutGroup>("/Canvas/Menu/Bar").Enabled(); }
    // These are the coordinates passed to RectAt in MainMenuScene and have to be changed together
    // with them. T2 and Shop1 are left out; their groups are represented by the other members.
    void ExpectMenuAtRest() {
        EXPECT_EQ(Pos("/Canvas/Menu/T1"), engine::Vec2(0, 300));
        EXPECT_EQ(Pos("/Canvas/Menu/T3"), engine::Vec2(100, 250));
        EXPECT_EQ(Pos("/Canvas/Menu/Play"), engine::Vec2(0, 0));
        EXPECT_EQ(Pos("/Canvas/Menu/Shop2"), engine::Vec2(200, -300));
        EXPECT_EQ(Pos("/Canvas/Menu/Settings"), engine::Vec2(400, 500));
        EXPECT_EQ(Pos("/Canvas/Menu/Daily"), engine::Vec2(-400, 100));
    }
};

TEST_F(MenuAnimationTest, TheMainMenuEntersEachTimeWithItsBottomBarLayoutOffMeanwhile) {
    LoadScene(MainMenuScene());
    // The second round would show drift: if an entrance ended slightly off, or took a starting
    // offset for a resting place, the exact positions would no longer match.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        Object("/Canvas/Menu").SetActive(true);
        // A layout group positions its children itself, so it stays off until the entrance is over
        // and is switched back on at the end.
        EXPECT_FALSE(BarLayoutOn());
        EXPECT_EQ(Pos("/Canvas/Menu/T1"), engine::Vec2(0, 700));         // 400 above
        EXPECT_EQ(Pos("/Canvas/Menu/Play"), engine::Vec2(400, 0));       // 400 to the right
        EXPECT_EQ(Pos("/Canvas/Menu/Shop1"), engine::Vec2(-200, -500));  // at y = -500
        // Settings rests at x = 400 and Daily at x = -400, yet both start from x = -200; only x
        // differs from the resting place.
        EXPECT_EQ(Pos("/Canvas/Menu/Settings"), engine::Vec2(-200, 500));
        EXPECT_EQ(Pos("/Canvas/Menu/Daily"), engine::Vec2(-200, 100));
        // The entrance runs in steps. At 0.3 s the title has arrived while the daily button is
        // still on its way, so these two checks fix the order as well as the timing.
        AdvanceScaled(0.3);
        EXPECT_EQ(Pos("/Canvas/Menu/T1"), engine::Vec2(0, 300));  // the first step is over
        EXPECT_NE(Pos("/Canvas/Menu/Daily"), engine::Vec2(-400, 100));
        EXPECT_FALSE(BarLayoutOn());
        // Everything has to be finished 1.1 s after opening.
        AdvanceScaled(0.8);
        ExpectMenuAtRest();
        EXPECT_TRUE(BarLayoutOn());
        Object("/Canvas/Menu").SetActive(false);
    }
}

TEST_F(MenuAnimationTest, AMenuShownAgainMidEntranceKeepsItsRestingPlaces) {
    LoadScene(MainMenuScene());
    Object("/Canvas/Menu").SetActive(true);
    AdvanceScaled(0.1);
    Object("/Canvas/Menu").SetActive(false);
    // Hiding the menu must put the elements back and turn the layout on at once, without a further
    // frame; an inactive menu cannot be relied on to finish its animation.
    ExpectMenuAtRest();
    EXPECT_TRUE(BarLayoutOn());
    Object("/Canvas/Menu").SetActive(true);
    AdvanceScaled(0.05);
    // Hidden and shown again with no frame between, so the interrupted entrance has no time to
    // wind down. Anything it left running would compete with the new one for the same positions.
    Object("/Canvas/Menu").SetActive(false);
    Object("/Canvas/Menu").SetActive(true);
    AdvanceScaled(1.2);
    ExpectMenuAtRest();
}

TEST_F(MenuAnimationTest, TheWeaponPanelEntersOnlyTheFirstTime) {
    // Content has no RectTransform and is animated through the scale of its plain transform,
    // whereas Left slides by its anchored position.
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Weapons", "active": false, "components": [{"type": "RectTransform"},
        {"type": "WeaponSelectionAnimations", "leftBarRectTransform": "@/Canvas/Weapons/Left",
         "questButtonRectTransform": "@/Canvas/Weapons/Quest", "weaponUiTransform": "@/Canvas/Weapons/Content"}],
       "children": [)" +
              RectAt("Left", 50, 0) + "," + RectAt("Quest", 0, 0) + R"(, {"name": "Content"}]}]}]})");
    engine::SceneObject& panel = Object("/Canvas/Weapons");
    panel.SetActive(true);
    Step();
    EXPECT_LT(Object("/Canvas/Weapons/Content").GetTransform().LocalScale().x, 0.2f);  // scaling in from zero
    // Still exactly at its starting place after one frame, so the slide of the left bar has not
    // begun yet.
    EXPECT_EQ(Pos("/Canvas/Weapons/Left"), engine::Vec2(-700, 0));
    AdvanceScaled(1.0);
    EXPECT_EQ(Pos("/Canvas/Weapons/Left"), engine::Vec2(50, 0));
    EXPECT_EQ(Object("/Canvas/Weapons/Quest").GetTransform().LocalScale(), engine::Vec3(1.0f));
    // The same object is reopened, since it is the component that remembers having played. The
    // second opening must leave the elements where they rest instead of sending them back to the
    // start.
    panel.SetActive(false);
    panel.SetActive(true);
    Step();
    EXPECT_FALSE(Get<WeaponSelectionAnimations>("/Canvas/Weapons").EntranceRunning());
    EXPECT_EQ(Pos("/Canvas/Weapons/Left"), engine::Vec2(50, 0));
}

TEST_F(MenuAnimationTest, GenericPanelsSlideFadeOrScaleInAndNeedARectTransform) {
    // Declared before the scene is loaded so that no line logged during loading or activation is
    // missed.
    engine::LogCapture lines;
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [
        {"name": "Slide", "active": false, "components": [{"type": "RectTransform", "anchoredPosition": [10, 20]},
          {"type": "PanelAnimator", "animationType": "SlideIn", "duration": 0.5}]},
        {"name": "Fade", "active": false, "components": [{"type": "RectTransform"},
          {"type": "PanelAnimator", "animationType": "FadeIn", "easeType": "Linear"}]},
        {"name": "Scale", "active": false, "transform": {"scale": [2, 2, 2]}, "components": [
          {"type": "RectTransform"}, {"type": "PanelAnimator"}]}]},
      {"name": "Bare", "active": false, "components": [{"type": "PanelAnimator"}]}]})");
    // The panels are loaded inactive and switched on together, so their animations share one
    // starting moment and the times below apply to all three.
    for (const char* path : {"/Canvas/Slide", "/Canvas/Fade", "/Canvas/Scale", "/Bare"}) Object(path).SetActive(true);
    EXPECT_TRUE(lines.Contains(engine::LogLevel::Error, "PanelAnimator: No RectTransform found!"));
    // The slide starts 500 below the resting place: 20 - 500 = -480, with x unchanged.
    EXPECT_EQ(Pos("/Canvas/Slide"), engine::Vec2(10, -480));
    // The scene gives this panel no CanvasGroup, so the animator has to add one. ASSERT stops the
    // test here, because the following lines read from that component.
    ASSERT_NE(Object("/Canvas/Fade").GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(Get<engine::CanvasGroup>("/Canvas/Fade").alpha, 0.0f);
    EXPECT_EQ(Object("/Canvas/Scale").GetTransform().LocalScale(), engine::Vec3(0.0f));
    AdvanceScaled(0.25);
    // Half the opacity after 0.25 s on a linear curve means the fade takes about 0.5 s although
    // the scene sets no duration. The tolerance absorbs the rounding to whole frames.
    EXPECT_NEAR(Get<engine::CanvasGroup>("/Canvas/Fade").alpha, 0.5f, 0.05f);
    AdvanceScaled(0.4);
    EXPECT_EQ(Pos("/Canvas/Slide"), engine::Vec2(10, 20));
    EXPECT_FLOAT_EQ(Get<engine::CanvasGroup>("/Canvas/Fade").alpha, 1.0f);
    // The panel grows back to its own scale of 2 and not to 1, so the scale has to be recorded
    // before it is set to zero. This panel names no animation type, which makes scaling the
    // default.
    EXPECT_EQ(Object("/Canvas/Scale").GetTransform().LocalScale(), engine::Vec3(2.0f));
    // Shown again mid-slide: it starts over from 500 below its place, not from where it stopped.
    Object("/Canvas/Slide").SetActive(false);
    Object("/Canvas/Slide").SetActive(true);
    AdvanceScaled(0.1);
    Object("/Canvas/Slide").SetActive(false);
    Object("/Canvas/Slide").SetActive(true);
    EXPECT_EQ(Pos("/Canvas/Slide"), engine::Vec2(10, -480));
    AdvanceScaled(0.6);
    EXPECT_EQ(Pos("/Canvas/Slide"), engine::Vec2(10, 20));
}

// All three objects start active, so hiding them is the component's work. The null entry in the
// list must be tolerated, and the objects after it must still appear.
std::string StaggerScene(bool everyTime) {
    return R"({"objects": [{"name": "List", "active": false, "components": [{"type": "DelayedActivation",
        "objectsToActivate": ["@/A", null, "@/B", "@/C"], "shouldEnableEveryTime": )" +
           std::string(everyTime ? "true" : "false") + R"(}]},
      {"name": "A"}, {"name": "B"}, {"name": "C"}]})";
}

TEST_F(MenuAnimationTest, DelayedActivationShowsTheListInTurn) {
    LoadScene(StaggerScene(true));
    // Gives one digit per object in the order A, B, C, so "110" means that only C is still hidden.
    auto shown = [this] {
        std::string s;
        for (const char* path : {"/A", "/B", "/C"}) s += Object(path).ActiveSelf() ? "1" : "0";
        return s;
    };
    Object("/List").SetActive(true);
    EXPECT_EQ(shown(), "000");
    // The first object appears between 0.45 and 0.55 s, the second by 0.75 s and the third by 0.95
    // s. The checks sit between those moments so that frame rounding cannot tip them.
    AdvanceScaled(0.45);
    EXPECT_EQ(shown(), "000");
    AdvanceScaled(0.1);  // 0.55 s
    EXPECT_EQ(shown(), "100");
    AdvanceScaled(0.2);  // 0.75 s
    EXPECT_EQ(shown(), "110");
    AdvanceScaled(0.2);  // 0.95 s
    EXPECT_EQ(shown(), "111");
    Object("/List").SetActive(false);
    Object("/List").SetActive(true);
    EXPECT_EQ(shown(), "000");  // every time: again from the start

    Restart(false);
    LoadScene(StaggerScene(false));
    Object("/List").SetActive(true);
    AdvanceScaled(1.0);
    Object("/List").SetActive(false);
    // B is hidden by hand to make a replay visible. A second run would end in "111" after 1.0 s,
    // since the full sequence needs less than that; "101" shows that nothing was touched.
    Object("/B").SetActive(false);
    Object("/List").SetActive(true);
    AdvanceScaled(1.0);
    EXPECT_EQ(shown(), "101");  // the second enabling leaves them as they are
}

TEST_F(MenuAnimationTest, OnlyTheSelectedCharactersPictureShows) {
    // Set before the pictures are activated, as the choice is read from the settings. Ids count
    // from one, so id 3 picks the third entry of the list.
    GameSettings::SetSelectedPlayerId(3);
    // P3 starts hidden and the others visible, so the component has to switch the right picture on
    // as well as the wrong ones off.
    LoadScene(R"({"objects": [{"name": "Pictures", "active": false, "components": [{"type": "GetSelectedCharacter",
        "characterImage": ["@/P1", "@/P2", "@/P3", "@/P4"]}]},
      {"name": "P1"}, {"name": "P2"}, {"name": "P3", "active": false}, {"name": "P4"}]})");
    Object("/Pictures").SetActive(true);
    EXPECT_FALSE(Object("/P1").ActiveSelf());
    EXPECT_FALSE(Object("/P2").ActiveSelf());
    EXPECT_TRUE(Object("/P3").ActiveSelf());
    EXPECT_FALSE(Object("/P4").ActiveSelf());
}

TEST_F(MenuAnimationTest, AToggleButtonFlipsItsPictureAndFiresItsActionAfterATenth) {
    // One object carries the button, its pictures and the component joining them. The action
    // activates Fired, which starts inactive and so records whether the action ran.
    LoadScene(R"({"objects": [{"name": "Btn", "components": [{"type": "TouchButton"},
        {"type": "TouchButtonSpriteAnimator", "neutralSprite": "sound_on"},
        {"type": "ButtonSound", "button": "@/Btn", "changeSprite": true, "sprite": "sound_off",
         "touchButtonSpriteAnimator": "@/Btn", "action": [{"target": "@/Fired", "operation": "SetActive",
         "argument": true}]}]},
      {"name": "Fired", "active": false}]})");
    Step();
    auto& touch = Get<engine::TouchButton>("/Btn");
    auto& pictures = Get<engine::TouchButtonSpriteAnimator>("/Btn");
    touch.Press();
    Step(2);  // the press counts in the frame after it arrived
    touch.Release();
    // Releasing the button changes nothing yet; the action and the new picture both come with the
    // delay.
    EXPECT_FALSE(Object("/Fired").ActiveSelf());
    EXPECT_EQ(pictures.NeutralSprite(), "sound_on");
    AdvanceScaled(0.1);
    EXPECT_TRUE(Object("/Fired").ActiveSelf());
    EXPECT_EQ(pictures.NeutralSprite(), "sound_off");
    // Cleared so that the second press has to fire the action again. The picture then returns to
    // sound_on, which shows that it alternates and does not stay on the other sprite.
    Object("/Fired").SetActive(false);
    touch.Press();
    Step(2);
    touch.Release();
    AdvanceScaled(0.12);
    EXPECT_TRUE(Object("/Fired").ActiveSelf());
    EXPECT_EQ(pictures.NeutralSprite(), "sound_on");
}

}  // namespace
}  // namespace game
