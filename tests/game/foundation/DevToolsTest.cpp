// Development and capture tools: the level jump box, the button logger, the on-screen log console (its 15000
// character cap, which lines it shows, pause, hide, drag, lines from other threads), the key-driven guns and their
// delays, hit blasts, the flying bullets, the frame-rate label and its rounding, the random spawner's refusals, the
// bullet fountains' shortest interval and the material tweak.

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/CustomFiringGen.h"
#include "game/foundation/Draggable.h"
#include "game/foundation/DummyTester.h"
#include "game/foundation/FpsCounter.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/ObjectHit.h"
#include "game/foundation/RandomSpawner.h"
#include "game/foundation/SceneBehaviourComponents.h"
#include "game/foundation/TestingCasual.h"
#include "game/foundation/UpdateLogInText.h"
#include "tests/common/GameFixture.h"

namespace game {

/// On fountain bullets: notes the scaled time each one was made.
class SpawnClock final : public engine::Component {
    SOAK_COMPONENT(SpawnClock)
public:
    // One list serves the whole process and outlives both the bullets and the engine that made
    // them. A test that reads it has to clear it before loading its scene, or times from earlier
    // bullets would sit in front and spoil the gaps between neighbours.
    static inline std::vector<double> times;

protected:
    void OnWake() override { times.push_back(engine::Time::TimeSinceStart()); }
};
REFLECT_COMPONENT(SpawnClock);

namespace {

using engine::Vec3;
using ::testing::HasSubstr;

// Both tools sit on Jump, so a single-mode load removes them together with it. The tests use the
// disappearance of that object as their sign that the scene was really replaced.
constexpr const char* kLevelScene = R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [
      { "name": "LevelBox", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "InputField" } ] } ] },
    { "name": "Jump", "components": [ { "type": "TestingCasual", "inputTxt": "@/Canvas/LevelBox" },
                                      { "type": "DummyTester" } ] } ] })";

// Builds the content folder on first use and hands the same one to each later caller. The TempDir
// is on the heap and is never deleted, so its path stays valid for every fixture until the process
// ends. Tests share these files, so none should write to them.
const engine::test::TempDir& ToolContent() {
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        d->Write("scenes/build.json", R"({ "scenes": ["DevLevel", "Other"] })");
        d->Write("scenes/DevLevel.json", kLevelScene);
        d->Write("scenes/Other.json", R"({ "objects": [ { "name": "Elsewhere" } ] })");
        // These templates hold nothing but a name, which is all the tests need: a spawned copy is
        // looked up as the template's name plus "(Clone)", for example "bullet(Clone)".
        for (const char* name : {"bullet", "blast", "splash", "hit_blast", "enemy"})
            d->Write(std::string("templates/") + name + ".json",
                     std::string(R"({ "object": { "name": ")") + name + R"(" } })");
        // Kept apart from the plain templates because only this one carries SpawnClock. Bullets
        // from the gun and rig tests therefore add nothing to the recorded times.
        d->Write("templates/fountain_bullet.json",
                 R"({ "object": { "name": "fountain_bullet", "components": [ { "type": "SpawnClock" } ] } })");
        // The material starts with "Old" so that finding "Poster" later proves a change; starting
        // with "Poster" would let the tweak test pass without any work being done.
        d->Write("assets/materials.json", R"({ "Screen": { "textures": { "_MainTex": "Old" } } })");
        d->Write("assets/textures.json",
                 R"({ "Old": { "width": 4, "height": 4 }, "Poster": { "width": 8, "height": 8 } })");
        return d;
    }();
    return *dir;
}

engine::test::FixtureOptions WithToolContent() {
    engine::test::FixtureOptions options;
    options.contentDir = ToolContent().Path();
    return options;
}

class DevToolsTest : public engine::test::GameFixture {
protected:
    // The content folder goes in through the base class's constructor, so the options come from a
    // free function that needs no part of this object. SpawnClock exists only in this test program
    // and has to be registered here before the fountain bullet template can name it.
    DevToolsTest() : GameFixture(WithToolContent()) {
        AddRegistration(RegisterSceneBehaviourComponents);
        AddRegistration([](engine::ComponentRegistry& r) { r.Add<SpawnClock>(); });
    }

