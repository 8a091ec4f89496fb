// Level environments: the spawned environment object, the baked-lighting switch and the look applied after the wait.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LightmapSwitcher.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "game/cover/EnvironmentManager.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::Color;
using engine::RenderSettings;

// Creates the templates on the first call and hands out the same directory afterwards. The object
// is allocated once and kept for the rest of the process, so the path stays the same for every
// fixture that asks for it.
const engine::test::TempDir& EnvironmentContent() {
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        // The file name is what the scene uses, as in "template:park", while the object name
        // inside is what the spawned copy is called: "Park" turns into "Park(Clone)".
        d->Write("templates/park.json", R"({ "object": { "name": "Park" } })");
        d->Write("templates/city.json", R"({ "object": { "name": "City" } })");
        return d;
    }();
    return *dir;
}

// Called in the fixture's constructor, so the content directory is already set when SetUp loads a
// scene that refers to the templates.
engine::test::FixtureOptions WithEnvironments() {
    engine::test::FixtureOptions options;
    options.contentDir = EnvironmentContent().Path();
    return options;
}

/// 1 Park: a spawned object and every look setting; 2 Dusk: a lighting switch (its template is not spawned);
/// 3 City: another object, fog only; 4 Empty: no template; 5 Studio: scene-based (its template is not spawned).
constexpr const char* kEnvironmentScene = R"({ "objects": [
    { "name": "Cam", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
    { "name": "Lighting", "components": [ { "type": "LightmapSwitcher",
        "scenarios": [ { "name": "Day" }, { "name": "Dusk" } ] } ] },
    { "name": "TopBar", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
    { "name": "Env", "components": [ { "type": "EnvironmentManager", "lightMapData": "@/Lighting", "environments": [
        { "environmentName": "Park", "id": 1, "associatedObject": "template:park",
          "changeSkyColor": true, "skyColor": [0.2, 0.4, 0.8],
          "hasFog": true, "fogColor": [0.9, 0.8, 0.7], "fogDensity": 0.05, "fogLinearStart": 5, "fogLinearEnd": 50,
          "hasEmbientSetting": true, "embIntensity": 0.5, "embBounces": 3, "ambientColor": [0.3, 0.3, 0.1],
          "cameraClippingPlanes": { "near": 0.5, "far": 200 }, "shadowColor": [0.1, 0.2, 0.3],
          "shouldChangeTopBarColor": true, "topBarColor": [1, 0, 0], "topCanvasBar": "@/TopBar" },
        { "environmentName": "Dusk", "id": 2, "changeLightMap": true, "lightMapIndex": 1,
          "associatedObject": "template:city", "cameraClippingPlanes": { "near": 1, "far": 500 } },
        { "environmentName": "City", "id": 3, "associatedObject": "template:city", "hasFog": true },
        { "environmentName": "Empty", "id": 4, "cameraClippingPlanes": { "near": 2, "far": 300 } },
        { "environmentName": "Studio", "id": 5, "environmentType": "SceneBased", "associatedObject": "template:city" }
    ] } ] } ] })";

class EnvironmentManagerTest : public engine::test::GameFixture {
protected:
    EnvironmentManagerTest() : GameFixture(WithEnvironments()) {}
    void SetUp() override {
        LoadScene(kEnvironmentScene);
        Step();  // starts: the manager takes the main camera
    }
    EnvironmentManager& Env() { return Get<EnvironmentManager>("/Env"); }
    engine::Camera& Cam() { return Get<engine::Camera>("/Cam"); }
    // The routine runs up to its first wait inside this call. Tests can therefore check the log,
    // the spawned object or the lighting scenario straight after Run, without stepping a frame.
    engine::RoutineHandle Run(int id) { return Env().StartRoutine(Env().EnableEnvironmentRoutine(id)); }
    bool Running(engine::RoutineHandle handle) { return engine().Routines().IsRunning(handle); }
    /// Runs environment `id` to its end.
    void Apply(int id) {
        // One duration serves every entry: 3.1 s outlasts both the 2 s wait of an ordinary
        // environment and the 3 s wait of a lighting switch. A failed ASSERT here leaves only this
        // helper, and the calling test carries on.
        auto handle = Run(id);
        AdvanceScaled(3.1);
        ASSERT_FALSE(Running(handle));
    }
};

