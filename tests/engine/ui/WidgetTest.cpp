// Widget state: toggles and their groups, sliders, images, rect geometry and layout groups.

#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WidgetTest : public UiFixture {};

// Three toggles A, B, C in a group (A on), each wired to the recorder with its new value as dynamic argument.
std::string ToggleScene(bool allowSwitchOff) {
    std::string toggles;
    for (const char* name : {"A", "B", "C"}) {
        if (!toggles.empty()) toggles += ",";
        toggles += std::string(R"({"name": ")") + name + R"(", "components": [{"type": "RectTransform"},
          {"type": "Image"}, {"type": "Toggle", "isOn": )" +
                   (name[0] == 'A' ? "true" : "false") +
                   R"(, "group": "@/Canvas:ToggleGroup",
           "onValueChanged": [{"target": "@/Recorder:CallRecorder", "operation": "Flag", "dynamic": true}]}]})";
    }
    return std::string(R"({"objects": [{"name": "Recorder", "components": [{"type": "CallRecorder"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "ToggleGroup", "allowSwitchOff": )") +
           (allowSwitchOff ? "true" : "false") + R"(}], "children": [)" + toggles + "]}]}";
}

TEST_F(WidgetTest, ATogglesChangeFromCodeRaisesItsEventsAndTheSilentSetDoesNot) {
    LoadScene(R"({"objects": [{"name": "Recorder", "components": [{"type": "CallRecorder"}]},
      {"name": "Sound", "components": [{"type": "Toggle", "isOn": false,
        "onValueChanged": [{"target": "@/Recorder:CallRecorder", "operation": "Flag", "dynamic": true},
                           {"target": "@/Recorder:CallRecorder", "operation": "First"}]}]}]})");
    auto& recorder = Get<CallRecorder>("/Recorder");
    auto& toggle = Get<Toggle>("/Sound");
    std::vector<bool> raised;
    toggle.valueChanged.Add(this, [&](bool on) { raised.push_back(on); });

    toggle.SetIsOn(true);
    EXPECT_THAT(recorder.calls, ElementsAre("Flag(true)", "First"));
    EXPECT_THAT(raised, ElementsAre(true));

    toggle.SetIsOn(true);  // no change, no event
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(raised.size(), 1u);

    ASSERT_TRUE(UiInput::Tap("/Sound").Ok());  // a tap flips it and notifies
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_THAT(raised, ElementsAre(true, true));
}

TEST_F(WidgetTest, AToggleGroupKeepsOneOn) {
    LoadScene(ToggleScene(false));
    Step();  // the group starts
    auto& recorder = Get<CallRecorder>("/Recorder");
    auto& a = Get<Toggle>("/Canvas/A");
    auto& b = Get<Toggle>("/Canvas/B");
    auto& c = Get<Toggle>("/Canvas/C");
    auto states = [&] { return std::vector<bool>{a.IsOn(), b.IsOn(), c.IsOn()}; };
    EXPECT_THAT(recorder.calls, IsEmpty());

    ASSERT_TRUE(UiInput::Tap("/Canvas/B").Ok());  // B on turns A off: both report
    EXPECT_THAT(states(), ElementsAre(false, true, false));
    EXPECT_THAT(recorder.calls, ElementsAre("Flag(true)", "Flag(false)"));

    recorder.calls.clear();
    UiInput::Tap("/Canvas/B");  // tapping the one that is on keeps it on
    b.SetIsOn(false);           // and so does turning the last one off from code
    EXPECT_THAT(states(), ElementsAre(false, true, false));
    EXPECT_THAT(recorder.calls, IsEmpty());

    c.SetIsOnWithoutNotify(true);  // silent, but the group rule still holds
    EXPECT_THAT(states(), ElementsAre(false, false, true));
    EXPECT_THAT(recorder.calls, IsEmpty());

    Get<ToggleGroup>("/Canvas").SetAllTogglesOff(false);
    EXPECT_THAT(states(), ElementsAre(false, false, false));
}