    engine::Transform& T(std::string_view path) { return Object(path).GetTransform(); }
    /// Live objects named `name` in the loaded scenes.
    int CountNamed(const std::string& name) {
        // An object marked for destruction can still be visited until it is removed, so it is
        // filtered out here. A count taken right after a removal is then already the lower one.
        int n = 0;
        engine().VisitObjects(false, [&](engine::SceneObject& o) {
            if (o.Name() == name && !o.IsDestroying()) ++n;
            return true;
        });
        return n;
    }
    // Unlike CountNamed this keeps objects that are being destroyed, so the list can be longer
    // than the count. It may also be empty, which is why tests assert the count before they take
    // element 0. The pointers are raw: use them before a step that could remove the objects.
    std::vector<engine::SceneObject*> Named(const std::string& name) {
        std::vector<engine::SceneObject*> out;
        engine().VisitObjects(false, [&](engine::SceneObject& o) {
            if (o.Name() == name) out.push_back(&o);
            return true;
        });
        return out;
    }
};

// The tolerance applies to each axis on its own, not to the distance between the points.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- Level jump box and button logger ----

TEST_F(DevToolsTest, TheLevelBoxStoresTheTypedLevelAndReloadsTheSceneOnlyForAWholeNumber) {
    // The cases mark out what counts as a whole number: blanks around it are ignored (" 12 "
    // stores 12) and a minus sign is accepted, while an empty box or trailing letters ("3x")
    // refuse the entire text instead of using its leading digits.
    struct Case {
        const char* typed;
        int storedLevel;
        bool reloads;
    };
    // The store starts fresh each time: the selected level reads its default, 1.
    for (const Case& c : {Case{"7", 7, true}, Case{" 12 ", 12, true}, Case{"-3", -3, true}, Case{"abc", 1, false},
                          Case{"", 1, false}, Case{"3x", 1, false}}) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // Needed for the refused cases: without a restart, "abc" would read the -3 stored by the
        // case before it and not the default of 1.
        Restart(false);
        // The last three cases each expect the same error. Without clearing, the empty text could
        // pass on the line that "abc" had logged.
        log.Clear();
        engine().Scenes().Load("DevLevel");
        Step();
        // The active scene is called DevLevel before and after a reload, so its name can't show
        // that one took place. This reference can: it turns false once the old Jump is destroyed,
        // where a raw pointer would dangle.
        const engine::Ref<engine::SceneObject> before(Object("/Jump"));
        Get<engine::InputField>("/Canvas/LevelBox").SetText(c.typed);
        Get<TestingCasual>("/Jump").Go();
        Step();
        EXPECT_EQ(GameSettings::SelectedLevelId(), c.storedLevel);
        EXPECT_EQ(engine().Scenes().Active()->Name(), "DevLevel");
        // Not-equal here means that exactly one of the two holds. For "7" the old object is gone
        // (false) and a reload is expected (true); for "abc" the object is still there (true) and
        // no reload is expected (false).
        EXPECT_NE(static_cast<bool>(before), c.reloads) << "a reload replaces the scene's objects";
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "is not a level id"), !c.reloads);
    }
}

TEST_F(DevToolsTest, DummyTesterLogsItsMessageAndLoadsTheNamedScene) {
    engine().Scenes().Load("DevLevel");
    Step();
    // The operation is called by its name, not as a C++ method, so the test also covers that
    // "PrintMessage" can be reached that way with a string argument.
    EXPECT_TRUE(Object("/Jump").GetComponent<DummyTester>()->CallOperation("PrintMessage", std::string("hello")));
    EXPECT_TRUE(log.Contains("DummyTester Message: hello"));
    Object("/Jump").GetComponent<DummyTester>()->CallOperation("LoadScene", std::string("Other"));
    Step();
    EXPECT_EQ(engine().Scenes().Active()->Name(), "Other");
    EXPECT_EQ(engine().Find("/Jump", true), nullptr) << "single mode";
}

// ---- Log console ----

class ConsoleTest : public DevToolsTest {
protected:
    // `fields` is pasted directly after the last property of UpdateLogInText, so a non-empty value
    // must begin with a comma to keep the JSON valid. The tests log as soon as this returns,
    // without a step, and so rely on the console already listening by then.
    UpdateLogInText& Load(const std::string& fields = "") {
        LoadScene(R"({ "objects": [
            { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [
              { "name": "Logger", "components": [ { "type": "RectTransform" } ], "children": [
                { "name": "Console", "components": [ { "type": "RectTransform", "sizeDelta": [300, 300] },
                    { "type": "Image" }, { "type": "Text" },
                    { "type": "UpdateLogInText", "textBox": "@/Canvas/Logger/Console", "screenLoggerParent": "@/Canvas/Logger",
                      "logArea": "@/Canvas/Logger/Area", "hideCanvasBtn": "@/Canvas/HideButton")" +
                  fields + R"( } ] },
                { "name": "Area", "components": [ { "type": "RectTransform" }, { "type": "ScrollRect" } ] } ] },
              { "name": "HideButton", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ],
                "children": [ { "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "Hide" } ] } ] },
              { "name": "PauseLabel", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "Pause" } ] } ] } ] })");
        return Get<UpdateLogInText>("/Canvas/Logger/Console");
    }
    const std::string& Shown() { return Get<engine::Text>("/Canvas/Logger/Console").text; }
};

