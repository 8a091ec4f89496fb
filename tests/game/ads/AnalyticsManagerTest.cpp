// The analytics service: the delayed SDK start, the progression events and log lines of every mode that reports,
// the modes that report nothing, events kept until the SDK starts, and the error for a mode the service does not
// know.

#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/services/AnalyticsSdk.h"
#include "engine/services/testing/ServiceFakes.h"
#include "game/ads/AnalyticsManager.h"
#include "game/foundation/GameSettings.h"
#include "game/frontend/GameModeSelector.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::ProgressionStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Loads small scenes with an AnalyticsManager, moves frames and scaled time by hand, and compares
// what reaches the fake SDK with what is logged. The reporting tests pick a mode and level through
// the statics of GameModeSelector and GameSettings, call the Track methods, then read the sent
// events, the pending counts and the log. Order matters: events reach the fake only after a little
// over one scaled second, and calls made sooner wait in the manager. The mode and the level
// sources are static, so the fixture resets them around every test.
constexpr const char* kWithSettings = R"({ "objects": [
    { "name": "Analytics", "components": [ { "type": "AnalyticsManager", "isGa": true } ] },
    { "name": "Settings", "components": [ { "type": "GameSettings" } ] } ] })";
// Leaves isGa out instead of setting it to false, so the tests on this scene also pin the default:
// the SDK is not started.
constexpr const char* kWithoutGa = R"({ "objects": [
    { "name": "Analytics", "components": [ { "type": "AnalyticsManager" } ] },
    { "name": "Settings", "components": [ { "type": "GameSettings" } ] } ] })";
constexpr const char* kAlone = R"({ "objects": [
    { "name": "Analytics", "components": [ { "type": "AnalyticsManager", "isGa": true } ] } ] })";

class AnalyticsTest : public engine::test::GameFixture {
protected:
    // Resetting on both sides keeps a mode or source left by an earlier test out of this one, and
    // this test's lambdas out of later ones.
    AnalyticsTest() { ResetStatics(); }
    ~AnalyticsTest() override { ResetStatics(); }
    // A null source is a case of its own: the waves part of
    // ModesWithoutALevelToReportSendAndLogNothing relies on wavesLevelSource still being null.
    static void ResetStatics() {
        AnalyticsManager::wavesLevelSource = nullptr;
        AnalyticsManager::teamMatchLevelSource = nullptr;
        GameModeSelector::selectedMode = GameModes::StoryMode;
    }

    // Does not wait for the SDK. A test that expects sent events must advance past the delay
    // itself, and the test of early events depends on that gap.
    AnalyticsManager& Start(const char* scene) {
        LoadScene(scene, "Boot");
        return Get<AnalyticsManager>("/Analytics");
    }
    const std::vector<engine::AnalyticsSdk::ProgressionEvent>& Sent() { return fakes.SentAnalytics(); }
    // Looks only for the prefix shared by the start, complete and fail lines, so unrelated engine
    // output does not count as a report.
    bool AnyModeLine() {
        for (const auto& line : log.Lines())
            if (line.text.starts_with("Game Mode")) return true;
        return false;
    }

    // As a member of the derived class it is built after the fixture base and destroyed before it.
    engine::test::ServiceFakes fakes;
};

TEST_F(AnalyticsTest, TheSdkStartsOneScaledSecondAfterTheServiceStartsWhenIsGaIsSet) {
    for (const char* scene : {kWithSettings, kWithoutGa}) {
        // Compares pointers, not text; this works because the loop copies the very constants named
        // here.
        const bool isGa = scene == kWithSettings;
        SCOPED_TRACE(isGa ? "isGa" : "no isGa");
        // The second pass again expects an SDK that is not initialized, so it cannot go on from
        // the run in which the first pass started it.
        Restart(false);
        Start(scene);
        Step();                            // the service starts
        engine::Time::SetTimeScale(0.0f);  // as during the consent step
        // Three times the delay in unscaled time: a wait that ignored the time scale would have
        // ended here.
        Advance(3.0);
        EXPECT_FALSE(engine::AnalyticsSdk::Current().IsInitialized()) << "the wait is in scaled time";
        engine::Time::SetTimeScale(1.0f);
        // 0.9 and then 0.2 more scaled seconds bracket the one-second delay: still waiting near
        // 0.9, over by about 1.1.
        AdvanceScaled(0.9);
        EXPECT_FALSE(engine::AnalyticsSdk::Current().IsInitialized());
        AdvanceScaled(0.2);
        EXPECT_EQ(engine::AnalyticsSdk::Current().IsInitialized(), isGa);
        EXPECT_EQ(Get<AnalyticsManager>("/Analytics").SdkStarted(), isGa);
    }
}

