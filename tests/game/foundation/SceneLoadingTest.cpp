// Scene loading: the loading screen's simulated bar and its by-name loads, and the run-long loader of scenes named
// by asset references (duplicates, failures, reloads, preloads, unloads, the return to Home).

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/AddressableSceneManager.h"
#include "game/foundation/LoadingBarScript.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SceneLoadingAndTextComponents.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::LoadSceneMode;
using engine::LogLevel;

/// A build of small scenes, each holding one object "<Scene>Marker" tagged "Marker"; "Broken" is not valid JSON.
const engine::test::TempDir& SceneContent() {
    // Built on the first call and shared by the whole test run. The pointer is not deleted, so the
    // directory stays usable until the process ends, whichever test asks for it. Callers get a
    // const reference, because a test that changed these files would change them for the tests
    // after it.
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        // Broken is listed here and has a file, so its load can only fail on the file's content.
        // The tests' other bad key, NotInTheBuild, has neither an entry nor a file.
        d->Write("scenes/build.json",
                 R"({ "scenes": ["Home", "Gameplay", "CoverSceneUpdate", "Extra", "Second", "Broken"] })");
        // Broken is left out of this loop because its file gets its own text below.
        for (const char* name : {"Home", "Gameplay", "CoverSceneUpdate", "Extra", "Second"})
            d->Write(std::string("scenes/") + name + ".json",
                     std::string(R"({ "objects": [ { "name": ")") + name + R"(Marker", "tag": "Marker" } ] })");
        // The array and the outer object are left open, which makes the text a syntax error for a
        // JSON parser.
        d->Write("scenes/Broken.json", "{ \"objects\": [ ");
        return d;
    }();
    return *dir;
}

// A free function, because the result is an argument to the base class constructor and is needed
// before any member of the fixture exists.
engine::test::FixtureOptions WithSceneContent() {
    engine::test::FixtureOptions options;
    options.contentDir = SceneContent().Path();
    return options;
}

/// A menu scene with its loading screen: the panel under a camera canvas, and the bar.
constexpr const char* kMenuScene = R"({ "objects": [
    { "name": "UI", "components": [ { "type": "Canvas", "renderMode": "ScreenSpaceCamera" } ], "children": [
        { "name": "Loading", "active": false },
        { "name": "Bar", "components": [ { "type": "Image", "imageType": "Filled" } ] } ] },
    { "name": "Menu", "components": [ { "type": "LoadingBarScript",
        "loadingBar": "@/UI/Bar", "loadingScreen": "@/UI/Loading", "sceneName": "Gameplay",
        "sceneToLoadReference": "scene:Extra", "sceneToUnloadReference": "scene:Second" } ] } ] })";

/// The run-long scene loader with its loading screen under it.
constexpr const char* kServicesScene = R"({ "objects": [
    { "name": "Services", "components": [ { "type": "AddressableSceneManager",
        "coverSceneReference": "scene:CoverSceneUpdate", "loadingScreen": "@/Services/Screen" } ],
      "children": [ { "name": "Screen", "active": false } ] } ] })";

// Bar() and Manager() each load one of the scenes above and return the component under test. Tests
// that need both call Bar() first and then Manager(), and go on using the bar, so the services
// scene has to join the menu instead of replacing it.
class SceneLoadingTest : public engine::test::GameFixture {
protected:
    // The content directory goes to the base constructor, while the component types used in the
    // JSON scenes are registered in the body, before a test loads its first scene.
    SceneLoadingTest() : GameFixture(WithSceneContent()) {
        AddRegistration(engine::RegisterUiComponents);
        AddRegistration(RegisterSceneLoadingAndTextComponents);
    }

    /// How many live markers of `scene` the loaded scenes hold.
    int Markers(const std::string& scene) {
        // Objects are found by the shared tag and then filtered by exact name. Two copies of a
        // scene therefore count as 2, which the reload test relies on to notice an overlap.
        int count = 0;
        for (engine::SceneObject* o : engine().FindAllWithTag("Marker"))
            if (o->Name() == scene + "Marker") ++count;
        return count;
    }
    // Dereferences the active scene without a check, so it needs a scene to be active.
    std::string ActiveScene() { return engine().Scenes().Active()->Name(); }