TEST_F(ConsoleTest, KeepsExactlyTheLast15000CharactersOfALongLog) {
    UpdateLogInText& console = Load();
    std::string all;
    // The size is checked before each line is added, so the text ends at 20000 characters or
    // slightly more and at least 5000 must be cut. The running number makes each line different,
    // so a cut that is off by even one character shows in the comparison.
    for (int i = 0; all.size() < 20000; ++i) {
        const std::string line = "line " + std::to_string(i) + " of the long log";
        engine::Log::Info(line);
        all += line + "\n";
    }
    Step();  // the cut is a delayed call
    EXPECT_EQ(console.ConsoleText().size(), 15000u);
    // The cut counts characters, not lines, so the kept text may begin in the middle of a line.
    EXPECT_EQ(console.ConsoleText(), all.substr(all.size() - 15000));
    EXPECT_EQ(Shown(), console.ConsoleText());
}

TEST_F(ConsoleTest, ShowsInfoAlwaysAndErrorsAndTracesOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool showError;
        bool showStack;
        const char* expected;
    };
    // The warning "careful" is in none of the expected texts, whatever the switches. With traces
    // on, each shown line is followed by a green block, here with nothing inside it. A hidden
    // error brings no trace either: PlainWithTraces has one green block, for "note", and
    // ErrorsWithTraces has two.
    for (const Case& c :
         {Case{"Plain", false, false, "note\n"}, Case{"PlainWithTraces", false, true, "note\n<color=green></color> \n"},
          Case{"Errors", true, false, "note\n<color=red>boom</color> \n"},
          Case{"ErrorsWithTraces", true, true,
               "note\n<color=green></color> \n<color=red>boom</color> \n<color=green></color> \n"}}) {
        SCOPED_TRACE(c.name);
        Restart(false);
        UpdateLogInText& console = Load();
        // Despite their names, these two set the value they are given and don't flip the current
        // one, unlike toggleScreenLogger.
        console.toggleErrorLog(c.showError);
        console.toggleStack(c.showStack);
        engine::Log::Info("note");
        engine::Log::Warning("careful");
        engine::Log::Error("boom");
        EXPECT_EQ(console.ConsoleText(), c.expected);
    }
}

TEST_F(ConsoleTest, PausingStopsTheConsoleAndDisablingUnsubscribes) {
    UpdateLogInText& console = Load();
    engine::Text& pauseLabel = Get<engine::Text>("/Canvas/PauseLabel");
    // The first press goes through the operation's name, with the label passed as a reference to
    // the base type EngineObject, and the second is a direct call. Both must reach the same
    // switch, as the label turning back to "Pause" shows.
    EXPECT_TRUE(console.CallOperation("PauseAndResumeLog", engine::Ref<engine::EngineObject>(&pauseLabel)));
    EXPECT_EQ(pauseLabel.text, "Resume");
    engine::Log::Info("while paused");
    console.PauseAndResumeLog(&pauseLabel);
    EXPECT_EQ(pauseLabel.text, "Pause");
    engine::Log::Info("resumed");
    console.SetEnabled(false);
    engine::Log::Info("while disabled");
    // Only one of the three lines is left. The paused line is dropped for good, not held back
    // until the console resumes, and the last one came after the console had been disabled.
    EXPECT_EQ(console.ConsoleText(), "resumed\n");
    // Clearing still works while the component is disabled, and it empties the visible label at
    // once, without waiting for a step.
    console.clearAllLog();
    EXPECT_EQ(Shown(), "");
}

TEST_F(ConsoleTest, LinesFromAnotherThreadArriveAtTheNextUpdate) {
    UpdateLogInText& console = Load();
    std::thread worker([] { engine::Log::Info("from the worker"); });
    // Joining first makes sure that the worker has finished logging. The empty console on the next
    // line then means that the text is waiting for an update, not that the thread was slow.
    worker.join();
    EXPECT_EQ(console.ConsoleText(), "");
    Step();
    EXPECT_EQ(console.ConsoleText(), "from the worker\n");
}

