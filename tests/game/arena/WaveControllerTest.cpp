// The enemy-wave challenge: set-up, the saved kill count against the target, the completion panel and the time
// stop, respawns by id, and Claim's way back to Home.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/arena/WaveController.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/GoalType.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/StoryGameplayEvents.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using Wave = GameSettings::EnemyWave;

// Written once on the first call and then shared; the pointer is not deleted, so the folder object
// lives until the process ends. Tests should treat its files as read-only, because later tests
// load the same ones.
const engine::test::TempDir& Content() {
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        // Each file's number, the digit in the object's name and the Identifier's id agree, so a
        // test can tell from the name which id was spawned. The Enemy tag is what Opponents
        // searches for.
        for (const char* id : {"0", "1"}) {
            d->Write(std::string("templates/opponent_") + id + ".json",
                     std::string(R"({ "object": { "name": "Opponent)") + id +
                         R"(", "tag": "Enemy", "components": [ { "type": "Identifier", "id": )" + id + " } ] } }");
        }
        // An empty JSON object is enough here, as the portrait test compares nothing but the
        // sprite's name.
        for (const char* face : {"face_a", "face_b"}) d->Write(std::string("assets/sprites/") + face + ".json", "{}");
        // The fixture loads its own scene text under the name EnemyWave; Home has to be listed too
        // because Claim ends there.
        d->Write("scenes/build.json", R"({ "scenes": ["EnemyWave", "Home"] })");
        d->Write("scenes/EnemyWave.json", R"({ "objects": [] })");
        d->Write("scenes/Home.json", R"({ "objects": [ { "name": "HomeMarker" } ] })");
        return d;
    }();
    return *dir;
}

// Runs before the base class is constructed, since its result is the argument passed to
// GameFixture, so the files exist before the engine can look for them.
engine::test::FixtureOptions WithContent() {
    engine::test::FixtureOptions options;
    options.contentDir = Content().Path();
    return options;
}

// The controller starts disabled so each test can set the store and the chosen wave first.
constexpr const char* kScene = R"({ "objects": [
    { "name": "Settings", "components": [ { "type": "GameSettings" } ] },
    { "name": "Hub", "components": [ { "type": "StoryGameplayEvents" } ] },
    { "name": "Loader", "components": [ { "type": "LoadingBarScript" } ] },
    { "name": "Spot0", "transform": { "position": [5, 0, 0], "rotation": [0, 270, 0] } },
    { "name": "Spot1", "transform": { "position": [5, 0, 4] } },
    { "name": "Counter", "components": [ { "type": "Text" } ] },
    { "name": "Icon", "components": [ { "type": "Image" } ] },
    { "name": "Player1", "active": false }, { "name": "Player2", "active": false },
    { "name": "Panel", "active": false },
    { "name": "Controller", "components": [ { "type": "WaveController", "enabled": false,
        "enemyCounterText": "@/Counter", "characterIcon": "@/Icon", "questCompletePanel": "@/Panel",
        "players": ["@/Player1", "@/Player2"], "characterIconsImages": ["sprite:face_a", "sprite:face_b"],
        "opTeamAI": ["template:opponent_0", "template:opponent_1"],
        "opTeamAIPosition": ["@/Spot0", "@/Spot1"] } ] } ] })";

