// The real cover scene's geometry: every cover can be reached on the nav mesh from where the player comes from, and
// every cover obstacle shields the player in cover while a leaning player has a clear shot at the enemies of its
// side. These hold for the content as shipped; they fail when a level is laid out so that the game cannot be played.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/Physics.h"
#include "game/cover/CoverHandler.h"
#include "game/cover/LevelHandler.h"
#include "game/cover/LevelManager.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

constexpr int kObstacleMask = 1 << 10;  // layer 10: cover obstacles (the sight's obstacle mask)
constexpr float kLean = 0.75f;          // metres the player leans out sideways
constexpr float kStopSlack = 0.2f;      // how far from its spot a player may stop (its stopping distance)
constexpr float kShotHeight = 1.25f;    // height of the player's gun and of the enemies' chests

class CoverContentTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        engine().Scenes().Load("CoverSceneUpdate");
        Step(1);
        levels = &Get<LevelManager>("/Managers");
    }

    /// The covers of a level, first to last along the chain.
    static std::vector<CoverHandler*> Chain(const LevelHandler& level) {
        std::vector<CoverHandler*> covers;
        CoverHandler* cover =
            level.enableObjectsOnStart.empty() ? nullptr : level.enableObjectsOnStart[0]->GetComponent<CoverHandler>();
        while (cover && covers.size() < 8) {
            covers.push_back(cover);
            cover = cover->hasNextCover ? cover->nextCover.Get() : nullptr;
        }
        return covers;
    }

    LevelManager* levels = nullptr;
};

TEST_F(CoverContentTest, EveryCoverIsReachedOnTheNavMeshFromThePreviousOne) {
    ASSERT_GE(levels->levels.size(), 10u);
    for (const LevelManager::LevelStr& entry : levels->levels) {
        SCOPED_TRACE("level " + std::to_string(entry.levelId));
        const LevelHandler& level = *entry.levelObject->GetComponent<LevelHandler>();
        engine::Vec3 from = level.playerInitialPosition->Position();
        const std::vector<CoverHandler*> covers = Chain(level);
        EXPECT_GE(covers.size(), 2u);
        EXPECT_LE(covers.size(), 4u);
        for (CoverHandler* cover : covers) {
            SCOPED_TRACE(cover->Object().Name());
            const engine::Vec3 reach = cover->coverReachPosition->Position();
            engine::NavMeshPath path;
            ASSERT_TRUE(engine::NavMesh::CalculatePath(from, reach, engine::NavMesh::AllAreas, path));
            EXPECT_EQ(path.Status(), engine::NavMeshPathStatus::Complete);
            ASSERT_FALSE(path.Corners().empty());
            const engine::Vec3 end = path.Corners().back();
            EXPECT_LT(std::hypot(end.x - reach.x, end.z - reach.z), 0.2f);
            from = reach;
        }
    }
}

TEST_F(CoverContentTest, ObstaclesShieldTheCoverAndLeaningOutGivesAClearShot) {
    for (const LevelManager::LevelStr& entry : levels->levels) {
        SCOPED_TRACE("level " + std::to_string(entry.levelId));
        entry.levelObject->SetActive(true);
        const std::vector<CoverHandler*> covers = Chain(*entry.levelObject->GetComponent<LevelHandler>());
        for (CoverHandler* cover : covers) cover->Object().SetActive(true);
        Step(1);  // colliders of the newly active obstacles join the physics world
        for (CoverHandler* cover : covers) {
            SCOPED_TRACE(cover->Object().Name());
            ASSERT_TRUE(cover->currentCoverTarget && cover->currentCoverTarget->ChildCount() > 0);
            EXPECT_TRUE(cover->currentCoverTarget->GetChild(0)->Object().ActiveSelf());
            EXPECT_GE(cover->coverEnemies.size(), 1u);
            EXPECT_LE(cover->coverEnemies.size(), 3u);
            const engine::Vec3 reach = cover->coverReachPosition->Position();
            const engine::Vec3 right = cover->coverReachPosition->Right();
            for (const CoverHandler::EnemySpawnStr& enemy : cover->coverEnemies) {
                const float side = enemy.shootDirection == ShootDirection::Left ? -1.0f : 1.0f;
                const engine::Vec3 target = enemy.spawnPos->Position() + engine::Vec3(0, kShotHeight, 0);
                const engine::Vec3 hidden = reach + engine::Vec3(0, kShotHeight, 0);
                // Stopped a little off its spot toward the obstacle's middle, the player still has its shot.
                const engine::Vec3 leaning = hidden + right * (side * (kLean - kStopSlack));
                EXPECT_TRUE(engine::Physics::Linecast(hidden, target, kObstacleMask))
                    << "the obstacle does not hide the player from the enemy at " << enemy.spawnPos->Object().Name();
                EXPECT_FALSE(engine::Physics::Linecast(leaning, target, kObstacleMask))
                    << "no clear shot at " << enemy.spawnPos->Object().Name();
            }
        }
        entry.levelObject->SetActive(false);
    }
}

}  // namespace
}  // namespace game