TEST_F(ConsoleTest, HidingTogglesTheAreaAndTheButtonLabel) {
    UpdateLogInText& console = Load();
    // Each call flips the state. The button's label names what the next press will do, so it reads
    // "Show" while the area is hidden.
    console.toggleScreenLogger();
    EXPECT_FALSE(console.showScreenLogger);
    EXPECT_FALSE(Object("/Canvas/Logger/Area").ActiveSelf());
    EXPECT_EQ(Get<engine::Text>("/Canvas/HideButton/Label").text, "Show");
    console.toggleScreenLogger();
    EXPECT_TRUE(Object("/Canvas/Logger/Area").ActiveSelf());
    EXPECT_EQ(Get<engine::Text>("/Canvas/HideButton/Label").text, "Hide");
}

TEST_F(ConsoleTest, DraggingTheConsoleMovesItsParentAndADraggableMovesItself) {
    UpdateLogInText& console = Load();
    Object("/Canvas/HideButton").AddComponent<Draggable>();
    Step();
    // Both positions are read before either drag. HideButton is a sibling of Logger and not its
    // child, so moving the logger leaves the stored button position valid for the second check.
    const Vec3 logger = T("/Canvas/Logger").Position();
    const Vec3 button = T("/Canvas/HideButton").Position();
    // The offset is the total over both drag steps: the parent ends 40 to the right and 20 down,
    // while "On Drag" is logged twice. The console listens to the log as well, so those lines also
    // turn up in its own text.
    ASSERT_TRUE(engine::UiInput::Drag("/Canvas/Logger/Console", 40.0f, -20.0f, 2));
    ExpectNear(T("/Canvas/Logger").Position(), logger + Vec3(40, -20, 0));
    EXPECT_EQ(log.Count("On Drag"), 2);
    EXPECT_THAT(console.ConsoleText(), HasSubstr("On Drag\n"));
    ASSERT_TRUE(engine::UiInput::Drag("/Canvas/HideButton", -15.0f, 5.0f));
    ExpectNear(T("/Canvas/HideButton").Position(), button + Vec3(-15, 5, 0));
}

// ---- Key-driven guns ----

TEST_F(DevToolsTest, TheGunFiresOnFOnlyOnceItsShotDelayHasPassed) {
    LoadScene(R"({ "objects": [
        { "name": "Gun", "components": [ { "type": "Fire", "bulletParticleLine": "template:bullet",
            "blastParticleLine": "template:blast", "gunBulletObject": "@/Gun/Muzzle" } ], "children": [
          { "name": "Muzzle", "transform": { "position": [1, 2, 3], "rotation": [0, 45, 0] } } ] } ] })");
    Step();
    engine::UiInput::PressKey(engine::Key::F);  // 2 frames in: too soon
    Step(2);
    EXPECT_EQ(CountNamed("bullet(Clone)"), 0);
    // Half a second is enough for the default shot delay, as the scene sets none. The next press
    // has to fire, which shows that the earlier refusal came from the delay and not from a broken
    // setup.
    Advance(0.5);
    engine::UiInput::PressKey(engine::Key::F);
    Step(2);
    ASSERT_EQ(CountNamed("bullet(Clone)"), 1);
    EXPECT_EQ(CountNamed("blast(Clone)"), 1);
    ExpectNear(Named("bullet(Clone)")[0]->GetTransform().Position(), {1, 2, 3});
    // The muzzle is turned by 45 degrees, so an identity rotation shows that the bullet takes only
    // its position from the muzzle. With an unturned muzzle the two behaviours would look the
    // same.
    EXPECT_EQ(Named("bullet(Clone)")[0]->GetTransform().Rotation(), engine::math::Identity()) << "no rotation";
    engine::UiInput::PressKey(engine::Key::F);  // the delay counts again from the shot
    Step(2);
    EXPECT_EQ(CountNamed("bullet(Clone)"), 1);
}