TEST_F(WidgetTest, AGroupThatAllowsSwitchingOffLetsTheLastToggleGoOff) {
    LoadScene(ToggleScene(true));
    Step();
    auto& a = Get<Toggle>("/Canvas/A");
    UiInput::Tap("/Canvas/A");
    EXPECT_FALSE(a.IsOn());
    EXPECT_FALSE(Get<ToggleGroup>("/Canvas").AnyTogglesOn());
}

TEST_F(WidgetTest, AGroupStartingWithNoneOnTurnsItsFirstToggleOn) {
    std::string scene = ToggleScene(false);
    scene.replace(scene.find("\"isOn\": true"), 12, "\"isOn\": false");
    LoadScene(scene);
    EXPECT_FALSE(Get<Toggle>("/Canvas/A").IsOn());
    Step();
    EXPECT_TRUE(Get<Toggle>("/Canvas/A").IsOn());
    EXPECT_THAT(Get<CallRecorder>("/Recorder").calls, ElementsAre("Flag(true)"));
}

TEST_F(WidgetTest, ASliderClampsItsValueAndFollowsThePointer) {
    LoadScene(R"({"objects": [{"name": "Recorder", "components": [{"type": "CallRecorder"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Health", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]}, {"type": "Image"},
          {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 250, "wholeNumbers": true,
           "onValueChanged": [{"target": "@/Recorder:CallRecorder", "operation": "Amount", "dynamic": true}]}]}]}]})");
    auto& slider = Get<Slider>("/Canvas/Health");
    auto& recorder = Get<CallRecorder>("/Recorder");
    EXPECT_EQ(slider.Value(), 100.0f);  // clamped at load

    slider.SetValue(42.6f);
    EXPECT_EQ(slider.Value(), 43.0f);
    slider.SetValueWithoutNotify(-5.0f);
    EXPECT_EQ(slider.Value(), 0.0f);
    EXPECT_THAT(recorder.calls, ElementsAre("Amount(43)"));

    // The slider spans x 340..740: a press at three quarters sets 75, a drag to the far left 0.
    ASSERT_TRUE(UiInput::DownAt({640.0f, 960.0f}).Ok());
    EXPECT_EQ(slider.Value(), 75.0f);
    UiInput::MoveBy(-1000.0f, 0.0f);
    UiInput::Release();
    EXPECT_EQ(slider.Value(), 0.0f);
    EXPECT_THAT(recorder.calls, ElementsAre("Amount(43)", "Amount(75)", "Amount(0)"));
}

TEST_F(WidgetTest, ImageFillIsClampedAndNativeSizeComesFromTheSprite) {
    auto sprite = std::make_unique<Sprite>();
    sprite->width = 64;
    sprite->height = 32;
    engine().Assets().RegisterAsset<Sprite>("coin", std::move(sprite));
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Icon", "components": [{"type": "RectTransform"},
        {"type": "Image", "sprite": "sprite:coin", "imageType": "Filled", "fillAmount": 0.25}]}]}]})");
    auto& image = Get<Image>("/Canvas/Icon");
    EXPECT_EQ(image.SpriteName(), "coin");
    EXPECT_EQ(image.FillAmount(), 0.25f);
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-0.1f);
    EXPECT_EQ(image.FillAmount(), 0.0f);

    image.SetNativeSize();
    EXPECT_EQ(Get<RectTransform>("/Canvas/Icon").sizeDelta, Vec2(64.0f, 32.0f));

    image.SetSprite("nope");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no sprite \"nope\""));
    EXPECT_EQ(image.SpriteName(), "");
    image.SetNativeSize();  // nothing to size to: a warning, no change
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetNativeSize needs a sprite"));
    EXPECT_EQ(Get<RectTransform>("/Canvas/Icon").sizeDelta, Vec2(64.0f, 32.0f));
}