    // The returned component belongs to the Menu scene and may be used only while that scene is
    // loaded. After a load that replaces Menu, call Bar() again to get a new one.
    LoadingBarScript& Bar() {
        LoadScene(kMenuScene, "Menu", true);
        return Get<LoadingBarScript>("/Menu");
    }
    // Instance is read right after the load, without a step, so the component has to register
    // itself while its scene is being loaded.
    AddressableSceneManager& Manager() {
        LoadScene(kServicesScene, "Services");
        return *AddressableSceneManager::Instance;
    }
    // The path exists only in the services scene, so Manager() must have run. It still resolves
    // after a single load because the service survives that.
    bool ScreenShown() { return Object("/Services/Screen").ActiveSelf(); }
    /// Steps until `done` (at most `frames` frames); false when it never happened.
    template <class F>
    bool StepUntil(F done, int frames = 120) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // last call after the loop lets a success on the final frame count. Since `done` can be
        // called again after it returned true, it must give the same answer twice.
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }
};

// Expected course: the fill is 0.1 at the call, rises by 0.1 about every 0.05 s up to 1.0, and
// Home replaces the menu at about 0.7 s. Nine gaps of 0.05 s take only 0.45 s, so the rest passes
// with the bar already full.
TEST_F(SceneLoadingTest, BarFillsInTenStepsThenLoadsTheSceneAfterAboutSevenTenths) {
    LoadingBarScript& bar = Bar();
    engine::Image& image = Get<engine::Image>("/UI/Bar");
    const double start = engine::Time::TimeSinceStart();

    bar.LoadScene("Home");
    EXPECT_TRUE(Object("/UI/Loading").ActiveSelf());
    // The scene file sets ScreenSpaceCamera, so this shows that the call itself changed the mode,
    // before any frame ran.
    EXPECT_EQ(Get<engine::Canvas>("/UI").renderMode, engine::RenderMode::ScreenSpaceOverlay);

    // One distinct fill value and the seconds from the call until it was first seen.
    struct Change {
        float fill;
        double at;
    };
    // The first entry is read before any step. The check below wants it to be 0.1, so the bar must
    // make its first move inside the call.
    std::vector<Change> changes{{image.FillAmount(), 0.0}};
    double loadedAt = -1.0;
    // If Home never arrives, the loop ends after 120 frames with loadedAt still -1, and the lower
    // bound on the load time fails.
    for (int frame = 0; frame < 120 && loadedAt < 0; ++frame) {
        Step();
        const double now = engine::Time::TimeSinceStart() - start;
        // Must come before the fill is read: once Home is in, the menu and its bar are gone, and
        // there is no "/UI/Bar" left to look up.
        if (Markers("Home") == 1) {
            loadedAt = now;
            break;
        }
        const float fill = Get<engine::Image>("/UI/Bar").FillAmount();
        // Only a changed value is stored, so frames on which the bar waits add nothing, and the
        // list ends up with one entry per bar step.
        if (fill != changes.back().fill) changes.push_back({fill, now});
    }

    // An assertion, since a wrong number of steps would make the per-step checks below
    // meaningless.
    ASSERT_EQ(changes.size(), 10u);
    for (size_t i = 0; i < changes.size(); ++i) {
        // Entry 0 should be 0.1 and entry 9 should be 1.0. The tolerance allows for rounding when
        // tenths are added up as floats.
        EXPECT_NEAR(changes[i].fill, 0.1f * static_cast<float>(i + 1), 1e-5f) << "step " << i;
        if (i > 0) {
            const double step = changes[i].at - changes[i - 1].at;
            // A wait ends on the first frame at or after 0.05 s, so a gap can be longer than that
            // by up to one frame but not shorter.
            EXPECT_GE(step, 0.05 - 1e-6) << "step " << i;
            EXPECT_LT(step, 0.05 + kFrame + 1e-6) << "step " << i;
        }
    }
    EXPECT_GE(loadedAt, 0.7 - 1e-6);
    // Waits that end on whole frames each overshoot a little, and this adds up over the run;
    // twelve frames of slack cover that and the load itself.
    EXPECT_LT(loadedAt, 0.7 + 12 * kFrame);
    EXPECT_EQ(ActiveScene(), "Home");
    // The by-name load replaces the menu scene instead of joining it.
    EXPECT_EQ(engine().Scenes().FindLoaded("Menu"), nullptr);
}

