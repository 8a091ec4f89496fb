// Reusable scene behaviours: timed destruction and detaching, the rotating props (per frame against per second, the
// exact turn of RotateAndPause), the drag-to-turn preview and its pitch limits, particle sequences, trail colours, the
// death pop-up, the delayed fog, doors opened by the player, the proximity probe and the nav-mesh jump.

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/AgentJumpToTarget.h"
#include "game/foundation/AutoDestroy.h"
#include "game/foundation/DestroyAfterDelay.h"
#include "game/foundation/DoorOpener.h"
#include "game/foundation/ObjectRotatebyTouch.h"
#include "game/foundation/ParticleSequence.h"
#include "game/foundation/RotateAndPause.h"
#include "game/foundation/SceneBehaviourComponents.h"
#include "game/foundation/TextPopUpEffects.h"
#include "tests/common/GameFixture.h"

namespace game {

/// Writes "<mark>@<frame>" for every call, so tests can tell which steps finished in the same frame.
class SequenceLog final : public engine::Component {
    SOAK_COMPONENT(SequenceLog)
public:
    // Entry i of marks and entry i of times come from the same call, so a test can pair the text
    // of a step with its exact time.
    std::vector<std::string> marks;
    std::vector<double> times;
    // Scenes reach this by name, as the "Mark" operation of an event with its "argument" as the
    // text. The frame number is added after "@", so a mark must not contain "@" itself if a test
    // is to split it there.
    void Mark(const std::string& mark) {
        marks.push_back(mark + "@" + std::to_string(engine::Time::FrameCount()));
        times.push_back(engine::Time::TimeSinceStart());
    }
};
REFLECT_COMPONENT(SequenceLog, OPERATIONS(Mark));

namespace {

using engine::Vec3;
using ::testing::ElementsAre;

// The directory is built on the first call and shared by every later one. It is held through a
// pointer that is not deleted here, so its path stays valid for each fixture, whatever the order
// in which statics are torn down.
const engine::test::TempDir& BehaviourContent() {
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        // The jump scenes refer to this file as "template:jump_probe" in DummyAgent, so the file
        // name and that string must change together.
        d->Write("templates/jump_probe.json", R"({ "object": { "name": "Probe", "components": [
            { "type": "NavMeshAgent" }, { "type": "ReturnNavmeshInfo" } ] } })");
        // The death pop-up scene loads this as "controller:popup". It declares the Die trigger but
        // no transition that uses it, so the test can still find the trigger set after the effect
        // has been played.
        d->Write("assets/controllers/popup.json", R"({ "parameters": [ { "name": "Die", "type": "Trigger" } ],
            "layers": [ { "states": [ { "name": "Idle", "loop": true } ] } ] })");
        return d;
    }();
    return *dir;
}

engine::test::FixtureOptions WithBehaviourContent() {
    engine::test::FixtureOptions options;
    options.contentDir = BehaviourContent().Path();
    return options;
}

class SceneBehavioursTest : public engine::test::GameFixture {
protected:
    // Both registrations are added in the constructor, before a test body can load a scene whose
    // JSON names these component types. SequenceLog has its own entry because it is defined in
    // this test file and not among the game's behaviours.
    SceneBehavioursTest() : GameFixture(WithBehaviourContent()) {
        AddRegistration(RegisterSceneBehaviourComponents);
        AddRegistration([](engine::ComponentRegistry& r) { r.Add<SequenceLog>(); });
    }

    engine::Transform& T(std::string_view path) { return Object(path).GetTransform(); }
    // A Ref turns false once its object is destroyed, which is how the tests below watch an object
    // die without looking it up by a path that no longer exists.
    engine::Ref<engine::SceneObject> RefTo(std::string_view path) {
        return engine::Ref<engine::SceneObject>(Object(path));
    }
};

// Compares each axis on its own against an absolute tolerance, so a failure names the axis that is
// off.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- Destruction and detaching ----

