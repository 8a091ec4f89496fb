// The cover chain: a cover's start (spawn, configuration, sending the player), retargeting at each death, the
// hand-over to the next cover, the last cover completing the level, and the covers that cannot spawn anything.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/VirtualCamera.h"
#include "game/cover/CameraCoverController.h"
#include "game/cover/EnemeyCoverControllerManager.h"
#include "game/cover/LevelManager.h"
#include "game/cover/PlayerAnimationController.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "tests/game/cover/coverchain/CoverChainFixture.h"

namespace game {
namespace {

using test::CoverJson;
using test::Enemy;

// Runs a one- or two-cover scene frame by frame and checks what a cover does to its enemies, the
// player, the side cameras, the next cover and the level. A test loads its covers, waits with
// StartCover until the cover has spawned and sent the player, then kills enemies through the
// fixture and advances time to just before and just after each delay. Load switches to casual
// mode, so a test that wants another mode has to set it after loading. Killing shrinks the cover's
// own list, so enemies needed later are copied out first.
class CoverHandlerTest : public test::CoverChainFixture {
protected:
    /// Cover1: a right-side shooter at 0 health and size 0.2, a left-side one at 120 health, an entry without a
    /// template; then Cover2 with the level's last enemy.
    void LoadTwoCovers(const std::string& cover1Extra = R"(, "hasNextCover": true, "nextCover": "@/Level/Cover2")") {
        // Cover1 has three entries but yields two enemies: genre 5 has no row in the scene's enemy
        // table. Cover2 starts inactive at z = 10, so it can only begin once the hand-over enables
        // it.
        Load(CoverJson("Cover1", true, cover1Extra,
                       Enemy("Cover1", "S1",
                             R"(, "enemyHealth": 0, "enemySize": 0.2, "enemyDefaultBehaviour": "Wave",
                                  "enemyVictoryBehaviour": "Victory3")") +
                           ", " + Enemy("Cover1", "S2", R"(, "enemyHealth": 120, "shootDirection": "Left")") +
                           R"(, { "enemyGenreId": 5, "specie": "Shoot", "spawnPos": "@/Level/Cover1/S3" })",
                       0) +
             ", " + CoverJson("Cover2", false, "", Enemy("Cover2", "S1", R"(, "IsLastOnLastCover": true)"), 10));
    }
    // Only cameras raised after this call are recorded, so calling it before or after StartCover
    // decides whether the cover's opening camera is in the list. The event is static and the
    // lambda holds this; the fixture's destructor clears the event, which keeps the handler from
    // outliving the test.
    void RecordCameraEvents() {
        CoverHandler::OnCoverEnemyChanged.Add(this, [this](engine::VirtualCamera* c) { raised.push_back(c); });
    }
    engine::VirtualCamera* Camera(const std::string& path) { return &Get<engine::VirtualCamera>(path); }
    PlayerCoverController& Player() { return Get<PlayerCoverController>("/Player"); }
    LevelManager& Levels() { return Get<LevelManager>("/Managers"); }