TEST_F(DevToolsTest, TheRigFiresFromEveryPointWithCyclingYawAndSplashesHalfASecondLater) {
    LoadScene(R"({ "objects": [
        { "name": "Rig", "components": [ { "type": "CustomFiringGen", "bullet": "template:bullet",
            "bulletSpawnPoints": ["@/Rig/A", "@/Rig/B"], "waterSplashPos": "@/Rig/Splash",
            "waterSplashPrefab": "template:splash" } ], "children": [
          { "name": "A", "transform": { "position": [-1, 0, 0] } }, { "name": "B", "transform": { "position": [1, 0, 0] } },
          { "name": "Splash", "transform": { "position": [0, 0, 9] } } ] } ] })");
    Step();
    engine::UiInput::PressKey(engine::Key::F);
    Step();
    // First volley: A by -2, B by 0; the bullets leave with their point's new rotation.
    ASSERT_EQ(CountNamed("bullet(Clone)"), 2);
    // The turns come from the repeating series -2, 0, +2, one value for each spawn point. Angles
    // are wrapped because a yaw of -2 may be reported as 358.
    EXPECT_NEAR(engine::math::WrapAngle180(T("/Rig/A").EulerAngles().y), -2.0f, 1e-3f);
    EXPECT_NEAR(engine::math::WrapAngle180(T("/Rig/B").EulerAngles().y), 0.0f, 1e-3f);
    // Bullets are matched to their point by the sign of x, as A is at -1 and B at +1. This has to
    // run before the second volley, which turns the points again while the first bullets keep
    // their old rotation.
    for (engine::SceneObject* b : Named("bullet(Clone)")) {
        const bool fromA = b->GetTransform().Position().x < 0.0f;
        EXPECT_EQ(b->GetTransform().Rotation(), T(fromA ? "/Rig/A" : "/Rig/B").Rotation());
    }
    // The two waits bracket the half second: nothing after 0.45 s, a splash by 0.55 s.
    Advance(0.45);
    EXPECT_EQ(CountNamed("splash(Clone)"), 0);
    Advance(0.1);
    EXPECT_EQ(CountNamed("splash(Clone)"), 1);
    ExpectNear(Named("splash(Clone)")[0]->GetTransform().Position(), {0, 0, 9});

    // Second volley: A by +2, B by -2 (the values cycle across points and volleys).
    engine::UiInput::PressKey(engine::Key::F);
    Step();
    EXPECT_EQ(CountNamed("bullet(Clone)"), 4);
    // Turns add up over volleys: A goes from -2 by +2 to 0, and B from 0 by -2 to -2. Four values
    // of a series of three have now been used, so the index stands at 4 mod 3 = 1.
    EXPECT_NEAR(engine::math::WrapAngle180(T("/Rig/A").EulerAngles().y), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::math::WrapAngle180(T("/Rig/B").EulerAngles().y), -2.0f, 1e-3f);
    EXPECT_EQ(Get<CustomFiringGen>("/Rig")._currentRandIndex, 1);
}

TEST_F(DevToolsTest, ChoosingASpawnPointNeverPicksTheLastOne) {
    LoadScene(R"({ "objects": [ { "name": "Rig", "components": [ { "type": "CustomFiringGen",
        "bulletSpawnPoints": ["@/Rig/A", "@/Rig/B", "@/Rig/C"] } ], "children": [
          { "name": "A" }, { "name": "B" }, { "name": "C" } ] } ] })");
    CustomFiringGen& rig = Get<CustomFiringGen>("/Rig");
    // With three points, a draw of 0.99 still gives B. That fits a choice among the first two,
    // where 0.99 x 2 = 1.98 gives index 1; over all three, 0.99 x 3 = 2.97 would give index 2,
    // which is C.
    for (const auto& [draw, expected] : std::vector<std::pair<float, std::string>>{{0.0f, "A"}, {0.99f, "B"}}) {
        engine::Random::Script({draw});
        rig.ChooseCurrentSpPoint();
        EXPECT_EQ(rig.CurrentbulletSpawnPoint->Object().Name(), expected);
    }
}

// ---- Targets and bullets ----

TEST_F(DevToolsTest, ATargetBlastsAndRemovesOnlyBullets) {
    LoadScene(R"({ "objects": [
        { "name": "Target", "components": [ { "type": "SphereCollider", "isTrigger": true },
            { "type": "ObjectHit", "hitBlast": "template:hit_blast", "hitArea": "@/Target/Area" } ], "children": [
          { "name": "Area", "transform": { "position": [0, 1, 0], "rotation": [0, 30, 0] } } ] },
        { "name": "Shot", "tag": "Bullet", "components": [ { "type": "SphereCollider" } ] },
        { "name": "Pebble", "components": [ { "type": "SphereCollider" } ] } ] })");
    Step();
    ObjectHit& target = Get<ObjectHit>("/Target");
    // The trigger callback is called by hand, so the test decides which collider arrives and when,
    // without depending on physics contacts. Pebble goes first, while no blast exists yet, so a
    // wrong reaction to it can't be mistaken for the bullet's.
    target.OnTriggerEnter(Get<engine::SphereCollider>("/Pebble"));
    EXPECT_EQ(CountNamed("hit_blast(Clone)"), 0);
    target.OnTriggerEnter(Get<engine::SphereCollider>("/Shot"));
    // The step lets the removal of Shot finish before Find looks for it.
    Step();
    ASSERT_EQ(CountNamed("hit_blast(Clone)"), 1);
    ExpectNear(Named("hit_blast(Clone)")[0]->GetTransform().Position(), {0, 1, 0});
    EXPECT_NEAR(Named("hit_blast(Clone)")[0]->GetTransform().EulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(engine().Find("/Shot"), nullptr);
    EXPECT_NE(engine().Find("/Pebble"), nullptr);
}

