// The reusable UI behaviours: real-time fades that run while time stands still, the stepped fade and the shop's
// fade in and out, the typewriter (one character per frame), tweened entrances and pops, the shared cheer text,
// staggered and timed showing and hiding, the ping-pong mover, random icons and the content-wired relays.

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AnimationHandler.h"
#include "game/foundation/BlackoutHandler.h"
#include "game/foundation/DotData.h"
#include "game/foundation/FadeImage.h"
#include "game/foundation/FadeUIImage.h"
#include "game/foundation/RandomIcon.h"
#include "game/foundation/TextAnimation.h"
#include "game/foundation/Typer.h"
#include "game/foundation/WalletAndUiComponents.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::Image;
using engine::Text;
using engine::Time;

// Behaviours are put into small JSON scenes, set going by being enabled or called directly, and
// then sampled at chosen moments while the clock is moved by fractions of a second. Advance is
// used for effects that run in real time, mostly with the time scale at 0, and AdvanceScaled for
// those that follow game time. Sample times sit slightly before or after the nominal moment
// because a wait ends on a frame, not at an exact time. The time scale and the shared text index
// are global, so the fixture resets them around each test.
class UiBehavioursTest : public engine::test::GameFixture {
protected:
    // The index is static and outlives a test. Without the reset, the first cheer text shown would
    // depend on which tests ran before.
    UiBehavioursTest() {
        AddRegistration(RegisterWalletAndUiComponents);
        TextAnimation::currentIndex = 0;
    }
    // Several tests leave the time scale at 0. Restoring it in the destructor also covers a test
    // that ends early on a failed assertion.
    ~UiBehavioursTest() override { Time::SetTimeScale(1.0f); }

    // Reads the object's own flag, so a hidden parent does not make its child count as hidden.
    bool Shown(std::string_view path) { return Object(path).ActiveSelf(); }
    float Alpha(std::string_view path) { return Get<Image>(path).Alpha(); }
    float ScaleX(std::string_view path) { return Object(path).GetTransform().LocalScale().x; }
};

/// A curtain with a logo that shows and one that is hidden; an intro that fades by itself when enabled.
constexpr const char* kCurtains = R"({ "objects": [
    { "name": "Curtain", "components": [ { "type": "Image", "color": [0, 0, 0, 0.2] },
        { "type": "FadeUIImage", "logo": ["@/Curtain/Logo", "@/Curtain/OldLogo"] } ],
      "children": [ { "name": "Logo", "components": [ { "type": "Image" } ] },
                    { "name": "OldLogo", "active": false, "components": [ { "type": "Image" } ] } ] },
    { "name": "Veil", "components": [ { "type": "Image" }, { "type": "FadeUIImage", "targetAlpha": 0.5 } ] },
    { "name": "Intro", "components": [ { "type": "Image" },
        { "type": "FadeUIImage", "enableOnStart": true, "fadeSpeed": 1, "delay": 0.5 } ] } ] })";

TEST_F(UiBehavioursTest, ImageFadesRunInRealTimeAtTheirSpeedWhileTimeStandsStill) {
    LoadScene(kCurtains);
    // The scene gives the curtain an alpha of 0.2, so the 1 comes from the component.
    EXPECT_FLOAT_EQ(Alpha("/Curtain"), 1.0f) << "made opaque when enabled";
    // With game time stopped, any progress below must come from the real clock.
    Time::SetTimeScale(0.0f);
    Get<FadeUIImage>("/Curtain").FadeOut(2.0f, 0.0f);
    Get<FadeUIImage>("/Veil").FadeOut(2.0f, 0.0f);

    Advance(0.25);
    // 1 - 0.25 * 2 = 0.5. At 60 frames a second one frame changes alpha by about 0.033, which the
    // tolerance of 0.04 allows for.
    EXPECT_NEAR(Alpha("/Curtain"), 0.5f, 0.04f) << "two opacity units per second";
    EXPECT_FLOAT_EQ(Get<Image>("/Curtain/Logo").Alpha(), Alpha("/Curtain")) << "the shown logo fades along";
    // This logo was inactive, so the fade leaves it alone.
    EXPECT_FLOAT_EQ(Get<Image>("/Curtain/OldLogo").Alpha(), 1.0f);

    // At 0.45 s in all, the curtain is down to about 0.1 and still shown, while the veil reached
    // its 0.5 at about 0.25 s.
    Advance(0.2);
    EXPECT_TRUE(Shown("/Curtain"));
    EXPECT_FLOAT_EQ(Alpha("/Veil"), 0.5f) << "stops at its target";
    Advance(0.1);
    EXPECT_FALSE(Shown("/Curtain")) << "gone about 0.5 s after the fade began";
    EXPECT_FLOAT_EQ(Alpha("/Curtain"), 0.0f);
    // Brings the total to 1.75 s, past the intro's 0.5 s delay plus its 1 s fade, and long enough
    // to show that the veil stays where it stopped.
    Advance(1.2);
    EXPECT_TRUE(Shown("/Veil")) << "a fade that stops above 0.1 keeps its object";
    EXPECT_FLOAT_EQ(Alpha("/Veil"), 0.5f);

    // The intro started by itself when enabled: it waited its real-time delay, then lost one unit per second.
    EXPECT_FALSE(Shown("/Intro"));
}

