// Scene loading by name and build index, single and additive, asynchronous with held activation, and bad input.

#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

// A content folder with three tiny scenes; built before the engine so the build list is read at start.
struct SceneFiles {
    TempDir dir;
    SceneFiles() {
        // Position in this list is the build index: Boot is 0, Home 1 and Level 2, which the index
        // checks below depend on.
        dir.Write("scenes/build.json", R"({"scenes": ["Boot", "Home", "Level"]})");
        dir.Write("scenes/Boot.json", R"({"objects": [{"name": "BootThing"}]})");
        dir.Write("scenes/Home.json", R"({"objects": [{"name": "HomeThing"}]})");
        dir.Write("scenes/Level.json", R"({"objects": [{"name": "LevelThing", "components": [{"type": "Nope"}]}]})");
    }
};

// The order of the bases matters: SceneFiles is constructed first, so `dir` exists and holds its
// files when its path is handed to EngineFixture. Destruction runs the other way round, so the
// fixture is gone before the folder.
class SceneLoadTest : private SceneFiles, public EngineFixture {
protected:
    SceneLoadTest() : EngineFixture(FixtureOptions{.contentDir = dir.Path()}) {}
    // Persistent scenes are skipped, and the order of Loaded() is kept because the tests compare
    // it with ElementsAre.
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (Scene* s : engine().Scenes().Loaded())
            if (!s->IsPersistent()) names.push_back(s->Name());
        return names;
    }
};

TEST_F(SceneLoadTest, LoadsByNameOrIndexAtTheEndOfTheFrame) {
    Scenes::Load("Boot");
    // Load() only files a request; the scene appears once a frame has run.
    EXPECT_THAT(LoadedNames(), ::testing::IsEmpty());
    Step();
    EXPECT_THAT(LoadedNames(), ::testing::ElementsAre("Boot"));
    EXPECT_EQ(Scenes::Active()->BuildIndex(), 0);
    Scenes::Load(1);
    Step();
    EXPECT_THAT(LoadedNames(), ::testing::ElementsAre("Home"));
    // Without a mode argument the load replaces what was there, so Boot's objects went with it.
    EXPECT_EQ(engine().Find("BootThing"), nullptr);
    Scenes::Load("Boot", LoadSceneMode::Additive);
    Step();
    EXPECT_THAT(LoadedNames(), ::testing::ElementsAre("Home", "Boot"));
    EXPECT_EQ(Scenes::Active()->Name(), "Home");
}

TEST_F(SceneLoadTest, UnknownNamesIndicesAndBrokenScenesChangeNothing) {
    Scenes::Load("Home");
    Step();
    Scenes::Load("Nowhere");
    // Valid indices run from 0 to 2, so this one is past the end and the next below the start.
    Scenes::Load(7);
    Scenes::Load(-1);
    Scenes::Load("Level");  // in the build list, but its file names an unknown component type
    Step();
    EXPECT_THAT(LoadedNames(), ::testing::ElementsAre("Home"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Nowhere\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "build index 7"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene \"Level\" failed to load"));
    AsyncOperation bad = Scenes::LoadAsync("Nowhere");
    // An unknown name is refused at once, with no frame needed. The handle still counts as done,
    // so code polling IsDone() does not wait forever.
    EXPECT_FALSE(bad.Valid());
    EXPECT_TRUE(bad.IsDone());
    EXPECT_FALSE(bad.Succeeded());
    AsyncOperation broken = Scenes::LoadAsync("Level");
    Step(3);
    EXPECT_TRUE(broken.IsDone());
    EXPECT_FALSE(broken.Succeeded());  // a failed load never reports success
}

TEST_F(SceneLoadTest, AsyncLoadCanHoldItsActivation) {
    AsyncOperation op = Scenes::LoadAsync("Home");
    // Set before the first Step(), so no frame can activate the scene ahead of the hold.
    op.SetAllowSceneActivation(false);
    Step(5);
    EXPECT_FALSE(op.IsDone());
    // Progress rests at 0.9 while activation is held, however many frames pass.
    EXPECT_FLOAT_EQ(op.Progress(), 0.9f);
    EXPECT_EQ(engine().Find("HomeThing"), nullptr);
    op.SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Succeeded());
    ASSERT_NE(op.GetScene(), nullptr);
    EXPECT_EQ(op.GetScene()->Name(), "Home");

    AsyncOperation unload = Scenes::UnloadAsync(*op.GetScene());
    Step(2);
    EXPECT_TRUE(unload.IsDone());
    EXPECT_EQ(engine().Find("HomeThing"), nullptr);
    // The handle outlives the scene, and gives null instead of a pointer to the unloaded one.
    EXPECT_EQ(op.GetScene(), nullptr);
}

TEST_F(SceneLoadTest, ARoutineCanAwaitALoad) {
    struct Loader : Component {
        bool after = false;
        Routine Run() {
            // Additive, because a replacing load would take away the scene the loader lives in,
            // along with this routine.
            AsyncOperation op = Scenes::LoadAsync("Home", LoadSceneMode::Additive);
            co_await op;
            after = op.Succeeded();
        }
    };
    engine().Scenes().CreateScene("Here");
    auto* loader = engine().CreateObject("L").AddComponent<Loader>();
    loader->StartRoutine(loader->Run());
    Step(4);
    // `after` starts false, so true shows both that the routine resumed and that the load
    // succeeded.
    EXPECT_TRUE(loader->after);
}

}  // namespace
}  // namespace engine::test
