// Touch controls, HUD markers, UI particle bursts, haptics and the vision cone.

#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/packages/Haptics.h"
#include "engine/packages/HudMarker.h"
#include "engine/packages/HudMarkerSystem.h"
#include "engine/packages/Joystick.h"
#include "engine/packages/PackagesComponents.h"
#include "engine/packages/TouchButton.h"
#include "engine/packages/TouchButtonSpriteAnimator.h"
#include "engine/packages/UiParticleEffect.h"
#include "engine/packages/VisionCone.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

// Drives the touch controls, HUD markers, bursts, haptics and vision cone through their public
// calls, advancing frames or time by hand where a result depends on them. The fixture's
// constructor registers the component types, and each test then creates the objects it needs.
// Pointer events are built in the test and handed straight to the joystick. The order of calls
// matters throughout, since several checks compare the state just before a step with the state
// just after it.
class PackagesTest : public EngineFixture {
protected:
    PackagesTest() { RegisterPackagesComponents(engine().Registry()); }
    // Makes a fresh object on each call, so components that must share one, like the button and
    // its animator, need AddComponent on the first one's Object().
    template <class T>
    T& Add(const char* name) {
        return *engine().CreateObject(name).AddComponent<T>();
    }
};

// `position` is where the finger is now and `pressPosition` where it went down; the stick's
// direction comes from their difference.
PointerEventData Pointer(Vec2 position, Vec2 pressPosition) {
    PointerEventData e;
    e.position = position;
    e.pressPosition = pressPosition;
    return e;
}

TEST_F(PackagesTest, TheJoystickReadsTheDragFromWhereTheFingerWentDown) {
    auto& stick = Add<Joystick>("Stick");
    stick.radius = 100.0f;
    auto down = Pointer({200, 300}, {200, 300});
    stick.OnPointerDown(down);
    EXPECT_TRUE(stick.IsHeld());
    EXPECT_EQ(stick.Direction(), Vec2(0.0f, 0.0f));
    // 50 to the right over a radius of 100 gives 0.5.
    auto drag = Pointer({250, 300}, {200, 300});
    stick.OnDrag(drag);
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
    // 300 along negative y over a radius of 100 would be -3, so the result is cut to length 1.
    auto far = Pointer({200, 0}, {200, 300});
    stick.OnDrag(far);
    EXPECT_FLOAT_EQ(stick.Vertical(), -1.0f) << "clamped to the unit circle";

    stick.deadZone = 0.2f;
    // The input's length is about 0.14, below the dead zone of 0.2, so it reads as zero.
    stick.SetInput({0.1f, 0.1f});
    EXPECT_EQ(stick.Direction(), Vec2(0.0f, 0.0f));
    stick.axisOptions = AxisOptions::Horizontal;
    stick.snapX = true;
    // The y of 0.6 is dropped by the horizontal option, and 0.4, being outside the dead zone,
    // snaps to a full 1.
    stick.SetInput({0.4f, 0.6f});
    EXPECT_EQ(stick.Direction(), Vec2(1.0f, 0.0f));
    // The event still carries the dragged position, yet letting go zeroes the direction.
    stick.OnPointerUp(drag);
    EXPECT_EQ(stick.Direction(), Vec2(0.0f, 0.0f));
    stick.SetInput({0.5f, 0.0f});
    stick.SetEnabled(false);
    EXPECT_FALSE(stick.IsHeld()) << "disabling returns the stick to rest";
}

TEST_F(PackagesTest, ATouchButtonCountsAsPressedInTheFrameAfterThePress) {
    auto& button = Add<TouchButton>("Fire");
    auto& pictures = *button.Object().AddComponent<TouchButtonSpriteAnimator>();
    pictures.neutralSprite = "fire_up";
    pictures.pressedSprite = "fire_down";
    int pressed = 0;
    // The lambda refers to a local counter, so the handler is removed under the same key before
    // the test returns.
    button.pressed.Add(this, [&] { ++pressed; });
    button.Press();
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(pictures.CurrentSprite(), "fire_down");
    // The event and the sprite change inside Press(), but the frame flag only turns true after the
    // next step and lasts one frame.
    EXPECT_FALSE(button.WasPressedThisFrame());
    Step();
    EXPECT_TRUE(button.WasPressedThisFrame());
    Step();
    EXPECT_FALSE(button.WasPressedThisFrame());
    EXPECT_TRUE(button.IsPressed());
    button.Press();  // held already
    EXPECT_EQ(button.PressCount(), 1);
    button.SetEnabled(false);
    Step();
    EXPECT_TRUE(button.WasReleasedThisFrame()) << "disabling releases";
    pictures.SetNeutralSprite("fire_alt");
    EXPECT_EQ(pictures.CurrentSprite(), "fire_alt");
    button.pressed.RemoveAll(this);
}