TEST_F(SceneBehavioursTest, EachTimedDestructionWaitsItsOwnDelay) {
    LoadScene(R"({ "objects": [
        { "name": "Marker" },
        { "name": "SelfTimed", "components": [ { "type": "DestroyAfterDelay", "destructionDelay": 1, "isSelf": true } ] },
        { "name": "Asked", "components": [ { "type": "DestroyAfterDelay", "destructionDelay": 1 } ] },
        { "name": "Effect", "components": [ { "type": "Destroy" } ] } ] })");
    // The cover enemy adds AutoDestroy to its spot markers at run time and asks for 3 s.
    Object("/Marker").AddComponent<AutoDestroy>()->DestroyMe(3.0f);
    // The refs are taken while all four objects exist. The later checks go through them, because a
    // path lookup is no use for an object that has gone.
    const auto marker = RefTo("/Marker"), self = RefTo("/SelfTimed"), asked = RefTo("/Asked"),
               effect = RefTo("/Effect");

    Advance(0.9);
    EXPECT_TRUE(marker && self && asked && effect);
    Advance(0.2);  // 1.1 s
    EXPECT_FALSE(self);
    EXPECT_TRUE(asked) << "without isSelf it waits to be asked";
    // The 1 s delay counts from this call at 1.1 s, not from the load, so Asked is due at about
    // 2.1 s: still there at 1.9 s, gone by 2.2 s.
    asked->GetComponent<DestroyAfterDelay>()->DestroyObject();
    Advance(0.8);  // 1.9 s
    EXPECT_TRUE(asked && effect);
    Advance(0.3);  // 2.2 s
    EXPECT_FALSE(asked);
    EXPECT_FALSE(effect) << "Destroy's timer defaults to 2 s";
    EXPECT_TRUE(marker);
    // The 3 s asked of AutoDestroy falls between the checks at 2.2 s and 3.1 s.
    Advance(0.9);  // 3.1 s
    EXPECT_FALSE(marker);
}

TEST_F(SceneBehavioursTest, DetachingKeepsTheWorldPoseAndLeavesTheParentBehind) {
    // The rig's 90 degree yaw turns local +Z into world +X, so a child at local z = 1 stands at
    // world x = 10 + 1 = 11. A detach that kept the local position instead would leave it at (0,
    // 0, 1) and fail the check.
    LoadScene(R"({ "objects": [
        { "name": "Rig", "transform": { "position": [10, 0, 0], "rotation": [0, 90, 0] }, "components": [
            { "type": "ExtractObjects", "transforms": ["@/Rig/Listed"] } ], "children": [
          { "name": "OnEnable", "transform": { "position": [0, 0, 1] }, "components": [ { "type": "NullParent" } ] },
          { "name": "OnStart", "transform": { "position": [0, 0, 2] }, "components": [ { "type": "UnrootIt" } ] },
          { "name": "Listed", "transform": { "position": [0, 0, 3] } },
          { "name": "Stays", "transform": { "position": [0, 0, 4] } } ] } ] })");
    Step();
    // The paths have no "/Rig" in front: each object has to be found at the root of the scene as
    // well as report no parent.
    for (const auto& [path, world] : std::vector<std::pair<std::string, Vec3>>{
             {"/OnEnable", {11, 0, 0}}, {"/OnStart", {12, 0, 0}}, {"/Listed", {13, 0, 0}}}) {
        SCOPED_TRACE(path);
        const engine::SceneObject& o = Object(path);
        EXPECT_EQ(o.Parent(), nullptr);
        ExpectNear(o.GetTransform().Position(), world);
    }
    // Moving the rig shows that the link is really cut. If OnEnable still followed, it would now
    // be at (1, 5, 0).
    T("/Rig").SetPosition({0, 5, 0});
    ExpectNear(T("/OnEnable").Position(), {11, 0, 0});
    EXPECT_EQ(Object("/Rig/Stays").Parent(), &Object("/Rig"));
}

// ---- Rotating props ----

TEST_F(SceneBehavioursTest, PropsTurnPerFrameOrPerSecondAsEachOneSays) {
    // Rotator_ and FanRotate turn by their value on each frame: 2 x 30 = 60 and 3 x 30 = 90
    // degrees. Rotation and RotationHandler turn by their value per second: 40 x 0.5 = 20 and 60 x
    // 0.5 = 30. IdleFan has the same y as Fan but is not told to start, so it must stay at 0.
    LoadScene(R"({ "objects": [
        { "name": "Rotator", "components": [ { "type": "Rotator_", "speed": 2 } ] },
        { "name": "Fan", "components": [ { "type": "FanRotate", "y": 3, "startRotationOnStart": true } ] },
        { "name": "IdleFan", "components": [ { "type": "FanRotate", "y": 3 } ] },
        { "name": "Spinner", "components": [ { "type": "Rotation", "speedRot": 40, "vecY": true, "vecZ": false } ] },
        { "name": "Handler", "components": [ { "type": "RotationHandler", "movementAxis": [0, 1, 0], "movingSpeed": 60 } ] },
        { "name": "Tyre", "components": [ { "type": "TyreSpin", "y": 1 } ] } ] })");
    Step(30);  // 0.5 s at 60 frames per second
    struct Case {
        const char* path;
        // Index into the Euler angles: 0 is x, 1 is y, 2 is z.
        int axis;
        float degrees;
    };
    for (const Case& c : {Case{"/Rotator", 2, 60.0f}, Case{"/Fan", 1, 90.0f}, Case{"/IdleFan", 1, 0.0f},
                          Case{"/Spinner", 1, 20.0f}, Case{"/Handler", 1, 30.0f}, Case{"/Tyre", 1, 25.0f}}) {
        SCOPED_TRACE(c.path);
        // The expected angles all lie between 0 and 90, so no case has to allow for a wrap at 360.
        EXPECT_NEAR(T(c.path).LocalEulerAngles()[c.axis], c.degrees, 0.01f);
    }
}

