// Pointer input: taps, holds and drags by object path and at screen positions, what they reach, and how they fail.

#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiInput.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using Status = UiResult::Status;

// A 1080x1920 screen-space canvas (the default screen) with a 200x100 button in the middle, its label inside it.
constexpr const char* kButtonScene = R"({"objects": [
  {"name": "Recorder", "components": [{"type": "CallRecorder"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 100]},
      {"type": "Image"},
      {"type": "Button", "onClick": [
        {"target": "@/Recorder:CallRecorder", "operation": "First"},
        {"target": "@/Recorder:CallRecorder", "operation": "Second"}]}],
     "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "<b>Play</b>"}]}]},
    {"name": "Hidden", "active": false, "components": [
      {"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "@/Recorder:CallRecorder", "operation": "First"}]}]},
    {"name": "Decor", "components": [{"type": "RectTransform", "anchoredPosition": [0, 500]}, {"type": "Image"}]}
  ]}]})";

// Made public because the setup lambdas sit in a test class derived from this one, and C++ does
// not let a derived class reach protected members through a reference to its base.
class PointerInputTest : public UiFixture {
public:
    // The case tables' setup functions use these.
    using EngineFixture::Get;
    using EngineFixture::Object;
    using EngineFixture::Step;
};

TEST_F(PointerInputTest, TapOnAButtonByPathRunsItsBoundOperationsInOrder) {
    LoadScene(kButtonScene);
    auto& recorder = Get<CallRecorder>("/Recorder");
    auto& button = Get<Button>("/Canvas/Play");
    // Added in code, so it runs after the operations bound in the scene.
    button.onClick.AddListener(this, [&] { recorder.calls.push_back("listener"); });

    // Delivered within the call, so the recorder can be checked without a step.
    UiResult r = UiInput::Tap("/Canvas/Play");
    ASSERT_TRUE(r.Ok()) << r.message;
    EXPECT_THAT(recorder.calls, ElementsAre("First", "Second", "listener"));
    EXPECT_EQ(EventSystem::Current().SelectedObject(), &Object("/Canvas/Play"));

    // The label on top of the button passes the tap up to the button, as a finger on the word would.
    recorder.calls.clear();
    ASSERT_TRUE(UiInput::Tap("/Canvas/Play/Label").Ok());
    EXPECT_THAT(recorder.calls, ElementsAre("First", "Second", "listener"));

    // At the button's place on the screen: the middle of a 1080x1920 screen.
    recorder.calls.clear();
    EXPECT_EQ(EventSystem::AimPoint(Object("/Canvas/Play")), Vec2(540.0f, 960.0f));
    // Near a corner of the button, which covers 440 to 640 across and 910 to 1010 in the other
    // direction.
    ASSERT_TRUE(UiInput::TapAt({450.0f, 915.0f}).Ok());
    EXPECT_THAT(recorder.calls, ElementsAre("First", "Second", "listener"));

    // Pressing something that is not a selectable clears the selection.
    UiInput::TapAt({10.0f, 10.0f});
    EXPECT_EQ(EventSystem::Current().SelectedObject(), nullptr);
}

