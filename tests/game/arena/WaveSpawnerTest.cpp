// The timed wave spawner: the pause before each wave, the pauses between spawns, the tag search that ends a wave,
// looping over the list, the random mode, the spawn point types, and the stop event.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/arena/WaveSpawner.h"
#include "game/foundation/GameplayEvents.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// Built on the first call and kept for the rest of the process, so the tests share one set of
// files and should not change them.
const engine::test::TempDir& Content() {
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        // Both templates carry the Enemy tag. The spawner's search for survivors depends on it,
        // and so do the helpers that count and clear the spawned objects.
        for (const char* name : {"Crab", "Gull"})
            d->Write(std::string("templates/") + name + ".json",
                     std::string(R"({ "object": { "name": ")") + name + R"(", "tag": "Enemy" } })");
        d->Write("scenes/build.json", R"({ "scenes": ["Test"] })");
        d->Write("scenes/Test.json", R"({ "objects": [] })");
        return d;
    }();
    return *dir;
}

engine::test::FixtureOptions WithContent() {
    engine::test::FixtureOptions options;
    options.contentDir = Content().Path();
    return options;
}

// The spawner starts disabled so each test can set its waves first.
constexpr const char* kScene = R"({ "objects": [
    { "name": "Events", "components": [ { "type": "GameplayEvents" } ] },
    { "name": "Ground", "children": [
        { "name": "A", "transform": { "position": [3, 0, 0] } } ] },
    { "name": "Sky", "transform": { "position": [0, 9, 0] } },
    { "name": "Spawner", "components": [ { "type": "WaveSpawner", "enabled": false,
        "animalSpawner": "@/Ground", "birdSpawnPoints": ["@/Sky"] } ] } ] })";

// The template's name doubles as the wave's name. The delay is the pause in seconds after a spawn
// of this entry, as the random test shows with two different delays.
Wave MakeWave(const char* enemy, int count, float delay) {
    Wave w;
    w.name = enemy;
    w.enemy = engine::TemplateRef(enemy);
    w.count = count;
    w.delay = delay;
    return w;
}

class WaveSpawnerTest : public engine::test::GameFixture {
protected:
    WaveSpawnerTest() : GameFixture(WithContent()) {}
    void SetUp() override {
        LoadScene(kScene);
        Step();
    }
    WaveSpawner& Spawner() { return Get<WaveSpawner>("/Spawner"); }
    // The waves are in place before the controller is enabled, so its start already finds them.
    // Other fields, such as spawnType, have to be set before this call.
    void Begin(std::vector<Wave> waves) {
        Spawner().waves = std::move(waves);
        Spawner().SetEnabled(true);
        Step();  // its start: the spawn points and the first countdown
    }
    std::vector<engine::SceneObject*> Spawned() { return engine().FindAllWithTag("Enemy"); }
    // Copies are named after their template with "(Clone)" added, so "Crab" matches "Crab(Clone)".
    int Spawned(const std::string& name) {
        int n = 0;
        for (engine::SceneObject* o : Spawned()) n += o->Name() == name + "(Clone)" ? 1 : 0;
        return n;
    }
    void ClearSpawned() {
        // The loop runs over the list returned by the search, not over the scene itself, so
        // destroying objects does not disturb it. The Step afterwards lets the removal take effect
        // before the spawner searches again.
        for (engine::SceneObject* o : Spawned()) engine().Destroy(o);
        Step();
    }
};

// Traced from the start: nothing at 4.9 s, the first crab by 5.1 s, the second by 6.1 s and the
// third by 8.1 s, when the state has moved on to Waiting.
TEST_F(WaveSpawnerTest, FirstWaveComesAfterTheCountdownWithItsPausesAtTheChildrenOfTheSpawner) {
    Begin({MakeWave("Crab", 3, 1.0f)});
    ASSERT_EQ(Spawner().animalSpawnPoints.size(), 1u);
    AdvanceScaled(4.9);
    EXPECT_TRUE(Spawned().empty());
    AdvanceScaled(0.2);
    EXPECT_EQ(Spawned("Crab"), 1);
    EXPECT_EQ(Spawner().spawnState, SpawnState::Spawning);
    // x = 3 is the child A. Ground itself has no position of its own in the scene, so the crab
    // came from the child and not from its parent.
    EXPECT_NEAR(Spawned()[0]->GetTransform().Position().x, 3.0f, 1e-4f);
    AdvanceScaled(1.0);
    EXPECT_EQ(Spawned("Crab"), 2);
    AdvanceScaled(2.0);
    EXPECT_EQ(Spawned("Crab"), 3);
    EXPECT_EQ(Spawner().spawnState, SpawnState::Waiting);
}