struct CycleCase {
    float rotationSpeed;
    // The 1080 degrees of a cycle divided by the degrees per frame, rounded up. At 180 deg/s a
    // frame turns 9 degrees, which gives exactly 120 frames; at 250 it turns 12.5, and 86.4
    // becomes 87; at 1000 it turns 50, and 21.6 becomes 22.
    int framesToTarget;  // at 20 frames per second
};
// GoogleTest finds this by argument lookup and uses it to name the parameter in failure messages,
// so it has to stay in the same namespace as the struct.
void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.rotationSpeed << " deg/s";
}

class RotateAndPauseTest : public SceneBehavioursTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(RotateAndPauseTest, TurnsExactlyTheCycleThenPausesFacingItsAngle) {
    const CycleCase c = GetParam();
    // The prop starts with a pitch of 10 so that the check further down notices if setting the
    // final yaw wipes the other axes.
    LoadScene(R"({ "objects": [ { "name": "Prop", "transform": { "rotation": [10, 0, 0] },
        "components": [ { "type": "RotateAndPause", "rotationSpeed": )" +
              std::to_string(c.rotationSpeed) + " } ] } ] }");
    RotateAndPause& prop = Get<RotateAndPause>("/Prop");
    // Runs all frames but the last. The step is passed explicitly because the frame counts hold
    // for 0.05 s and not for the fixture's usual 1/60 s.
    for (int i = 0; i < c.framesToTarget - 1; ++i) engine().Step(0.05);
    EXPECT_TRUE(prop.isRunning);
    EXPECT_LT(prop.totalDegreesRotated, 1080.0f);
    engine().Step(0.05);
    EXPECT_FALSE(prop.isRunning);
    // An exact comparison works because the last step is clamped. At 250 deg/s, 86 frames make
    // 1075 degrees and the 87th adds 5 instead of 12.5; at 1000 deg/s the last one adds 30 instead
    // of 50.
    EXPECT_EQ(prop.totalDegreesRotated, 1080.0f) << "the last step is cut to what remains";
    // Three full turns from yaw 0 would end at 0 again, so the 90 shows that the prop is set to
    // its own facing angle when the cycle ends.
    EXPECT_NEAR(T("/Prop").EulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(T("/Prop").EulerAngles().x, 10.0f, 0.01f) << "pitch kept";

    // 39 frames make 1.95 s, the last moment at which it must still be paused. The 40th frame,
    // below, completes the 2 s.
    for (int i = 0; i < 39; ++i) engine().Step(0.05);  // the 2 s pause
    EXPECT_FALSE(prop.isRunning);
    EXPECT_NEAR(T("/Prop").EulerAngles().y, 90.0f, 0.01f);
    engine().Step(0.05);
    EXPECT_TRUE(prop.isRunning);
    // The frame that ends the pause resets the count but adds no turn yet.
    EXPECT_EQ(prop.totalDegreesRotated, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RotateAndPauseTest,
                         ::testing::Values(CycleCase{180.0f, 120}, CycleCase{250.0f, 87}, CycleCase{1000.0f, 22}),
                         [](const ::testing::TestParamInfo<CycleCase>& p) {
                             // Test names may hold only letters, digits and underscores, so the
                             // speed is cut to an integer; the decimal point of a float would be
                             // rejected. Two speeds with the same whole part would clash.
                             return "Speed" + std::to_string(static_cast<int>(p.param.rotationSpeed));
                         });

// ---- Drag to turn ----

class ObjectRotatebyTouchTest : public SceneBehavioursTest {
protected:
    // Builds a canvas with a 400 x 400 touch area and the model that listens to it, then runs one
    // frame. The model may already have turned by itself in that frame, so tests read the yaw
    // afterwards instead of assuming 0.
    ObjectRotatebyTouch& Load() {
        LoadScene(R"({ "objects": [
            { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [
              { "name": "TouchArea", "components": [ { "type": "RectTransform", "sizeDelta": [400, 400] },
                                                     { "type": "Image" } ] } ] },
            { "name": "Model", "components": [ { "type": "ObjectRotatebyTouch", "TouchImage": "@/Canvas/TouchArea" } ] }
          ] })");
        Step();
        return Get<ObjectRotatebyTouch>("/Model");
    }
    /// Drags from `from` by `dy` pixels per frame for `frames` frames (the finger stays down).
    void DragVertically(engine::Vec2 from, float dy, int frames) {
        // The press gets a frame of its own without movement, so a call runs frames + 1 frames in
        // total.
        engine::UiInput::DownAt(from);
        Step();
        for (int i = 0; i < frames; ++i) {
            engine::UiInput::MoveBy(0.0f, dy);
            Step();
        }
    }
    // Euler angles come back as 0 to 360, where a pitch of -10 reads as 350. Wrapping to the range
    // around zero lets the limits be compared directly.
    float Pitch() { return engine::math::WrapAngle180(T("/Model").LocalEulerAngles().x); }
    float Yaw() { return T("/Model").LocalEulerAngles().y; }
    engine::Vec2 AreaCentre() { return engine::EventSystem::AimPoint(Object("/Canvas/TouchArea")); }
};

TEST_F(ObjectRotatebyTouchTest, DraggingUpStopsAtTheUpperLimitAndHoldsTheYaw) {
    ObjectRotatebyTouch& model = Load();
    const float yaw = Yaw();
    // The limit of 80 is passed in the tenth of the 20 frames (10 x 8.3 = 83), so the remaining
    // ones check that the pitch stays there while the finger keeps moving.
    DragVertically(AreaCentre(), 100.0f, 20);  // 100 px x 5 x 1/60 s = 8.3 degrees a frame
    EXPECT_TRUE(model.isRotating);
    EXPECT_NEAR(Pitch(), 80.0f, 1e-3f);
    EXPECT_NEAR(Yaw(), yaw, 1e-3f) << "no turning by itself while dragged";
    const engine::Quat held = T("/Model").LocalRotation();
    engine::UiInput::Release();
    Step(2);  // the frame the finger lifts already turns by itself, about the model's own vertical axis
    EXPECT_FALSE(model.isRotating);
    // Multiplying on the right turns about the model's own axis and not the world's. Both frames
    // after the release count: 20 deg/s x 2/60 s = 0.67 degrees.
    const engine::Quat expected = held * engine::math::AngleAxis(20.0f * 2.0f / 60.0f, engine::math::Up());
    // The rotations are compared as a whole because at a pitch of 80 a turn about the tilted axis
    // changes several Euler angles at once.
    EXPECT_LT(engine::math::Angle(T("/Model").LocalRotation(), expected), 0.01f);
}

TEST_F(ObjectRotatebyTouchTest, DraggingDownStopsAtTheLowerLimitWithoutJumpingToTheUpperOne) {
    Load();
    // At -8.3 degrees a frame the limit of -10 is reached in the second frame, and the other 18
    // push against it.
    DragVertically(AreaCentre(), -100.0f, 20);
    EXPECT_NEAR(Pitch(), -10.0f, 1e-3f);
    // The raw angle is the reason for this test: limits applied to 350 without wrapping would
    // treat it as above 80 and throw the model to the upper limit.
    EXPECT_NEAR(T("/Model").LocalEulerAngles().x, 350.0f, 1e-3f);
    // The finger is still down from the drag above. 30 px give 30 x 5 / 60 = 2.5 degrees, so the
    // pitch should be -7.5.
    engine::UiInput::MoveBy(0.0f, 30.0f);  // a little way back up: from -10, not from 350
    Step();
    EXPECT_NEAR(Pitch(), -10.0f + 30.0f * 5.0f / 60.0f, 1e-3f);
}

TEST_F(ObjectRotatebyTouchTest, WithoutADragOnTheAreaItTurnsByItself) {
    ObjectRotatebyTouch& model = Load();
    const float yaw = Yaw();
    // One frame for the press and 29 for the movement make 30, so the model turns 20 deg/s x 0.5 s
    // = 10 degrees by itself.
    DragVertically({1.0f, 1.0f}, 100.0f, 29);  // a drag that starts outside the area is not a turn
    EXPECT_FALSE(model.isRotating);
    EXPECT_NEAR(Pitch(), 0.0f, 1e-4f);
    EXPECT_NEAR(Yaw(), yaw + 20.0f * 30.0f / 60.0f, 0.01f);
}

// ---- Effects ----

TEST_F(SceneBehavioursTest, ParticleSequenceRunsItsStepsInOrderWithTheirWaits) {
    // Three kinds of item are covered: one that waits before, during and after its effect, one
    // with no effect and no delays, and one that plays its effect without waiting for it to end.
    LoadScene(R"({ "objects": [
        { "name": "Log", "components": [ { "type": "SequenceLog" } ] },
        { "name": "Burst", "components": [ { "type": "ParticleSystem",
            "main": { "duration": 1, "looping": false, "playOnAwake": false, "startLifetime": 0.5 } } ] },
        { "name": "Splash", "components": [ { "type": "ParticleSystem",
            "main": { "duration": 1, "looping": false, "playOnAwake": false } } ] },
        { "name": "Seq", "components": [ { "type": "ParticleSequence",
            "sequenceItems": [
              { "delayBefore": 0.25, "particleSystem": "@/Burst", "delayAfter": 0.5,
                "onItemComplete": [ { "target": "@/Log:SequenceLog", "operation": "Mark", "argument": "burst" } ] },
              { "onItemComplete": [ { "target": "@/Log:SequenceLog", "operation": "Mark", "argument": "empty" } ] },
              { "particleSystem": "@/Splash", "waitForCompletion": false,
                "onItemComplete": [ { "target": "@/Log:SequenceLog", "operation": "Mark", "argument": "splash" } ] } ],
            "onSequenceComplete": [ { "target": "@/Log:SequenceLog", "operation": "Mark", "argument": "done" } ] } ] }
      ] })");
    Step();
    SequenceLog& marks = Get<SequenceLog>("/Log");
    const double start = engine::Time::TimeSinceStart();
    Get<ParticleSequence>("/Seq").PlaySequence();
    Advance(3.0);

    // The checks below index into the marks, so the test has to stop here if one is absent.
    ASSERT_EQ(marks.marks.size(), 4u);
    // The burst lives 1.5 s (duration + particle lifetime) after it plays at 0.25 s, then 0.5 s more.
    EXPECT_NEAR(marks.times[0] - start, 2.25, 0.05);
    // Reads the frame number back from the first mark. The other marks are then expected relative
    // to it, which keeps the test free of absolute frame numbers.
    const uint64_t frame = std::stoull(marks.marks[0].substr(marks.marks[0].find('@') + 1));
    EXPECT_THAT(marks.marks, ElementsAre("burst@" + std::to_string(frame), "empty@" + std::to_string(frame),
                                         "splash@" + std::to_string(frame + 1), "done@" + std::to_string(frame + 1)))
        << "an item with nothing to wait for finishes in the frame of the one before; a played effect waits a frame";
    // Splash is played at about 2.25 s with a duration of 1 s, so at 3 s it must still be running
    // although the sequence has already reported its end.
    EXPECT_TRUE(Get<engine::ParticleSystem>("/Splash").IsPlaying());
}