// Every test starts with a loaded scene and a disabled controller. Begin stores the wave, the
// target and the saved kills and then enables it; Kill plays the part of a dying opponent by
// raising the hub's events.
class WaveControllerTest : public engine::test::GameFixture {
protected:
    WaveControllerTest() : GameFixture(WithContent()) {}
    void SetUp() override {
        LoadScene(kScene, "EnemyWave", true);
        Step();
    }
    WaveController& Controller() { return Get<WaveController>("/Controller"); }
    StoryGameplayEvents& Hub() { return Get<StoryGameplayEvents>("/Hub"); }
    std::string Counter() { return Get<engine::Text>("/Counter").text; }
    bool PanelShown() { return Object("/Panel").ActiveSelf(); }
    /// Starts a visit of challenge `wave` with `target` kills asked and `saved` kills from earlier visits.
    void Begin(Wave wave, int target, int saved) {
        // The Instance comes from the Settings object of the scene, so Begin needs SetUp to have
        // loaded it. All three values are stored before the controller is enabled, because its
        // set-up writes the counter text from them.
        GameSettings::Instance->SetEnemyWave(wave);
        GameSettings::SetQuestKillValue(target);
        GameSettings::SetEnemyWaveKill(wave, saved);
        Controller().SetEnabled(true);
    }
    /// One opponent's death as its damage component reports it.
    void Kill(int id = 0) {
        // The kill is counted first and the replacement is asked for second. Nothing here removes
        // the dead opponent, so the number of tagged objects grows by one with each call that has
        // a valid id.
        Hub().UpdateWaveEnemy();
        Hub().RegenerateEnemy(id);
    }
    // Compares the whole name, including the "(Clone)" ending that spawned copies carry, so the
    // two opponents are counted apart.
    int Opponents(const std::string& name) {
        int n = 0;
        for (engine::SceneObject* o : engine().FindAllWithTag("Enemy")) n += o->Name() == name ? 1 : 0;
        return n;
    }
};

TEST_F(WaveControllerTest, KillsCountOnTheSavedTotalOfTheChosenChallengeUntilTheTarget) {
    struct Case {
        Wave wave;
        GoalType goal;
        int target, saved, kills;
        const char* counter;
        bool completed;
    };
    // The rows sit around the target: 18 + 1 = 19 is one short of 20, and 18 + 2 = 20 reaches it
    // exactly. The last row starts above its target with 31 and still counts on to 32, without
    // being capped at 30.
    for (const Case c : {
             Case{Wave::Wave20, GoalType::Kill20, 20, 18, 1, "19/20", false},
             Case{Wave::Wave20, GoalType::Kill20, 20, 18, 2, "20/20", true},
             Case{Wave::Wave8, GoalType::Kill8, 8, 0, 1, "1/8", false},
             Case{Wave::Wave30, GoalType::Kill30, 30, 31, 1, "32/30", true},  // at or above: every kill completes
         }) {
        // Each row needs a controller that has not been set up yet, so the engine is restarted and
        // the scene is loaded again. Objects fetched in an earlier row must not be used after
        // this.
        Restart(false);
        SetUp();
        // The quest amount is compared as a difference, so a value left in the store does not
        // matter. With 18 saved and 2 kills it has to rise by 2 and not by 20: the saved kills are
        // not credited again.
        const int questBefore = GameSettings::GetCurrentQuestAmount(c.goal);
        engine::LogCapture captured;
        Begin(c.wave, c.target, c.saved);
        // The counter already shows the saved total before the first kill, for example 18/20.
        EXPECT_EQ(Counter(), std::to_string(c.saved) + "/" + std::to_string(c.target));
        for (int i = 0; i < c.kills; ++i) Kill();
        EXPECT_EQ(Counter(), c.counter);
        EXPECT_EQ(GameSettings::GetEnemyWaveKill(c.wave), c.saved + c.kills);
        EXPECT_EQ(GameSettings::GetCurrentQuestAmount(c.goal), questBefore + c.kills) << c.counter;
        EXPECT_EQ(PanelShown(), c.completed) << c.counter;
        EXPECT_EQ(captured.Contains("QuestCompleted"), c.completed) << c.counter;
    }
}

TEST_F(WaveControllerTest, SetUpShowsTheSelectedCharacterAndItsPortraitAndSpawnsEveryOpponentAtItsPoint) {
    // Both stored selections mean the second entry, but they count differently: player id 2 starts
    // from 1 and the key's value 1 starts from 0. A set-up that simply took the first entry would
    // show Player1 and face_a and fail.
    GameSettings::SetSelectedPlayerId(2);
    keys::Set(keys::SelectedPlayer, 1);
    Begin(Wave::Wave8, 8, 0);
    EXPECT_FALSE(Object("/Player1").ActiveSelf());
    EXPECT_TRUE(Object("/Player2").ActiveSelf());
    EXPECT_EQ(Get<engine::Image>("/Icon").sprite.Name(), "face_b");
    ASSERT_EQ(Opponents("Opponent0(Clone)"), 1);
    ASSERT_EQ(Opponents("Opponent1(Clone)"), 1);
    const engine::Transform& first = engine().Find("Opponent0(Clone)")->GetTransform();
    EXPECT_NEAR(first.Position().x, 5.0f, 1e-4f);
    // Spot0 is turned by 270 degrees, so this shows that a copy takes the rotation of its point as
    // well as the position. The tolerance is wider than for positions because the angle is worked
    // out from the stored rotation.
    EXPECT_NEAR(engine::math::EulerAngles(first.Rotation()).y, 270.0f, 1e-2f);
}

