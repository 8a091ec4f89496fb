// The team battle: set-up and the countdown hold, the clock and its pictures, scoring and respawns, the result.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/arena/TeamMatchBattle.h"
#include "game/fighters/TovekAI.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/Identifier.h"
#include "game/foundation/StoryGameplayEvents.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

/// A fighter template: an object named `name` + `id` with a TovekAI and an Identifier of `id`.
std::string FighterTemplate(const std::string& name, const std::string& id) {
    // The id is glued in twice: as the end of the object's name and, without quotes, as the number
    // of the Identifier. "Team" and "1" give an object named Team1 whose Identifier has id 1, so
    // the id has to be plain digits or the JSON no longer parses.
    std::string text = R"({ "object": { "name": ")";
    text += name;
    text += id;
    text += R"(", "components": [ { "type": "TovekAI" }, { "type": "Identifier", "id": )";
    text += id;
    text += " } ] } }";
    return text;
}

// The folder is written on the first call and shared by the tests that follow in this process. The
// pointer is never deleted, so the folder object outlives every fixture that was given its path. A
// test that wrote into it would change what later tests load.
const engine::test::TempDir& Content() {
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        // The ids 0 and 1 match the two entries of each template list in the scene below, where
        // "template:team_0" refers to templates/team_0.json.
        for (int i = 0; i < 2; ++i) {
            const std::string id = std::to_string(i);
            d->Write("templates/team_" + id + ".json", FighterTemplate("Team", id));
            d->Write("templates/opponent_" + id + ".json", FighterTemplate("Opponent", id));
        }
        // TeamSelection is the one scene in the build list, and its Roulette object is the mark by
        // which the rematch test knows that it was loaded.
        d->Write("scenes/build.json", R"({ "scenes": ["TeamSelection"] })");
        d->Write("scenes/TeamSelection.json", R"({ "objects": [ { "name": "Roulette" } ] })");
        return d;
    }();
    return *dir;
}

// Called from the fixture's constructor while the base class is being initialised, so the
// templates are on disk before the GameFixture part exists.
engine::test::FixtureOptions WithContent() {
    engine::test::FixtureOptions options;
    options.contentDir = Content().Path();
    return options;
}

// The controller starts disabled so each test can set fields and flags first.
constexpr const char* kScene = R"({ "objects": [
    { "name": "Hub", "components": [ { "type": "StoryGameplayEvents" } ] },
    { "name": "TeamSpot0", "transform": { "position": [-5, 0, 0] } },
    { "name": "TeamSpot1", "transform": { "position": [-5, 0, 3] } },
    { "name": "OpSpot0", "transform": { "position": [5, 0, 0] } },
    { "name": "OpSpot1", "transform": { "position": [5, 0, 3] } },
    { "name": "Clock", "components": [ { "type": "Text" } ] },
    { "name": "Ours", "components": [ { "type": "Text" } ] },
    { "name": "Theirs", "components": [ { "type": "Text" } ] },
    { "name": "First", "active": false }, { "name": "Second", "active": false },
    { "name": "Third", "active": false }, { "name": "Go", "active": false },
    { "name": "Win", "active": false }, { "name": "Lose", "active": false },
    { "name": "Battle", "components": [ { "type": "TeamMatchBattle", "enabled": false,
        "timeText": "@/Clock", "playerTeamCountText": "@/Ours", "enemyTeamCountText": "@/Theirs",
        "firstImage": "@/First", "secondImage": "@/Second", "thirdImage": "@/Third", "goImage": "@/Go",
        "winBattlePanel": "@/Win", "loseBattlePanel": "@/Lose",
        "teamAI": ["template:team_0", "template:team_1"], "teamAIPosition": ["@/TeamSpot0", "@/TeamSpot1"],
        "opTeamAI": ["template:opponent_0", "template:opponent_1"],
        "opTeamAIPosition": ["@/OpSpot0", "@/OpSpot1"] } ] } ] })";

// The scene is loaded with the controller disabled. A test first changes fields such as
// battleTime, then calls Begin, which enables the controller; values meant for its set-up have to
// be in place by then.
class TeamMatchBattleTest : public engine::test::GameFixture {
protected:
    TeamMatchBattleTest() : GameFixture(WithContent()) {}
    void SetUp() override {
        LoadScene(kScene);
        // One frame passes with the controller still off, so the hub and the other objects have
        // had their turn before the battle is enabled.
        Step();
    }
    TeamMatchBattle& Battle() { return Get<TeamMatchBattle>("/Battle"); }
    StoryGameplayEvents& Hub() { return Get<StoryGameplayEvents>("/Hub"); }
    bool Shown(std::string_view path) { return Object(path).ActiveSelf(); }
    /// Starts the battle with only opponent 1 chosen.
    void Begin() {
        // The first argument is the opponent's id, the second is 1 for chosen and 0 for left out.
        // Both ids are written, so the line-up does not depend on a stored default.
        GameSettings::SetSelectedOpTeamAI(0, 0);
        GameSettings::SetSelectedOpTeamAI(1, 1);
        // Enabling comes last because the set-up runs inside this call: tests read the spawned
        // lists right after Begin, without a Step between.
        Battle().SetEnabled(true);
    }
    // A reference that is empty counts as a failure whichever state is asked for. An empty list
    // gives true, so check the list's size first, as the spawn test does.
    static bool AllEnabled(const std::vector<engine::Ref<TovekAI>>& agents, bool enabled) {
        for (const auto& agent : agents) {
            if (!agent || agent->Enabled() != enabled) return false;
        }
        return true;
    }
};

