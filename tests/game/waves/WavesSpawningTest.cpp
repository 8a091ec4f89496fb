// Waves spawning on a small scene: the first wave on its spots, later enemies from the spawn points in turn, the cap
// against the number of spots, the boss list in turn, and levels whose data leave nothing to spawn.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/waves/DestinationPointsManager.h"
#include "game/waves/EnemyControllerWaves.h"
#include "game/waves/EnemySpawnManager.h"
#include "game/waves/EnemySpawnManagerHelper.h"
#include "game/waves/WavesSpots.h"
#include "tests/game/waves/WavesTestScene.h"

namespace game::test {
namespace {

// Runs the real spawner on the small waves scene and reads the outcome from the live objects. A
// test opens a level from a fragment of JSON fields, advances scaled time so that the spawner's
// attempts fall due, then counts living enemies and free spots. Kills go through ReceiveDamage
// with the template's full health, and the counts taken right after it need no further step. Kids,
// bosses and spots are searched for anew on each call, so a list kept across a kill or an advance
// is a snapshot.
class WavesSpawningTest : public engine::test::GameFixture {
protected:
    WavesSpawningTest() : GameFixture(WavesTestOptions()) {}
    // The fragment lands inside the level record after its last field, so it must start with a
    // comma. The step after loading gives the level a frame to start before a test touches the
    // spawner.
    void Open(const std::string& fields) {
        LoadScene(WavesTestScene(WavesTestLevel(fields)));
        Step();
    }
    EnemySpawnManager& Spawner() { return Get<EnemySpawnManager>("/Spawner"); }
    // A soaked enemy may still be found in the scene, so the IsDead filter is what makes the count
    // drop at once.
    std::vector<EnemyControllerWaves*> Living(EnemyControllerWaves::EnemyType type) {
        std::vector<EnemyControllerWaves*> out;
        for (EnemyControllerWaves* e : engine().FindObjectsOfType<EnemyControllerWaves>())
            if (!e->IsDead() && e->enemyType == type) out.push_back(e);
        return out;
    }
    std::vector<EnemyControllerWaves*> Kids() { return Living(EnemyControllerWaves::EnemyType::Enemy); }
    std::vector<EnemyControllerWaves*> Bosses() { return Living(EnemyControllerWaves::EnemyType::Boss); }
    int FreeSpots() {
        int n = 0;
        for (DestinationPoint* spot : engine().FindObjectsOfType<DestinationPoint>()) n += spot->IsEmpty();
        return n;
    }
    // Needs a spot that is both taken and at the enemy's position, so an enemy standing on a spot
    // that was never claimed does not count.
    bool OnASpot(const EnemyControllerWaves& enemy) {
        for (DestinationPoint* spot : engine().FindObjectsOfType<DestinationPoint>())
            if (!spot->IsEmpty() && spot->GetTransform().Position() == enemy.GetTransform().Position()) return true;
        return false;
    }
};

TEST_F(WavesSpawningTest, FirstWaveStandsOnItsSpotsAndLaterEnemiesComeFromTheSpawnPointsInTurn) {
    Open(R"(, "maxEnemiesInOneTime": 4, "killingTarget": 10)");
    // With attempts 0.1 s apart, 0.25 s holds two of them, at about 0.1 and 0.2. The next 0.5 s
    // leaves room for the other two and for extra attempts that the cap of 4 must refuse.
    AdvanceScaled(0.25);
    EXPECT_EQ(Kids().size(), 2u) << "one attempt every 0.1 s";
    AdvanceScaled(0.5);
    std::vector<EnemyControllerWaves*> wave = Kids();
    ASSERT_EQ(wave.size(), 4u);
    for (EnemyControllerWaves* e : wave) EXPECT_TRUE(OnASpot(*e));
    EXPECT_EQ(FreeSpots(), 2);
    EXPECT_FALSE(EnemySpawnManager::ShouldDefaultPosition);
    EXPECT_EQ(Spawner()._spawnPointIndex, 1) << "the first wave advanced the turn 4 times over 3 points";

    // Each soaked enemy is replaced by a walker from the next spawn point.
    const char* expected[] = {"/Level1/Spawn2", "/Level1/Spawn3", "/Level1/Spawn1"};
    // The turn index is zero-based and stands at 4 mod 3 = 1, so the next point is Spawn2, then
    // Spawn3, then round to Spawn1.
    for (const char* point : expected) {
        // Taken before the kill, so after the refill the one enemy missing from this set is the
        // newcomer.
        std::set<EnemyControllerWaves*> before(wave.begin(), wave.end());
        Kids().front()->ReceiveDamage(100);
        EXPECT_EQ(Kids().size(), 3u);
        AdvanceScaled(0.25);
        wave = Kids();
        ASSERT_EQ(wave.size(), 4u);
        for (EnemyControllerWaves* e : wave) {
            if (before.count(e)) continue;
            EXPECT_EQ(e->GetTransform().Position(), Object(point).GetTransform().Position()) << point;
            // The spawn points lie at z 40 and the spots at z 15; without a navigation mesh the
            // newcomer cannot have walked onto a spot in the meantime.
            EXPECT_FALSE(OnASpot(*e));
        }
    }
}

TEST_F(WavesSpawningTest, WithFewerSpotsThanTheCapTheFirstWaveFillsEverySpotAndNoMoreComes) {
    Open(R"(, "maxEnemiesInOneTime": 8, "killingTarget": 10)");
    // Two seconds hold about twenty attempts, far more than the six spots need. The count must
    // stay at 6 although the cap of 8 is never reached, and the first-wave flag must still drop.
    AdvanceScaled(2.0);
    EXPECT_EQ(Kids().size(), 6u);
    EXPECT_EQ(FreeSpots(), 0);
    EXPECT_FALSE(EnemySpawnManager::ShouldDefaultPosition);
    EXPECT_EQ(EnemySpawnManager::_activeEnemiesInScene, 6);
}

TEST_F(WavesSpawningTest, BossesFollowTheLevelsBossListInTurnOntoFreeBossSpots) {
    // A cap of 0 keeps regular enemies out, one boss at a time makes the order visible, and a
    // target of 9 keeps the level going past the three kills.
    Open(R"(, "maxEnemiesInOneTime": 0, "isBossAddition": true, "killingTargetBoss": 9, "maxBossesInOneTime": 1,
            "aboveSelectedBosses": [2, 0])");
    auto& spots = Get<DestinationPointsManager>("/Spots");
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        AdvanceScaled(0.25);
        std::vector<EnemyControllerWaves*> bosses = Bosses();
        ASSERT_EQ(bosses.size(), 1u);
        // Five characters cover "Boss" and the digit, so anything appended to the instance's name
        // is ignored.
        seen.push_back(bosses[0]->Object().Name().substr(0, 5));
        // Two boss spots less the one in use leave 1. The kill below must put it back at once,
        // before another step, or the list would run dry after two bosses.
        EXPECT_EQ(spots._bossDestinationPoints.size(), 1u);
        EXPECT_EQ(bosses[0]->_assignedDestinationBosses, spots.CurrentBossDestionationSpot);
        bosses[0]->ReceiveDamage(300);
        EXPECT_EQ(spots._bossDestinationPoints.size(), 2u) << "a soaked boss returns its spot";
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Boss2", "Boss0", "Boss2"}));
    EXPECT_TRUE(Kids().empty());
}

TEST_F(WavesSpawningTest, EveryBossSpotCanBeDrawn) {
    Open(R"(, "maxEnemiesInOneTime": 0, "isBossAddition": true, "killingTargetBoss": 9, "maxBossesInOneTime": 0,
            "aboveSelectedBosses": [0])");
    auto& spots = Get<DestinationPointsManager>("/Spots");
    std::set<int> drawn;
    // With no boss allowed, both spots stay in the list for all 200 draws. An empty result becomes
    // -1, which would show up as an extra member of the set and fail the comparison.
    for (int i = 0; i < 200; ++i) drawn.insert(spots.GetBossDestionationIndex().value_or(-1));
    EXPECT_EQ(drawn, (std::set<int>{0, 1}));
}

TEST_F(WavesSpawningTest, BossLevelsWhoseListNamesNoBossSpawnNoBossAndSayWhy) {
    // One list is empty; the other names index 7 where the boss templates end at 2. Both must skip
    // the boss without stopping the regular enemy.
    for (const char* list : {"[]", "[7]"}) {
        Restart();
        Open(std::string(R"(, "maxEnemiesInOneTime": 1, "isBossAddition": true, "killingTargetBoss": 1,
                "aboveSelectedBosses": )") +
             list);
        AdvanceScaled(0.5);
        EXPECT_TRUE(Bosses().empty()) << list;
        EXPECT_EQ(Kids().size(), 1u) << list << ": regular spawning goes on";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "boss skipped")) << list;
    }
}