TEST_F(UiBehavioursTest, AFadesDelayIsRealTime) {
    LoadScene(kCurtains);
    Time::SetTimeScale(0.0f);
    Get<FadeUIImage>("/Curtain").FadeOut(2.0f, 1.0f);
    // Just short of the curtain's 1 s delay. The intro's fade has already run for 0.45 s at one
    // unit per second, which leaves 0.55.
    Advance(0.95);
    EXPECT_FLOAT_EQ(Alpha("/Curtain"), 1.0f);
    EXPECT_NEAR(Alpha("/Intro"), 0.55f, 0.04f) << "the intro's own delay was 0.5 s";
    Advance(0.3);
    // At 1.25 s the curtain has been fading for 0.25 s: 1 - 0.25 * 2 = 0.5.
    EXPECT_NEAR(Alpha("/Curtain"), 0.5f, 0.05f);
}

TEST_F(UiBehavioursTest, TheGroupFadeEasesTowardZeroOnItsClockAndLogsWhenDone) {
    LoadScene(R"({ "objects": [ { "name": "Panel", "components": [ { "type": "CanvasGroup" },
        { "type": "FadeUIImage", "cg": "@/Panel", "fadeSpeed": 60, "updateMode": "UnscaledTime",
          "disableOnFadeOut": true } ] } ] })");
    Time::SetTimeScale(0.0f);
    FadeUIImage& fade = Get<FadeUIImage>("/Panel");
    // The routine is started directly, with no delay and a target of 0. At speed 60 and 1/60 s per
    // frame the easing fraction is 1, so the first frame covers the whole distance.
    fade.StartRoutine(fade.FadeOutRoutine(0.0f, 0.0f));
    Step();
    EXPECT_FLOAT_EQ(Get<engine::CanvasGroup>("/Panel").alpha, 0.0f) << "a fraction of 1 per frame empties it at once";
    EXPECT_TRUE(Shown("/Panel"));
    // Hiding and logging come one frame after the alpha reaches 0, since the routine must resume
    // once more to find that it is finished.
    Step();
    EXPECT_FALSE(Shown("/Panel"));
    EXPECT_TRUE(log.Contains("plz fade"));
}

TEST_F(UiBehavioursTest, TheSteppedFadeLosesOneTwentiethEveryFifthOfASecondAndNeverReachesZero) {
    LoadScene(R"({ "objects": [ { "name": "Smoke", "components": [ { "type": "Image" }, { "type": "Fade" } ] } ] })");
    Step();
    EXPECT_FLOAT_EQ(Alpha("/Smoke"), 1.0f);
    // Just past the first 0.2 s wait: one step of 0.05 leaves 0.95.
    AdvanceScaled(0.21);
    EXPECT_NEAR(Alpha("/Smoke"), 0.95f, 1e-5f);
    AdvanceScaled(0.22);
    EXPECT_NEAR(Alpha("/Smoke"), 0.90f, 1e-5f);
    // Twenty steps would take 4 s, so after 5 s more a fade that went all the way would be at 0.
    // It stops with about one step left instead.
    AdvanceScaled(5.0);
    EXPECT_GT(Alpha("/Smoke"), 0.0f);
    EXPECT_LT(Alpha("/Smoke"), 0.051f);
}