// One second is added before the fraction is dropped: 9.5 becomes 10.5 and shows 00:10, and 75
// becomes 76, which is 1 minute 16. The minute carries as well, since 59.5 gives 60.5 and shows
// 01:00. DisplayTime is called on the disabled controller, so no running clock can overwrite the
// text.
TEST_F(TeamMatchBattleTest, ClockShowsTheTimeLeftPlusOneSecondInWholeSeconds) {
    struct Case {
        float left;
        const char* shown;
    };
    for (const Case c :
         {Case{9.5f, "00:10"}, Case{0.2f, "00:01"}, Case{-0.5f, "00:00"}, Case{59.5f, "01:00"}, Case{75.0f, "01:16"}}) {
        Battle().DisplayTime(c.left);
        EXPECT_EQ(Get<engine::Text>("/Clock").text, c.shown) << c.left;
    }
}

TEST_F(TeamMatchBattleTest, CountdownShowsThePictureOfItsBand) {
    struct Case {
        float start;
        const char* shown;
    };
    // The controller has to be enabled, because the picture is switched on by its frame update and
    // not by a direct call.
    Begin();
    for (const Case c : {Case{3.5f, "/Third"}, Case{2.5f, "/Second"}, Case{1.5f, "/First"}, Case{0.5f, "/Go"}}) {
        // Clears the picture left by the previous case, so what is visible afterwards was switched
        // on by this case's own frame.
        Battle().DisableAllImage();
        // The countdown is put in the middle of a band instead of waiting for it. Starting half a
        // second away from a whole number keeps the time taken off by a single frame from moving
        // it into the next band.
        Battle().startTimer = c.start;
        Battle().startTime = true;
        Step();
        for (const char* picture : {"/First", "/Second", "/Third", "/Go"}) {
            // Checks both directions: the expected picture is shown and the other three are
            // hidden. One side is made a std::string because comparing two char pointers would
            // compare addresses.
            EXPECT_EQ(Shown(picture), std::string(picture) == c.shown) << c.start << " " << picture;
        }
    }
}

TEST_F(TeamMatchBattleTest, SpawnsTheTeamAndTheChosenOpponentsHeldUntilTheRelease) {
    Begin();
    ASSERT_EQ(Battle().teamTovekAi.size(), 2u);
    ASSERT_EQ(Battle().opTeamTovekAi.size(), 1u);
    // The list holds spawned fighters without gaps, so index 0 is the opponent with id 1. An index
    // in this list is not an id.
    EXPECT_EQ(Battle().opTeamTovekAi[0]->Object().GetComponent<Identifier>()->id, 1);
    // z = 3 is OpSpot1, while OpSpot0 is at z = 0. The point follows the opponent's id and not its
    // place in the list.
    EXPECT_NEAR(Battle().opTeamTovekAi[0]->Object().GetTransform().Position().z, 3.0f, 1e-4f);
    EXPECT_TRUE(AllEnabled(Battle().teamTovekAi, false));
    EXPECT_TRUE(AllEnabled(Battle().opTeamTovekAi, false));
    // At 2.9 s the Go picture is already up but the fighters are still held; the picture and the
    // release are separate moments.
    AdvanceScaled(2.9);
    EXPECT_TRUE(AllEnabled(Battle().opTeamTovekAi, false));
    EXPECT_TRUE(Shown("/Go"));
    // 3.1 s in total, just past the release at about 3 s. Go stays up a little longer and is gone
    // by 4.1 s.
    AdvanceScaled(0.2);
    EXPECT_TRUE(AllEnabled(Battle().teamTovekAi, true));
    EXPECT_TRUE(AllEnabled(Battle().opTeamTovekAi, true));
    EXPECT_TRUE(Shown("/Go"));
    AdvanceScaled(1.0);
    EXPECT_FALSE(Shown("/Go"));
}