TEST_F(WaveControllerTest, ADeadOpponentIsReplacedAtItsOwnPointAndABadIdIsLoggedAndSkipped) {
    Begin(Wave::Wave8, 8, 0);
    Kill(1);
    EXPECT_EQ(Opponents("Opponent1(Clone)"), 2) << "the dead body is the test's to remove; one copy was added";
    EXPECT_EQ(Opponents("Opponent0(Clone)"), 1);
    // The capture starts after the valid respawn. The ids 2 and -1 lie directly outside the range
    // 0 to 1 of the two-entry tables, and each has to log once.
    engine::LogCapture captured;
    Hub().RegenerateEnemy(2);
    Hub().RegenerateEnemy(-1);
    EXPECT_EQ(captured.Count("nothing spawned"), 2);
}

TEST_F(WaveControllerTest, TimeStopsHalfASecondAfterTheCompletionAndClaimStillLeavesForHomeWithTheQuestPanel) {
    // With a target of 1 and nothing saved, a single kill completes the challenge.
    Begin(Wave::Wave8, 1, 0);
    Kill();
    // The stop is bracketed: at 0.4 s time still runs, and at 0.6 s it stands still.
    Advance(0.4);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Advance(0.2);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Claim has to bring the time scale back itself, before the loading bar can lead to Home. It
    // also leaves the request for the quest panel in the settings, where it outlives the scene
    // change.
    Controller().Claim();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(GameSettings::OpenQuest(), 1);
    Advance(2.0);
    EXPECT_EQ(engine().Scenes().Active()->Name(), "Home");
}

TEST_F(WaveControllerTest, ClaimBeforeTheStopCancelsItSoTheLoadingBarRuns) {
    Begin(Wave::Wave8, 1, 0);
    Kill();
    // Claimed straight after the kill, while the stop is still half a second away.
    Controller().Claim();
    Controller().Claim();  // a second tap while loading does nothing more
    // Goes past the moment at which the stop would have come. If it were still pending, the scale
    // would now be 0.
    Advance(0.6);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // 2.1 s after the tap the loading is over and Home is the active scene.
    Advance(1.5);
    EXPECT_EQ(engine().Scenes().Active()->Name(), "Home");
}

TEST_F(WaveControllerTest, DisabledControllerNoLongerCountsOrRespawns) {
    Begin(Wave::Wave8, 8, 0);
    // Both hub events are still raised by Kill below, but the disabled controller must not react.
    // The saved count stays 0, and the one opponent from the set-up remains the only copy of its
    // name.
    Controller().SetEnabled(false);
    Kill(0);
    EXPECT_EQ(GameSettings::GetEnemyWaveKill(Wave::Wave8), 0);
    EXPECT_EQ(Opponents("Opponent0(Clone)"), 1);
}

TEST_F(WaveControllerTest, ClaimFlushesTheKillsAndTheQuestPanelRequest) {
    Begin(Wave::Wave8, 1, 0);
    Kill();
    Controller().Claim();
    // Values that were not yet written out are dropped here, so whatever the checks below still
    // read must have been flushed by the time Claim returned.
    engine().Store().DiscardPending();  // the app killed right after the tap
    EXPECT_EQ(GameSettings::GetEnemyWaveKill(Wave::Wave8), 1);
    EXPECT_EQ(GameSettings::GetCurrentQuestAmount(GoalType::Kill8), 1);
    EXPECT_EQ(GameSettings::OpenQuest(), 1);
}

}  // namespace
}  // namespace game