TEST_F(AnalyticsTest, EveryReportingModeSendsItsEventAndLogLine) {
    struct Mode {
        GameModes mode;
        const char* name;
        int level;
    };
    // The member pointer lets one loop body check all three calls against their own status and log
    // prefix.
    struct Call {
        void (AnalyticsManager::*track)();
        ProgressionStatus status;
        const char* prefix;
    };
    // The levels 3 and 12 must equal what the two sources below return, so change them together.
    // Twelve also covers a number of two digits.
    const Mode modes[] = {{GameModes::StoryMode, "StoryMode", 4},
                          {GameModes::CasualMode, "CasualMode", 7},
                          {GameModes::WavesMode, "WavesMode", 3},
                          {GameModes::TeamMatch, "TeamMatch", 12}};
    const Call calls[] = {
        {&AnalyticsManager::TrackAnalytics, ProgressionStatus::Start, "Game Mode Start"},
        {&AnalyticsManager::TrackAnalytics_LevelCompletes, ProgressionStatus::Complete, "Game Mode Completed"},
        {&AnalyticsManager::TrackAnalytics_LevelFails, ProgressionStatus::Fail, "Game Mode Fail"}};

    AnalyticsManager& analytics = Start(kWithSettings);
    AdvanceScaled(1.1);
    // Stops here if the SDK is not running; the events would otherwise stay pending and each check
    // in the loop would fail for the wrong reason.
    ASSERT_TRUE(analytics.SdkStarted());
    AnalyticsManager::wavesLevelSource = [] { return std::optional<int>(3); };
    AnalyticsManager::teamMatchLevelSource = [] { return std::optional<int>(12); };

    for (const Mode& m : modes) {
        GameModeSelector::selectedMode = m.mode;
        GameSettings::SetSelectedLevelId(m.level);
        for (const Call& s : calls) {
            SCOPED_TRACE(std::string(m.name) + " " + s.prefix);
            log.Clear();
            // Emptied before each call, so the size check below means exactly one event per call,
            // not a running total.
            engine::AnalyticsSdk::Current().ClearRecords();
            (analytics.*s.track)();
            // Must be an ASSERT, since the next lines index element 0.
            ASSERT_EQ(Sent().size(), 1u);
            EXPECT_EQ(Sent()[0].status, s.status);
            // The parts are joined without separators. Story mode at level 4 gives level1 "Game
            // ModeStoryMode", level2 "LevelNo4" and, on start, the line "Game Mode
            // StartStoryModeLevelNo4".
            EXPECT_EQ(Sent()[0].level1, std::string("Game Mode") + m.name);
            EXPECT_EQ(Sent()[0].level2, "LevelNo" + std::to_string(m.level));
            EXPECT_TRUE(log.Contains(std::string(s.prefix) + m.name + "LevelNo" + std::to_string(m.level)));
        }
    }
    // The worked example, letter for letter.
    log.Clear();
    GameModeSelector::selectedMode = GameModes::CasualMode;
    GameSettings::SetSelectedLevelId(7);
    analytics.TrackAnalytics_LevelCompletes();
    // The records were not cleared after the loop, so the newest event is the last one, not the
    // first.
    EXPECT_EQ(Sent().back().level1, "Game ModeCasualMode");
    EXPECT_EQ(Sent().back().level2, "LevelNo7");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Game Mode CompletedCasualModeLevelNo7");
}