struct TrailCase {
    const char* name;
    bool disableColorOverLifeTime;
    bool disableTrails;
    // JSON text, pasted into the scene as it stands, so it has to be a complete array.
    const char* trailColour;
    // False when the trail's colour counts as equal to the particles' own. Then neither module may
    // be switched on, whatever the two flags allow.
    bool expectCopied;
};
void PrintTo(const TrailCase& c, std::ostream* os) {
    *os << c.name;
}

class TrailColourTest : public SceneBehavioursTest, public ::testing::WithParamInterface<TrailCase> {};

TEST_P(TrailColourTest, ParticlesTakeTheTrailsColourAndSwitchOnTheModulesAllowed) {
    const TrailCase c = GetParam();
    LoadScene(std::string(R"({ "objects": [ { "name": "Jet", "components": [
        { "type": "ParticleSystem" }, { "type": "TrailRenderer", "startColor": )") +
              c.trailColour + R"( },
        { "type": "PickColorFromTrailRenderer", "trailRenderer": "@/Jet", "disableColorOverLifeTime": )" +
              (c.disableColorOverLifeTime ? "true" : "false") + R"(, "disableTrails": )" +
              (c.disableTrails ? "true" : "false") + " } ] } ] }");
    Step();
    const engine::ParticleSystem& ps = Get<engine::ParticleSystem>("/Jet");
    if (c.expectCopied) {
        EXPECT_EQ(ps.main.startColor, engine::Color::Red);
    }
    EXPECT_EQ(ps.colorOverLifetime.enabled, c.expectCopied && !c.disableColorOverLifeTime);
    EXPECT_EQ(ps.trails.enabled, c.expectCopied && !c.disableTrails);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrailColourTest,
                         ::testing::Values(TrailCase{"BothModules", false, false, "[1, 0, 0, 1]", true},
                                           TrailCase{"NoColourOverLifetime", true, false, "[1, 0, 0, 1]", true},
                                           TrailCase{"NoTrails", false, true, "[1, 0, 0, 1]", true},
                                           // 1e-6 off white: a squared difference of 1e-12, below the tolerance
                                           TrailCase{"SameColour", false, false, "[1, 1, 0.999999, 1]", false}),
                         [](const ::testing::TestParamInfo<TrailCase>& p) { return std::string(p.param.name); });

TEST_F(SceneBehavioursTest, DeathPopUpMovesToTheEnemyAndPlays) {
    // The Animator and the effect sit on one object, so "anim" and "fx" both point to it.
    // playOnAwake is off so that IsPlaying can only become true through the call under test.
    LoadScene(R"({ "objects": [
        { "name": "Popup", "components": [ { "type": "Animator", "controller": "controller:popup" },
            { "type": "ParticleSystem", "main": { "playOnAwake": false } },
            { "type": "TextPopUpEffects", "enemyDeath": { "anim": "@/Popup", "fx": "@/Popup" } } ] },
        { "name": "Enemy", "transform": { "position": [3, 0, 4], "rotation": [0, 90, 0] } } ] })");
    Step();
    Get<TextPopUpEffects>("/Popup").PlayEnemyDeathEffect(T("/Enemy"), {0, 2, 0});
    // The enemy's position plus the offset: (3, 0, 4) + (0, 2, 0). The pop-up also takes over the
    // enemy's yaw of 90.
    ExpectNear(T("/Popup").Position(), {3, 2, 4});
    EXPECT_NEAR(T("/Popup").EulerAngles().y, 90.0f, 0.01f);
    EXPECT_TRUE(Get<engine::Animator>("/Popup").IsTriggerSet("Die"));
    // The cached hash has to match the name of the parameter in the controller, or setting the
    // trigger by hash would miss it.
    EXPECT_EQ(TextPopUpEffects::Die, engine::Animator::StringToHash("Die"));
    EXPECT_TRUE(Get<engine::ParticleSystem>("/Popup").IsPlaying());
}

