// The daily calendar of the shipped Home scene, played through its buttons on a fixed UTC clock: day 1 claimed on
// the first day, refused again the same day, the next day open after the interval, and the timer restarted by a
// stay of two intervals; and the shipped calendar script.

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/services/UtcClock.h"
#include "engine/services/testing/ServiceFakes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/QvDailyRewardSystem.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::Prefs;
using engine::UiInput;

constexpr const char* kCalendar = "/Canvas/DailyRewards";
constexpr const char* kWon = "/Canvas/DailyRewardWon";

class DailyCalendarHomeTest : public engine::test::GameFixture {
protected:
    engine::test::ServiceFakes fakes;

    void LoadHome() {
        engine::Scenes::Load("Home");
        for (int i = 0; i < 60 && !(engine::Scenes::Active() && engine::Scenes::Active()->Name() == "Home"); ++i)
            Step();
        ASSERT_EQ(engine::Scenes::Active()->Name(), "Home");
        Step(2);
    }
    std::string Day(int day) { return std::string(kCalendar) + "/Days/Day" + std::to_string(day); }
    bool Claimable(int day) { return Get<engine::Button>(Day(day) + "/Claim").Interactable(); }
    std::string ComeBack() {
        const std::string holder = std::string(kCalendar) + "/ComeBack";
        if (!Object(holder).ActiveSelf()) return "";
        return Get<engine::Text>(holder + "/Text").text;
    }
    /// From the main menu, opens the calendar and lets its check run.
    void OpenCalendar() {
        ASSERT_TRUE(UiInput::Tap("/Canvas/MainMenu/DailyRewards").Ok());
        Step(3);
        ASSERT_TRUE(Object(std::string(kCalendar) + "/Days").ActiveSelf());
    }
    void Close() { ASSERT_TRUE(UiInput::Tap(std::string(kCalendar) + "/Close").Ok()); }
    /// Claims through the button and waits for the calendar to close on the reward panel.
    void ClaimAndCollect(int day) {
        ASSERT_TRUE(UiInput::Tap(Day(day) + "/Claim").Ok());
        for (int i = 0; i < 30 && Object(kCalendar).ActiveSelf(); ++i) Step();
        ASSERT_FALSE(Object(kCalendar).ActiveSelf());
        ASSERT_TRUE(Object(kWon).ActiveSelf());
        EXPECT_TRUE(Object(std::string(kWon) + "/Day" + std::to_string(day)).ActiveSelf());
        ASSERT_TRUE(UiInput::Tap(std::string(kWon) + "/Close").Ok());
        EXPECT_FALSE(Object(kWon).ActiveSelf());
    }
};

TEST_F(DailyCalendarHomeTest, ClaimRefuseOpenAndRestartThroughTheButtons) {
    const int64_t t0 = engine::UtcClock::FromDateTime({2026, 6, 1, 9, 0, 0});
    constexpr double kHour = 3600.0;
    fakes.SetUtcTicks(t0);
    LoadHome();

    // Day 1, first run: only day 1 is open; claiming it grants its glasses.
    OpenCalendar();
    EXPECT_TRUE(Claimable(1));
    for (int day = 2; day <= 7; ++day) EXPECT_FALSE(Claimable(day)) << day;
    EXPECT_EQ(ComeBack(), "");
    ClaimAndCollect(1);
    EXPECT_EQ(Prefs::GetInt(keys::GlassesLocked(1)), 1);
    EXPECT_EQ(keys::Get(keys::LastSuccessfulRewardClaimTicks), std::to_string(t0));

    // The same day: refused, with the wait shown.
    fakes.AdvanceUtc(2 * kHour);
    OpenCalendar();
    EXPECT_FALSE(UiInput::Tap(Day(1) + "/Claim").Ok());
    EXPECT_EQ(Get<engine::Text>(Day(1) + "/Claim/Label").text, "Claimed");
    EXPECT_EQ(ComeBack(), "Come back in: 22:0:0");
    Close();
    EXPECT_FALSE(Object(kCalendar).ActiveSelf());

    // The next day, after the interval: day 2 opens and is claimed.
    fakes.AdvanceUtc(22 * kHour + 60.0);
    OpenCalendar();
    EXPECT_TRUE(Claimable(2));
    EXPECT_FALSE(Claimable(3));
    ClaimAndCollect(2);
    EXPECT_EQ(Prefs::GetInt(keys::EyesLocked(2)), 1);

    // Two intervals away: the timer restarts and day 3 waits a whole interval more.
    fakes.AdvanceUtc(49 * kHour);
    OpenCalendar();
    EXPECT_FALSE(Claimable(3));
    EXPECT_EQ(ComeBack(), "Come back in: 24:0:0");
    Close();
    fakes.AdvanceUtc(24 * kHour + 1.0);
    OpenCalendar();
    EXPECT_TRUE(Claimable(3));
}

TEST_F(DailyCalendarHomeTest, TheDailyCalendarScriptPasses) {
    std::ifstream file(engine::test::ProjectContentDir() / "scripts" / "daily_calendar.script");
    ASSERT_TRUE(file.good());
    engine::Scenes::Load("Boot");
    std::ostringstream out;
    const soak::ScriptOutcome outcome = soak::RunScript(engine(), log, file, "daily_calendar.script", out);
    EXPECT_TRUE(outcome.ok) << out.str();
}

}  // namespace
}  // namespace game