TEST_F(AnalyticsTest, ModesWithoutALevelToReportSendAndLogNothing) {
    AnalyticsManager& analytics = Start(kWithSettings);
    // With the SDK already started, an empty sent list means that nothing was reported, not that
    // events are still waiting.
    AdvanceScaled(1.1);
    struct Case {
        const char* name;
        GameModes mode;
    };
    // Covers the other way to have no level: this source exists but returns an empty optional,
    // while the waves source is null.
    AnalyticsManager::teamMatchLevelSource = [] { return std::optional<int>(); };  // no team battle in this scene
    for (const Case& c : {Case{"rope", GameModes::RopeMode}, Case{"mini-game", GameModes::MiniGame},
                          Case{"waves without a level manager", GameModes::WavesMode},
                          Case{"team battle without a manager", GameModes::TeamMatch}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        GameModeSelector::selectedMode = c.mode;
        analytics.TrackAnalytics();
        analytics.TrackAnalytics_LevelCompletes();
        analytics.TrackAnalytics_LevelFails();
        // Sent events are not cleared between cases, so one from an earlier case would fail here
        // too; the log is cleared for each case.
        EXPECT_THAT(Sent(), IsEmpty());
        EXPECT_FALSE(AnyModeLine());
    }
}

TEST_F(AnalyticsTest, WithoutTheSettingsServiceTheCoverAndStoryModesReportNothing) {
    AnalyticsManager& analytics = Start(kAlone);
    AdvanceScaled(1.1);
    for (GameModes mode : {GameModes::StoryMode, GameModes::CasualMode}) {
        GameModeSelector::selectedMode = mode;
        analytics.TrackAnalytics();
    }
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_FALSE(AnyModeLine());
}

TEST_F(AnalyticsTest, WithIsGaOffOnlyTheLogLineIsWritten) {
    AnalyticsManager& analytics = Start(kWithoutGa);
    AdvanceScaled(1.1);
    GameModeSelector::selectedMode = GameModes::CasualMode;
    GameSettings::SetSelectedLevelId(2);
    analytics.TrackAnalytics();
    analytics.TrackAnalytics_LevelFails();
    EXPECT_TRUE(log.Contains("Game Mode StartCasualModeLevelNo2"));
    EXPECT_TRUE(log.Contains("Game Mode FailCasualModeLevelNo2"));
    EXPECT_THAT(Sent(), IsEmpty());
    // Checks both places where an unsent event could wait, the SDK's own queue and the manager's,
    // as no SDK start would come to empty them.
    EXPECT_THAT(engine::AnalyticsSdk::Current().Pending(), IsEmpty());
    EXPECT_EQ(analytics.PendingEvents(), 0u);
    EXPECT_FALSE(engine::AnalyticsSdk::Current().IsInitialized());
}

TEST_F(AnalyticsTest, EventsAskedForBeforeTheSdkStartsAreSentWhenItStarts) {
    AnalyticsManager& analytics = Start(kWithSettings);
    GameModeSelector::selectedMode = GameModes::CasualMode;
    GameSettings::SetSelectedLevelId(1);
    analytics.TrackAnalytics();
    // The level changes between the two calls, so the test can tell when it is read. If it were
    // read at sending time, both events would carry LevelNo2.
    GameSettings::SetSelectedLevelId(2);
    analytics.TrackAnalytics_LevelFails();
    EXPECT_TRUE(log.Contains("Game Mode StartCasualModeLevelNo1")) << "the line is written at once";
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_EQ(analytics.PendingEvents(), 2u);

    AdvanceScaled(1.1);
    // Both waiting events go out at the start, in the order of the calls, and the manager's queue
    // is then empty.
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].status, ProgressionStatus::Start);
    EXPECT_EQ(Sent()[0].level2, "LevelNo1");
    EXPECT_EQ(Sent()[1].status, ProgressionStatus::Fail);
    EXPECT_EQ(Sent()[1].level2, "LevelNo2");
    EXPECT_EQ(analytics.PendingEvents(), 0u);
}

TEST_F(AnalyticsTest, AModeTheServiceDoesNotKnowThrowsAndTheEngineLogsIt) {
    AnalyticsManager& analytics = Start(kWithSettings);
    AdvanceScaled(1.1);
    GameModeSelector::selectedMode = static_cast<GameModes>(9);
    // A direct call lets the exception reach the caller; the call by name below has it caught and
    // logged instead.
    EXPECT_THROW(analytics.TrackAnalytics(), std::out_of_range);
    // Returns true even though the operation throws, so the result does not tell a caller that the
    // operation succeeded.
    EXPECT_TRUE(analytics.CallOperation("TrackAnalytics_LevelCompletes"));  // as a content binding calls it
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AnalyticsManager on /Analytics: TrackAnalytics_LevelCompletes threw: "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "game mode 9"));
    EXPECT_THAT(Sent(), IsEmpty());
    Step();  // the game goes on
}

TEST_F(AnalyticsTest, ALaterCopyDestroysItself) {
    AnalyticsManager& first = Start(kWithSettings);
    LoadScene(R"({ "objects": [ { "name": "Copy", "components": [ { "type": "AnalyticsManager" } ] } ] })", "Other");
    Step();
    // Compares addresses: the manager of the first scene must outlive the load of the second and
    // still be the registered instance.
    EXPECT_EQ(AnalyticsManager::Instance.Get(), &first);
    // The true argument makes the search include inactive objects, so the copy must be gone, not
    // just switched off.
    EXPECT_EQ(engine().Find("/Copy", true), nullptr);
}

}  // namespace
}  // namespace game