TEST_F(PackagesTest, HudMarkersRegisterWithTheCurrentSystemAndTheListMovesToAnother) {
    auto& agent = Add<HudMarker>("Agent");
    EXPECT_FALSE(agent.IsVisible()) << "no system yet";
    SceneObject& player = engine().CreateObject("Player");
    auto& system = *player.AddComponent<HudMarkerSystem>();
    system.playerController = Ref<Transform>(&player.GetTransform());
    system.radarRadius = 20.0f;
    EXPECT_EQ(HudMarkerSystem::Current(), &system);
    EXPECT_THAT(system.Elements(), ::testing::ElementsAre(&agent)) << "adopted when the system was enabled";
    auto& goal = Add<HudMarker>("Goal");
    EXPECT_EQ(system.Elements().size(), 2u);
    EXPECT_TRUE(agent.IsVisible());
    // The goal is now 30 from the player, beyond the radar radius of 20, while the agent was never
    // moved away.
    goal.GetTransform().SetPosition({0, 0, 30});
    EXPECT_TRUE(agent.IsInRadarRange());
    EXPECT_FALSE(goal.IsInRadarRange());
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsVisible());

    // The HUD moves to the jeep: the list is saved, the old system destroyed, a new one given the list.
    const std::vector<HudMarker*> saved = system.Elements();
    // `saved` is a copy, so it outlives the system; the `system` reference must not be used after
    // the step below.
    Destroy(player);
    Step();
    SceneObject& jeep = engine().CreateObject("Jeep");
    // Kept inactive until the list is set, so the new system already holds it when it becomes
    // active.
    jeep.SetActive(false);
    auto& jeepHud = *jeep.AddComponent<HudMarkerSystem>();
    jeepHud.SetElements(saved);
    jeep.SetActive(true);
    EXPECT_EQ(HudMarkerSystem::Current(), &jeepHud);
    // The agent was disabled before the list was saved and still counts: disabling hides a marker
    // without unlisting it.
    EXPECT_EQ(jeepHud.Elements().size(), 2u);
    Destroy(goal.Object());
    Step();
    EXPECT_EQ(jeepHud.Elements().size(), 1u) << "destroyed markers drop out";
}

TEST_F(PackagesTest, AUiBurstPlaysInRealTimeAndIsCounted) {
    auto& confetti = Add<UiParticleEffect>("Confetti");
    confetti.duration = 0.5f;
    // With scaled time stopped, only real time can end the burst: 0.3 s is short of the 0.5 s
    // duration, 0.6 s is past it.
    Time::SetTimeScale(0.0f);
    confetti.Play();
    Advance(0.3);
    EXPECT_TRUE(confetti.IsPlaying());
    Advance(0.3);
    EXPECT_FALSE(confetti.IsPlaying());
    confetti.Play();
    EXPECT_EQ(confetti.PlayCount(), 2);
}

TEST_F(PackagesTest, HapticPulsesAreCountedUnlessSwitchedOff) {
    Haptics::LightImpact();
    Haptics::LightImpact();
    Haptics::HeavyImpact();
    EXPECT_EQ(Haptics::Count(HapticType::LightImpact), 2);
    EXPECT_EQ(Haptics::TotalCount(), 3);
    Haptics::SetEnabled(false);
    Haptics::LightImpact();
    EXPECT_EQ(Haptics::Count(HapticType::LightImpact), 2);
    // A restart clears the counts and also turns haptics back on, so neither leaks into the next
    // run.
    Restart();
    EXPECT_EQ(Haptics::TotalCount(), 0);
    EXPECT_TRUE(Haptics::Enabled());
}

TEST_F(PackagesTest, HalvingTheVisionConeEveryFrameKeepsHalfTheConfiguredAngle) {
    auto& cone = Add<VisionCone>("Cone");
    cone.angle = 40.0f;
    const Color yellow{1.0f, 0.92156863f, 0.015686275f, 0.5f};
    for (int frame = 0; frame < 5; ++frame) {
        // Halving starts from the configured 40 each time; halving the current angle instead would
        // leave 1.25 after five frames.
        cone.HalveAngle();
        cone.SetColor(yellow);
        Step();
        EXPECT_FLOAT_EQ(cone.CurrentAngle(), 20.0f) << "frame " << frame;
    }
    cone.RestoreFullAngle();
    // The second call shows that restoring sets the angle rather than doubling it, which would
    // give 80.
    cone.RestoreFullAngle();
    EXPECT_FLOAT_EQ(cone.CurrentAngle(), 40.0f);
    EXPECT_EQ(cone.GetColor(), yellow);
    cone.SetDrawing(false);
    EXPECT_FALSE(cone.IsDrawing());
    cone.EnableDrawing();
    // Drawing was just enabled again, so the false below comes from the inactive object alone.
    cone.Object().SetActive(false);
    EXPECT_FALSE(cone.IsDrawing());
}

}  // namespace
}  // namespace engine::test
