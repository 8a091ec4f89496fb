// The boss challenge on the shipped content: the offer every fourth completed level, accepting (the boss level
// played in place, the counters saved), refusing (the complete panel), a boss level lost and entered again, and the
// wrap of the boss cycle.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/cover/BossChallengeManager.h"
#include "game/cover/LevelDotsHandler.h"
#include "tests/game/cover/scenario/CoverScenarioFixture.h"

namespace game::scenario {
namespace {

constexpr const char* kOffer = "/Canvas/BossChallengePanel";
constexpr const char* kStage = "/BossChallenge/Stage";
constexpr const char* kStageCamera = "/BossChallenge/Camera";

class BossChallengeTest : public CoverScenarioFixture {
protected:
    BossChallengeTest() {
        BossChallengeManager::SetIsBossLevel(false);
        keys::Set(keys::TutFirstTime, 1);  // the tutorial has tests of its own
    }
    ~BossChallengeTest() override { BossChallengeManager::SetIsBossLevel(false); }

    int StageModels() {
        engine::SceneObject* stage = engine().Find(kStage, true);
        int live = 0;
        if (stage) {
            for (const auto& child : stage->Children()) live += child->IsDestroying() ? 0 : 1;
        }
        return live;
    }
    std::string TextOf(const std::string& path) {
        engine::SceneObject* o = engine().Find(path, true);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no text)";
    }
    /// Plays the current level until the offer or a result panel opens.
    LevelRecord PlayToOffer() {
        return PlayUntil([this] { return Active(kOffer); }, 120.0);
    }
    /// Starts on level 4 as the fourth completion of a player ("LevelsPlayedCount" 4) and plays it to the offer.
    void FourthLevelToOffer() {
        keys::Set(keys::LevelsPlayedCount, 4);
        EnterCoverScene(4);
        PlayToOffer();
        ASSERT_TRUE(Active(kOffer)) << "no boss offer after the fourth level";
    }
};

TEST_F(BossChallengeTest, FromAFreshStartTheFourthCompletedLevelOffersTheFirstBoss) {
    EnterCoverScene(1);
    for (int level = 1; level <= 3; ++level) {
        const LevelRecord r = CompleteAndNext();
        ASSERT_EQ(r.outcome, Outcome::Completed) << "level " << level;
        EXPECT_FALSE(Active(kOffer)) << "an offer after level " << level;
    }
    EXPECT_EQ(keys::Get(keys::LevelsPlayedCount), 4);
    const LevelRecord fourth = PlayToOffer();
    ASSERT_TRUE(Active(kOffer));
    EXPECT_FALSE(Active(kCompletePanel)) << "the offer stands in place of the complete panel";
    EXPECT_EQ(keys::Get(keys::LevelsPlayedCount), 5);
    EXPECT_EQ(engine::Prefs::GetInt("LevelsPlayedCount", 0), 5);
    // The player and the next boss, named and on the stage, seen by the stage camera.
    EXPECT_EQ(TextOf(std::string(kOffer) + "/PlayerName"), "Kid1");
    EXPECT_EQ(TextOf(std::string(kOffer) + "/BossName"), "Captain Drench");
    EXPECT_EQ(StageModels(), 2);
    EXPECT_TRUE(Active(kStageCamera));
    BossChallengeManager* boss = BossChallengeManager::Instance.Get();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->_bossGameObject);
    EXPECT_FLOAT_EQ(boss->_bossGameObject->GetTransform().LocalScale().x, BossChallengeManager::kFirstBossScale);
    Step(60);  // the walk-in
    EXPECT_NEAR(boss->_bossGameObject->GetTransform().LocalPosition().x, BossChallengeManager::kBossStandX, 1e-3);
    ASSERT_TRUE(boss->_playerGameObject);
    EXPECT_NEAR(boss->_playerGameObject->GetTransform().LocalPosition().x, BossChallengeManager::kPlayerStandX, 1e-3);
}