TEST_F(WavesSpawningTest, NoEnemyTemplateSkipsTheTickWithoutTakingASpot) {
    Open(R"(, "maxEnemiesInOneTime": 3)");
    // The spawner's own lists and the helper's queue are all emptied, so no source of templates
    // remains. This happens right after Open, before the first 0.1 s attempt is due.
    Spawner().enemyPrefabs.clear();
    Spawner().funnyEnemiesPrefabs.clear();
    Get<EnemySpawnManagerHelper>("/Helper").Init({}, {});
    AdvanceScaled(0.5);
    EXPECT_TRUE(Kids().empty());
    EXPECT_EQ(FreeSpots(), 6);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no enemy template to spawn"));
}

TEST_F(WavesSpawningTest, QueueBringsTheUnlockedFunnyEnemiesNewestFirstThenPlainOnesByChance) {
    Open(R"(, "maxEnemiesInOneTime": 0)");
    auto& helper = Get<EnemySpawnManagerHelper>("/Helper");
    // The table has one level: with two funny enemies they unlock at 0 and floor(1 / 2 * 1) = 0.
    helper.Init({engine::TemplateRef("kid")}, {engine::TemplateRef("boss0"), engine::TemplateRef("boss1")});
    ASSERT_GE(helper.enemyQueue.size(), 2u);
    // Both unlock levels tie at 0, and the tied enemies are expected in the order they were
    // passed.
    EXPECT_EQ(helper.enemyQueue[0].name, "boss0");
    EXPECT_EQ(helper.enemyQueue[1].name, "boss1");
    int plain = 0;
    const int rounds = 500;
    for (int i = 0; i < rounds; ++i) {
        helper.InitializeEnemyQueue();
        // Whatever exceeds the two funny enemies is plain. Over 500 rebuilds, 200 plain ones give
        // 0.4; the tolerance accepts about 165 to 235.
        plain += static_cast<int>(helper.enemyQueue.size()) - 2;
    }
    EXPECT_NEAR(plain / static_cast<double>(rounds), 0.4, 0.07);
}

}  // namespace
}  // namespace game::test