TEST_F(UiBehavioursTest, TheShopFadeCallsItsMidwayAndClosingCallbacksInOrder) {
    LoadScene(R"({ "objects": [ { "name": "Fader", "components": [ { "type": "Image" },
        { "type": "FadeImage", "image": "@/Fader", "fadeDuration": 0.5 } ] } ] })");
    std::vector<std::string> calls;
    // The lambdas append to a local vector by reference. They run during the advances below, while
    // the vector is still alive.
    Get<FadeImage>("/Fader").FadeInOut([&] { calls.push_back("in"); }, [&] { calls.push_back("out"); });
    EXPECT_FLOAT_EQ(Alpha("/Fader"), 0.0f);
    // 0.45 s is short of the 0.5 s fade in, so nothing may have been called yet.
    AdvanceScaled(0.45);
    EXPECT_TRUE(calls.empty());
    // At 0.52 s the fade in has ended and the fade out has barely begun, so alpha is still close
    // to its peak.
    AdvanceScaled(0.07);
    EXPECT_EQ(calls, std::vector<std::string>{"in"});
    EXPECT_GT(Alpha("/Fader"), 0.8f);
    // The total of 1.07 s is past both halves of 0.5 s, so the closing callback has run and the
    // image is clear again.
    AdvanceScaled(0.55);
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "out"}));
    EXPECT_FLOAT_EQ(Alpha("/Fader"), 0.0f);

    Get<FadeImage>("/Fader").FadeInOut(nullptr, nullptr);  // callbacks are optional
    AdvanceScaled(1.1);
    EXPECT_FLOAT_EQ(Alpha("/Fader"), 0.0f);
}

TEST_F(UiBehavioursTest, TheTypewriterAddsOneCharacterPerFrameEvenWithTimeStopped) {
    // The clip is long and its source loops, so when it falls silent within these few frames it
    // must have been stopped.
    engine().Assets().RegisterAsset<engine::AudioClip>("typing", engine::AudioClip::Create(10.0f));
    LoadScene(R"({ "objects": [
        { "name": "Line", "components": [ { "type": "Text", "text": "Hello" },
            { "type": "AudioSource", "clip": "clip:typing", "loop": true },
            { "type": "Typer", "speed": 0.5, "nextBtn": "@/Next" } ] },
        { "name": "Viet", "components": [ { "type": "Text", "text": "Chào" }, { "type": "Typer" } ] },
        { "name": "Next", "active": false } ] })");
    Time::SetTimeScale(0.0f);
    const std::vector<std::string> line = {"H", "He", "Hel", "Hell", "Hello"};
    // The accented letter takes more than one byte in UTF-8, so adding byte by byte would show a
    // broken character in the third frame. The last entry repeats because this text is complete
    // one frame before the other.
    const std::vector<std::string> viet = {"C", "Ch", "Chà", "Chào", "Chào"};
    for (std::size_t frame = 0; frame < line.size(); ++frame) {
        Step();
        EXPECT_EQ(Get<Text>("/Line").text, line[frame]) << "frame " << frame;
        EXPECT_EQ(Get<Text>("/Viet").text, viet[frame]) << "whole characters, frame " << frame;
        EXPECT_FALSE(Shown("/Next"));
    }
    // At the scene's 0.5 s per character the five frames above could not have typed the word.
    EXPECT_FLOAT_EQ(Get<Typer>("/Line").speed, 1e-7f) << "the scene's speed is replaced";
    EXPECT_TRUE(Get<engine::AudioSource>("/Line").IsPlaying());
    // The end of the text is handled one frame after its last character, so the button appears and
    // the sound stops in the sixth frame.
    Step();
    EXPECT_TRUE(Shown("/Next")) << "after the fifth character";
    EXPECT_FALSE(Get<engine::AudioSource>("/Line").IsPlaying()) << "the typing sound stops";

    Typer& typer = Get<Typer>("/Line");
    // StartRoutine runs up to the first wait straight away, which is why "G" is there before any
    // step.
    typer.StartRoutine(typer.WriteText("Go"));
    EXPECT_EQ(Get<Text>("/Line").text, "G") << "another text starts over from its first character";
    Step();
    EXPECT_EQ(Get<Text>("/Line").text, "Go");
}