TEST_F(EnvironmentManagerTest, AnObjectEnvironmentSpawnsAtOnceAndAppliesItsWholeLookAfterTwoSeconds) {
    auto handle = Run(1);
    EXPECT_TRUE(log.Contains("Spawned new environment: Park"));
    // An ASSERT, because the next line dereferences the instance.
    ASSERT_TRUE(Env()._currentSpawnedInstance);
    EXPECT_EQ(Env()._currentSpawnedInstance->Name(), "Park(Clone)");
    EXPECT_EQ(Env()._currentSpawnedEnvironmentId, 1);

    // The two advances bracket the 2 s wait: at 1.9 s the routine must still be waiting, and at
    // 2.05 s it must have finished.
    AdvanceScaled(1.9);
    EXPECT_TRUE(Running(handle));
    EXPECT_FALSE(RenderSettings::Fog()) << "nothing of the look before 2 s";
    // The scene gives the camera no clipping planes, so 0.3 is the value it had before the entry's
    // 0.5 is applied.
    EXPECT_FLOAT_EQ(Cam().nearClipPlane, 0.3f);

    AdvanceScaled(0.15);
    EXPECT_FALSE(Running(handle));
    EXPECT_EQ(Cam().clearFlags, engine::CameraClearFlags::SolidColor);
    // The scene lists three colour components, and the missing alpha is read as 1.
    EXPECT_EQ(Cam().backgroundColor, (Color{0.2f, 0.4f, 0.8f, 1.0f}));
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::GetFogMode(), engine::FogMode::Exponential) << "myFogType defaults to Expo";
    EXPECT_EQ(RenderSettings::FogColor(), (Color{0.9f, 0.8f, 0.7f, 1.0f}));
    EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.05f);
    // The entry does supply 5 and 50, but they are ignored in exponential mode, so the engine
    // defaults must still be in place.
    EXPECT_FLOAT_EQ(RenderSettings::FogStartDistance(), engine::render_defaults::fogStart) << "linear only";
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), engine::render_defaults::fogEnd);
    EXPECT_FLOAT_EQ(Cam().nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(Cam().farClipPlane, 200.0f);
    EXPECT_EQ(RenderSettings::SubtractiveShadowColor(), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(RenderSettings::AmbientLight(), (Color{0.3f, 0.3f, 0.1f, 1.0f}));
    EXPECT_FLOAT_EQ(RenderSettings::ReflectionIntensity(), 0.5f);
    EXPECT_EQ(RenderSettings::ReflectionBounces(), 3);
    // The bar starts inactive in the scene, so applying its colour also has to switch the object
    // on.
    EXPECT_TRUE(Object("/TopBar").ActiveSelf());
    EXPECT_EQ(Get<engine::Image>("/TopBar").color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

// Calls the fog method directly, so there is no routine and no wait. The fog type is a setting of
// the manager and not of the single environment entry.
TEST_F(EnvironmentManagerTest, TheFogTypeChoosesTheModeAndOnlyLinearFogTakesTheDistances) {
    struct Case {
        EnvironmentManager::FogType type;
        engine::FogMode mode;
        bool distances;
    };
    for (const Case& c : {Case{EnvironmentManager::FogType::Expo, engine::FogMode::Exponential, false},
                          Case{EnvironmentManager::FogType::ExpoSqd, engine::FogMode::ExponentialSquared, false},
                          Case{EnvironmentManager::FogType::Linear, engine::FogMode::Linear, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Clears what the previous case wrote. Otherwise the start and end distances could be left
        // over from another mode instead of showing what this one does.
        RenderSettings::Reset();
        Env().myFogType = c.type;
        Env().EnableDisableFog(true, Color::Red, 0.07f, 4.0f, 40.0f);
        EXPECT_TRUE(RenderSettings::Fog());
        EXPECT_EQ(RenderSettings::GetFogMode(), c.mode);
        EXPECT_EQ(RenderSettings::FogColor(), Color::Red);
        // Density is written in all three modes, linear included.
        EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.07f);
        EXPECT_FLOAT_EQ(RenderSettings::FogStartDistance(), c.distances ? 4.0f : engine::render_defaults::fogStart);
        EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), c.distances ? 40.0f : engine::render_defaults::fogEnd);
    }
    // The last case left red fog behind. Passing blue with the switch off shows that this path
    // returns without storing its other arguments.
    Env().EnableDisableFog(false, Color::Blue, 0.5f, 1.0f, 2.0f);
    EXPECT_FALSE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::FogColor(), Color::Red) << "fog off changes nothing else";
}

TEST_F(EnvironmentManagerTest, TheSameEnvironmentIsSpawnedOnceAndAnotherOneReplacesIt) {
    Apply(1);
    // This reference does not keep the object alive: it tests false once the object is destroyed,
    // which is how the replacement is detected below.
    engine::Ref<engine::SceneObject> park = Env()._currentSpawnedInstance;
    Apply(1);
    EXPECT_TRUE(log.Contains("Environment 'Park' is already spawned. Skipping."));
    EXPECT_EQ(log.Count("Spawned new environment: Park"), 1);
    EXPECT_EQ(Env()._currentSpawnedInstance.Get(), park.Get());

    Apply(5);  // scene-based: nothing spawned, the object stays
    EXPECT_TRUE(park);
    // The id belongs to the spawned object and not to the environment applied last, so it stays 1
    // although entry 5 has just run.
    EXPECT_EQ(Env()._currentSpawnedEnvironmentId, 1);

    Apply(3);
    EXPECT_TRUE(log.Contains("Destroying old environment instance: Park(Clone)"));
    EXPECT_FALSE(park);
    ASSERT_TRUE(Env()._currentSpawnedInstance);
    EXPECT_EQ(Env()._currentSpawnedInstance->Name(), "City(Clone)");
    EXPECT_EQ(Env()._currentSpawnedEnvironmentId, 3);

    engine::Ref<engine::SceneObject> city = Env()._currentSpawnedInstance;
    Env().DisableAllEnvironments();
    // The references are read after a further frame, so the test does not demand that the object
    // vanishes within the call itself.
    Step();
    EXPECT_FALSE(city);
    EXPECT_FALSE(Env()._currentSpawnedInstance);
    // An id of -1 means that nothing is spawned.
    EXPECT_EQ(Env()._currentSpawnedEnvironmentId, -1);
    Env().DisableAllEnvironments();  // nothing left: no harm
}

// Park is applied first so that each setting has a non-default value, which makes it visible
// whether Dusk overwrites or keeps it.
TEST_F(EnvironmentManagerTest, ALightingSwitchSpawnsNothingTakesThreeSecondsAndKeepsWhatItDoesNotChange) {
    Apply(1);
    engine::Ref<engine::SceneObject> park = Env()._currentSpawnedInstance;
    auto handle = Run(2);
    // Scenarios count from 0, so index 1 is Dusk, the second in the list.
    EXPECT_EQ(Get<engine::LightmapSwitcher>("/Lighting").CurrentScenario(), 1) << "switched at once";
    EXPECT_EQ(Env()._currentSpawnedInstance.Get(), park.Get()) << "no object spawned or removed";

    // Only the lighting changes at the start. Park's fog is still on at 2.9 s and gives way at
    // 3.05 s, once the 3 s wait is over.
    AdvanceScaled(2.9);
    EXPECT_TRUE(Running(handle));
    EXPECT_TRUE(RenderSettings::Fog());
    AdvanceScaled(0.15);
    EXPECT_FALSE(Running(handle));
    EXPECT_FALSE(RenderSettings::Fog()) << "an entry without fog switches it off";
    EXPECT_FLOAT_EQ(Cam().nearClipPlane, 1.0f);
    EXPECT_FLOAT_EQ(Cam().farClipPlane, 500.0f);
    // Fog follows the entry's flag in both directions. Sky, ambient and top bar are written only
    // when their own flag is set, and Dusk sets none of them.
    EXPECT_EQ(Cam().backgroundColor, (Color{0.2f, 0.4f, 0.8f, 1.0f})) << "sky colour kept";
    EXPECT_EQ(RenderSettings::AmbientLight(), (Color{0.3f, 0.3f, 0.1f, 1.0f})) << "ambient kept";
    EXPECT_EQ(Get<engine::Image>("/TopBar").color, (Color{1.0f, 0.0f, 0.0f, 1.0f})) << "top bar kept";
}

TEST_F(EnvironmentManagerTest, AnUnknownIdIsLoggedEndsAtOnceAndLeavesTheOldLook) {
    Apply(1);
    auto handle = Run(9);
    EXPECT_TRUE(log.Contains("No Envrionment Found With Id: 9"));
    // The lookup fails before the first wait, so the routine has already ended when Run returns.
    EXPECT_FALSE(Running(handle));
    // Longer than either wait, so a look applied late would still be caught by the checks below.
    AdvanceScaled(3.1);
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_FLOAT_EQ(Cam().farClipPlane, 200.0f);
    EXPECT_EQ(Env()._currentSpawnedEnvironmentId, 1);

    EXPECT_EQ(Env().GetEnvironmentName(9), "");
    EXPECT_FALSE(Env().EnvironmentIndexFinder(9).has_value());
    EXPECT_EQ(Env().GetEnvironmentName(3), "City");
    // The finder gives a position and not an id: id 3 is the third entry, hence index 2. An
    // unknown id yields an empty optional, and the name lookup yields an empty string.
    EXPECT_EQ(Env().EnvironmentIndexFinder(3), 2);
}

// Entry 4 has no associated object. The spawn step only warns and leaves the id at -1, then the
// routine goes on to its wait and applies the clipping planes of 2 and 300.
TEST_F(EnvironmentManagerTest, AMissingTemplateIsWarnedAndTheLookIsStillApplied) {
    Apply(4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Associated prefab is null for environment: Empty"));
    EXPECT_FALSE(Env()._currentSpawnedInstance);
    EXPECT_EQ(Env()._currentSpawnedEnvironmentId, -1);
    EXPECT_FLOAT_EQ(Cam().nearClipPlane, 2.0f);
    EXPECT_FLOAT_EQ(Cam().farClipPlane, 300.0f);
}

}  // namespace
}  // namespace game