TEST_F(SceneLoadingTest, BarStandsStillWhileTimeIsStopped) {
    LoadingBarScript& bar = Bar();
    bar.LoadSceneAsync("Home");
    Step(4);
    // The value after four frames is the baseline that has to hold while time is stopped.
    const float fill = Get<engine::Image>("/UI/Bar").FillAmount();
    engine::Time::SetTimeScale(0.0f);
    // Three seconds is far more than the 0.7 s a whole run needs, so a bar that ignored the time
    // scale would have finished and loaded Home by now.
    Advance(3.0);
    EXPECT_EQ(Get<engine::Image>("/UI/Bar").FillAmount(), fill);
    EXPECT_EQ(Markers("Home"), 0);
    EXPECT_FALSE(Object("/UI/Loading").ActiveSelf()) << "LoadSceneAsync leaves the screen as it is";

    engine::Time::SetTimeScale(1.0f);
    // The run picks up where it stopped, without a new request; one second is enough even for a
    // full run.
    Advance(1.0);
    EXPECT_EQ(ActiveScene(), "Home");
}

// Only the value 1 leads to CoverSceneUpdate. A missing value, 0 and a value outside the known
// pair, here 2, all lead to Gameplay.
TEST_F(SceneLoadingTest, PlayGameChoosesTheSceneByModeSelection) {
    struct Case {
        int modeSelection;  // -1: never written
        const char* scene;
    };
    for (const Case& c :
         {Case{-1, "Gameplay"}, Case{0, "Gameplay"}, Case{1, "CoverSceneUpdate"}, Case{2, "Gameplay"}}) {
        Restart(false);
        // The -1 row skips the write, so PlayGame has to fall back on its default.
        if (c.modeSelection >= 0) keys::Set(keys::ModeSelection, c.modeSelection);
        Bar().PlayGame();
        // One second outlasts the roughly 0.7 s bar, so the chosen scene is active when it is
        // checked.
        AdvanceScaled(1.0);
        EXPECT_EQ(ActiveScene(), c.scene) << "Mode_Selection " << c.modeSelection;
    }
}

TEST_F(SceneLoadingTest, NoAsyncLoadSkipsTheBarAndLoadAsyncSceneUsesTheField) {
    LoadingBarScript& bar = Bar();
    const float fillBefore = Get<engine::Image>("/UI/Bar").FillAmount();
    bar.LoadSceneNoAsync("Home");
    EXPECT_TRUE(Object("/UI/Loading").ActiveSelf());
    // An unchanged fill shows that the bar was not started, although the loading screen is shown.
    EXPECT_EQ(Get<engine::Image>("/UI/Bar").FillAmount(), fillBefore);
    // One frame is enough because there are no bar waits before this load.
    Step();
    EXPECT_EQ(ActiveScene(), "Home");

    // Home has replaced the menu, so the earlier `bar` is gone and the menu is loaded afresh. The
    // scene then comes from the sceneName field, which the menu JSON sets to "Gameplay".
    Bar().LoadAsyncScene();
    AdvanceScaled(1.0);
    EXPECT_EQ(ActiveScene(), "Gameplay");
}

TEST_F(SceneLoadingTest, SecondRequestWhileLoadingIsDroppedWithOneWarning) {
    AddressableSceneManager& manager = Manager();
    const AssetReference extra("Extra");
    std::vector<bool> completions;
    // Both requests append to the same list, and no frame runs between them, so the first is still
    // under way when the second arrives.
    manager.LoadScene(extra, LoadSceneMode::Additive, [&](bool ok) { completions.push_back(ok); });
    manager.LoadScene(extra, LoadSceneMode::Additive, [&](bool ok) { completions.push_back(ok); });
    EXPECT_EQ(log.Count("Scene is already loading: Extra"), 1);
    EXPECT_TRUE(ScreenShown());

    ASSERT_TRUE(StepUntil([&] { return !completions.empty(); }));
    // Extra frames give a second completion or a second copy time to show up before the checks.
    Step(3);
    // Exactly one entry: the dropped request's callback is not called at all, not even with false.
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(Markers("Extra"), 1);
    EXPECT_TRUE(manager.IsSceneLoaded(extra));
    EXPECT_FALSE(manager.IsSceneLoading(extra));
    EXPECT_FALSE(ScreenShown());
}

