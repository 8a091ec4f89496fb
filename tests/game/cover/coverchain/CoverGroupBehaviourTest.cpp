// A cover's group behaviour: the group alert (once per cover start, up to the first dead enemy) and the random-fire
// cycle (every 5 s the cover calms down and one randomly picked living enemy becomes alert).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/cover/EnemyAnimationStates.h"
#include "tests/game/cover/coverchain/CoverChainFixture.h"

namespace game {
namespace {

using test::CoverJson;
using test::Enemy;

class CoverGroupBehaviourTest : public test::CoverChainFixture {
protected:
    /// One cover with `count` shooters (at most 4) and the given flags.
    void LoadCover(int count, const std::string& flags) {
        const char* spots[] = {"S1", "S2", "S3", "S1"};
        std::string entries;
        for (int i = 0; i < count; ++i) entries += std::string(i ? ", " : "") + Enemy("Cover1", spots[i]);
        Load(CoverJson("Cover1", true, flags, entries, 0));
        StartCover("Cover1");
        enemies = Enemies("Cover1");
        ASSERT_EQ(enemies.size(), static_cast<std::size_t>(count));
    }
    /// Which enemies are alerted, in list order.
    std::vector<bool> Alerted() {
        std::vector<bool> out;
        for (EnemyCoverController* e : enemies) out.push_back(e->_firstHit);
        return out;
    }
    /// Steps to just before the calm-down of a cycle started `elapsed` seconds ago, scripts the next pick and
    /// steps over the 5 s mark.
    void NextCycle(double elapsed, float pick) {
        AdvanceScaled(4.95 - elapsed);
        engine::Random::Script({pick});
        AdvanceScaled(0.1);
    }

    std::vector<EnemyCoverController*> enemies;
};

TEST_F(CoverGroupBehaviourTest, TheGroupAlertReachesTheOthersUpToTheFirstDeadOnceACoverStart) {
    LoadCover(4, R"(, "canInformEachOther": true)");
    enemies[2]->isDead = true;  // dying: flagged, not yet out of the list
    Cover("Cover1").InformEachOther();
    EXPECT_EQ(Alerted(), (std::vector<bool>{false, true, false, false})) << "position 0 is not touched";
    EXPECT_EQ(enemies[1]->currentState, EnemyAnimationStates::Seek);
    EXPECT_NE(enemies[3]->currentState, EnemyAnimationStates::Seek);

    enemies[2]->isDead = false;
    Cover("Cover1").InformEachOther();
    EXPECT_EQ(Alerted(), (std::vector<bool>{false, true, false, false})) << "once per cover start";
}

TEST_F(CoverGroupBehaviourTest, RandomFireAlertsThePickAndCalmsTheCoverEveryFiveSeconds) {
    LoadCover(3, R"(, "canRandomFire": true)");
    engine::Random::Script({0.5f});  // 0.5 x 3 -> position 1
    Cover("Cover1").StartRandomFireEnemyCover();
    EXPECT_EQ(Cover("Cover1")._randomNum, 1);
    EXPECT_EQ(Alerted(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(enemies[1]->currentState, EnemyAnimationStates::Seek);

    Cover("Cover1").StartRandomFireEnemyCover();  // a pick is in force: no new one
    EXPECT_EQ(Cover("Cover1")._randomNum, 1);
    EXPECT_EQ(Alerted(), (std::vector<bool>{false, true, false}));

    AdvanceScaled(4.9);
    EXPECT_EQ(enemies[1]->currentState, EnemyAnimationStates::Seek);
    engine::Random::Script({0.9f});  // the next cycle's pick: position 2
    AdvanceScaled(0.15);
    EXPECT_EQ(Cover("Cover1")._randomNum, 2);
    EXPECT_EQ(Alerted(), (std::vector<bool>{false, false, true})) << "calmed, then the next pick";
    EXPECT_EQ(enemies[1]->currentState, EnemyAnimationStates::Idle);
    EXPECT_EQ(enemies[0]->currentState, EnemyAnimationStates::Idle) << "the calm-down reaches every enemy";

    NextCycle(0.1, 0.1f);  // position 0 alerts nobody
    EXPECT_EQ(Cover("Cover1")._randomNum, 0);
    EXPECT_EQ(Alerted(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(Cover("Cover1")._randomFired) << "the cycle goes on";
}

TEST_F(CoverGroupBehaviourTest, ADeadPickDoesNotEndTheCycle) {
    LoadCover(3, R"(, "canRandomFire": true)");
    engine::Random::Script({0.1f});
    Cover("Cover1").StartRandomFireEnemyCover();
    enemies[1]->isDead = true;  // still listed while it dies

    // Among the living (0 and 2), 0.5 picks position 1: the enemy at list position 2.
    NextCycle(0.0, 0.5f);
    EXPECT_EQ(Alerted(), (std::vector<bool>{false, false, true}));
    NextCycle(0.1, 0.6f);
    EXPECT_TRUE(Cover("Cover1")._randomFired);
    EXPECT_TRUE(enemies[2]->_firstHit) << "picked again a cycle later";
}

TEST_F(CoverGroupBehaviourTest, ACoverOfOneAlertsNobodyButStillCalmsItsEnemyDown) {
    LoadCover(1, R"(, "canRandomFire": true)");
    enemies[0]->FirstBulletHit();  // alerted by a hit: it starts the cycle itself
    Cover("Cover1").StartRandomFireEnemyCover();
    EXPECT_EQ(Cover("Cover1")._randomNum, 0);
    EXPECT_EQ(enemies[0]->currentState, EnemyAnimationStates::Seek);
    AdvanceScaled(5.05);
    EXPECT_EQ(enemies[0]->currentState, EnemyAnimationStates::Idle);
    EXPECT_FALSE(enemies[0]->_firstHit);
    AdvanceScaled(5.0);
    EXPECT_EQ(enemies[0]->currentState, EnemyAnimationStates::Idle);
    EXPECT_TRUE(Cover("Cover1")._randomFired);
}

TEST_F(CoverGroupBehaviourTest, TheCycleStopsWithTheCoverAndStartsAgainAfterItsNextEnabling) {
    LoadCover(3, R"(, "canRandomFire": true)");
    engine::Random::Script({0.5f});
    Cover("Cover1").StartRandomFireEnemyCover();
    Object("/Level/Cover1").SetActive(false);
    AdvanceScaled(6.0);
    EXPECT_TRUE(enemies[1]->_firstHit) << "no calm-down while the cover is off";

    Object("/Level/Cover1").SetActive(true);
    StartCover("Cover1");
    enemies = Enemies("Cover1");
    engine::Random::Script({0.9f});
    Cover("Cover1").StartRandomFireEnemyCover();
    EXPECT_TRUE(enemies[2]->_firstHit) << "a pick left from before the disabling does not block the new cycle";
}

}  // namespace
}  // namespace game