TEST_F(UiBehavioursTest, StaggeredObjectsAppearOneDelayApartAndSkipEmptySlots) {
    LoadScene(R"({ "objects": [
        { "name": "Stars", "components": [ { "type": "EnableObjectsWithDelay",
            "objectsToEnable": ["@/A", null, "@/B", "@/C", "@/D"], "delayBetweenEach": 0.2 } ] },
        { "name": "A", "active": false }, { "name": "B", "active": false },
        { "name": "C", "active": false }, { "name": "D", "active": false } ] })");
    // The first object has no wait before it and appears while the scene loads.
    EXPECT_TRUE(Shown("/A"));
    EXPECT_FALSE(Shown("/B"));
    // If the empty slot cost a wait, B would appear only after about 0.4 s.
    AdvanceScaled(0.21);
    EXPECT_TRUE(Shown("/B")) << "the empty slot costs no wait";
    // At 0.51 s in all, C has passed its 0.4 s and D has yet to reach 0.6 s.
    AdvanceScaled(0.3);
    EXPECT_TRUE(Shown("/C"));
    EXPECT_FALSE(Shown("/D"));
    AdvanceScaled(0.15);
    EXPECT_TRUE(Shown("/D")) << "the last one 0.6 s after the first (each wait ends on a frame)";

    // Scaled time: at time scale 0 the next round stands still.
    for (const char* path : {"/A", "/B", "/C", "/D"}) Object(path).SetActive(false);
    Time::SetTimeScale(0.0f);
    // Switching the object off and on starts a new round, since the routine belongs to enabling.
    Object("/Stars").SetActive(false);
    Object("/Stars").SetActive(true);
    // A still appears because it needs no wait. B's delay counts game time, which does not move
    // here.
    Advance(1.0);
    EXPECT_TRUE(Shown("/A"));
    EXPECT_FALSE(Shown("/B"));
}

TEST_F(UiBehavioursTest, ATimedHideWaitsScaledSecondsAfterEveryEnabling) {
    LoadScene(R"({ "objects": [ { "name": "Toast", "components": [ { "type": "Time_to_hide", "time": 1.5 } ] } ] })");
    AdvanceScaled(1.45);
    EXPECT_TRUE(Shown("/Toast"));
    // Together 1.55 s, just past the 1.5 s limit.
    AdvanceScaled(0.1);
    EXPECT_FALSE(Shown("/Toast"));
    // Enabling starts a new wait. With game time stopped, three real seconds do not use any of it
    // up.
    Object("/Toast").SetActive(true);
    Time::SetTimeScale(0.0f);
    Advance(3.0);
    EXPECT_TRUE(Shown("/Toast"));
}

TEST_F(UiBehavioursTest, CheerTextsShareOneRotationAcrossEveryPopUp) {
    LoadScene(R"({ "objects": [
        { "name": "Left", "transform": { "scale": [2, 2, 2] }, "components": [ { "type": "TextAnimation",
            "textGameObjects": ["@/Left/Great", "@/Left/Super", "@/Left/Wow"] } ],
          "children": [ { "name": "Great" }, { "name": "Super" }, { "name": "Wow" } ] },
        { "name": "Right", "components": [ { "type": "TextAnimation",
            "textGameObjects": ["@/Right/Great", "@/Right/Super", "@/Right/Wow"] } ],
          "children": [ { "name": "Great" }, { "name": "Super" }, { "name": "Wow" } ] },
        { "name": "Short", "components": [ { "type": "TextAnimation", "textGameObjects": ["@/Short/Only"] } ],
          "children": [ { "name": "Only" } ] },
        { "name": "Empty", "components": [ { "type": "TextAnimation" } ] } ] })");
    // The component keeps the scene's scale of 2 as the size to grow back to and then shrinks the
    // object to nothing.
    EXPECT_FLOAT_EQ(ScaleX("/Left"), 0.0f) << "hidden until played";
    // The scene gives no position, so the 0.2 is set by the component, and the later rise starts
    // from it.
    EXPECT_EQ(Object("/Left").GetTransform().LocalPosition(), (engine::Vec3{0.0f, 0.2f, 0.0f}));

    Get<TextAnimation>("/Left").PlayAnimation();
    EXPECT_TRUE(Shown("/Left/Great") && !Shown("/Left/Super") && !Shown("/Left/Wow"));
    // The index moved from 0 to 1 when the other pop-up played, so this one shows its second text.
    Get<TextAnimation>("/Right").PlayAnimation();
    EXPECT_TRUE(!Shown("/Right/Great") && Shown("/Right/Super") && !Shown("/Right/Wow"));

    Get<TextAnimation>("/Short").PlayAnimation();  // the shared index (2) is past its single text
    EXPECT_FALSE(Shown("/Short/Only"));
    EXPECT_TRUE(log.Contains("Current index is out of bounds."));
    // An index past the end shows nothing and goes back to 0, so the next call starts the rotation
    // again.
    EXPECT_EQ(TextAnimation::currentIndex, 0);
    // With no texts at all it warns and leaves the index alone: the replay at the end still shows
    // the first text.
    Get<TextAnimation>("/Empty").PlayAnimation();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No text GameObjects assigned."));

    AdvanceScaled(1.52);
    EXPECT_NEAR(ScaleX("/Left"), 2.0f, 1e-4f) << "grown back to its own scale";
    // 0.2 at the start plus a rise of 0.5 gives 0.7.
    EXPECT_NEAR(Object("/Left").GetTransform().Position().y, 0.7f, 1e-4f) << "risen by half a unit";
    AdvanceScaled(0.4);
    EXPECT_NEAR(ScaleX("/Left"), 2.0f, 1e-4f) << "held";
    // At about 2.34 s the hold is over and the text has shrunk away again.
    AdvanceScaled(0.42);
    EXPECT_FLOAT_EQ(ScaleX("/Left"), 0.0f);

    Get<TextAnimation>("/Left").PlayAnimation();  // replays from nothing; the rotation wrapped after the short one
    EXPECT_FLOAT_EQ(ScaleX("/Left"), 0.0f);
    EXPECT_TRUE(Shown("/Left/Great"));
}