TEST_F(SceneBehavioursTest, FogComesOnLinearAfterItsDelay) {
    // The empty string leaves changeDelay out of the scene and so tests the default: no fog at 8.9
    // s, fog at 9.1 s. With 0.5 the checks fall at 0.4 s and 0.6 s.
    for (const auto& [delay, before] : std::vector<std::pair<std::string, double>>{{"", 8.9}, {"0.5", 0.4}}) {
        SCOPED_TRACE("delay " + delay);
        Restart(false);
        // Starts from another mode, so that finding Linear later proves the controller set it.
        engine::RenderSettings::SetFogMode(engine::FogMode::Exponential);
        LoadScene(R"({ "objects": [ { "name": "Fog", "components": [ { "type": "FogController")" +
                  (delay.empty() ? "" : ", \"changeDelay\": " + delay) + " } ] } ] }");
        Advance(before);
        EXPECT_FALSE(engine::RenderSettings::Fog());
        Advance(0.2);
        EXPECT_TRUE(engine::RenderSettings::Fog());
        EXPECT_EQ(engine::RenderSettings::GetFogMode(), engine::FogMode::Linear);
        EXPECT_EQ(engine::RenderSettings::FogStartDistance(), 10.0f);
        EXPECT_EQ(engine::RenderSettings::FogEndDistance(), 50.0f);
    }
}