TEST_F(BossChallengeTest, AcceptPlaysTheBossLevelInPlaceAndSavesTheCycle) {
    FourthLevelToOffer();
    Tap(std::string(kOffer) + "/Accept");
    EXPECT_TRUE(BossChallengeManager::IsBossLevel());
    // The offer's camera and models go with the panel.
    EXPECT_FALSE(Active(kOffer));
    EXPECT_FALSE(Active(kStageCamera));
    Step();
    EXPECT_EQ(StageModels(), 0);
    ASSERT_TRUE(StepUntil([this] { return !Active(kLoading); }, 15.0));
    EXPECT_TRUE(Active("/BossLevel1"));
    EXPECT_FALSE(Active("/Level4"));
    // The progress dots count the boss level's enemies (3).
    ASSERT_TRUE(LevelDotsHandler::Instance);
    EXPECT_EQ(LevelDotsHandler::Instance->_numberOfDotsToCreate, 3);

    const LevelRecord boss = PlayLevel(150.0);
    ASSERT_EQ(boss.outcome, Outcome::Completed);
    EXPECT_FALSE(BossChallengeManager::IsBossLevel());
    EXPECT_EQ(engine::Prefs::GetInt("BossChallengeLevel", 0), 2);
    EXPECT_EQ(keys::Get(keys::LevelsPlayedCount), 5) << "a boss level is not an ordinary completion";
    // The panel unlocks the level after the ordinary one played before the boss.
    EXPECT_EQ(engine::Prefs::GetInt(keys::LevelLocked(GameModes::CasualMode, 5), 0), 1);

    // "Next" tears the boss level down (its id has moved on already) and goes on with level 5.
    Tap(std::string(kCompletePanel) + "/Next");
    ASSERT_TRUE(StepUntil([this] { return !Active(kLoading); }, 15.0));
    EXPECT_FALSE(Active("/BossLevel1"));
    EXPECT_TRUE(Active("/Level5"));
}

TEST_F(BossChallengeTest, RefuseSkipsTheBossAndOpensTheCompletePanel) {
    const int coins = keys::Get(keys::TotalCoins);
    FourthLevelToOffer();
    Tap(std::string(kOffer) + "/Refuse");
    EXPECT_FALSE(BossChallengeManager::IsBossLevel());
    EXPECT_FALSE(Active(kOffer));
    EXPECT_FALSE(Active(kStageCamera));
    EXPECT_TRUE(Active(kCompletePanel));
    EXPECT_EQ(keys::Get(keys::BossChallengeLevel), 2);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    Step();
    EXPECT_EQ(StageModels(), 0);
    EXPECT_GT(keys::Get(keys::TotalCoins), coins) << "the refused offer's panel pays as any completion";
    EXPECT_EQ(engine::Prefs::GetInt(keys::LevelLocked(GameModes::CasualMode, 5), 0), 1);
}

TEST_F(BossChallengeTest, ThePendingBossLevelStartsAtSceneEntryWhateverLevelIsSelected) {
    BossChallengeManager::SetIsBossLevel(true);
    keys::Set(keys::BossChallengeLevel, 3);
    EnterCoverScene(7);
    ASSERT_TRUE(StepUntil([this] { return Active("/BossLevel3"); }, 10.0));
    EXPECT_FALSE(Active("/Level7"));
    EXPECT_EQ(GameSettings::SelectedLevelId(), 7);
}

TEST_F(BossChallengeTest, TheCycleWrapsAfterTheLastBoss) {
    BossChallengeManager::SetIsBossLevel(true);
    keys::Set(keys::BossChallengeLevel, 3);
    EnterCoverScene(2);
    const LevelRecord boss = PlayLevel(150.0);
    ASSERT_EQ(boss.outcome, Outcome::Completed);
    EXPECT_EQ(engine::Prefs::GetInt("BossChallengeLevel", 0), 1);
    EXPECT_FALSE(BossChallengeManager::IsBossLevel());
}

TEST_F(BossChallengeTest, AnOfferForABossWithoutAnEntrySkipsToTheNextBoss) {
    EnterCoverScene(1);
    BossChallengeManager* boss = BossChallengeManager::Instance.Get();
    ASSERT_NE(boss, nullptr);
    boss->bossesLevelDatas.erase(boss->bossesLevelDatas.begin());  // no entry for boss 1
    boss->OpenChallengePanel();
    EXPECT_EQ(keys::Get(keys::BossChallengeLevel), 2);
    EXPECT_EQ(TextOf(std::string(kOffer) + "/BossName"), "Splash Queen");
    EXPECT_TRUE(boss->_bossGameObject);
    EXPECT_TRUE(log.Contains("boss 1 has no entry in bossesLevelDatas; skipped to boss 2"));
}

}  // namespace
}  // namespace game::scenario
