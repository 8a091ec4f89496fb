// "Next" on the shipped content: the played level is torn down inside the scene (nothing of it is left) and the
// scene does not grow from one level to the next.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/cover/SpawendBulletManager.h"
#include "game/cover/UIManager.h"
#include "tests/game/cover/scenario/CoverScenarioFixture.h"

namespace game::scenario {
namespace {

class ResetInPlaceTest : public CoverScenarioFixture {};

TEST_F(ResetInPlaceTest, NextLeavesNothingOfThePreviousLevel) {
    EnterCoverScene(1);
    const LevelRecord r = PlayLevel();
    ASSERT_EQ(r.outcome, Outcome::Completed);

    // What the finished level left in the scene: its enemies (the last one is removed only 5 s after its death),
    // the projectiles' container, the environment object.
    Managers* m = Registry();
    ASSERT_NE(m, nullptr);
    // The shots of the level have all landed by the time the panel opens; one more is put in the air, as a shot
    // fired just before the panel would stay there while time stands still.
    engine::Ref<engine::Transform> container = m->spawendBulletManager->spawnedBulletParent;
    ASSERT_TRUE(container) << "no projectile was ever fired";
    ASSERT_NE(engine::Instantiate(engine::TemplateRef("cover_bullet_enemy"), engine::Vec3(0.0f, 1.0f, 10.0f),
                                  engine::math::Identity(), &container->Object()),
              nullptr);
    const auto enemies = LiveComponents<EnemyCoverController>();
    const auto projectiles = LiveComponents<BulletScript>();
    ASSERT_GT(CountLive(enemies), 0);
    ASSERT_GT(CountLive(projectiles), 0);
    engine::Ref<engine::SceneObject> environment = m->environmentManager->_currentSpawnedInstance;
    ASSERT_TRUE(environment);
    engine::Ref<engine::SceneObject> levelOne(&Object("/Level1"));

    Tap(std::string(kCompletePanel) + "/Next");
    EXPECT_TRUE(Active(kLoading));
    ASSERT_TRUE(StepUntil([this] { return !Active(kLoading); }, 15.0));

    EXPECT_EQ(CountLive(enemies), 0);
    EXPECT_EQ(CountLive(projectiles), 0);
    EXPECT_FALSE(container);
    EXPECT_FALSE(environment) << "the previous level's environment object is still there";
    ASSERT_TRUE(levelOne);
    EXPECT_FALSE(levelOne->ActiveSelf());

    // The next level is up: level 2 active with enemies of its own, panels closed, time running.
    EXPECT_EQ(GameSettings::SelectedLevelId(), 2);
    EXPECT_TRUE(Active("/Level2"));
    EXPECT_FALSE(Active(kCompletePanel));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    for (EnemyCoverController* enemy : engine().FindObjectsOfType<EnemyCoverController>(true)) {
        EXPECT_FALSE(enemy->isDead);
        EXPECT_TRUE(enemy->Object().ActiveInHierarchy());
    }
    EXPECT_GT(engine().FindObjectsOfType<EnemyCoverController>().size(), 0u);

    // Level 1 plays without the pause and colour buttons and the health display; level 2 has them back.
    UIManager* hud = m->uiManager.Get();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->pauseBtn && hud->pauseBtn->Object().ActiveInHierarchy());
    EXPECT_TRUE(hud->changeColorBtn && hud->changeColorBtn->ActiveInHierarchy());
    EXPECT_TRUE(hud->HealthParent && hud->HealthParent->ActiveInHierarchy());
}

TEST_F(ResetInPlaceTest, TheSceneDoesNotGrowOverTwentyLevels) {
    EnterCoverScene(1);
    const int tableSize = static_cast<int>(Levels()->levels.size());
    // Objects counted once each level is up again after "Next", by level id: the second pass over the table must
    // not count more than the first did for the same level.
    std::map<int, int> firstPass;
    for (int played = 1; played <= 20; ++played) {
        const LevelRecord r = CompleteAndNext();
        ASSERT_EQ(r.outcome, Outcome::Completed) << "level " << r.levelId << " (" << played << " played)";
        const int id = GameSettings::SelectedLevelId();
        const int count = ObjectCount();
        SCOPED_TRACE("level " + std::to_string(id) + " after " + std::to_string(played) + " levels");
        if (played < tableSize) {
            firstPass[id] = count;
        } else if (firstPass.count(id)) {
            EXPECT_LE(count, firstPass[id]);
        } else {
            firstPass[id] = count;  // level 1 is first reached through "Next" after the last level
        }
    }
}

}  // namespace
}  // namespace game::scenario