// ---- Doors ----

std::string DoorScene(const std::string& visitorTag, bool rotationDoor) {
    // Both kinds of door are wired up in each scene and isRotationDoor chooses between them, so a
    // test can also check that the other kind stays still. The visitor starts at x = 10, well
    // outside the 1 + 0.5 at which the two spheres touch.
    return R"({ "objects": [
        { "name": "Door", "components": [ { "type": "SphereCollider", "radius": 1, "isTrigger": true },
            { "type": "DoorOpener", "leftDoor": "@/Left", "rightDoor": "@/Right", "leftDoorPosition": [-2, 0, 0],
              "rightDoorPosition": [2, 0, 0], "doorToRotate": "@/Gate", "doorRotation": [0, 90, 0],
              "isRotationDoor": )" +
           std::string(rotationDoor ? "true" : "false") + R"( } ] },
        { "name": "Left" }, { "name": "Right" }, { "name": "Gate" },
        { "name": "Visitor", "tag": ")" +
           visitorTag + R"(", "transform": { "position": [10, 0, 0] }, "components": [
            { "type": "SphereCollider", "radius": 0.5 }, { "type": "Rigidbody", "isKinematic": true } ] } ] })";
}

TEST_F(SceneBehavioursTest, ThePlayerOpensASlidingDoorOnce) {
    LoadScene(DoorScene("Player", false));
    Step(2);
    T("/Visitor").SetPosition({0, 0, 0});
    Step(3);
    EXPECT_EQ(Object("/Door").GetComponent<engine::SphereCollider>(), nullptr) << "the trigger is gone";
    // Together with the three frames above this leaves more than 1.5 s for the slide to finish.
    Advance(1.5);
    ExpectNear(T("/Left").LocalPosition(), {-2, 0, 0});
    ExpectNear(T("/Right").LocalPosition(), {2, 0, 0});
    EXPECT_EQ(T("/Gate").EulerAngles(), Vec3(0.0f)) << "a sliding door leaves the rotation door alone";

    // Walking out and in again, or a second entry reported before the trigger went, moves nothing.
    T("/Left").SetLocalPosition({0, 0, 0});
    Get<DoorOpener>("/Door").OnTriggerEnter(Get<engine::SphereCollider>("/Visitor"));
    T("/Visitor").SetPosition({10, 0, 0});
    Step(3);
    T("/Visitor").SetPosition({0, 0, 0});
    // Longer than the first slide was given, so a repeated one would have had time to show.
    Advance(2.0);
    ExpectNear(T("/Left").LocalPosition(), {0, 0, 0});
}

