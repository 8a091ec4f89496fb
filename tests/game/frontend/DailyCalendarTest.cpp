// The daily reward calendar on a small panel of its own: the clock arithmetic, what a check opens and shows for a
// stored claim time and a clock (a table), claims and their store writes, refusals, no network, and owned rewards.

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/UtcClock.h"
#include "engine/services/testing/ServiceFakes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/DailyRewardTimer.h"
#include "game/frontend/QvDailyRewardSystem.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::Prefs;
using engine::UtcClock;

// Pins down the calendar's time arithmetic as plain functions, then runs the calendar itself in a
// small scene built from JSON. A typical scene case seeds the store, sets the fake clock, loads
// the scene and calls Open so that a check works on both. That order matters, because the check
// acts on the claim time and clock it finds then. Results are read back both from stored keys and
// from widgets.
constexpr int64_t kHour = UtcClock::kTicksPerHour;
constexpr int64_t kSecond = UtcClock::kTicksPerSecond;
constexpr int64_t kDay = UtcClock::kTicksPerDay;

// The first argument is the time since the last claim, the second the interval. Both edges count:
// exactly one interval opens nothing, one tick more opens the next day, and exactly two restart
// the timer.
TEST(DailyRewardTimerTest, OpeningRuleAndCountdown) {
    EXPECT_EQ(CalendarStepFor(-kHour, kDay), CalendarStep::Nothing);  // a clock set back
    EXPECT_EQ(CalendarStepFor(kDay, kDay), CalendarStep::Nothing);
    EXPECT_EQ(CalendarStepFor(kDay + 1, kDay), CalendarStep::OpenNextDay);
    EXPECT_EQ(CalendarStepFor(2 * kDay - 1, kDay), CalendarStep::OpenNextDay);
    EXPECT_EQ(CalendarStepFor(2 * kDay, kDay), CalendarStep::RestartTimer);
    // The interval here is 2^62, so doubling it gives 2^63, one past the largest int64_t. The
    // elapsed time is still below two intervals, which a plain 2 * interval comparison could not
    // tell.
    EXPECT_EQ(CalendarStepFor(INT64_MAX, INT64_MAX / 2 + 1), CalendarStep::OpenNextDay);  // no overflow

    EXPECT_EQ(ComeBackCountdown(23 * kHour), "23:0:0");
    // The fields carry no leading zeros, and the leftover 9,999,999 ticks are dropped, not rounded
    // up to a fourth second.
    EXPECT_EQ(ComeBackCountdown(kHour + 2 * 60 * kSecond + 3 * kSecond + 9'999'999), "1:2:3");
    EXPECT_EQ(ComeBackCountdown(2 * kDay + 5 * kHour), "53:0:0");  // days count into the hours
    EXPECT_EQ(ComeBackCountdown(-5 * kHour), "0:0:0");             // never negative

    EXPECT_EQ(ParseTicks("638000000000000000"), 638000000000000000);
    EXPECT_EQ(ParseTicks("-12"), -12);
    // The whole text must be one number within int64_t; a leading space or trailing letter spoils
    // it, and no partial value comes back.
    for (const char* bad : {"", "abc", "12x", " 12", "99999999999999999999"}) {
        EXPECT_EQ(ParseTicks(bad), std::nullopt) << bad;
    }
}

std::string DayObject(int day) {
    const std::string n = std::to_string(day);
    return R"({"name": "Day)" + n + R"(", "children": [
        {"name": "Claim", "components": [{"type": "Image"}, {"type": "Button", "onClick": [
            {"target": "@/Calendar:QvDailyRewardSystem", "operation": "Claim", "argument": )" +
           n + R"(}]}]},
        {"name": "Label", "components": [{"type": "Text", "text": "claim"}]},
        {"name": "Lock"}]})";
}

// rewardKeys is pasted into a JSON list as it stands, so the caller supplies the quotes and
// commas. The widget paths must match the names DayObject gives.
std::string DayRecord(int day, const std::string& rewardKeys, bool owned) {
    const std::string p = "@/Calendar/Days/Day" + std::to_string(day);
    return R"({"day": )" + std::to_string(day) + R"(, "claimButton": ")" + p + R"(/Claim", "claimText": ")" + p +
           R"(/Label", "lockImg": ")" + p + R"(/Lock", "hasPlayerPrefs": )" + (owned ? "true" : "false") +
           R"(, "playerPrefName": [)" + rewardKeys + "]}";
}