    // Cameras in the order they were raised. Tests compare the whole vector, so a repeated or
    // extra raise fails as well as a wrong one.
    std::vector<engine::VirtualCamera*> raised;
};

TEST_F(CoverHandlerTest, StartSpawnsEveryEntryConfiguresItAndSendsThePlayerToTheFirst) {
    LoadTwoCovers();
    RecordCameraEvents();
    EXPECT_EQ(Levels().currentCoverHandler.Get(), &Cover("Cover1")) << "the cover is current from its enabling";
    // Both side cameras stay off until the start has picked a target and with it a side.
    EXPECT_FALSE(Object("/Level/Cover1/Right").ActiveSelf());
    EXPECT_FALSE(Object("/Level/Cover1/Left").ActiveSelf());
    EXPECT_TRUE(Cover("Cover1").enemiesList.empty()) << "nothing is spawned inside the enabling";

    StartCover("Cover1");
    std::vector<EnemyCoverController*> enemies = Enemies("Cover1");
    ASSERT_EQ(enemies.size(), 2u) << "the entry without a template is skipped, the others play";
    EXPECT_TRUE(log.Contains("No enemy found with Genre ID: 5 Specie: Shoot"));
    // S2 sits at (3, 0, 5) under a cover at the origin, so the logged world position equals the
    // local one.
    EXPECT_TRUE(log.Contains("Spawning Enemy: Shooter At Position: (3.00, 0.00, 5.00)"));

    EnemyCoverController& first = *enemies[0];
    EXPECT_EQ(first.health, 300.0f) << "0 health means 300";
    EXPECT_EQ(first._defaultHealth, 300.0f);
    // The size is added to a scale of 1: 0.2 gives 1.2 on each axis checked. The second entry sets
    // no size and stays at 1.0.
    EXPECT_NEAR(first.GetTransform().LocalScale().x, 1.2f, 1e-5f);
    EXPECT_NEAR(first.GetTransform().LocalScale().z, 1.2f, 1e-5f);
    EXPECT_EQ(first.defaultBehaviour, EnemyDefaultBehaviour::Wave);
    EXPECT_EQ(first.victoryBehaviour, EnemyVictoryBehaviour::Victory3);
    EXPECT_EQ(first.shootDirection, ShootDirection::Right);
    EXPECT_EQ(first._coverHandler.Get(), &Cover("Cover1"));
    EXPECT_FALSE(first.IsLastEnemyOnLastCover());
    EnemyCoverController& second = *enemies[1];
    EXPECT_EQ(second.health, 120.0f);
    EXPECT_EQ(second._defaultHealth, 120.0f);
    EXPECT_NEAR(second.GetTransform().LocalScale().y, 1.0f, 1e-5f);
    EXPECT_EQ(second.shootDirection, ShootDirection::Left);
    EXPECT_NE(first.Object().Parent(), &Cover("Cover1").Object()) << "enemies live under the spawn container";
    // One more frame lets the enemy's own start run; had it run before the configuration, the
    // default health would not be the 300 set by the cover.
    Step();
    EXPECT_EQ(first._defaultHealth, 300.0f) << "the enemy's start sees the cover's configuration";

    EXPECT_EQ(Player().CurrentEnemyTarget(), &first.GetTransform());
    EXPECT_EQ(Player().AssignedCoverTarget(), &Object("/Level/Cover1/Reach").GetTransform());
    EXPECT_EQ(Player().coverMovementFactor, 1.0f);
    // The first enemy is shot from the right, so the start raises the right camera, exactly once.
    EXPECT_EQ(raised, std::vector<engine::VirtualCamera*>{Camera("/Level/Cover1/Right")});
    EXPECT_TRUE(Cover("Cover2").enemiesList.empty());
}

TEST_F(CoverHandlerTest, SeekersGetTheirSearchOptionsAndOthersDoNot) {
    struct Case {
        const char* specie;
        bool towardsRight, half, findOnHit;
        float direction;
        bool expectHalf, expectFind;
    };
    // For a seeker, turning towards the right means direction -1 and otherwise 1. The last row
    // sets every flag on a shooter and still expects 1 and two false values, which shows that the
    // specie decides whether the flags are read.
    const Case cases[] = {
        {"Seek", true, true, true, -1.0f, true, true},
        {"Seek", false, false, false, 1.0f, false, false},
        {"Shoot", true, true, true, 1.0f, false, false},  // the flags are for seekers only
    };
    std::string entries;
    for (const Case& c : cases) {
        if (!entries.empty()) entries += ", ";
        entries += std::string(R"({ "enemyGenreId": 1, "specie": ")") + c.specie +
                   R"(", "spawnPos": "@/Level/Cover1/S1", "shouldRotateTowardsRight": )" +
                   (c.towardsRight ? "true" : "false") + R"(, "shouldRotateHalf": )" + (c.half ? "true" : "false") +
                   R"(, "shouldFindPlayerOnHit": )" + (c.findOnHit ? "true" : "false") + " }";
    }
    Load(CoverJson("Cover1", true, "", entries, 0));
    StartCover("Cover1");
    std::vector<EnemyCoverController*> enemies = Enemies("Cover1");
    // Has to hold before the loop, which pairs enemy i with case i; one skipped entry would shift
    // all later pairs.
    ASSERT_EQ(enemies.size(), std::size(cases));
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_EQ(enemies[i]->rotationDirection, cases[i].direction) << "entry " << i;
        EXPECT_EQ(enemies[i]->shouldRotateHalf, cases[i].expectHalf) << "entry " << i;
        EXPECT_EQ(enemies[i]->shouldFindPlayerOnHit, cases[i].expectFind) << "entry " << i;
    }
}