TEST_F(SceneLoadingTest, FailedLoadReportsFailureHidesTheScreenAndFreesTheReference) {
    AddressableSceneManager& manager = Manager();
    // One key fails on unreadable content, the other because the build does not know it. Both must
    // end in the same state.
    for (const char* key : {"Broken", "NotInTheBuild"}) {
        // Each key starts with an empty log, so the error found below belongs to this pass.
        log.Clear();
        std::vector<bool> completions;
        manager.LoadScene(AssetReference(key), LoadSceneMode::Additive, [&](bool ok) { completions.push_back(ok); });
        // A failure has to reach the callback too; otherwise a caller would wait for ever.
        ASSERT_TRUE(StepUntil([&] { return !completions.empty(); })) << key;
        EXPECT_EQ(completions, std::vector<bool>{false}) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Failed to load scene: ") + key)) << key;
        EXPECT_FALSE(manager.IsSceneLoaded(AssetReference(key)));
        EXPECT_FALSE(manager.IsSceneLoading(AssetReference(key))) << "a later request must be possible";
        EXPECT_FALSE(ScreenShown());
    }
}

TEST_F(SceneLoadingTest, BarVariantUnloadsTheOldSceneOnlyWhenTheNewOneLoaded) {
    LoadingBarScript& bar = Bar();
    AddressableSceneManager& manager = Manager();
    bool done = false;
    // Second is loaded through the manager, so the manager knows it by its reference and can
    // unload it later.
    manager.LoadScene(AssetReference("Second"), LoadSceneMode::Additive, [&](bool) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_EQ(Markers("Second"), 1);

    // A failed load leaves the scene to unload where it is.
    bar.LoadSceneAddressableAsyncByAssetReference(AssetReference("Broken"), AssetReference("Second"),
                                                  LoadSceneMode::Additive);
    AdvanceScaled(1.0);
    EXPECT_TRUE(log.Contains("Failed to load scene: Broken"));
    EXPECT_EQ(Markers("Second"), 1);
    EXPECT_TRUE(manager.IsSceneLoaded(AssetReference("Second")));
    // The bar ends full even though the load behind it failed, so a full bar is no sign of
    // success.
    EXPECT_EQ(Get<engine::Image>("/UI/Bar").FillAmount(), 1.0f);

    // A load that works: the bar reaches 0.9 before it hands over, then Second goes once Extra is in.
    bar.LoadSceneAddressableAsyncByAssetReference(AssetReference("Extra"), AssetReference("Second"),
                                                  LoadSceneMode::Additive);
    // Stays at -1 if the load is already running at the first check, which would fail the
    // comparison with 0.9.
    float fillAtHandOver = -1.0f;
    ASSERT_TRUE(StepUntil([&] {
        // Returns before the fill is read, so fillAtHandOver keeps the value from the check before
        // the manager took over. The bar was left at 1.0 by the failed attempt, so ending on 0.9
        // also shows that it started again from a lower value.
        if (manager.IsSceneLoading(AssetReference("Extra"))) return true;
        fillAtHandOver = Get<engine::Image>("/UI/Bar").FillAmount();
        return false;
    }));
    EXPECT_NEAR(fillAtHandOver, 0.9f, 1e-5f);
    AdvanceScaled(1.0);
    EXPECT_EQ(Markers("Extra"), 1);
    // Second is removed only in this round, after Extra loaded; the failed round above left it in
    // place.
    EXPECT_EQ(Markers("Second"), 0);
    EXPECT_FALSE(manager.IsSceneLoaded(AssetReference("Second")));
    EXPECT_TRUE(Object("/UI/Loading").ActiveSelf()) << "the bar variant does not hide its screen";
}

// The menu JSON names Extra as the scene to load and Second as the one to unload.
TEST_F(SceneLoadingTest, BarVariantWithoutArgumentsUsesItsReferenceFieldsInSingleMode) {
    LoadingBarScript& bar = Bar();
    AddressableSceneManager& manager = Manager();
    bool done = false;
    // Second has to be loaded beforehand, or its absence at the end would prove nothing.
    manager.LoadScene(AssetReference("Second"), LoadSceneMode::Additive, [&](bool) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));

    bar.LoadSceneAddressableAsync();
    AdvanceScaled(1.5);
    EXPECT_EQ(ActiveScene(), "Extra");
    EXPECT_EQ(engine().Scenes().FindLoaded("Menu"), nullptr);
    EXPECT_FALSE(manager.IsSceneLoaded(AssetReference("Second")));
    // Second goes away in the course of a single load, and the unload reference that also names it
    // must not end in a not-found warning.
    EXPECT_FALSE(log.Contains("Scene not found to unload"));
}