TEST_F(SceneBehavioursTest, ARotationDoorSwingsAndOthersThanThePlayerOpenNothing) {
    LoadScene(DoorScene("Player", true));
    Step(2);
    T("/Visitor").SetPosition({0, 0, 0});
    Advance(1.6);
    EXPECT_NEAR(T("/Gate").EulerAngles().y, 90.0f, 0.01f);
    ExpectNear(T("/Left").LocalPosition(), {0, 0, 0});

    Restart(false);
    // The component types are registered again after the restart and before the next scene names
    // them.
    AddRegistration(RegisterSceneBehaviourComponents);
    LoadScene(DoorScene("Enemy", false));
    Step(2);
    T("/Visitor").SetPosition({0, 0, 0});
    // The same time in which the player's door opened fully above, so a door that has not moved by
    // now was not triggered.
    Advance(1.6);
    ExpectNear(T("/Left").LocalPosition(), {0, 0, 0});
    // A visitor who is not the player must not use up the trigger; it stays for the player.
    EXPECT_NE(Object("/Door").GetComponent<engine::SphereCollider>(), nullptr);
}

TEST_F(SceneBehavioursTest, CarDoorLogsEnterEveryFrameThePlayerIsClose) {
    // The two distances lie on either side of the range of the door: ten lines for ten frames at
    // 1.5, none at 2.5.
    for (const auto& [distance, lines] : std::vector<std::pair<float, int>>{{1.5f, 10}, {2.5f, 0}}) {
        SCOPED_TRACE(distance);
        Restart(false);
        // Clears the lines of the previous distance, which would otherwise be counted again.
        log.Clear();
        LoadScene(R"({ "objects": [ { "name": "Car", "components": [ { "type": "CarDoor" } ] },
            { "name": "Hero", "tag": "Player", "transform": { "position": [)" +
                  std::to_string(distance) + ", 0, 0] } } ] }");
        Step(10);
        EXPECT_EQ(log.Count("Enter"), lines);
    }
}

// ---- Nav-mesh jump ----

// A 20 x 20 floor around the origin and a 4 x 4 island beyond a gap at x = 14..18; the agent starts on the floor.
std::string JumpScene(float maxJump) {
    // The boxes are 1 high and centred at y = -0.5, so their tops lie at y = 0. The floor ends at
    // x = 10 and the island begins at 14, which makes the gap 4 wide: a limit of 80 allows the
    // jump and a limit of 2 refuses it.
    return R"({ "objects": [
        { "name": "Ground", "components": [ { "type": "NavMeshSurface" } ], "children": [
          { "name": "Floor", "transform": { "position": [0, -0.5, 0] },
            "components": [ { "type": "NavMeshBox", "size": [20, 1, 20] } ] },
          { "name": "Island", "transform": { "position": [16, -0.5, 0] },
            "components": [ { "type": "NavMeshBox", "size": [4, 1, 4] } ] } ] },
        { "name": "Goal", "transform": { "position": [16, 0, 0] } },
        { "name": "Jumper", "transform": { "position": [-6, 0, 0] }, "components": [
            { "type": "NavMeshAgent" }, { "type": "Rigidbody", "useGravity": false },
            { "type": "AgentJumpToTarget", "Target": "@/Goal", "DummyAgent": "template:jump_probe",
              "AddToJumpHeight": 1, "MaxJumpableDistance": )" +
           std::to_string(maxJump) + " } ] } ] }";
}

TEST_F(SceneBehavioursTest, AgentWalksToTheEdgeThenJumpsToTheNearestPointAcrossTheGap) {
    LoadScene(JumpScene(80.0f));
    Step();
    AgentJumpToTarget& jump = Get<AgentJumpToTarget>("/Jumper");
    engine::NavMeshAgent& agent = Get<engine::NavMeshAgent>("/Jumper");
    jump.GetStartPointAndMoveToPosition();
    EXPECT_NEAR(jump.JumpStartPoint.x, 9.5f, 0.3f) << "the edge of the floor, less the agent's radius";
    EXPECT_TRUE(jump.checkForStartPointReached);
    // The walk from x = -6 to about 9.5 is 15.5 units long; 8 s leaves time to arrive and for the
    // check of the start point to switch itself off.
    Advance(8.0);
    EXPECT_FALSE(jump.checkForStartPointReached);
    EXPECT_TRUE(agent.IsStopped());
    EXPECT_LE(engine::math::Distance(T("/Jumper").Position(), jump.JumpStartPoint), jump.ReachedStartPointDistance);

    jump.PerformJump();
    // The island begins at 14, and the same margin as at the floor's edge puts the landing point
    // at about 14.5.
    EXPECT_NEAR(jump.JumpEndPoint.x, 14.5f, 0.3f) << "the island's near edge";
    ASSERT_EQ(jump.Path.size(), 3u);
    EXPECT_NEAR(jump.JumpMidPoint.x, (jump.JumpStartPoint.x + jump.JumpEndPoint.x) / 2.0f, 1e-4f);
    // The middle point is raised above the average of both ends by 2 plus AddToJumpHeight, which
    // is 1 in this scene. With both ends near y = 0 the top of the jump is at about 3.
    EXPECT_NEAR(jump.JumpMidPoint.y, (jump.JumpStartPoint.y + jump.JumpEndPoint.y) / 2.0f + 2.0f + 1.0f, 1e-4f);
    EXPECT_EQ(jump._jumpPath, jump.Path);
    // During the jump the agent is off and the body kinematic, so that neither steers the object
    // off the path. JumpFinished has to undo both, as checked below.
    EXPECT_FALSE(agent.Enabled());
    EXPECT_TRUE(Get<engine::Rigidbody>("/Jumper").isKinematic);
    // A copy of the ref, so the test can see the probe die whatever the component does with its
    // own field.
    const engine::Ref<engine::SceneObject> probe = jump._dummyAgent;
    ASSERT_TRUE(probe);

    jump.JumpFinished();
    Step();
    EXPECT_TRUE(agent.Enabled());
    EXPECT_FALSE(Get<engine::Rigidbody>("/Jumper").isKinematic);
    EXPECT_FALSE(probe);

    // A second jump on the same component must start with an empty path; points added to the old
    // ones would make 6.
    jump.PerformJump();
    EXPECT_EQ(jump.Path.size(), 3u) << "each jump builds its own path";
}

TEST_F(SceneBehavioursTest, AJumpOutOfReachIsRefusedAndLeavesTheAgentWalking) {
    LoadScene(JumpScene(2.0f));
    Step();
    AgentJumpToTarget& jump = Get<AgentJumpToTarget>("/Jumper");
    jump.GetStartPointAndMoveToPosition();
    // Called straight after the start point is chosen, with no frames between, so the agent is
    // still on its way and must be left as it is.
    jump.PerformJump();
    EXPECT_TRUE(log.Contains("Too far to jump"));
    EXPECT_TRUE(Get<engine::NavMeshAgent>("/Jumper").Enabled());
    EXPECT_FALSE(Get<engine::Rigidbody>("/Jumper").isKinematic);
    EXPECT_TRUE(jump._jumpPath.empty());
    const engine::Ref<engine::SceneObject> probe = jump._dummyAgent;
    Step();
    EXPECT_FALSE(probe) << "the probe does not stay behind";
}

}  // namespace
}  // namespace game
