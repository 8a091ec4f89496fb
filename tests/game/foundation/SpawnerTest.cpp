// The asset-referenced object spawner: asynchronous spawns, the registry's order and counts, release one by one,
// per key and all at once, failures as log lines, and that nothing (objects, handles, requests) is left behind.

#include <string>
#include <vector>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/foundation/AddressablePrefabSpawner.h"
#include "game/foundation/SceneLoadingAndTextComponents.h"
#include "tests/common/GameFixture.h"

namespace game {

/// Asks its spawner for one more object and destroys the spawner in the same frame, so the request is still pending
/// when the spawner goes.
class SpawnAndDestroy final : public engine::Component {
    SOAK_COMPONENT(SpawnAndDestroy)
public:
    // Set by the test and cleared when the component acts, so it makes one request and not one per
    // frame.
    bool armed = false;
    // Kept here rather than in the spawner, so the outcome can still be read once the spawner is
    // gone.
    AddressablePrefabSpawner::SpawnTask late;

protected:
    void OnLateUpdate() override {
        // While there is no spawner the component stays armed and tries again in the next frame.
        if (!armed || !AddressablePrefabSpawner::Instance) return;
        armed = false;
        late = AddressablePrefabSpawner::Instance->SpawnAsync("barrel", engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0));
        // The request above needs a further frame to complete, so destroying the spawner's object
        // now leaves it pending.
        engine::Destroy(AddressablePrefabSpawner::Instance->Object());
    }
};
REFLECT_COMPONENT(SpawnAndDestroy);

namespace {

using engine::LogLevel;

// The directory is written on the first call and shared by later ones. The object is never
// deleted, so its path stays valid until the process ends, whatever order other statics are
// destroyed in.
const engine::test::TempDir& TemplateContent() {
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        // The spawn key is the file name "crate", while the object is called "Crate". The child
        // lets a test tell the spawned root from the objects below it.
        d->Write("templates/crate.json", R"({ "object": { "name": "Crate", "children": [ { "name": "Lid" } ] } })");
        d->Write("templates/barrel.json", R"({ "object": { "name": "Barrel" } })");
        return d;
    }();
    return *dir;
}

// Asking for the path here also writes the templates, so they exist before the fixture's
// constructor receives the content directory.
engine::test::FixtureOptions WithTemplates() {
    engine::test::FixtureOptions options;
    options.contentDir = TemplateContent().Path();
    return options;
}

constexpr const char* kSpawnerScene = R"({ "objects": [
    { "name": "Spawner", "components": [ { "type": "AddressablePrefabSpawner" } ] },
    { "name": "Pile" } ] })";

class SpawnerTest : public engine::test::GameFixture {
protected:
    // The component types must be registered before a scene names them. The fixture keeps the
    // registrations across Restart, as the last test relies on.
    SpawnerTest() : GameFixture(WithTemplates()) {
        AddRegistration(RegisterSceneLoadingAndTextComponents);
        AddRegistration([](engine::ComponentRegistry& r) { r.Add<SpawnAndDestroy>(); });
    }

