// The touch controls driven the way a finger drives them: through the UI's injected pointer events.

#include <gmock/gmock.h>

#include "engine/packages/Joystick.h"
#include "engine/packages/PackagesComponents.h"
#include "engine/packages/TouchButton.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiInput.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

// Drives an on-screen stick and a button with one injected finger and reads their state back
// through the component getters. The constructor builds the scene afresh for each test,
// registering the component types first because the scene text refers to them by name. Every input
// call returns a status that is asserted, so a press that fails ends the test there.
class TouchControlsUiTest : public EngineFixture {
protected:
    TouchControlsUiTest() {
        RegisterUiComponents(engine().Registry());
        RegisterPackagesComponents(engine().Registry());
        LoadScene(R"({"objects": [
            {"name": "Controls", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
                {"name": "Stick", "components": [{"type": "RectTransform", "anchoredPosition": [-300, -600],
                    "sizeDelta": [300, 300]}, {"type": "Image"}, {"type": "Joystick", "radius": 100}]},
                {"name": "Fire", "components": [{"type": "RectTransform", "anchoredPosition": [300, -600],
                    "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "TouchButton"}]}]}]})");
    }
};

TEST_F(TouchControlsUiTest, ADragOnTheStickMovesItAndLiftingTheFingerReturnsIt) {
    auto& stick = Get<Joystick>("/Controls/Stick");
    ASSERT_TRUE(UiInput::Down("/Controls/Stick").Ok());
    EXPECT_TRUE(stick.IsHeld());
    ASSERT_TRUE(UiInput::MoveBy(50, 0).Ok());
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-4f);
    // The finger is now (50, 150) from where it went down, about 158 away and past the radius of
    // 100. The direction is scaled to length 1 rather than clamped per axis, so x drops from 0.5
    // to about 0.316.
    ASSERT_TRUE(UiInput::MoveBy(0, 150).Ok());
    EXPECT_NEAR(stick.Direction().x, 50.0f / std::sqrt(50.0f * 50.0f + 150.0f * 150.0f), 1e-4f);
    ASSERT_TRUE(UiInput::Release().Ok());
    EXPECT_EQ(stick.Direction(), Vec2(0.0f, 0.0f));
}

TEST_F(TouchControlsUiTest, HoldingTheButtonKeepsItPressedUntilTheFingerLifts) {
    auto& fire = Get<TouchButton>("/Controls/Fire");
    ASSERT_TRUE(UiInput::Down("/Controls/Fire").Ok());
    // The press edge is checked in the first frame after Down; ten frames later only the held
    // state is.
    Step();
    EXPECT_TRUE(fire.WasPressedThisFrame());
    Step(10);
    EXPECT_TRUE(fire.IsPressed());
    ASSERT_TRUE(UiInput::Up("/Controls/Fire").Ok());
    EXPECT_FALSE(fire.IsPressed());
}

}  // namespace
}  // namespace engine::test
