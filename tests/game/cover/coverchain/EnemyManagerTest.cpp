// The enemy table and spawner: lookup by (genre, specie), the spawn container, placement and the log lines.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/cover/EnemyManager.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using Species = EnemyManager::EnemySpecies;

// The folder is written once, on the first call, and shared by the tests of this file. Later calls
// return the same object, so the paths handed to the fixtures stay valid from one test to the
// next.
const engine::test::TempDir& Content() {
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        // Only KidA carries a Rigidbody, which the spawn test reads for position and velocities.
        // KidB stands for templates without one, so the spawner has to cope with both.
        d->Write("templates/kid_a.json", R"({ "object": { "name": "KidA", "components": [
            { "type": "Rigidbody", "useGravity": false } ] } })");
        d->Write("templates/kid_b.json", R"({ "object": { "name": "KidB" } })");
        return d;
    }();
    return *dir;
}

// Building the options calls Content(), so the templates are on disk before the fixture's base
// class is constructed and well before the scene asks for "template:kid_a".
engine::test::FixtureOptions WithContent() {
    engine::test::FixtureOptions options;
    options.contentDir = Content().Path();
    return options;
}

// Row 3 repeats the pair of row 0: the first row wins. Row 4 names a template that does not exist.
constexpr const char* kScene = R"({ "objects": [
    { "name": "Enemies", "components": [ { "type": "EnemyManager", "enemies": [
        { "enemyName": "Shooter", "genreId": 1, "specie": "Shoot", "associateObject": "template:kid_a" },
        { "enemyName": "Seeker", "genreId": 1, "specie": "Seek", "associateObject": "template:kid_b" },
        { "enemyName": "Sitter", "genreId": 2, "specie": "ShootSit", "associateObject": "template:kid_b" },
        { "enemyName": "Shadowed", "genreId": 1, "specie": "Shoot", "associateObject": "template:kid_b" } ] } ] },
    { "name": "Spot", "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0] } } ] })";

// Each test gets its own freshly loaded scene, stepped by one frame before the test body runs. The
// accessors look their objects up by path on each call, so nothing goes stale when a test spawns
// or destroys things.
class EnemyManagerTest : public engine::test::GameFixture {
protected:
    EnemyManagerTest() : GameFixture(WithContent()) {}
    void SetUp() override {
        LoadScene(kScene);
        Step();
    }
    EnemyManager& Manager() { return Get<EnemyManager>("/Enemies"); }
    engine::Transform& Spot() { return Object("/Spot").GetTransform(); }
    // Returns a pointer, not a reference, because the container does not exist until the first
    // spawn. It is looked up afresh because DestroyEnemies can replace it with another object of
    // the same name.
    engine::SceneObject* Container() { return engine().Find("/SpawnedEnemyParent", true); }
};

TEST_F(EnemyManagerTest, FindsTheFirstRowOfAPair) {
    struct Case {
        int genre;
        Species specie;
        std::optional<int> index;
    };
    // Both parts of the pair must match. Genre 2 has a ShootSit row, yet asking it for Shoot gives
    // no index, just as the unknown genre 7 does.
    const Case cases[] = {
        {1, Species::Shoot, 0},  // not 3: the first matching row wins
        {1, Species::Seek, 1},
        {2, Species::ShootSit, 2},
        {2, Species::Shoot, std::nullopt},  // the genre exists, not with that specie
        {7, Species::Seek, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Manager().FindEnemyIndex(c.genre, c.specie), c.index)
            << "genre " << c.genre << " specie " << static_cast<int>(c.specie);
}

TEST_F(EnemyManagerTest, SpawnsUnderOneContainerAtTheSpotAndLogsIt) {
    // The scene has already run a frame here, so this shows that the container is made by the
    // first spawn and not when the manager starts.
    EXPECT_EQ(Container(), nullptr);

    engine::SceneObject* first = Manager().SpawnEnemy(1, Species::Shoot, &Spot(), false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "KidA(Clone)");
    ASSERT_NE(Container(), nullptr);
    EXPECT_EQ(first->Parent(), Container());
    EXPECT_EQ(Container()->GetScene(), Object("/Enemies").GetScene()) << "the container belongs to the cover scene";
    EXPECT_NEAR(glm::distance(first->GetTransform().Position(), engine::Vec3(1, 2, 3)), 0.0f, 1e-4f);
    auto* body = first->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The body's position is checked beside the transform's, because a spawn that moved only one
    // of the two would leave the physics body and the visible object apart.
    EXPECT_NEAR(glm::distance(body->Position(), engine::Vec3(1, 2, 3)), 0.0f, 1e-4f);
    EXPECT_EQ(body->Velocity(), engine::math::Zero());
    EXPECT_EQ(body->AngularVelocity(), engine::math::Zero());
    // The spot is turned by 90 degrees, so a yaw of 0 proves its rotation was not copied. The
    // second spawn passes true and must end at 90.
    EXPECT_NEAR(first->GetTransform().EulerAngles().y, 0.0f, 1e-3f) << "rotation is taken only when asked";
    EXPECT_TRUE(log.Contains("Spawning Enemy: Shooter At Position: (1.00, 2.00, 3.00)"));
    EXPECT_EQ(Manager().CurrentEnemy(), first);

    engine::SceneObject* second = Manager().SpawnEnemy(1, Species::Seek, &Spot(), true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Parent(), Container()) << "one container for every spawn";
    EXPECT_NEAR(second->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(Manager().CurrentEnemy(), second);
}

TEST_F(EnemyManagerTest, AMissingPairLogsAndSpawnsNothing) {
    // A successful spawn comes first, so that there is a current enemy and a container holding one
    // child which the miss could wrongly change.
    Manager().SpawnEnemy(1, Species::Shoot, &Spot(), false);
    engine::SceneObject* spawnedBefore = Manager().CurrentEnemy();

    EXPECT_EQ(Manager().SpawnEnemy(9, Species::ShootSit, &Spot(), true), nullptr);
    EXPECT_TRUE(log.Contains("No enemy found with Genre ID: 9 Specie: ShootSit"));
    EXPECT_EQ(Manager().CurrentEnemy(), spawnedBefore) << "a miss keeps the last spawned enemy";
    // Still the one child of the first spawn: the miss added nothing under the container.
    EXPECT_EQ(Container()->Children().size(), 1u);
}

TEST_F(EnemyManagerTest, DestroyEnemiesRemovesTheContainerAndTheNextSpawnMakesANewOne) {
    // Ref is used here instead of raw pointers because it tests false once its object is
    // destroyed, which is what the checks after Step() rely on.
    engine::Ref<engine::SceneObject> enemy = Manager().SpawnEnemy(1, Species::Shoot, &Spot(), false);
    engine::Ref<engine::SceneObject> oldContainer = Container();
    Manager().DestroyEnemies();
    // Spawning in the same frame must not land under the container that is going away.
    engine::Ref<engine::SceneObject> fresh = Manager().SpawnEnemy(1, Species::Seek, &Spot(), false);
    ASSERT_TRUE(fresh);
    // This has to be compared before Step(), while the old container still exists. The new
    // container has the same name, so only the object's identity tells them apart.
    EXPECT_NE(fresh->Parent(), oldContainer.Get());
    Step();
    EXPECT_FALSE(enemy);
    EXPECT_FALSE(oldContainer);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Parent()->Name(), "SpawnedEnemyParent");
}

TEST_F(EnemyManagerTest, AMissingSpawnPointPlacesAtTheOriginWithAWarning) {
    // The last argument asks for the spot's rotation although there is no spot, so the missing
    // transform must be handled for the rotation as well as for the position.
    engine::SceneObject* enemy = Manager().SpawnEnemy(1, Species::Shoot, nullptr, true);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->GetTransform().Position(), engine::math::Zero());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no spawn position"));
}

}  // namespace
}  // namespace game