TEST_F(CoverHandlerTest, EachDeathRetargetsThePlayerAndSwitchesTheSideCameras) {
    LoadTwoCovers();
    StartCover("Cover1");
    // Recording begins after the start, so the right camera raised for the first enemy is not in
    // the list and only the switch caused by a death is.
    RecordCameraEvents();
    // This copy keeps both enemies reachable by index, while each kill takes one out of the
    // cover's list.
    std::vector<EnemyCoverController*> enemies = Enemies("Cover1");
    // Gives the waiting enemy a known player position beforehand; otherwise the check that
    // retargeting clears it would pass without anything being cleared.
    enemies[1]->_playerPos = engine::Vec3(1, 2, 3);

    Kill(*enemies[0]);
    Step(2);  // the cover camera controller restarts the raised camera (off, on again 0.01 s later)
    EXPECT_EQ(Player().CurrentEnemyTarget(), &enemies[1]->GetTransform());
    EXPECT_EQ(Player().coverMovementFactor, -1.0f) << "the new target is shot from the left";
    EXPECT_FALSE(Object("/Level/Cover1/Right").ActiveSelf());
    EXPECT_TRUE(Object("/Level/Cover1/Left").ActiveSelf());
    EXPECT_EQ(raised, std::vector<engine::VirtualCamera*>{Camera("/Level/Cover1/Left")});
    ASSERT_TRUE(CameraCoverController::Instance);
    EXPECT_EQ(CameraCoverController::Instance->currentCamera.Get(), Camera("/Level/Cover1/Left"));
    EXPECT_FALSE(enemies[1]->_playerPos.has_value()) << "the new target learns the player's position again";

    Kill(*enemies[1]);
    EXPECT_EQ(raised.size(), 1u) << "the last death sends nobody: the completion follows";
    EXPECT_TRUE(Cover("Cover1").enemiesList.empty());
}