TEST_F(DevToolsTest, BulletsFlyAlongTheirOwnAxisOrOnAParabola) {
    LoadScene(R"({ "objects": [
        { "name": "Straight", "transform": { "rotation": [0, 90, 0] },
          "components": [ { "type": "BulletScriptForScreenshots", "bulletSpeed": 5 } ] },
        { "name": "Lob", "transform": { "position": [0, 100, 0] },
          "components": [ { "type": "SphereCollider", "radius": 0.1 }, { "type": "Rigidbody", "useGravity": false },
                          { "type": "ParabolicBullet3D" } ] } ] })");
    Step();
    EXPECT_TRUE(log.Contains("bullet"));
    const engine::Rigidbody& lob = Get<engine::Rigidbody>("/Lob");
    ExpectNear(lob.Velocity(), {0, 0.6f, 12}, 0.05f);
    AdvanceScaled(1.0);
    // A yaw of 90 degrees turns the forward axis from +z to +x, so a speed of 5 for one second
    // moves the bullet about 5 along x.
    EXPECT_NEAR(T("/Straight").Position().x, 5.0f, 0.1f);
    // Only the extra gravity acts (the body's own is off): vy = 0.6 - 3 x 9.81 x t.
    const float t = static_cast<float>(engine::Time::TimeSinceStart());
    // After one second this expects about 0.6 - 29.43 = -28.8. The tolerance of 0.7 equals what
    // the extra gravity adds in roughly 0.024 s, which leaves room for t and the last physics step
    // not lining up exactly.
    EXPECT_NEAR(lob.Velocity().y, 0.6f + 3.0f * engine::Physics::Gravity().y * t, 0.7f);
    EXPECT_NEAR(lob.Velocity().z, 12.0f, 0.05f);
    EXPECT_LT(engine::math::Angle(T("/Lob").Forward(), lob.Velocity()), 5.0f) << "the nose follows the velocity";
}

// ---- Frame-rate label ----

TEST_F(DevToolsTest, FpsCounterShowsFramesOverRealSecondsEverySecondOfGameTime) {
    LoadScene(R"({ "objects": [ { "name": "Fps", "components": [ { "type": "TextMesh" },
        { "type": "FpsCounter", "text": "@/Fps" } ] } ] })");
    Step();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 300);
    const engine::TextMesh& label = Get<engine::TextMesh>("/Fps");
    EXPECT_EQ(label.text, "");
    Step(60);
    EXPECT_EQ(label.text, "FPS: 60");
    // Thirty frames of 1/30 s fill one more second, so the reading must drop to 30. A counter that
    // kept a running average since its start would show a higher number.
    for (int i = 0; i < 30; ++i) engine().Step(1.0 / 30.0);
    EXPECT_EQ(label.text, "FPS: 30");
    Get<FpsCounter>("/Fps").SetEnabled(false);
    // These 120 frames would bring new readings of 60 if the counter still ran, so an unchanged 30
    // shows that it has stopped.
    Step(120);
    EXPECT_EQ(label.text, "FPS: 30") << "no readings while disabled";
}

TEST_F(DevToolsTest, FpsCounterRoundsHalvesToTheEvenNeighbour) {
    // At time scale 0.5 the 1 s reading spans 2 real seconds: 7 frames give 3.5, 9 give 4.5 and 11 give 5.5 (frames
    // of binary fractions of a second, so the sums are exact; each under the engine's cap on a frame's time).
    struct Case {
        std::vector<double> frames;
        const char* shown;
    };
    const auto frames = [](int quarters, int eighths) {
        std::vector<double> out(static_cast<size_t>(quarters), 0.25);
        out.insert(out.end(), static_cast<size_t>(eighths), 0.125);
        return out;
    };
    // Seven frames of at most 0.25 s reach only 1.75 s, so this case needs longer ones: 3 x 0.25 +
    // 4 x 0.3125 = 2 s. The others fit as they are: 7 x 0.25 + 2 x 0.125 = 2 s in 9 frames, and 5
    // x 0.25 + 6 x 0.125 = 2 s in 11.
    std::vector<double> threeAndAHalf = frames(3, 0);
    threeAndAHalf.insert(threeAndAHalf.end(), 4, 0.3125);
    // The three cases only pass together with rounding to even: 4.5 must go down to 4, which rules
    // out rounding halves up, while 3.5 and 5.5 must go up to 4 and 6, which rules out cutting off
    // the fraction.
    for (const Case& c : {Case{threeAndAHalf, "FPS: 4"}, Case{frames(7, 2), "FPS: 4"}, Case{frames(5, 6), "FPS: 6"}}) {
        SCOPED_TRACE(c.shown);
        Restart(false);
        LoadScene(R"({ "objects": [ { "name": "Fps", "components": [ { "type": "TextMesh" },
            { "type": "FpsCounter", "text": "@/Fps" } ] } ] })");
        engine::Time::SetTimeScale(0.5f);
        engine().Step(0.25);  // starts the counter
        for (double dt : c.frames) engine().Step(dt);
        EXPECT_EQ(Get<engine::TextMesh>("/Fps").text, c.shown);
    }
    // No frames over no time must give 0 and not the result of dividing zero by zero.
    EXPECT_EQ(FpsCounter::RoundFps(0, 0.0), 0);
}

