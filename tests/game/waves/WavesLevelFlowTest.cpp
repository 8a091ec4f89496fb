// The waves level flow on a small scene: what a level load opens, the kill targets (regular and boss), the end that
// comes first, and the win panel's saved-level progression.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/foundation/PrefKeys.h"
#include "game/waves/DestinationPointsManager.h"
#include "game/waves/EnemyControllerWaves.h"
#include "game/waves/EnemySpawnManager.h"
#include "game/waves/LevelManagerWaves.h"
#include "game/waves/StaticFPSController.h"
#include "game/waves/Stone.h"
#include "game/waves/WavesEndPanels.h"
#include "tests/game/waves/WavesTestScene.h"

namespace game::test {
namespace {

// Plays the level manager through load, kills and both endings, reading results from the scene
// objects, the counter texts and the saved level key. Open() builds a scene around a level table,
// and the manager picks its level from the saved key while loading, so keys must be set before it.
// Kills are reported straight to the manager, with the spawner's limit at 0 where its enemies
// could interfere. Tests that run several cases call Restart() before building the next scene.
class WavesLevelFlowTest : public engine::test::GameFixture {
protected:
    WavesLevelFlowTest() : GameFixture(WavesTestOptions()) {}
    void Open(const std::string& levels) {
        LoadScene(WavesTestScene(levels));
        Step();
    }
    LevelManagerWaves& Manager() { return Get<LevelManagerWaves>("/Managers"); }
    std::string Kills() { return Get<engine::Text>("/UI/Kills").text; }
    std::string BossKills() { return Get<engine::Text>("/UI/Bosses/Text").text; }
};

TEST_F(WavesLevelFlowTest, LoadOpensTheSceneryThenTheSpotsThenTheSpawnerWithTheLevelsValues) {
    Open(WavesTestLevel(R"(, "maxEnemiesInOneTime": 3, "stoneDamageAmount": 7.5, "killingTarget": 25)"));
    EXPECT_TRUE(Object("/Level1").ActiveSelf());
    EXPECT_TRUE(Object("/Spots").ActiveSelf());
    EXPECT_TRUE(Object("/Spawner").ActiveSelf());
    // The spots are collected when their manager opens, so a full list of 6 shows that the scenery
    // was already active by then.
    EXPECT_EQ(Get<DestinationPointsManager>("/Spots")._destinationPoints.size(), 6u) << "scenery first";
    EXPECT_EQ(Get<EnemySpawnManager>("/Spawner")._spawnPoints.size(), 3u);
    EXPECT_EQ(Get<EnemySpawnManager>("/Spawner").maxEnemiesInScene, 3);
    EXPECT_FLOAT_EQ(Stone::Damage(), 7.5f);
    EXPECT_EQ(Kills(), "0 / 25");
    EXPECT_FALSE(Object("/UI/Bosses").ActiveSelf()) << "no boss count on a level without bosses";
}

TEST_F(WavesLevelFlowTest, ASavedIdMissingFromTheTableOpensNothing) {
    // Saved before the load because the manager reads it then. The small table has no entry 9, and
    // the manager must warn and leave everything closed rather than fall back to another level.
    keys::Set(keys::LevelWavesMode, 9);
    Open(WavesTestLevel(""));
    AdvanceScaled(0.5);
    EXPECT_FALSE(Object("/Level1").ActiveSelf());
    EXPECT_FALSE(Object("/Spawner").ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no waves level with id 9"));
}

TEST_F(WavesLevelFlowTest, KillTargetsDecideTheWinAfterAKill) {
    struct Case {
        const char* fields;
        /// Kills in order: 'e' a regular enemy, 'b' a boss; the level should end with the last one only.
        const char* kills;
    };
    // A target of 0 still needs one kill, because the win is only judged when a kill is counted.
    // With bosses both targets must be met in either order: in "ebb" the regular target is full
    // after the first kill, yet the level runs on until the second boss.
    for (const Case c : {
             Case{R"(, "killingTarget": 0)", "e"},
             Case{R"(, "killingTarget": 2)", "ee"},
             Case{R"(, "killingTarget": 1, "isBossAddition": true, "killingTargetBoss": 2)", "ebb"},
             Case{R"(, "killingTarget": 2, "isBossAddition": true, "killingTargetBoss": 1)", "bee"},
         }) {
        Restart();
        Open(WavesTestLevel(std::string(R"(, "maxEnemiesInOneTime": 0)") + c.fields));
        EXPECT_FALSE(Manager().LevelEnded()) << c.fields << ": nothing is decided at load";
        const std::string kills = c.kills;
        for (size_t i = 0; i < kills.size(); ++i) {
            // Checked before each kill, so a level that ends too early fails at the kill that
            // follows.
            EXPECT_FALSE(Manager().LevelEnded()) << c.fields << " before kill " << i;
            kills[i] == 'b' ? Manager().AddKillCountBoss() : Manager().AddKillCount();
        }
        EXPECT_TRUE(Manager().LevelEnded()) << c.fields;
        EXPECT_FALSE(Get<EnemySpawnManager>("/Spawner")._canSpawnEnemies);
    }
}

TEST_F(WavesLevelFlowTest, BossLevelShowsAndCountsBothTargets) {
    Open(WavesTestLevel(R"(, "maxEnemiesInOneTime": 0, "killingTarget": 3, "isBossAddition": true,
                           "killingTargetBoss": 2, "aboveSelectedBosses": [1])"));
    EXPECT_TRUE(Object("/UI/Bosses").ActiveSelf());
    EXPECT_EQ(BossKills(), "0 / 2");
    // The level's aboveSelectedBosses list is handed to the spawner as its applicable indexes.
    EXPECT_EQ(Get<EnemySpawnManager>("/Spawner").applicableIndexes, std::vector<int>{1});
    // One kill of each kind moves each counter by one: a boss kill must not add to the regular
    // count, nor the reverse.
    Manager().AddKillCountBoss();
    Manager().AddKillCount();
    EXPECT_EQ(BossKills(), "1 / 2");
    EXPECT_EQ(Kills(), "1 / 3");
}

TEST_F(WavesLevelFlowTest, TheFirstEndWinsAndTheOtherIsIgnored) {
    Open(WavesTestLevel(R"(, "maxEnemiesInOneTime": 0, "killingTarget": 1)"));
    // This kill meets the target of 1 and wins, so the fatal damage on the next line arrives after
    // the end is decided.
    Manager().AddKillCount();
    Get<StaticFPSController>("/Turret").ReceiveDamage(1000);  // a stone already in the air
    // Long enough for the end panel, which comes 4 s after the end; checking the other panel as
    // well shows that the late ending did not queue its own.
    AdvanceScaled(4.2);
    EXPECT_TRUE(Object("/UI/Win").ActiveSelf());
    EXPECT_FALSE(Object("/UI/Lose").ActiveSelf());

    Restart();
    Open(WavesTestLevel(R"(, "maxEnemiesInOneTime": 0, "killingTarget": 1)"));
    // The same two events in reverse order: the turret falls first, so the kill that would have
    // met the target no longer counts as a win.
    Get<StaticFPSController>("/Turret").ReceiveDamage(1000);
    Manager().AddKillCount();
    AdvanceScaled(4.2);
    EXPECT_TRUE(Object("/UI/Lose").ActiveSelf());
    EXPECT_FALSE(Object("/UI/Win").ActiveSelf());
}

TEST_F(WavesLevelFlowTest, WinPanelMovesTheSavedLevelOnExceptOnTheLastLevel) {
    struct Case {
        int played, saved;
        bool testing;
        int savedAfter;
        bool nextShown;
    };
    // maxLevelId is 3 in the small scene.
    for (const Case c : {Case{1, 1, false, 2, true}, Case{2, 2, false, 3, true}, Case{3, 3, false, 3, false},
                         Case{2, 5, true, 6, true}, Case{3, 1, true, 1, false}}) {
        Restart();
        keys::Set(keys::LevelWavesMode, c.saved);
        const std::string table = R"([ { "id": 1, "associatedObject": "@/Level1" }, { "id": 2 }, { "id": 3 } ])";
        std::string scene = WavesTestScene(table);
        if (c.testing) {
            const std::string at = R"("type": "LevelManagerWaves",)";
            // Splices the testing fields in right after the manager's type. If the scene text
            // stopped containing that exact marker, find() would return npos and replace() would
            // throw.
            scene.replace(scene.find(at), at.size(),
                          at + R"( "isTesting": true, "testingLevelId": )" + std::to_string(c.played) + ",");
        } else {
            keys::Set(keys::LevelWavesMode, c.played);
        }
        LoadScene(scene);
        Step();
        ASSERT_EQ(Manager().CurrentLevel().id, c.played);
        // Opening the panel is what chooses between the two buttons, so it has to happen before
        // they are checked.
        Object("/UI/Win").SetActive(true);
        EXPECT_EQ(Object("/UI/Win/Next").ActiveSelf(), c.nextShown) << c.played;
        EXPECT_EQ(Object("/UI/Win/FromStart").ActiveSelf(), !c.nextShown) << c.played;
        // Called directly instead of pressing a button, so the saved id can be read without going
        // through a scene change.
        Get<LevelCompletePanelWaves>("/UI/Win").LevelProgress();
        EXPECT_EQ(LevelManagerWaves::CurrentLevelId(), c.savedAfter) << c.played;
    }
}

}  // namespace
}  // namespace game::test