// Each row prepares the scene, taps a path and expects one status and a fragment of the log text.
// The rows cover the target itself (absent, inactive, destroyed, without a handler), the state of
// its button, and settings of the canvas above it.
TEST_F(PointerInputTest, InjectedInputThatCannotReachAWidgetFailsWithAReasonAndDeliversNothing) {
    struct Case {
        const char* name;
        const char* path;
        // May be null for rows that use the scene as loaded, so it is tested before the call.
        std::function<void(PointerInputTest&)> setup;
        Status expected;
        // Only a part of the message, which leaves the rest of the wording free.
        const char* logged;
    };
    const Case cases[] = {
        {"unknown path", "/Canvas/Nope", nullptr, Status::NotFound, "no object at \"/Canvas/Nope\""},
        {"inactive", "/Canvas/Hidden", nullptr, Status::Inactive, "/Canvas/Hidden is not active"},
        {"no handler", "/Canvas/Decor", nullptr, Status::NoHandler, "handles pointer input"},
        {"button not interactable", "/Canvas/Play",
         [](PointerInputTest& t) { t.Get<Button>("/Canvas/Play").SetInteractable(false); }, Status::NotInteractable,
         "Button on /Canvas/Play is not interactable"},
        {"button disabled", "/Canvas/Play/Label",
         [](PointerInputTest& t) { t.Get<Button>("/Canvas/Play").SetEnabled(false); }, Status::NotInteractable,
         "not interactable"},
        {"group not interactable", "/Canvas/Play",
         [](PointerInputTest& t) { t.Object("/Canvas").AddComponent<CanvasGroup>()->interactable = false; },
         Status::NotInteractable, "non-interactable canvas group"},
        {"group lets the pointer through", "/Canvas/Play",
         [](PointerInputTest& t) { t.Object("/Canvas").AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         Status::Blocked, "blocks no raycasts"},
        {"parent deactivated", "/Canvas/Play", [](PointerInputTest& t) { t.Object("/Canvas").SetActive(false); },
         Status::Inactive, "is not active"},
        {"destroyed", "/Canvas/Play",
         [](PointerInputTest& t) {
             Destroy(t.Object("/Canvas/Play"));
             // An object is destroyed at the end of a frame, so one step must pass before its path
             // stops resolving.
             t.Step();
         },
         Status::NotFound, "no object at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Begins each row from a fresh start, so that the changes of one setup do not reach the
        // next. References into the old scene must not be kept, which is why the recorder is
        // fetched again after loading.
        Restart(false);
        LoadScene(kButtonScene);
        auto& rec = Get<CallRecorder>("/Recorder");
        if (c.setup) c.setup(*this);
        // Cleared after the setup, so that a match below can only come from the tap.
        log.Clear();
        const UiResult r = UiInput::Tap(c.path);
        EXPECT_EQ(r.status, c.expected) << r.message;
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(log.Contains(c.logged)) << r.message;
        EXPECT_TRUE(rec.calls.empty());
        // A refused tap must not leave the pointer pressed, or later input would count as part of
        // it.
        EXPECT_FALSE(EventSystem::Current().IsPressed(0));
    }
    EXPECT_EQ(UiInput::MoveBy(5, 5).status, Status::NotPressed);
    // Decor has no handler either, but the lack of a press is what gets reported.
    EXPECT_EQ(UiInput::Up("/Canvas/Decor").status, Status::NotPressed);
}

// Overlapping widgets on four canvases: which one a pointer at a position reaches first.
constexpr const char* kLayeredScene = R"({"objects": [
  {"name": "Low", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"},
      {"type": "Button"}]},
    {"name": "Top", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"},
      {"type": "Button"}]}]},
  {"name": "High", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 5}], "children": [
    {"name": "Popup", "components": [
      {"type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [300, 0]}, {"type": "Image"},
      {"type": "Button"}]}]},
  {"name": "Cam", "components": [{"type": "RectTransform"},
      {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": 100}], "children": [
    {"name": "CamButton", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"},
      {"type": "Button"}]}]},
  {"name": "Ghost", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 10}], "children": [
    {"name": "Glass", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "raycastTarget": false}]},
    {"name": "Veil", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"},
      {"type": "CanvasGroup", "blocksRaycasts": false}]}]},
  {"name": "World", "components": [{"type": "RectTransform", "sizeDelta": [5000, 5000]},
      {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 50}], "children": [
    {"name": "HealthBar", "components": [{"type": "RectTransform", "sizeDelta": [5000, 5000]}, {"type": "Image"}]}]}
]})";