// ---- Random spawner ----

class RandomSpawnerTest : public DevToolsTest {
protected:
    /// A 20 x 20 floor around the player at the origin; `blockerLayer` >= 0 puts a collider of radius 3 on that layer
    /// at the player, so every spot at 5 m has it within 3 m.
    RandomSpawner& Load(float distance, int blockerLayer = -1) {
        // The blocker text brings its own leading comma, because it is added after the last object
        // of the list. Left empty, it keeps the JSON valid.
        std::string blocker;
        if (blockerLayer >= 0)
            blocker = R"(, { "name": "Crowd", "layer": )" + std::to_string(blockerLayer) +
                      R"(, "components": [ { "type": "SphereCollider", "radius": 3 } ] })";
        LoadScene(R"({ "objects": [
            { "name": "Ground", "components": [ { "type": "NavMeshSurface" } ], "children": [
              { "name": "Floor", "transform": { "position": [0, -0.5, 0] },
                "components": [ { "type": "NavMeshBox", "size": [20, 1, 20] } ] } ] },
            { "name": "Player" },
            { "name": "Counter", "components": [ { "type": "TextMesh" } ] },
            { "name": "Spawner", "components": [ { "type": "RandomSpawner", "player": "@/Player",
                "distanceFromPlayer": )" +
                  std::to_string(distance) +
                  R"(, "enemyPrefabs": ["template:enemy"], "enemyLayer": [8], "enemyCounterText": "@/Counter" } ] })" +
                  blocker + " ] }");
        Step();
        return Get<RandomSpawner>("/Spawner");
    }
    const std::string& Counter() { return Get<engine::TextMesh>("/Counter").text; }
};

// Scripted draws of the random point: (0.5, 0, u) lies along +x and (0.5, 0.5, u) along -x (see RandomSource).
const std::vector<float> kAlongPlusX{0.5f, 0.0f, 0.5f};
const std::vector<float> kAlongMinusX{0.5f, 0.5f, 0.5f};

TEST_F(RandomSpawnerTest, SpawnsOnTheMeshAtItsDistanceAndRemovesTheOldestFirst) {
    RandomSpawner& spawner = Load(5.0f);
    engine::Random::Script(kAlongPlusX);
    spawner.SpawnEnemy();
    // The second point lies opposite the first, so the two enemies stand 10 apart and can be told
    // apart by the sign of x when the removal order is checked.
    engine::Random::Script(kAlongMinusX);
    spawner.SpawnEnemy();
    ASSERT_EQ(spawner.activeEnemyList.size(), 2u);
    EXPECT_EQ(Counter(), "2");
    const engine::Ref<engine::SceneObject> first = spawner.activeEnemyList[0];
    ExpectNear(first->GetTransform().Position(), {5, 0, 0}, 0.05f);
    ExpectNear(spawner.activeEnemyList[1]->GetTransform().Position(), {-5, 0, 0}, 0.05f);

    spawner.RemoveEnemyFromList();
    // The enemy itself goes away only with the step; after it, the reference taken earlier must be
    // false, which proves that the oldest one was destroyed and not merely dropped from the list.
    Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(spawner.activeEnemyList.size(), 1u);
    EXPECT_EQ(Counter(), "1");
    spawner.RemoveEnemyFromList();
    spawner.RemoveEnemyFromList();  // empty: nothing happens
    EXPECT_EQ(spawner._enemyCounter, 0);
    EXPECT_EQ(Counter(), "0");
}

TEST_F(RandomSpawnerTest, GivesUpOffTheMeshOrNextToAnotherEnemy) {
    struct Case {
        const char* name;
        float distance;
        int blockerLayer;
        size_t spawned;
    };
    // The floor reaches 10 from the centre, so a point at 50 has no mesh near it. The last two
    // cases use the same collider in the same place and differ only in its layer: 8 is listed in
    // enemyLayer and blocks the spawn, 9 is not and lets it happen.
    for (const Case& c :
         {Case{"OffTheMesh", 50.0f, -1, 0}, Case{"EnemyNear", 5.0f, 8, 0}, Case{"OtherLayerNear", 5.0f, 9, 1}}) {
        SCOPED_TRACE(c.name);
        Restart(false);
        RandomSpawner& spawner = Load(c.distance, c.blockerLayer);
        engine::Random::Script(kAlongPlusX);
        spawner.SpawnEnemy();
        EXPECT_EQ(spawner.activeEnemyList.size(), c.spawned);
        EXPECT_EQ(CountNamed("enemy(Clone)"), static_cast<int>(c.spawned));
        // A refused spawn leaves the label untouched, so it is still empty and doesn't read "0".
        EXPECT_EQ(Counter(), c.spawned ? "1" : "");
    }
}

// ---- Bullet fountains ----

TEST_F(DevToolsTest, FountainsWaitAtLeast20MillisecondsBetweenBullets) {
    // Has to come before the scene is loaded, since the first bullet could otherwise be recorded
    // and then wiped.
    SpawnClock::times.clear();
    LoadScene(R"({ "objects": [
        { "name": "Point", "transform": { "position": [0, 3, 0], "rotation": [0, 45, 0] } },
        { "name": "Dead", "transform": { "position": [5, 0, 0] } },
        { "name": "Fountains", "components": [ { "type": "SpwanerScreenshots", "bulletPrefab": "template:fountain_bullet",
            "spawnPoints": [ { "spawnTransform": "@/Point", "spawnRate": 100, "rateRandom": 0.4 },
                             { "spawnTransform": "@/Dead", "spawnRate": 0 } ] } ] } ] })");
    const double start = engine::Time::TimeSinceStart();
    // A rate of 100 asks for a bullet about every 10 ms, below the 20 ms limit, so the limit is
    // what sets the pace. Frames of 5 ms are short enough for a gap under 20 ms to show up.
    for (int i = 0; i < 400; ++i) engine().Step(0.005);  // 2 s at 200 frames per second
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "spawn point 1 needs a transform and a positive rate"));
    // Stops the test here if too few bullets came, as front() on an empty list is undefined and
    // the loop over the gaps would pass without checking anything.
    ASSERT_GE(SpawnClock::times.size(), 5u);
    EXPECT_LE(SpawnClock::times.front() - start, 0.5 + 0.01);
    for (size_t i = 1; i < SpawnClock::times.size(); ++i)
        EXPECT_GE(SpawnClock::times[i] - SpawnClock::times[i - 1], 0.02 - 1e-6) << "bullet " << i;
    // The template has nothing that moves it, so each bullet is still where it was made. Finding
    // them all at Point also shows that Dead, at x = 5 with a rate of 0, made none.
    for (engine::SceneObject* b : Named("fountain_bullet(Clone)")) {
        ExpectNear(b->GetTransform().Position(), {0, 3, 0});
        EXPECT_NEAR(b->GetTransform().EulerAngles().y, 45.0f, 1e-3f);
    }
}

// ---- Material tweak ----

TEST_F(DevToolsTest, TheMaterialTweakSetsTexturesEmissionAndItsKeyword) {
    LoadScene(R"({ "objects": [ { "name": "Tweak", "components": [ { "type": "ChangeText_f_Mat_from_Proj_Hir",
        "materialToModify": "material:Screen", "newTexture": "texture:Poster" } ] },
        { "name": "Unset", "components": [ { "type": "ChangeText_f_Mat_from_Proj_Hir" } ] } ] })");
    Step();
    // The material is read from the engine's assets and not from the component, so the checks
    // cover the shared "Screen" itself; a change made to a private copy would fail them.
    const engine::Material* screen = engine().Assets().Get<engine::Material>("Screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->MainTextureName(), "Poster");
    EXPECT_EQ(screen->GetTextureName("_EmissionMap"), "Poster");
    EXPECT_EQ(screen->GetColor("_EmissionColor"), engine::Color::Red);
    EXPECT_TRUE(screen->IsKeywordEnabled("_EMISSION"));
    // Exactly one message is expected: it belongs to Unset, which has no material, and Tweak must
    // not log it.
    EXPECT_EQ(log.Count("Material not assigned."), 1);
}

}  // namespace
}  // namespace game