/// Three days (day 2 gives two keys, day 3 an owned item), a 24-hour interval, the calendar hidden.
std::string CalendarScene() {
    // The scene sets neither the interval nor the "come back: " wording, so the expected texts
    // rest on the component's defaults. Loading and Days start active, so a check has to switch
    // them off where they should not show.
    return R"({"objects": [
      {"name": "Players"},
      {"name": "Calendar", "active": false, "components": [{"type": "QvDailyRewardSystem", "days": [)" +
           DayRecord(1, R"("GiftA")", false) + "," + DayRecord(2, R"("GiftB", "GiftC")", false) + "," +
           DayRecord(3, R"("OwnedThing")", true) + R"(],
          "noInternetPanel": "@/Calendar/NoInternet", "daysHolder": "@/Calendar/Days",
          "loadingPanel": "@/Calendar/Loading", "comeBackHolder": "@/Calendar/ComeBack",
          "playersHolder": "@/Players", "comeBackText": "@/Calendar/ComeBack/Text", "rewardPanel": "@/Reward"}],
       "children": [{"name": "NoInternet", "active": false}, {"name": "Loading"},
         {"name": "ComeBack", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
         {"name": "Days", "children": [)" +
           DayObject(1) + "," + DayObject(2) + "," + DayObject(3) + R"(]}]},
      {"name": "Reward", "active": false, "components": [{"type": "QvRewardPanel",
          "dayRewards": ["@/Reward/D1", "@/Reward/D2", "@/Reward/D3"], "playersHolder": "@/Players"}],
       "children": [{"name": "D1", "active": false}, {"name": "D2", "active": false}, {"name": "D3", "active": false}]}]})";
}

/// 1 March 2026, noon UTC: the claim time the table counts from.
const int64_t kT0 = UtcClock::FromDateTime({2026, 3, 1, 12, 0, 0});

class DailyCalendarTest : public engine::test::GameFixture {
protected:
    engine::test::ServiceFakes fakes;

    QvDailyRewardSystem& Calendar() { return Get<QvDailyRewardSystem>("/Calendar"); }
    std::string Day(int day) { return "/Calendar/Days/Day" + std::to_string(day); }
    bool Claimable(int day) { return Get<engine::Button>(Day(day) + "/Claim").Interactable(); }
    bool Locked(int day) { return Object(Day(day) + "/Lock").ActiveSelf(); }
    std::string Label(int day) { return Get<engine::Text>(Day(day) + "/Label").text; }
    /// The come-back text, empty while its holder is hidden.
    std::string ComeBack() {
        if (!Object("/Calendar/ComeBack").ActiveSelf()) return "";
        return Get<engine::Text>("/Calendar/ComeBack/Text").text;
    }
    // Asks the static lock query, not the widgets. A claimed day stays open, so an hour after
    // claiming day 1 the list is {1}.
    std::vector<int> OpenDays() {
        std::vector<int> open;
        for (int day = 1; day <= 3; ++day)
            if (!QvDailyRewardSystem::IsClaimLocked(day)) open.push_back(day);
        return open;
    }
    std::string StoredTicks() { return keys::Get(keys::LastSuccessfulRewardClaimTicks); }
    /// Store as after claiming days 1..claimed at kT0 (the claim time text given apart).
    void SeedClaimed(int claimed, const std::string& ticks) {
        // Marks the first run as done, so the next check counts from the seeded time instead of
        // starting the calendar afresh.
        keys::Set(keys::FirstTimeDailyRewardSystem, 1);
        // A stored 1 under DayLocked means the day is open. Day 1 is opened even for claimed = 0,
        // when the loop does nothing.
        Prefs::SetInt(keys::DayLocked(1), 1);
        for (int day = 1; day <= claimed; ++day) {
            Prefs::SetInt(keys::DayLocked(day), 1);
            Prefs::SetInt(keys::RewardDayClaimed(day), 1);
        }
        keys::Set(keys::LastSuccessfulRewardClaimTicks, ticks);
    }
    /// Shows the calendar and lets one check run.
    void Open() {
        Calendar().EnableRewardPanel();
        Step(3);
    }
};

struct CheckCase {
    const char* name;
    int claimed;  ///< days claimed, at kT0; -1: a fresh store
    std::string storedTicks;
    int64_t now;
    std::vector<int> open;
    std::string comeBack;  ///< "" while hidden
    // True when the check must store the current clock as the new claim time. A row with false
    // needs a now other than kT0, or an untouched time would look like a restart.
    bool timerRestarted;
};

TEST_F(DailyCalendarTest, ACheckOpensDaysAndCountsDownFromTheLastClaim) {
    const std::string t0 = std::to_string(kT0);
    // The countdown is 24 hours minus the time since the claim: 24 - 1 = 23, or 24 + 2 = 26 with
    // the clock set back. At exactly 24 hours it reads zero, yet day 2 stays shut. At 49 hours,
    // past the limit of 48, the timer restarts and shows a full 24. After day 3 there is no day
    // left to open, so it stays at zero.
    const std::vector<CheckCase> cases = {
        {"first run", -1, "", kT0, {1}, "", true},
        {"an hour after day 1", 1, t0, kT0 + kHour, {1}, "come back: 23:0:0", false},
        {"exactly one interval", 1, t0, kT0 + kDay, {1}, "come back: 0:0:0", false},
        {"one interval and a second", 1, t0, kT0 + kDay + kSecond, {1, 2}, "", false},
        {"49 hours away", 1, t0, kT0 + 49 * kHour, {1}, "come back: 24:0:0", true},
        {"clock set back two hours", 1, t0, kT0 - 2 * kHour, {1}, "come back: 26:0:0", false},
        {"the day after the last day", 3, t0, kT0 + kDay + kHour, {1, 2, 3}, "come back: 0:0:0", false},
        {"unreadable claim time", 1, "yesterday", kT0, {1}, "come back: 24:0:0", true},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows need an empty store: the row with three claimed days would otherwise leave days 2
        // and 3 open for the unreadable-time row.
        Restart(false);
        if (c.claimed >= 0) SeedClaimed(c.claimed, c.storedTicks);
        fakes.SetUtcTicks(c.now);
        LoadScene(CalendarScene());
        Open();
        EXPECT_EQ(OpenDays(), c.open);
        EXPECT_EQ(ComeBack(), c.comeBack);
        EXPECT_EQ(StoredTicks() == std::to_string(c.now), c.timerRestarted) << StoredTicks();
        EXPECT_EQ(keys::Get(keys::FirstTimeDailyRewardSystem), 1);
        for (int day = 1; day <= 3; ++day) {
            const bool open = !QvDailyRewardSystem::IsClaimLocked(day);
            // Open and claimable differ: a claimed day keeps its lock picture hidden, but its
            // button is off.
            EXPECT_EQ(Claimable(day), open && !QvDailyRewardSystem::IsClaimed(day)) << day;
            EXPECT_EQ(Locked(day), !open) << day;
        }
        EXPECT_FALSE(Object("/Calendar/Loading").ActiveSelf());
        EXPECT_TRUE(Object("/Calendar/Days").ActiveSelf());
        EXPECT_FALSE(Object("/Players").ActiveSelf());
    }
}

TEST_F(DailyCalendarTest, AClaimWritesItsRewardsAndTimeTogetherAndShowsItsReward) {
    fakes.SetUtcTicks(kT0);
    LoadScene(CalendarScene());
    Open();
    fakes.SetUtcTicks(kT0 + kHour);  // the clock moves on; the claim keeps the time of the check
    engine::LogCapture lines;
    ASSERT_TRUE(Get<engine::Button>(Day(1) + "/Claim").Click());
    // Written at once, before any frame passes: closing now loses nothing.
    EXPECT_EQ(Prefs::GetInt("GiftA"), 1);
    EXPECT_TRUE(QvDailyRewardSystem::IsClaimed(1));
    EXPECT_TRUE(lines.Contains("GiftA--1"));
    // The clock already reads an hour later, so kT0 here shows that the claim did not read it
    // again.
    EXPECT_EQ(StoredTicks(), std::to_string(kT0));
    Calendar().DisableRewardPanel();  // closed during the claim's frames
    Step(3);
    EXPECT_EQ(StoredTicks(), std::to_string(kT0));
    EXPECT_TRUE(QvDailyRewardSystem::IsClaimed(1));
    EXPECT_TRUE(Object("/Players").ActiveSelf());
}

TEST_F(DailyCalendarTest, AClaimShowsTheRewardPanelAndClosesTheCalendar) {
    SeedClaimed(1, std::to_string(kT0));
    fakes.SetUtcTicks(kT0 + kDay + kSecond);
    LoadScene(CalendarScene());
    Open();
    ASSERT_TRUE(Claimable(2));
    // This is kT0 + kDay + kSecond, since stepping frames leaves the fake clock alone. It differs
    // from the seeded kT0, so finding it stored below proves a write.
    const int64_t checkedAt = UtcClock::NowTicks();
    fakes.AdvanceUtc(10.0);
    ASSERT_TRUE(Get<engine::Button>(Day(2) + "/Claim").Click());
    EXPECT_EQ(Prefs::GetInt("GiftB"), 1);
    EXPECT_EQ(Prefs::GetInt("GiftC"), 1);
    EXPECT_EQ(StoredTicks(), std::to_string(checkedAt));
    Step(2);  // one frame per reward key
    EXPECT_TRUE(Object("/Reward").ActiveSelf());
    EXPECT_TRUE(Object("/Reward/D2").ActiveSelf());
    EXPECT_EQ(Label(2), "claimed");
    EXPECT_TRUE(Object("/Calendar").ActiveSelf());
    Step(2);
    EXPECT_FALSE(Object("/Calendar").ActiveSelf());
    EXPECT_FALSE(Calendar().IsClaiming());
}

TEST_F(DailyCalendarTest, ClaimsOfUnknownLockedOrClaimedDaysAreRefused) {
    SeedClaimed(1, std::to_string(kT0));
    fakes.SetUtcTicks(kT0 + kHour);
    LoadScene(CalendarScene());
    Open();
    engine::LogCapture lines;
    // Claim is called directly to get past the buttons. The calendar has no day 0 or 7, day 2 is
    // still locked after one hour, and day 1 is already claimed.
    for (int day : {0, 7, 2, 1}) Calendar().Claim(day);
    EXPECT_EQ(lines.Count("cannot be claimed"), 4);
    EXPECT_FALSE(QvDailyRewardSystem::IsClaimed(7));
    EXPECT_FALSE(QvDailyRewardSystem::IsClaimed(2));
    EXPECT_EQ(Prefs::GetInt("GiftB"), 0);
    EXPECT_FALSE(Object("/Reward").ActiveSelf());
    EXPECT_EQ(StoredTicks(), std::to_string(kT0));
}

TEST_F(DailyCalendarTest, AnOpenDayIsWrittenOnceNotOnEveryCheck) {
    SeedClaimed(1, std::to_string(kT0));
    fakes.SetUtcTicks(kT0 + kDay + kSecond);
    LoadScene(CalendarScene());
    Open();
    ASSERT_TRUE(Claimable(2));
    // Counted after day 2 has opened. The clock then stands still past the interval, so later
    // checks meet the same opening condition and must notice that there is nothing to write.
    const int saves = engine().Store().SaveCount();
    Step(20);  // about ten more checks
    EXPECT_EQ(engine().Store().SaveCount(), saves);
    EXPECT_TRUE(Claimable(2));
}

TEST_F(DailyCalendarTest, WithoutNetworkOnlyTheNoInternetPanelShowsAndNothingIsWritten) {
    fakes.CutNetwork();
    fakes.SetUtcTicks(kT0);
    LoadScene(CalendarScene());
    Open();
    EXPECT_TRUE(Object("/Calendar/NoInternet").ActiveSelf());
    EXPECT_FALSE(Object("/Calendar/Loading").ActiveSelf());
    EXPECT_FALSE(Object("/Calendar/Days").ActiveSelf());
    // The first-run flag stays unwritten, so the first run is still to come when the network
    // returns.
    EXPECT_FALSE(Prefs::HasKey(keys::FirstTimeDailyRewardSystem.name));
    // A carrier connection is enough. The calendar is not reopened: its repeating check notices
    // the network and performs the first run, which opens day 1.
    fakes.RestoreNetwork(engine::Reachability::ViaCarrier);
    Step(3);
    EXPECT_FALSE(Object("/Calendar/NoInternet").ActiveSelf());
    EXPECT_TRUE(Claimable(1));
}

TEST_F(DailyCalendarTest, AnOwnedRewardReadsAlreadyBoughtAndCannotBeClaimed) {
    SeedClaimed(2, std::to_string(kT0));
    // Day 3's record has hasPlayerPrefs set, so a 1 already stored under its reward key marks the
    // item as owned.
    Prefs::SetInt("OwnedThing", 1);
    fakes.SetUtcTicks(kT0 + kDay + kSecond);
    LoadScene(CalendarScene());
    Open();
    EXPECT_EQ(OpenDays(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(Claimable(3));
    // The table's rule breaks here: day 3 is open in the store, yet its lock still shows because
    // the reward is owned.
    EXPECT_TRUE(Locked(3));
    EXPECT_EQ(Label(3), "already bought");
    // One second past the interval the remaining time is negative and clamps to zero. The text
    // shows because no day can be claimed; the table's row with day 2 claimable at the same clock
    // hides it.
    EXPECT_EQ(ComeBack(), "come back: 0:0:0");
}

}  // namespace
}  // namespace game