TEST_F(TeamMatchBattleTest, EachDeathScoresForTheOtherSideAndRespawnsAtThatIdsPoint) {
    Begin();
    // Goes past the release, so the respawned copies below are expected to be enabled at once.
    AdvanceScaled(3.1);
    // A death is reported in two calls, the score for the other side and then the respawn of the
    // fighter's id. The calls are independent: the second AddEnemyTeamCount scores without a
    // respawn.
    Hub().AddPlayerTeamCount();
    Hub().RegenerateEnemy(0);
    Hub().AddEnemyTeamCount();
    Hub().AddEnemyTeamCount();
    Hub().RegenerateTeam(1);
    EXPECT_EQ(Battle().playerTeamCount, 1);
    EXPECT_EQ(Battle().enemyTeamCount, 2);
    EXPECT_EQ(Get<engine::Text>("/Ours").text, "1");
    EXPECT_EQ(Get<engine::Text>("/Theirs").text, "2");
    engine::SceneObject* opponent = engine().Find("Opponent0(Clone)");
    ASSERT_NE(opponent, nullptr) << "opponent 0 was not chosen: only its respawn brings it in";
    // x = 5 and z = 0 is OpSpot0, the point with the same index as the respawned id.
    EXPECT_NEAR(opponent->GetTransform().Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(opponent->GetTransform().Position().z, 0.0f, 1e-4f);
    EXPECT_TRUE(opponent->GetComponent<TovekAI>()->Enabled());
    EXPECT_EQ(Battle().teamTovekAi.size(), 2u) << "copies after the release are not listed";
}

TEST_F(TeamMatchBattleTest, CopyRespawnedDuringTheCountdownIsHeldAndReleasedWithTheRest) {
    Begin();
    Hub().RegenerateEnemy(0);
    // One chosen opponent plus the copy makes two. During the countdown a copy joins the list,
    // since the release enables the fighters found there; a copy left out would stay held.
    ASSERT_EQ(Battle().opTeamTovekAi.size(), 2u);
    TovekAI& copy = *Battle().opTeamTovekAi[1];
    EXPECT_FALSE(copy.Enabled());
    AdvanceScaled(3.1);
    EXPECT_TRUE(copy.Enabled());
}

TEST_F(TeamMatchBattleTest, RespawnIdOutsideTheTablesIsLoggedAndSkipped) {
    Begin();
    // Capturing starts after the set-up, so the count of 2 below is one message for each bad id: 7
    // is past the end of the two-entry table and -1 is before its start.
    engine::LogCapture captured;
    Hub().RegenerateEnemy(7);
    Hub().RegenerateTeam(-1);
    EXPECT_EQ(captured.Count("nothing spawned"), 2);
    EXPECT_EQ(Battle().opTeamTovekAi.size(), 1u);
}

TEST_F(TeamMatchBattleTest, TieWinsRaisesTheLevelAndStopsTimeHalfASecondLater) {
    engine::Prefs::SetInt("Level-TeamBattle-Mode", 4);
    // The match clock runs from the moment the controller is enabled and does not wait for the
    // release: 0.6 s is enough to end a battle of 0.5 s, although the countdown takes about 3 s.
    Battle().battleTime = 0.5f;
    Begin();
    engine::LogCapture captured;
    // One kill on each side, 1 to 1. The equal score counts as a win and takes the stored level
    // from 4 to 5.
    Hub().AddPlayerTeamCount();
    Hub().AddEnemyTeamCount();
    AdvanceScaled(0.6);
    EXPECT_TRUE(captured.Contains("TimeEnd"));
    EXPECT_TRUE(captured.Contains("Battle Won"));
    EXPECT_TRUE(Shown("/Win"));
    EXPECT_FALSE(Shown("/Lose"));
    EXPECT_EQ(TeamMatchBattle::TeamBattleLevelId(), 5);
    EXPECT_FALSE(Battle().timerIsRunning);
    // The result is already on screen and the time scale drops to 0 during this wait, so a wait
    // measured in scaled time could not be relied on here.
    Advance(0.6);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(TeamMatchBattleTest, MoreOpponentKillsLoseWithoutRaisingTheLevel) {
    Battle().battleTime = 0.0f;
    // Set before the controller is enabled, which also shows that the set-up keeps the count
    // instead of resetting it. The result is 0 to 1, a loss.
    Battle().enemyTeamCount = 1;
    Begin();
    engine::LogCapture captured;
    Step(2);
    EXPECT_TRUE(captured.Contains("Battle loss"));
    EXPECT_TRUE(Shown("/Lose"));
    EXPECT_EQ(TeamMatchBattle::TeamBattleLevelId(), 1);
}

TEST_F(TeamMatchBattleTest, RematchStartsTheNextSceneAtNormalTime) {
    Begin();
    // Ends the battle as lost without playing out battleTime. What the test needs from it is the
    // stopped time that follows.
    Battle().DummyBattleFail();
    Advance(0.6);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    Battle().RematchButton();
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // Roulette exists in TeamSelection and not in the battle scene, so finding it proves that the
    // scene changed.
    EXPECT_NE(engine().Find("/Roulette", true), nullptr);
}

}  // namespace
}  // namespace game