TEST_F(UiBehavioursTest, AnEntranceMovesToItsTargetHidesAndStartsFromThereNextTime) {
    LoadScene(R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Banner", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -200] },
            { "type": "MoveUiOnEnable", "targetPosition": [0, 40, 0], "moveDuration": 1 } ] } ] } ] })");
    engine::RectTransform& rect = Get<engine::RectTransform>("/Canvas/Banner");
    AdvanceScaled(0.5);
    // The way from -200 to 40 is 240 long, so linear motion would be at -80 by now. Out-quad
    // covers three quarters in half the time and should be near -20.
    EXPECT_GT(rect.AnchoredPosition().y, -200.0f + 240.0f * 0.5f) << "out-quad: past halfway at half time";
    AdvanceScaled(0.55);
    EXPECT_FALSE(Shown("/Canvas/Banner"));
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vec2{0.0f, 40.0f}));

    // The start is wherever the banner stands, not the position in the scene file, so the second
    // showing does not jump back to -200.
    Object("/Canvas/Banner").SetActive(true);
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vec2{0.0f, 40.0f}));
}

TEST_F(UiBehavioursTest, ProgressDotsShowOneLookAndPopTheTargetLooks) {
    LoadScene(R"({ "objects": [ { "name": "Dot", "components": [ { "type": "DotData", "emptyDot": "@/Dot/Empty",
        "currentTargetDot": "@/Dot/Current", "TargetKilledDot": "@/Dot/Killed" } ],
      "children": [ { "name": "Empty", "active": false }, { "name": "Current" }, { "name": "Killed" } ] } ] })");
    // The scene starts with the opposite flags, so the component itself must have switched to the
    // empty look.
    EXPECT_TRUE(Shown("/Dot/Empty") && !Shown("/Dot/Current") && !Shown("/Dot/Killed"));

    DotData& dot = Get<DotData>("/Dot");
    dot.SetToCurrentTarget();
    EXPECT_TRUE(!Shown("/Dot/Empty") && Shown("/Dot/Current") && !Shown("/Dot/Killed"));
    AdvanceScaled(0.15);
    EXPECT_FLOAT_EQ(ScaleX("/Dot/Current"), 1.0f) << "waits 0.2 s first";
    // At 0.42 s in all, the wait of 0.2 s and a growth of about 0.2 s are over, so the scale is
    // near its peak of 1.2.
    AdvanceScaled(0.27);
    EXPECT_NEAR(ScaleX("/Dot/Current"), 1.2f, 0.03f);
    // At 0.64 s it has shrunk back to its normal size.
    AdvanceScaled(0.22);
    EXPECT_FLOAT_EQ(ScaleX("/Dot/Current"), 1.0f);

    dot.SetToTargetKilled();
    // With no wait the peak comes after about 0.2 s. A wait like the other look's would leave the
    // scale at 1 here.
    AdvanceScaled(0.21);
    EXPECT_NEAR(ScaleX("/Dot/Killed"), 1.2f, 0.03f) << "no wait for the killed look";

    // Null matches none of the three looks, so all of them are hidden.
    dot.SetActiveDot(nullptr);
    EXPECT_TRUE(!Shown("/Dot/Empty") && !Shown("/Dot/Current") && !Shown("/Dot/Killed"));
}