TEST_F(WidgetTest, RectsSitOnTheScreenByTheirAnchorsAndFollowAScreenChange) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [540, 960]}],
      "children": [
        {"name": "BottomLeft", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "pivot": [0, 0], "anchoredPosition": [10, 20], "sizeDelta": [100, 50]}]},
        {"name": "TopBar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
          "pivot": [0.5, 1], "sizeDelta": [-20, 80]}], "children": [
          {"name": "Coin", "components": [{"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
            "anchoredPosition": [-30, 0], "sizeDelta": [40, 40]}]}]}]}]})");
    struct Case {
        const char* path;
        Rect expected;  // screen pixels for 1080x1920 (scale 2)
    };
    const Case cases[] = {
        {"/Canvas/BottomLeft", {20, 40, 200, 100}},
        {"/Canvas/TopBar", {20, 1760, 1040, 160}},
        {"/Canvas/TopBar/Coin", {960, 1800, 80, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Get<RectTransform>(c.path).ScreenRect(), c.expected);
    }

    // A landscape screen: the scaler follows the width (0.5 x 1920 / 540), anchors keep the widgets at their edges.
    Screen::SetResolution(1920, 1080);
    Step();
    const float s = 1920.0f / 540.0f;
    const Rect coin = Get<RectTransform>("/Canvas/TopBar/Coin").ScreenRect();
    EXPECT_NEAR(coin.x + coin.width, 1920.0f - s * 20.0f, 0.01f);
    EXPECT_NEAR(coin.y + coin.height, 1080.0f - s * 20.0f, 0.01f);
    EXPECT_EQ(Get<RectTransform>("/Canvas/BottomLeft").AnchoredPosition(), Vec2(10.0f, 20.0f));

    // A move through the Transform is seen as a new anchored position.
    auto& bottomLeft = Get<RectTransform>("/Canvas/BottomLeft");
    bottomLeft.GetTransform().SetLocalPosition(bottomLeft.GetTransform().LocalPosition() + Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(bottomLeft.AnchoredPosition(), Vec2(15.0f, 20.0f));
}

TEST_F(WidgetTest, TheCanvasKeepsWidgetTransformsInStepAndAReadSeesChangesAbove) {
    // A panel stretched over the canvas and a 10x10 corner widget pinned to the panel's top-right corner.
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [540, 960]}],
      "children": [{"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
        {"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
          "pivot": [1, 1], "sizeDelta": [10, 10]}]}]}]}]})");
    auto& panel = Get<RectTransform>("/Canvas/Panel");
    auto& corner = Get<RectTransform>("/Canvas/Panel/Corner");
    Transform& canvas = Object("/Canvas").GetTransform();
    EXPECT_EQ(corner.ScreenRect(), (Rect{1060, 1900, 20, 20}));

    // Fields written directly: the late update moves the Transforms, with nothing reading the rects.
    panel.sizeDelta = {-40.0f, -40.0f};
    Step();
    EXPECT_EQ(corner.GetTransform().LocalPosition(), Vec3(250.0f, 460.0f, 0.0f));

    // A read right after a change above the widget sees it, before any late update.
    panel.pivot = {0.0f, 0.0f};
    EXPECT_EQ(corner.ScreenRect(), (Rect{980, 1820, 20, 20}));

    // A new screen, then a new scaler setting, each rescale the canvas at the next late update.
    Screen::SetResolution(1920, 1080);
    Step();
    EXPECT_NEAR(canvas.LocalScale().x, 1920.0f / 540.0f, 1e-4);
    Get<CanvasScaler>("/Canvas").matchWidthOrHeight = 1.0f;
    Step();
    EXPECT_NEAR(canvas.LocalScale().x, 1080.0f / 960.0f, 1e-4);

    // Moved by hand, the canvas is put back over the screen.
    canvas.SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(canvas.Position(), Vec3(960.0f, 540.0f, 0.0f));
}