// Checks which object is in front at several positions, then the whole list at one of them. Ghost
// has a higher order than High and covers the screen but is never hit, since its image is no
// raycast target and its group blocks no raycasts. The world-space canvas does not turn up in the
// list either.
TEST_F(PointerInputTest, APointerAtAPositionReachesTheTopMostWidget) {
    LoadScene(kLayeredScene);
    struct Case {
        Vec2 position;
        const char* top;
    };
    // Popup is 100 wide and centred 300 to the right of the middle, so it covers 790 to 890 and
    // 910 to 1010. The point (890, 1010) is its corner, and 891 is just outside.
    const Case cases[] = {
        {{540, 960}, "/Low/Top"},      // a later sibling draws over the panel; the camera canvas is below overlays
        {{840, 960}, "/High/Popup"},   // the higher sorting order wins
        {{890, 1010}, "/High/Popup"},  // the border belongs to the rect
        {{891, 960}, "/Low/Panel"},   {{100, 100}, "/Low/Panel"},
    };
    EventSystem& events = EventSystem::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        SceneObject* hit = events.RaycastTop(c.position);
        // An assertion that returns, because the next line uses the pointer.
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Path(), c.top);
    }
    std::vector<std::string> all;
    // Front to back, and not cut off at the first hit: the camera canvas comes last in spite of
    // its order of 100.
    for (const RaycastResult& r : events.RaycastAll({540, 960})) all.push_back(r.object->Path());
    EXPECT_THAT(all, ElementsAre("/Low/Top", "/Low/Panel", "/Cam/CamButton"));

    // Raising a canvas or hiding the top widget changes what the pointer reaches.
    Object("/Low/Top").SetActive(false);
    EXPECT_EQ(events.RaycastTop({540, 960})->Path(), "/Low/Panel");
    // An inactive canvas object takes its widgets out of the search, so the camera canvas is
    // reached.
    Object("/Low").SetActive(false);
    EXPECT_EQ(events.RaycastTop({540, 960})->Path(), "/Cam/CamButton");
    // As an overlay it is now compared with Low by order, and -1 puts it behind Low's 0.
    Object("/Cam").GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceOverlay;
    Object("/Cam").GetComponent<Canvas>()->sortingOrder = -1;
    Object("/Low").SetActive(true);
    EXPECT_EQ(events.RaycastTop({100, 100})->Path(), "/Low/Panel");
    EXPECT_TRUE(events.IsPointerOverUI() == false);  // no pointer is down
    // The press makes the pointer count as over the UI; the position alone was not enough before
    // it.
    ASSERT_TRUE(UiInput::DownAt({100, 100}).Ok());
    EXPECT_TRUE(events.IsPointerOverUI());
    UiInput::Release();
}

TEST_F(PointerInputTest, ADragDeliversItsDeltasToTheDragHandler) {
    LoadScene(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "TouchPanel", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
          {"type": "Image"}, {"type": "PointerRecorder"}],
         "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]})");
    auto& panel = Get<PointerRecorder>("/Canvas/TouchPanel");

    // Three equal steps of (10, -4) make up (30, -12). The icon handles nothing itself, so its
    // events go up to the panel.
    ASSERT_TRUE(UiInput::Drag("/Canvas/TouchPanel/Icon", 30, -12, 3).Ok());
    // The panel still gets a Click after the drag, between Up and EndDrag. In the scroll view test
    // further down, where the drag belongs to another object than the button, there is none.
    EXPECT_THAT(panel.events, ElementsAre("Down", "BeginDrag", "Drag(10,-4)", "Drag(10,-4)", "Drag(10,-4)", "Up",
                                          "Click", "EndDrag"));

    // A held finger: down, moves across frames, release.
    panel.events.clear();
    ASSERT_TRUE(UiInput::Down("/Canvas/TouchPanel").Ok());
    Step();
    ASSERT_TRUE(UiInput::MoveBy(-7, 0).Ok());
    Step();
    ASSERT_TRUE(UiInput::MoveBy(3, 2).Ok());
    ASSERT_TRUE(UiInput::Up("/Canvas/TouchPanel").Ok());
    // The drag begins with the first move and only once, although the moves lie in different
    // frames.
    EXPECT_THAT(panel.events, ElementsAre("Down", "BeginDrag", "Drag(-7,0)", "Drag(3,2)", "Up", "Click", "EndDrag"));
    // The pointer's data can still be read after the release: -7 + 3 and 0 + 2 give the offset
    // from the press.
    const PointerEventData* data = EventSystem::Current().PointerData(0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->position - data->pressPosition, Vec2(-4.0f, 2.0f));
}