TEST_F(CoverHandlerTest, AnEmptiedCoverHandsOverAfterHalfASecondAndThePlayerRunsASecondLater) {
    LoadTwoCovers();
    StartCover("Cover1");
    auto& animation = Get<PlayerAnimationController>("/Player");
    // The player has to idle in cover first, so that the later change to Run can only come from
    // leaving this cover.
    SettleInCover();
    KillAll("Cover1");

    // The hand-over is due 0.5 s after the last death, so it is checked at 0.45 s and again at
    // 0.55 s.
    AdvanceScaled(0.45);
    EXPECT_FALSE(Object("/Level/Cover2").ActiveSelf());
    AdvanceScaled(0.1);
    EXPECT_TRUE(Object("/Level/Cover2").ActiveSelf()) << "0.5 s after the last death";
    EXPECT_EQ(Levels().currentCoverHandler.Get(), &Cover("Cover2"));
    StartCover("Cover2");
    ASSERT_EQ(Enemies("Cover2").size(), 1u);
    EXPECT_TRUE(Enemies("Cover2")[0]->IsLastEnemyOnLastCover());
    Step();
    ASSERT_TRUE(EnemeyCoverControllerManager::Instance);
    EXPECT_EQ(EnemeyCoverControllerManager::Instance->GetLastCoverEnemy(), Enemies("Cover2")[0])
        << "the level's last enemy, once it has started";
    EXPECT_EQ(Player().AssignedCoverTarget(), &Object("/Level/Cover2/Reach").GetTransform());
    EXPECT_EQ(Player().CurrentEnemyTarget(), &Enemies("Cover2")[0]->GetTransform());

    // The run is due at 1.5 s: 0.5 s for the hand-over plus 1 s. The frames spent in StartCover
    // and Step count too, so 0.55 + 0.9 leaves only 0.05 s for them before this check would come
    // too late.
    AdvanceScaled(0.9);  // 1.45 s after the last death
    EXPECT_TRUE(Object("/Level/Cover1/Obstacle").ActiveSelf());
    EXPECT_EQ(engine().Find("LeaveFx(Clone)"), nullptr);
    EXPECT_EQ(animation.currentState, animationStates::CoverIdle);
    AdvanceScaled(0.1);
    EXPECT_FALSE(Object("/Level/Cover1/Obstacle").ActiveSelf()) << "the cover left behind loses its obstacle";
    engine::SceneObject* fx = engine().Find("LeaveFx(Clone)");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Parent(), nullptr);
    // The effect has no parent, so its position is a world position: the Fx spot at (2, 0, 0)
    // under Cover1 at the origin, with that spot's 45 degree turn.
    EXPECT_NEAR(glm::distance(fx->GetTransform().Position(), engine::Vec3(2, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(fx->GetTransform().EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(animation.currentState, animationStates::Run);
    EXPECT_FALSE(log.Contains("Chest Level Inscreased")) << "a hand-over completes nothing";
}

TEST_F(CoverHandlerTest, TheLastCoverCompletesTheLevelHalfASecondAfterItsLastDeath) {
    struct Case {
        const char* label;
        const char* coverFields;
        GameModes mode;
        bool completes;
        const char* line;
    };
    // A next cover that is announced but not set is treated as the end of the chain: the level
    // completes, with a warning. Story mode celebrates in the same way but leaves the level
    // uncompleted.
    const Case cases[] = {
        {"last cover", "", GameModes::CasualMode, true, nullptr},
        {"next cover missing", R"(, "hasNextCover": true)", GameModes::CasualMode, true,
         "hasNextCover is set without a nextCover"},
        {"story mode", "", GameModes::StoryMode, false, "story mode cover cleared"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The first case uses the engine the fixture has already set up; each later one needs a
        // restart before it loads its scene.
        if (!first) Restart(false);
        first = false;
        // Log checks search everything collected so far, so a line from the previous case would
        // satisfy or break the checks of this one.
        log.Clear();
        Load(CoverJson("Cover1", true, c.coverFields, Enemy("Cover1", "S1"), 0));
        StartCover("Cover1");
        // Set after Load, which would overwrite it with casual mode, and before the last death,
        // which starts the completion.
        GameModeSelector::selectedMode = c.mode;
        KillAll("Cover1");
        AdvanceScaled(0.45);
        EXPECT_FALSE(log.Contains("Chest Level Inscreased"));
        EXPECT_FALSE(log.Contains("Random Behaviour: "));
        AdvanceScaled(0.1);
        EXPECT_EQ(log.Contains("Chest Level Inscreased1"), c.completes);
        EXPECT_TRUE(log.Contains("Random Behaviour: ")) << "the player celebrates";
        if (c.line) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.line));
        }
    }
}

TEST_F(CoverHandlerTest, ACoverThatSpawnsNobodyCountsAsClearedAndTheChainGoesOn) {
    // Neither entry matches the enemy table: genre 8 is not in it, and genre 1 is there but not
    // with the specie ShootWalk. Both fields have to match for a spawn.
    Load(CoverJson("Cover1", true, R"(, "hasNextCover": true, "nextCover": "@/Level/Cover2")",
                   R"({ "enemyGenreId": 8, "specie": "Shoot", "spawnPos": "@/Level/Cover1/S1" },
                      { "enemyGenreId": 1, "specie": "ShootWalk", "spawnPos": "@/Level/Cover1/S2" })",
                   0) +
         ", " + CoverJson("Cover2", false, "", "", 10));
    StartCover("Cover1");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "none of its 2 enemies could be spawned"));
    EXPECT_EQ(Player().AssignedCoverTarget(), nullptr) << "no target, no cover point";
    // A cover without enemies waits the same 0.5 s as one whose last enemy has just died.
    AdvanceScaled(0.55);
    EXPECT_TRUE(Object("/Level/Cover2").ActiveSelf());

    // Cover2 has no entries at all: the same, and as the last cover it completes the level.
    StartCover("Cover2");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the cover has no enemies"));
    AdvanceScaled(0.55);
    EXPECT_TRUE(log.Contains("Chest Level Inscreased1"));
}