TEST_F(WidgetTest, AMoveThroughTheTransformInTheFrameItsParentResizesIsTakenAgainstTheNewAnchors) {
    // A dot pinned 10 units inside the top-right corner of a panel stretched over the 1080x1920 canvas.
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
        {"name": "Dot", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
          "anchoredPosition": [-10, -10], "sizeDelta": [10, 10]}]}]}]}]})");
    auto& dot = Get<RectTransform>("/Canvas/Panel/Dot");
    Transform& dotTransform = dot.GetTransform();
    Step();
    Step();  // nothing changed: the dot stays where its anchors put it
    EXPECT_EQ(dotTransform.LocalPosition(), Vec3(530.0f, 950.0f, 0.0f));

    // The panel shrinks by 40 on each side (its corner is now at 500, 920) while the dot is moved 5 to the right.
    Get<RectTransform>("/Canvas/Panel").sizeDelta = {-80.0f, -80.0f};
    dotTransform.SetLocalPosition({535.0f, 950.0f, 0.0f});
    Step();
    EXPECT_EQ(dotTransform.LocalPosition(), Vec3(535.0f, 950.0f, 0.0f));
    EXPECT_EQ(dot.AnchoredPosition(), Vec2(35.0f, 30.0f));

    // From then on it follows its anchors again.
    Get<RectTransform>("/Canvas/Panel").sizeDelta = {0.0f, 0.0f};
    Step();
    EXPECT_EQ(dotTransform.LocalPosition(), Vec3(575.0f, 990.0f, 0.0f));
}

TEST_F(WidgetTest, TheCanvasPlacesWidgetsThatCameWentOrMovedSinceItsLastLateUpdate) {
    // Two panels stretched over the 1080x1920 canvas and widgets pinned to their top-right corners: one hidden, one
    // to be moved to the other panel, one plain object that becomes a widget and one to be destroyed.
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [
        {"name": "P", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
          "sizeDelta": [0, 0]}], "children": [
          {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "anchorMin": [1, 1],
            "anchorMax": [1, 1], "sizeDelta": [10, 10]}]},
          {"name": "Mover", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
            "sizeDelta": [10, 10]}]},
          {"name": "Plain"},
          {"name": "Doomed", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
            "sizeDelta": [10, 10]}]}]},
        {"name": "Q", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
          "sizeDelta": [0, 0]}]}]}]})");
    Step();
    Object("/Canvas/P/Hidden").SetActive(true);
    Object("/Canvas/P/Mover").SetParent(&Object("/Canvas/Q"), false);
    auto* late = Object("/Canvas/P/Plain").AddComponent<RectTransform>();
    late->anchorMin = late->anchorMax = {1.0f, 1.0f};
    Destroy(Object("/Canvas/P/Doomed"));
    Step();
    // Both panels shrink by 40 on each side: only the late update moves the Transforms (no rect is read).
    Get<RectTransform>("/Canvas/P").sizeDelta = {-80.0f, -80.0f};
    Get<RectTransform>("/Canvas/Q").sizeDelta = {-80.0f, -80.0f};
    Step();
    for (const char* path : {"/Canvas/P/Hidden", "/Canvas/Q/Mover", "/Canvas/P/Plain"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Object(path).GetTransform().LocalPosition(), Vec3(500.0f, 920.0f, 0.0f));
    }
}

TEST_F(WidgetTest, AWorldCanvasWhosePivotMovesPlacesItsWidgetsAnew) {
    // A 100x100 world-space canvas keeps the rect its content gives it; a dot sits at its top-right corner.
    LoadScene(R"({"objects": [{"name": "Sign", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
        {"type": "Canvas", "renderMode": "WorldSpace"}],
      "children": [{"name": "Dot", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
        "sizeDelta": [10, 10]}]}]}]})");
    Step();
    const Transform& dot = Object("/Sign/Dot").GetTransform();
    EXPECT_EQ(dot.LocalPosition(), Vec3(50.0f, 50.0f, 0.0f));
    Get<RectTransform>("/Sign").pivot = {0.0f, 0.0f};
    Step();
    EXPECT_EQ(dot.LocalPosition(), Vec3(100.0f, 100.0f, 0.0f));
}