TEST_F(SceneLoadingTest, LoadingALoadedSceneUnloadsTheOldCopyFirst) {
    AddressableSceneManager& manager = Manager();
    const AssetReference extra("Extra");
    bool done = false;
    manager.LoadScene(extra, LoadSceneMode::Additive, [&](bool) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    // The reference tests false once its object is destroyed, so the old copy can be asked about
    // after the reload. A raw pointer could not tell.
    engine::Ref<engine::SceneObject> oldMarker(engine().Find("ExtraMarker"));
    ASSERT_TRUE(oldMarker);

    // Without this reset the loop below would end before its first step.
    done = false;
    manager.LoadScene(extra, LoadSceneMode::Additive, [&](bool) { done = true; });
    // Stepped by hand instead of with StepUntil, because the count has to be sampled after every
    // frame. A `most` of 2 would mean that the new copy came in before the old one left.
    int most = 0;
    for (int i = 0; i < 120 && !done; ++i) {
        Step();
        most = std::max(most, Markers("Extra"));
    }
    ASSERT_TRUE(done);
    // The marker seen now has the same name but is a new object; the first one was destroyed.
    EXPECT_FALSE(oldMarker);
    EXPECT_EQ(most, 1) << "never two copies at once";
    EXPECT_EQ(Markers("Extra"), 1);
    EXPECT_TRUE(manager.IsSceneLoaded(extra));
}

// Follows one reference through its states: loading, held, forgotten, held again and loaded. A
// scene counts as preloaded or as loaded, not as both.
TEST_F(SceneLoadingTest, PreloadHoldsTheSceneUntilActivatedAndUnloadForgetsIt) {
    AddressableSceneManager& manager = Manager();
    const AssetReference extra("Extra");

    manager.PreloadScene(extra);
    manager.PreloadScene(extra);
    EXPECT_EQ(log.Count("Scene is already loading: Extra"), 1) << "a second preload while one runs is refused";
    ASSERT_TRUE(StepUntil([&] { return manager.IsScenePreloaded(extra); }));
    EXPECT_EQ(log.Count("Scene preloaded: Extra"), 1);
    // Several frames pass so that a scene that activated by itself would be noticed.
    Step(5);
    EXPECT_EQ(Markers("Extra"), 0) << "held before activation";
    // Now the preload has finished, so the answer is a different message from the refusal while it
    // was still running.
    manager.PreloadScene(extra);
    EXPECT_TRUE(log.Contains("Scene already preloaded: Extra"));

    // Unloading the held scene forgets it; it never appears.
    manager.UnloadScene(extra);
    EXPECT_FALSE(manager.IsScenePreloaded(extra));
    // A held scene has no objects in play, yet the manager must still find it when asked to unload
    // it.
    EXPECT_FALSE(log.Contains("Scene not found to unload"));
    Step(5);
    EXPECT_EQ(Markers("Extra"), 0);

    // Preload again, then activate through LoadPreloadedOrNormal.
    manager.PreloadScene(extra);
    ASSERT_TRUE(StepUntil([&] { return manager.IsScenePreloaded(extra); }));
    std::vector<bool> completions;
    // The reference is held at this point, so this takes the activation path; the callback reports
    // success just as for a normal load.
    manager.LoadPreloadedOrNormal(extra, LoadSceneMode::Additive, [&](bool ok) { completions.push_back(ok); });
    ASSERT_TRUE(StepUntil([&] { return !completions.empty(); }));
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(Markers("Extra"), 1);
    EXPECT_TRUE(manager.IsSceneLoaded(extra));
    EXPECT_FALSE(manager.IsScenePreloaded(extra));
    EXPECT_FALSE(ScreenShown()) << "activation does not show the loading screen";

    // A preload that cannot happen.
    manager.PreloadScene(AssetReference("NotInTheBuild"));
    // A preload has no callback here, so its failure is seen only in the log and in the state.
    Step(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to preload scene: NotInTheBuild"));
    EXPECT_FALSE(manager.IsScenePreloaded(AssetReference("NotInTheBuild")));
}

TEST_F(SceneLoadingTest, EmptyAndUnknownReferencesAreLoggedAndChangeNothing) {
    AddressableSceneManager& manager = Manager();
    bool called = false;
    // An empty reference is refused with an error, and the callback is not run with false as it is
    // for a failed load.
    manager.LoadScene(AssetReference(), LoadSceneMode::Single, [&](bool) { called = true; });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene reference is null"));
    manager.UnloadScene(AssetReference("Extra"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Scene not found to unload: Extra"));
    // Cleared so that the empty-log check below covers just the three calls that follow, which
    // ignore an empty reference silently.
    log.Clear();
    manager.UnloadScene(AssetReference());
    manager.PreloadScene(AssetReference());
    manager.LoadPreloadedOrNormal(AssetReference(), LoadSceneMode::Single, [&](bool) { called = true; });
    Step(5);
    // The flag is shared, so this covers both the LoadScene call above and the
    // LoadPreloadedOrNormal call.
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(ScreenShown());
}

TEST_F(SceneLoadingTest, UnloadAllScenesKeepsOnlyTheSkippedOne) {
    AddressableSceneManager& manager = Manager();
    // A counter instead of a flag, because two loads of different scenes run at the same time and
    // both must finish.
    int done = 0;
    manager.LoadScene(AssetReference("Extra"), LoadSceneMode::Additive, [&](bool) { ++done; });
    manager.LoadScene(AssetReference("Second"), LoadSceneMode::Additive, [&](bool) { ++done; });
    ASSERT_TRUE(StepUntil([&] { return done == 2; }));
    // Adds a held scene, so that unloading is tested on loaded and on preloaded scenes alike.
    manager.PreloadScene(AssetReference("Gameplay"));
    ASSERT_TRUE(StepUntil([&] { return manager.IsScenePreloaded(AssetReference("Gameplay")); }));

    // The argument names the scene to keep, not one to unload.
    manager.UnloadAllScenes(AssetReference("Second"));
    Step(2);
    EXPECT_EQ(Markers("Extra"), 0);
    EXPECT_EQ(Markers("Second"), 1);
    EXPECT_FALSE(manager.IsSceneLoaded(AssetReference("Extra")));
    EXPECT_TRUE(manager.IsSceneLoaded(AssetReference("Second")));
    EXPECT_FALSE(manager.IsScenePreloaded(AssetReference("Gameplay")));
}

TEST_F(SceneLoadingTest, CoverSceneReplacesTheOthersBehindTheLoadingScreen) {
    AddressableSceneManager& manager = Manager();
    bool done = false;
    manager.LoadScene(AssetReference("Extra"), LoadSceneMode::Additive, [&](bool) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));

    manager.LoadCoverScene();
    EXPECT_TRUE(ScreenShown());
    // Waits for both conditions, since the marker and the hiding of the screen need not come on
    // the same frame.
    ASSERT_TRUE(StepUntil([&] { return Markers("CoverSceneUpdate") == 1 && !ScreenShown(); }));
    EXPECT_EQ(Markers("Extra"), 0);
    // The single load removed Extra without an explicit unload, and the manager's records must
    // follow.
    EXPECT_FALSE(manager.IsSceneLoaded(AssetReference("Extra")));
    EXPECT_TRUE(manager.IsSceneLoaded(AssetReference("CoverSceneUpdate")));
    EXPECT_EQ(ActiveScene(), "CoverSceneUpdate");
    EXPECT_TRUE(AddressableSceneManager::Instance) << "the service survives the single load";
}

TEST_F(SceneLoadingTest, HomeLoadsByNameWithoutTheAssetSystemAndDuplicatesDestroyThemselves) {
    AddressableSceneManager& manager = Manager();
    // The second manager sits in a scene of its own and has no references set, so it can be told
    // apart by its object's name.
    LoadScene(R"({ "objects": [ { "name": "Copy", "components": [ { "type": "AddressableSceneManager" } ] } ] })",
              "Copy");
    Step();
    EXPECT_EQ(engine().Find("Copy"), nullptr);
    // Compares addresses: the first manager must stay the instance, and the copy must not clear or
    // replace it when it goes.
    EXPECT_EQ(AddressableSceneManager::Instance.Get(), &manager);

    manager.LoadHomeScene();
    // Checked right after the call and again after the load, because Home comes in without the
    // loading screen.
    EXPECT_FALSE(ScreenShown());
    Step();
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_FALSE(ScreenShown());
    // Home is active but was loaded by name, so the manager does not list it among the scenes
    // loaded by reference.
    EXPECT_FALSE(manager.IsSceneLoaded(AssetReference("Home")));
    EXPECT_EQ(AddressableSceneManager::Instance.Get(), &manager);
}

}  // namespace
}  // namespace game