    // Loads a new scene on each call. Instance is set during the load, so no frame is needed
    // before the spawner is used. The reference is good only while that spawner lives.
    AddressablePrefabSpawner& Spawner() {
        LoadScene(kSpawnerScene);
        return *AddressablePrefabSpawner::Instance;
    }
    // The returned task may be dropped: the spawn still completes and is registered, as several
    // tests rely on.
    AddressablePrefabSpawner::SpawnTask Spawn(AddressablePrefabSpawner& spawner, const std::string& key) {
        return spawner.SpawnAsync(key, engine::Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Compared before and after a test's work, this count shows whether an object or handle was
    // left behind.
    static size_t LiveHandles() { return engine::HandleTable::Instance().LiveCount(); }
};

TEST_F(SpawnerTest, SpawnCompletesNextFrameAtItsPoseUnderItsParent) {
    AddressablePrefabSpawner& spawner = Spawner();
    engine::Transform& pile = Object("/Pile").GetTransform();
    AddressablePrefabSpawner::SpawnTask task =
        spawner.SpawnAsync("crate", engine::Vec3(1.0f, 2.0f, 3.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), &pile);
    // SpawnAsync only queues the request, so neither the task nor the registry shows anything
    // until a frame has run.
    EXPECT_FALSE(task.IsDone());
    EXPECT_EQ(spawner.GetInstanceCount("crate"), 0);

    Step();
    ASSERT_TRUE(task.IsDone());
    engine::SceneObject* crate = task.Result().Get();
    ASSERT_NE(crate, nullptr);
    // The name comes from the template's object with "(Clone)" added, not from the key.
    EXPECT_EQ(crate->Name(), "Crate(Clone)");
    EXPECT_EQ(crate->Parent(), &Object("/Pile"));
    EXPECT_FLOAT_EQ(crate->GetTransform().Position().y, 2.0f);
    EXPECT_TRUE(spawner.IsTracked(crate));
    EXPECT_FALSE(spawner.IsTracked(crate->FindChild("Lid"))) << "only the spawned root is tracked";
    EXPECT_EQ(spawner.GetInstanceCount("crate"), 1);
    EXPECT_EQ(spawner.GetInstanceCount("Crate"), 0) << "keys are case-sensitive";
}

TEST_F(SpawnerTest, ReleaseFirstTakesTheOldestAndReleaseInstanceAnyOther) {
    AddressablePrefabSpawner& spawner = Spawner();
    std::vector<AddressablePrefabSpawner::SpawnTask> tasks;
    for (int i = 0; i < 3; ++i) tasks.push_back(Spawn(spawner, "crate"));
    tasks.push_back(Spawn(spawner, "barrel"));
    Step();
    // This is a copy of the registry's list, so it still holds all three references after the
    // releases below and can show which objects died.
    std::vector<engine::Ref<engine::SceneObject>> crates = spawner.GetInstances("crate");
    ASSERT_EQ(crates.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(crates[i], tasks[i].Result()) << "creation order";
    EXPECT_EQ(spawner.TotalInstanceCount(), 4);

    EXPECT_TRUE(spawner.ReleaseFirst("crate"));
    // The count drops at once, while the object itself is checked as destroyed only after the next
    // step.
    EXPECT_EQ(spawner.GetInstanceCount("crate"), 2);
    // With crates[0] already released, taking crates[2] leaves crates[1], which proves that
    // release does not have to follow creation order.
    EXPECT_TRUE(spawner.ReleaseInstance(crates[2].Get()));
    EXPECT_EQ(spawner.GetInstances("crate"), std::vector<engine::Ref<engine::SceneObject>>{crates[1]});
    Step();
    EXPECT_FALSE(crates[0]) << "released objects are destroyed";
    EXPECT_FALSE(crates[2]);
    EXPECT_TRUE(crates[1]);

    EXPECT_TRUE(spawner.ReleaseFirst("crate"));
    EXPECT_FALSE(spawner.ReleaseFirst("crate")) << "the key went with its last entry";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[AddressablePrefabSpawner] No tracked instances for key 'crate'."));
    // Four were spawned and three crates released, so the barrel remains.
    EXPECT_EQ(spawner.TotalInstanceCount(), 1);
}

TEST_F(SpawnerTest, ObjectDestroyedElsewhereIsCountedByReleaseAllAndLeavesNothingBehind) {
    AddressablePrefabSpawner& spawner = Spawner();
    // Taken after the scene has loaded, so the spawner and the pile are part of the baseline and
    // only spawned objects can change it.
    const size_t before = LiveHandles();
    for (const char* key : {"crate", "crate", "barrel"}) Spawn(spawner, key);
    Step();
    // The object is destroyed without telling the spawner, whose entry stays behind with a dead
    // reference.
    engine::Destroy(spawner.GetInstances("crate")[0].Get());
    Step();
    EXPECT_EQ(spawner.GetInstanceCount("crate"), 2) << "still counted";

    log.Clear();
    EXPECT_EQ(spawner.ReleaseAll(), 3);
    // The message is built only when the check fails, that is when there is a line, so front() is
    // never called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_EQ(spawner.TotalInstanceCount(), 0);
    Step();
    EXPECT_EQ(LiveHandles(), before);
    EXPECT_FALSE(engine().Assets().ReleaseInstance(nullptr));
}

TEST_F(SpawnerTest, ReleaseAllOfOneKeyLeavesTheOthers) {
    AddressablePrefabSpawner& spawner = Spawner();
    // The barrel sits between the two crates, so releasing by key has to pick entries by key and
    // not by position.
    for (const char* key : {"crate", "barrel", "crate"}) Spawn(spawner, key);
    Step();
    EXPECT_EQ(spawner.ReleaseAll("crate"), 2);
    EXPECT_EQ(spawner.GetInstanceCount("crate"), 0);
    EXPECT_EQ(spawner.GetInstanceCount("barrel"), 1);
    // The key went with its entries, so a repeated release finds nothing and returns 0.
    EXPECT_EQ(spawner.ReleaseAll("crate"), 0);
}

TEST_F(SpawnerTest, BadKeysAndUntrackedObjectsAreLoggedWithSafeResults) {
    AddressablePrefabSpawner& spawner = Spawner();
    struct Case {
        const char* what;
        std::function<bool()> call;  // true when the result is the safe one
        LogLevel level;
        const char* line;
    };
    // Created through the engine and not through the spawner, so the spawner must refuse to
    // release it and leave it as it is.
    engine::SceneObject& stranger = engine().CreateObject("Stranger");
    const std::vector<Case> cases = {
        {"blank spawn key", [&] { return !Spawn(spawner, " \t").Result(); }, LogLevel::Error,
         "[AddressablePrefabSpawner] SpawnAsync: assetKey is null or empty."},
        {"empty reference",
         [&] { return !spawner.SpawnAsync(AssetReference(), engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0)).Result(); },
         LogLevel::Error, "[AddressablePrefabSpawner] SpawnAsync: AssetReference is null or invalid."},
        {"blank release key", [&] { return spawner.ReleaseAll("") == 0; }, LogLevel::Error,
         "[AddressablePrefabSpawner] Key is null or empty."},
        {"blank first key", [&] { return !spawner.ReleaseFirst(" "); }, LogLevel::Error,
         "[AddressablePrefabSpawner] Key is null or empty."},
        {"untracked key", [&] { return spawner.ReleaseAll("ghost") == 0; }, LogLevel::Warning,
         "[AddressablePrefabSpawner] No tracked instances for key 'ghost'."},
        {"object made elsewhere", [&] { return !spawner.ReleaseInstance(&stranger); }, LogLevel::Warning,
         "[AddressablePrefabSpawner] ReleaseInstance: 'Stranger' is not tracked by this spawner."},
    };
    // The log is cleared for each case because two of them expect the same line, and an earlier
    // match would hide a missing one.
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_TRUE(c.call()) << c.what;
        EXPECT_TRUE(log.Contains(c.level, c.line)) << c.what;
    }
    log.Clear();
    EXPECT_FALSE(spawner.ReleaseInstance(nullptr));
    EXPECT_EQ(spawner.GetInstanceCount(""), 0);
    EXPECT_TRUE(spawner.GetInstances("").empty());
    EXPECT_FALSE(spawner.IsTracked(&stranger));
    EXPECT_TRUE(log.Lines().empty()) << "null objects and counts log nothing";
    EXPECT_TRUE(stranger.ActiveSelf());
}

TEST_F(SpawnerTest, UnknownTemplateFailsWithTheReasonAndRegistersNothing) {
    AddressablePrefabSpawner& spawner = Spawner();
    AddressablePrefabSpawner::SpawnTask task =
        spawner.SpawnAsync(AssetReference("nope"), engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0));
    // An unknown key is reported only once the request has run. The task then counts as done but
    // has an empty result.
    Step();
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.Result());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[AddressablePrefabSpawner] Failed to instantiate 'nope': "));
    // The first check ends at the colon and quotes the key with single quotes, so the double quote
    // here can only match inside the reason that follows.
    EXPECT_TRUE(log.Contains("nope\""));
    EXPECT_EQ(spawner.TotalInstanceCount(), 0);
}