TEST_F(WidgetTest, ARectSizesByItsCurrentParentRectThroughReparentingAndRectsComingAndGoing) {
    // A stretched widget W: its size is its parent rect's, so it shows which rect it measures against.
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [
        {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]}], "children": [
          {"name": "W", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}]}]},
        {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [200, 50]}]},
        {"name": "Plain", "transform": {"position": [100, 100, 0]}}]}]})");
    auto& w = Get<RectTransform>("/Canvas/A/W");
    EXPECT_EQ(w.Size(), Vec2(300.0f, 100.0f));
    SceneObject& wObject = w.Object();
    wObject.SetParent(&Object("/Canvas/B"), false);
    EXPECT_EQ(w.Size(), Vec2(200.0f, 50.0f));
    EXPECT_EQ(w.ParentRect(), &Get<RectTransform>("/Canvas/B"));

    // Under a plain object the nearest rect above sizes it, and the local position is the anchored one.
    wObject.SetParent(&Object("/Canvas/Plain"), false);
    EXPECT_EQ(w.Size(), Vec2(1080.0f, 1920.0f));
    w.SetAnchoredPosition({12.0f, 34.0f});
    EXPECT_EQ(wObject.GetTransform().LocalPosition(), Vec3(12.0f, 34.0f, 0.0f));
    auto* plainRect = Object("/Canvas/Plain").AddComponent<RectTransform>();
    plainRect->sizeDelta = {40.0f, 60.0f};
    EXPECT_EQ(w.Size(), Vec2(40.0f, 60.0f));
    EXPECT_EQ(w.ParentRect(), plainRect);
    Destroy(*plainRect);
    Step();
    EXPECT_EQ(w.Size(), Vec2(1080.0f, 1920.0f));

    // After a move through the Transform, setting the old anchored position again puts the widget back.
    wObject.GetTransform().SetLocalPosition({20.0f, 34.0f, 0.0f});
    w.SetAnchoredPosition({12.0f, 34.0f});
    EXPECT_EQ(wObject.GetTransform().LocalPosition(), Vec3(12.0f, 34.0f, 0.0f));
}

TEST_F(WidgetTest, AHorizontalLayoutGroupPlacesActiveChildrenInSiblingOrderWhileEnabled) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Bar", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [600, 100]},
          {"type": "HorizontalLayoutGroup", "spacing": 10, "padding": {"left": 5, "top": 0}}], "children": [
        {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}]},
        {"name": "Gone", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}]},
        {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [50, 100]}]},
        {"name": "C", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}]}]}]}]})");
    Step();
    auto left = [&](const char* path) { return Get<RectTransform>(path).ScreenRect().x; };
    EXPECT_EQ(left("/Canvas/Bar/A"), 5.0f);
    EXPECT_EQ(left("/Canvas/Bar/B"), 115.0f);
    EXPECT_EQ(left("/Canvas/Bar/C"), 175.0f);

    // Switched off, the group leaves hand-placed children alone; on again, it snaps them back.
    auto& group = Get<HorizontalLayoutGroup>("/Canvas/Bar");
    group.SetEnabled(false);
    Get<RectTransform>("/Canvas/Bar/A").SetAnchoredPosition({400.0f, -50.0f});
    Object("/Canvas/Bar/C").SetSiblingIndex(0);
    Step();
    EXPECT_EQ(left("/Canvas/Bar/A"), 350.0f);
    group.SetEnabled(true);
    Step();
    EXPECT_EQ(left("/Canvas/Bar/C"), 5.0f);
    EXPECT_EQ(left("/Canvas/Bar/A"), 115.0f);
    EXPECT_EQ(left("/Canvas/Bar/B"), 225.0f);
}