TEST_F(CoverHandlerTest, DisablingShowsTheObstacleAgainAndTheNextEnablingStartsAfresh) {
    LoadTwoCovers();
    StartCover("Cover1");
    engine::Ref<EnemyCoverController> oldFirst = Enemies("Cover1")[0];
    KillAll("Cover1");
    // Past both delays, 0.5 s and 1 s, so Cover2 is on and Cover1's obstacle is hidden when the
    // level is switched off.
    AdvanceScaled(1.6);
    ASSERT_FALSE(Object("/Level/Cover1/Obstacle").ActiveSelf());

    // Disabling the parent reaches both covers through the hierarchy, without changing their own
    // active flags.
    Object("/Level").SetActive(false);
    EXPECT_TRUE(Object("/Level/Cover1/Obstacle").ActiveSelf());
    EXPECT_TRUE(Object("/Level/Cover2/Obstacle").ActiveSelf());

    // The hand-over left Cover2 switched on, so it would start together with Cover1 when the level
    // returns.
    Object("/Level/Cover2").SetActive(false);
    Object("/Level").SetActive(true);
    EXPECT_FALSE(Cover("Cover1")._started);
    StartCover("Cover1");
    ASSERT_EQ(Enemies("Cover1").size(), 2u) << "a new enemy list";
    EXPECT_NE(Enemies("Cover1")[0], oldFirst.Get());
    EXPECT_FALSE(Cover("Cover1")._coverCompleted);
    // A few more frames show that no hiding left over from the earlier run reaches the restarted
    // cover.
    Step(3);
    EXPECT_TRUE(Object("/Level/Cover1/Obstacle").ActiveSelf());
}

TEST_F(CoverHandlerTest, TheFirstCoverWaitsForThePlayer) {
    // The player manager enables the character after its own delay, longer than the cover's 0.01 s.
    Load(CoverJson("Cover1", true, "", Enemy("Cover1", "S1"), 0));
    // Longer than the 0.3 s advanced next, so spawning and sending the player come apart: the
    // enemies exist while the cover still counts as not started.
    Get<PlayerManager>("/PlayerManager").delayTime = 0.5f;
    AdvanceScaled(0.3);
    EXPECT_EQ(Enemies("Cover1").size(), 1u) << "the enemies are spawned on time";
    EXPECT_FALSE(Cover("Cover1")._started);
    StartCover("Cover1");
    EXPECT_TRUE(Player().IsActiveAndEnabled()) << "sent after the player's restart, which forgets the cover point";
    EXPECT_EQ(Player().CurrentEnemyTarget(), &Enemies("Cover1")[0]->GetTransform());
    EXPECT_EQ(Player().AssignedCoverTarget(), &Object("/Level/Cover1/Reach").GetTransform());
}

}  // namespace
}  // namespace game