TEST_F(UiBehavioursTest, APingPongMoverFollowsTheSineOfScaledTime) {
    LoadScene(R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Arrow", "components": [ { "type": "RectTransform" },
            { "type": "AnimationHandler", "Pos1": [0, 0], "Pos2": [100, 20], "speed": 3 } ] } ] } ] })");
    // Four samples catch different phases of the swing, as each advance adds about 1.11 radians
    // (0.37 * 3).
    for (int i = 0; i < 4; ++i) {
        AdvanceScaled(0.37);
        // Maps the sine from -1..1 to 0..1 between the two positions: a sine of 0 gives 0.5, which
        // is (50, 10). The time is read after the advance so that it matches the frame just run.
        const float f = (static_cast<float>(std::sin(Time::TimeSinceStart() * 3.0)) + 1.0f) * 0.5f;
        const engine::Vec2 at = Get<engine::RectTransform>("/Canvas/Arrow").AnchoredPosition();
        EXPECT_NEAR(at.x, 100.0f * f, 1e-3f);
        EXPECT_NEAR(at.y, 20.0f * f, 1e-3f);
    }
}

TEST_F(UiBehavioursTest, RandomIconsShowExactlyOneOfTheirIcons) {
    LoadScene(R"({ "objects": [ { "name": "Icons", "components": [ { "type": "RandomIcon",
        "icons": ["@/Icons/A", "@/Icons/B", "@/Icons/C"] } ],
      "children": [ { "name": "A" }, { "name": "B" }, { "name": "C" } ] } ] })");
    // Fixes the next random number. 0.9 falls in the last third of the range, which picks the
    // third of three icons.
    engine::Random::Script({0.9f});
    Get<RandomIcon>("/Icons").ChooseRandom();
    // All three icons start active, so the choice must also hide the two it did not pick.
    EXPECT_TRUE(!Shown("/Icons/A") && !Shown("/Icons/B") && Shown("/Icons/C"));
}

TEST_F(UiBehavioursTest, RelaysAndHelpersActOnTheirLifecycleAndAnimationEvents) {
    LoadScene(R"({ "objects": [
        { "name": "Relay", "components": [ { "type": "QvEventTrigger",
            "onStartEvents": [ { "target": "@/Started", "operation": "SetActive", "argument": true } ],
            "onEnableEvents": [ { "target": "@/Enabled", "operation": "SetActive", "argument": true } ],
            "onDisableEvents": [ { "target": "@/Disabled", "operation": "SetActive", "argument": true } ] } ] },
        { "name": "Started", "active": false }, { "name": "Enabled", "active": false },
        { "name": "Disabled", "active": false },
        { "name": "Popup", "components": [ { "type": "AdOnEnableDisable", "ObjOnOff": "@/Banner" },
                                           { "type": "BlackoutHandler" } ] },
        { "name": "Banner", "active": false },
        { "name": "Panel", "components": [ { "type": "TweenAnimation", "animationType": "Scale", "uniformScale": true,
            "endValueFloat": 2, "duration": 1, "autoPlay": false }, { "type": "TweenPlayOnEnable" } ] } ] })");
    // Enable events fire while the scene loads, whereas start events wait for the first frame.
    EXPECT_TRUE(Shown("/Enabled"));
    EXPECT_FALSE(Shown("/Started"));
    Step();
    EXPECT_TRUE(Shown("/Started"));
    Object("/Relay").SetActive(false);
    EXPECT_TRUE(Shown("/Disabled"));

    Get<BlackoutHandler>("/Popup").InActiveSelf();  // as its closing animation's event would
    EXPECT_FALSE(Shown("/Popup"));
    EXPECT_TRUE(Shown("/Banner")) << "the advert slot comes back when the popup hides";

    // The tween has autoPlay off, so it moves only because the second component starts it. 1.1 s
    // is past its duration of 1 s.
    AdvanceScaled(1.1);
    EXPECT_FLOAT_EQ(ScaleX("/Panel"), 2.0f) << "the paused tween was started when enabled";
    Object("/Panel").SetActive(false);
    Object("/Panel").SetActive(true);
    // A tenth of a second into a new run the scale is still near its start of 1. A tween that was
    // not restarted would stay at 2.
    AdvanceScaled(0.1);
    EXPECT_LT(ScaleX("/Panel"), 1.5f) << "and restarted from its beginning on the next enabling";
}

}  // namespace
}  // namespace game