TEST_F(WaveSpawnerTest, WaveEndsOnceNoTaggedObjectIsLeftAndTheListLoops) {
    Begin({MakeWave("Crab", 1, 0.0f), MakeWave("Gull", 1, 0.0f)});
    AdvanceScaled(5.2);
    ASSERT_EQ(Spawned("Crab"), 1);
    // Far longer than the search interval, so several searches have found the living crab and left
    // the wave open.
    AdvanceScaled(3.0);
    EXPECT_EQ(Spawner().spawnState, SpawnState::Waiting) << "an enemy is still alive";
    ClearSpawned();
    AdvanceScaled(1.1);  // the search runs once a second
    EXPECT_EQ(Spawner().spawnState, SpawnState::Counting);
    EXPECT_EQ(Spawner().nextWave, 1);
    // The full countdown of about 5 s runs again before the second wave; the end of a wave does
    // not start the next one at once.
    AdvanceScaled(5.1);
    EXPECT_EQ(Spawned("Gull"), 1);
    ClearSpawned();
    // Capturing begins before the last wave of the list is found empty, because the loop message
    // is logged in that same step, in which nextWave goes from 1 back to 0.
    engine::LogCapture captured;
    AdvanceScaled(1.1);
    EXPECT_TRUE(captured.Contains("All Waves Completed Now It's time Looping..."));
    EXPECT_EQ(Spawner().nextWave, 0);
    AdvanceScaled(5.1);
    EXPECT_EQ(Spawned("Crab"), 1);
}

TEST_F(WaveSpawnerTest, RandomModeDrawsAnEntryForEverySpawnAndEndsAfterMaxSpawnAtTime) {
    Spawner().useRandomSpawning = true;
    // The total of 3 ends the wave, not the count of 99 in each entry.
    Spawner().maxSpawnAtTime = 3;
    Wave slow = MakeWave("Gull", 99, 2.0f);
    // Draws alternate: the wave entry, then the spawn point (one point: any value).
    engine::Random::Script({0.1f, 0.0f, 0.9f, 0.0f, 0.2f, 0.0f});
    // With two entries the scripted draws 0.1, 0.9 and 0.2 pick Crab, Gull and Crab. The crab's
    // pause of 0.5 s brings the gull by 5.6 s, and the gull's 2 s hold back the next crab until
    // after 6.6 s; it is there by 7.7 s.
    Begin({MakeWave("Crab", 99, 0.5f), slow});
    AdvanceScaled(5.1);
    EXPECT_EQ(Spawned("Crab"), 1);
    AdvanceScaled(0.5);  // the crab's pause
    EXPECT_EQ(Spawned("Gull"), 1);
    AdvanceScaled(1.0);
    EXPECT_EQ(Spawned().size(), 2u) << "the gull's pause is its own";
    AdvanceScaled(1.1);
    EXPECT_EQ(Spawned("Crab"), 2);
    AdvanceScaled(1.0);
    EXPECT_EQ(Spawned().size(), 3u);
    EXPECT_EQ(Spawner().spawnState, SpawnState::Waiting);
}

TEST_F(WaveSpawnerTest, BirdTypeUsesItsOwnPoints) {
    Spawner().spawnType = SpawnType::Bird;
    Begin({MakeWave("Gull", 1, 0.0f)});
    AdvanceScaled(5.1);
    ASSERT_EQ(Spawned("Gull"), 1);
    // y = 9 is Sky itself: bird points are used directly, whereas the animal points are the
    // children of one object.
    EXPECT_NEAR(Spawned()[0]->GetTransform().Position().y, 9.0f, 1e-4f);
}

TEST_F(WaveSpawnerTest, NoSpawnPointOrNoWaveIsLoggedAndNothingSpawns) {
    engine::LogCapture captured;
    // Clearing the reference leaves the animal type without any point. The start logs this once,
    // and the wave logs again when it tries to spawn.
    Spawner().animalSpawner = engine::Ref<engine::SceneObject>();
    Begin({MakeWave("Crab", 2, 0.0f)});
    EXPECT_TRUE(captured.Contains("No Spawn Points Available"));
    AdvanceScaled(6.0);
    EXPECT_TRUE(Spawned().empty());
    // The wave asks for two crabs but logs once, so it gives up at the first failure instead of
    // repeating the message.
    EXPECT_EQ(captured.Count("no spawn point to use"), 1);

    // The second half needs a fresh spawner whose points are intact, so that the empty wave list
    // is the one thing wrong. The capture stays on across the restart.
    Restart(false);
    SetUp();
    Begin({});
    AdvanceScaled(6.0);
    EXPECT_EQ(captured.Count("no wave 0 to spawn"), 1);
}

TEST_F(WaveSpawnerTest, StopEventEndsSpawningForGoodEvenMidWave) {
    Begin({MakeWave("Crab", 3, 1.0f)});
    AdvanceScaled(5.1);
    ASSERT_EQ(Spawned("Crab"), 1);
    // Raised through the shared events object after one crab of three. The 10 s that follow would
    // cover both remaining spawns with their 1 s pauses.
    GameplayEvents::Instance->StopSpawning();
    EXPECT_TRUE(Spawner().isStopSpawning);
    AdvanceScaled(10.0);
    EXPECT_EQ(Spawned("Crab"), 1);
}

}  // namespace
}  // namespace game