TEST_F(WidgetTest, VerticalAndGridGroupsFillFromTheTopLeft) {
    // A 300x300 group with its top-left corner at the screen's (0, 1920); children 100x40.
    auto scene = [](const std::string& group) {
        return R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
          "children": [{"name": "G", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
            "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 300]}, )" +
               group + R"(], "children": [
            {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [100, 40]}]},
            {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [100, 40]}]},
            {"name": "C", "components": [{"type": "RectTransform", "sizeDelta": [100, 40]}]}]}]}]})";
    };
    struct Case {
        const char* name;
        std::string group;
        Vec2 topLeftOfC;  // screen pixels
    };
    const Case cases[] = {
        {"vertical",
         R"({"type": "VerticalLayoutGroup", "spacing": 5, "padding": {"left": 7, "top": 3}})",
         {7.0f, 1920.0f - 3.0f - 2 * 45.0f}},
        {"grid, two fixed columns",
         R"({"type": "GridLayoutGroup", "cellSize": [120, 50], "spacing": [10, 10], "constraint": "FixedColumnCount"})",
         {0.0f, 1920.0f - 60.0f}},
        {"grid, as many columns as fit",
         R"({"type": "GridLayoutGroup", "cellSize": [90, 50], "spacing": [10, 10]})",
         {200.0f, 1920.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(false);
        LoadScene(scene(c.group));
        Step();
        const Rect r = Get<RectTransform>("/Canvas/G/C").ScreenRect();
        EXPECT_NEAR(r.x, c.topLeftOfC.x, 1e-3);
        EXPECT_NEAR(r.y + r.height, c.topLeftOfC.y, 1e-3);
    }
}

TEST_F(WidgetTest, TypingIntoAnInputFieldRaisesItsChangesAndItsEndOfEdit) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "InputField", "textComponent": "@/Canvas/Level/Label", "contentType": "IntegerNumber",
         "characterLimit": 3}],
        "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})");
    auto& field = Get<InputField>("/Canvas/Level");
    std::vector<std::string> seen;
    field.valueChanged.Add(this, [&](const std::string& t) { seen.push_back("changed " + t); });
    field.endEdit.Add(this, [&](const std::string& t) { seen.push_back("end " + t); });

    ASSERT_TRUE(UiInput::Type("/Canvas/Level", "12a345").Ok());
    EXPECT_EQ(field.GetText(), "123");
    EXPECT_EQ(Get<Text>("/Canvas/Level/Label").text, "123");
    EXPECT_THAT(seen, ElementsAre("changed 123", "end 123"));
    EXPECT_EQ(UiInput::Type("/Canvas/Level/Label", "1").status, UiResult::Status::NoHandler);
}

TEST_F(WidgetTest, ACanvasMadeAtRunTimeTakesTaps) {
    SceneObject& root = engine().CreateObject("PersistentCanvas");
    root.AddComponent<Canvas>()->sortingOrder = 100;
    SceneObject& buttonObject = engine().CreateObject("Claim", &root);
    buttonObject.AddComponent<RectTransform>()->sizeDelta = {300.0f, 300.0f};
    buttonObject.AddComponent<Image>();
    int clicks = 0;
    buttonObject.AddComponent<Button>()->onClick.AddListener(this, [&] { ++clicks; });

    EXPECT_EQ(EventSystem::Current().RaycastTop({540.0f, 960.0f}), &buttonObject);
    UiInput::TapAt({600.0f, 1000.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, UiTweensAnimateWidgetsAndStopWhenTheWidgetIsDestroyed) {
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "CanvasGroup"}], "children": [
      {"name": "Fader", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "fillAmount": 0}]}]}]})");
    auto& fader = Get<Image>("/Canvas/Fader");
    auto& bar = Get<Image>("/Canvas/Bar");
    auto& group = Get<CanvasGroup>("/Canvas");
    DoFade(fader, 0.0f, 1.0f).SetEase(Ease::Linear);
    DoFillAmount(bar, 4.0f, 1.0f).SetEase(Ease::Linear);  // written through the clamp
    DoFade(group, 0.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    DoAnchorPosX(Get<RectTransform>("/Canvas/Bar"), 100.0f, 0.5f).SetEase(Ease::Linear);
    Time::SetTimeScale(0.0f);  // only the unscaled group fade moves
    Advance(0.25);
    EXPECT_EQ(fader.color.a, 1.0f);
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    Time::SetTimeScale(1.0f);
    Advance(0.25);
    EXPECT_NEAR(fader.color.a, 0.75f, 0.02f);
    EXPECT_EQ(bar.FillAmount(), 1.0f);
    EXPECT_NEAR(Get<RectTransform>("/Canvas/Bar").AnchoredPosition().x, 50.0f, 2.0f);
    EXPECT_NEAR(fader.EffectiveAlpha(), 0.0f, 0.02f);  // the group is faded out

    Destroy(Object("/Canvas/Fader"));
    Step();
    Advance(1.0);  // the fader's tween ends silently with it
    EXPECT_FALSE(Tweens::IsTweening(bar));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::test
