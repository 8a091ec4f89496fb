// Small platform services: the URL opener's scheme rule, the UTC clock, reachability, the screen and the
// application settings.

#include <gmock/gmock.h>

#include "engine/services/Application.h"
#include "engine/services/Network.h"
#include "engine/services/Screen.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/UtcClock.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Drives the small engine services through their static functions: a test changes a setting or
// makes a request, then reads the result back from the same service or from the captured log. The
// tests on EngineFixture use the engine it provides. The settings test builds its own engines
// instead, because the settings come from a content directory that must be written before the
// engine starts.
TEST_F(EngineFixture, TheUrlOpenerOpensOnlyWebAddresses) {
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://play.example.com/store/apps/details?id=com.soaksquad.game", true},
        {"HTTP://example.com", true},
        {"ftp://example.com/file", false},
        {"mailto:team@example.com", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlOpener::Open(c.url), c.opened) << c.url;
    EXPECT_THAT(UrlOpener::Opened(), ElementsAre(cases[0].url, cases[1].url));
    EXPECT_EQ(UrlOpener::Refused().size(), 5u);
    // The std::string is needed because a literal and a char pointer cannot be added.
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("Opening URL: ") + cases[0].url));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refused to open URL \"mailto:team@example.com\""));
}

TEST_F(EngineFixture, TheUtcClockCountsTicksSinceYearOneAndCanBeFixedAndMoved) {
    // 2024-01-01 00:00:00 UTC is 638396640000000000 ticks.
    const UtcDateTime newYear{2024, 1, 1, 0, 0, 0, 0};
    // Worked through: 738885 days lie between 0001-01-01 and 2024-01-01, times 86400 seconds,
    // times 10000000 ticks a second.
    EXPECT_EQ(UtcClock::FromDateTime(newYear), 638396640000000000LL);
    EXPECT_EQ(UtcClock::ToDateTime(638396640000000000LL), newYear);
    EXPECT_EQ(UtcClock::FromDateTime({1970, 1, 1}), UtcClock::kUnixEpochTicks);
    // The last millisecond of a leap day catches both a lost 29 February and rounding into the
    // next day.
    EXPECT_EQ(UtcClock::ToDateTime(UtcClock::FromDateTime({2024, 2, 29, 23, 59, 59, 999})),
              (UtcDateTime{2024, 2, 29, 23, 59, 59, 999}));

    EXPECT_FALSE(UtcClock::IsFixed());
    // The system time differs on each run, so only a lower bound can be checked.
    EXPECT_GT(UtcClock::NowTicks(), UtcClock::FromDateTime({2020, 1, 1}));
    UtcClock::SetNow(newYear);
    Advance(1.0);  // a fixed clock stands still while the game runs
    EXPECT_EQ(UtcClock::NowTicks(), 638396640000000000LL);
    // One day and one second, which moves midnight on 1 January to 00:00:01 on 2 January.
    UtcClock::AdvanceSeconds(24 * 3600 + 1);
    EXPECT_EQ(UtcClock::Now(), (UtcDateTime{2024, 1, 2, 0, 0, 1, 0}));
    UtcClock::UseSystemClock();
    EXPECT_FALSE(UtcClock::IsFixed());
}

TEST_F(EngineFixture, ReachabilityIsWifiUntilCut) {
    EXPECT_TRUE(Network::IsReachable());
    Network::SetReachability(Reachability::NotReachable);
    EXPECT_FALSE(Network::IsReachable());
    Network::SetReachability(Reachability::ViaCarrier);
    EXPECT_TRUE(Network::IsReachable());
    // Reachability is ViaCarrier at this point, so reading ViaWifi afterwards proves that the
    // restart reset it.
    Restart();
    EXPECT_EQ(Network::CurrentReachability(), Reachability::ViaWifi) << "each engine starts from the defaults";
}

TEST_F(EngineFixture, TheScreenIsPortraitByDefaultAndItsSafeAreaFollowsTheSize) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    Screen::SetResolution(2400, 1080);
    EXPECT_FLOAT_EQ(Screen::AspectRatio(), 2400.0f / 1080.0f);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 2400, 1080}));
    // Leaves 80 pixels free on both sides: 80 + 2240 + 80 = 2400. From here on the area no longer
    // follows the size, even when the screen becomes narrower than the area.
    Screen::SetSafeArea({80, 0, 2240, 1080});
    Screen::SetResolution(1000, 500);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{80, 0, 2240, 1080})) << "a set safe area stays as set";
    Screen::SetResolution(0, -5);
    // A width of 0 is raised to 1.
    EXPECT_EQ(Screen::Width(), 1);
    Screen::SetAutorotateToPortrait(false);
    EXPECT_FALSE(Screen::AutorotateToPortrait());
    EXPECT_TRUE(Screen::AutorotateToLandscapeLeft());
}

TEST(ApplicationTest, SettingsComeFromTheContentFileAndABrokenFileGivesDefaults) {
    // Created ahead of both engines so that it catches what they log while loading their settings.
    LogCapture log;
    Log::SetConsoleEnabled(false);
    {
        // Declared before the engine, so the directory outlives it. The block ends the first
        // engine before the second one is built.
        TempDir content;
        content.Write("application.json",
                      R"({"identifier": "com.example.soak", "version": "2.3", "platform": "Android"})");
        Engine engine({.contentDir = content.Path(), .inMemoryStore = true});
        EXPECT_EQ(Application::Identifier(), "com.example.soak");
        EXPECT_EQ(Application::Version(), "2.3");
        EXPECT_TRUE(Application::IsMobilePlatform());
        EXPECT_FALSE(Application::IsEditor());
    }
    {
        TempDir content;
        // Two separate errors in one file: a number where text is expected, and an unknown
        // platform name. Each setting falls back to its own default and logs its own message with
        // the path of the key.
        content.Write("application.json", "{\"identifier\": 5, \"platform\": \"Amiga\"}");
        Engine engine({.contentDir = content.Path(), .inMemoryStore = true});
        EXPECT_EQ(Application::Identifier(), Application::kDefaultIdentifier);
        EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
        EXPECT_TRUE(log.Contains("content/application.json: /identifier: expected a string"));
        EXPECT_TRUE(log.Contains("content/application.json: /platform: unknown platform \"Amiga\""));
    }
    // Undoes the switch made at the top, which would otherwise outlast this test. A failed EXPECT
    // does not leave the function, so this line is still reached.
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine::test