TEST_F(SpawnerTest, DestroyingTheSpawnerReleasesOrKeepsItsObjectsAndCancelsPendingSpawns) {
    for (bool releaseAll : {true, false}) {
        Restart(false);
        // This baseline is taken before the scene exists, so the quitter and the pile must also be
        // destroyed before the counts are compared.
        const size_t before = LiveHandles();
        AddressablePrefabSpawner& spawner = Spawner();
        spawner.releaseAllOnDestroy = releaseAll;
        for (const char* key : {"crate", "crate", "barrel"}) Spawn(spawner, key);
        Step();
        std::vector<engine::Ref<engine::SceneObject>> made = spawner.GetInstances("crate");
        SpawnAndDestroy& quitter = *engine().CreateObject("Quitter").AddComponent<SpawnAndDestroy>();
        quitter.armed = true;
        log.Clear();
        // In the first frame the quitter makes its request and destroys the spawner. The second is
        // the frame in which that request would have completed.
        Step(2);

        // Cancelling must still finish the task. Otherwise whoever waits on it would wait forever.
        EXPECT_TRUE(quitter.late.IsDone()) << releaseAll;
        EXPECT_FALSE(quitter.late.Result()) << "the pending spawn was cancelled";
        engine::Destroy(Object("/Quitter"));
        engine::Destroy(Object("/Pile"));
        Step();
        EXPECT_EQ(engine().Assets().PendingInstantiationCount(), 0) << releaseAll;
        // The line must appear when releasing and be absent when keeping. Its 3 is two crates and
        // a barrel: the cancelled spawn is not counted.
        EXPECT_EQ(log.Contains("[AddressablePrefabSpawner] OnDestroy: released 3 instance(s)."), releaseAll);
        EXPECT_EQ(static_cast<bool>(made[0]), !releaseAll);
        // In the other round the three spawned objects are meant to stay, so the count would not
        // return to the baseline.
        if (releaseAll) {
            EXPECT_EQ(LiveHandles(), before) << "no object outlives the spawner";
        }
    }
}

}  // namespace
}  // namespace game