TEST_F(PointerInputTest, EventTriggerRunsTheEntriesOfEachPointerEventAndItsListeners) {
    LoadScene(R"({"objects": [
      {"name": "Recorder", "components": [{"type": "CallRecorder"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Fire", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "EventTrigger", "triggers": [
            {"eventID": "PointerDown", "callback": [{"target": "@/Recorder:CallRecorder", "operation": "First"}]},
            {"eventID": "PointerUp", "callback": [{"target": "@/Recorder:CallRecorder", "operation": "Second"}]},
            {"eventID": "PointerDown", "callback": [
              {"target": "@/Recorder:CallRecorder", "operation": "Flag", "argument": true}]}]}]}]}]})");
    auto& recorder = Get<CallRecorder>("/Recorder");
    auto& trigger = Get<EventTrigger>("/Canvas/Fire");
    std::vector<Vec2> drags;
    // Listens from code to an event that has no entry in the scene; both ways work on the same
    // component.
    trigger.On(EventTriggerType::Drag).Add(this, [&](const PointerEventData& e) { drags.push_back(e.delta); });

    ASSERT_TRUE(UiInput::Down("/Canvas/Fire").Ok());
    // Both PointerDown entries run, in the order of the scene, although the PointerUp entry stands
    // between them.
    EXPECT_THAT(recorder.calls, ElementsAre("First", "Flag(true)"));
    UiInput::MoveBy(4, 0);
    UiInput::Release();
    EXPECT_THAT(recorder.calls, ElementsAre("First", "Flag(true)", "Second"));
    EXPECT_THAT(drags, ElementsAre(Vec2(4.0f, 0.0f)));
}

TEST_F(PointerInputTest, DraggingAButtonInsideAScrollViewScrollsAndDoesNotClick) {
    LoadScene(R"({"objects": [
      {"name": "Recorder", "components": [{"type": "CallRecorder"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "View", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"},
          {"type": "ScrollRect", "content": "@/Canvas/View/Content", "horizontal": false}], "children": [
          {"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [400, 1400]}], "children": [
            {"name": "Item", "components": [{"type": "RectTransform"}, {"type": "Image"},
              {"type": "Button", "onClick": [{"target": "@/Recorder:CallRecorder", "operation": "First"}]}]}]}]}]}]})");
    auto& scroll = Get<ScrollRect>("/Canvas/View");
    // A vertical position of 1 is the top and 0 the bottom.
    scroll.SetNormalizedPosition({0.0f, 1.0f});  // the top of the list
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    auto& content = Get<RectTransform>("/Canvas/View/Content");
    const Vec2 top = content.AnchoredPosition();

    ASSERT_TRUE(UiInput::Drag("/Canvas/View/Content/Item", 50, 100, 2).Ok());
    // The scroll view took over the drag, so releasing over the button runs none of its
    // operations.
    EXPECT_TRUE(Get<CallRecorder>("/Recorder").calls.empty());
    EXPECT_EQ(content.AnchoredPosition(), top + Vec2(0.0f, 100.0f));  // vertical only
    // Content of 1400 in a view of 400 leaves 1000 to scroll, so 100 takes the position from 1 to
    // 0.9.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.9f, 1e-4);

    // Dragging far past the end stops at the bottom of the content.
    UiInput::Drag("/Canvas/View", 0, 5000);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-4);
    // Stopped at the full 1000 measured from the top; the earlier 100 is part of it.
    EXPECT_EQ(content.AnchoredPosition(), top + Vec2(0.0f, 1000.0f));
}

TEST_F(PointerInputTest, AHandlerThatThrowsIsLoggedAndTheRestStillRun) {
    LoadScene(kButtonScene);
    auto& button = Get<Button>("/Canvas/Play");
    // The exception stays inside the click event. It becomes an error line, and the tap still
    // reports success.
    button.onClick.AddListener(this, [] { throw std::runtime_error("boom"); });
    const UiResult r = UiInput::Tap("/Canvas/Play");
    EXPECT_TRUE(r.Ok());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_THAT(Get<CallRecorder>("/Recorder").calls, ElementsAre("First", "Second"));
}

}  // namespace
}  // namespace engine::test
