// The older story road on the real content: a fresh player goes from Home's "Play" through "Garage" and
// "LevelSelection" into "GameplayOlder", plays its first three levels (on foot after the jeep arrival, in the jeep,
// down the slide, swiping to the left lane), each next one reached by the result scene's Next, and the unlock count the
// endings write is there afterwards.

#include <gmock/gmock.h>

#include <string>

#include "tests/app/RunSoakSquad.h"
#include "tests/common/EngineFixture.h"

namespace {

using soak::test::Result;
using soak::test::RunStdoutOnly;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(OlderAutoplay, AFreshPlayerCompletesThreeOlderLevelsAndUnlocksTheFourth) {
    engine::test::TempDir data;
    const Result r = RunStdoutOnly("autoplay --mode older --levels 3 --data " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scene Home\nscene Garage\nscene LevelSelection\nscene GameplayOlder\nlevel 0 start"))
        << r.out;
    for (int level = 0; level < 3; ++level) {
        EXPECT_THAT(r.out, HasSubstr("level " + std::to_string(level) + " start (older)")) << r.out;
        EXPECT_THAT(r.out, HasSubstr("level " + std::to_string(level) + " complete")) << r.out;
    }
    EXPECT_THAT(r.out, HasSubstr("levels completed 3 of 3"));
    EXPECT_THAT(r.out, HasSubstr("level 2 start (older)\nslide lane left (swipe)\n")) << r.out;
    // The result scene's Next leads straight into the next older level, not round through Home.
    EXPECT_THAT(r.out, HasSubstr("scene level_complete\nlevel 0 complete\nscene GameplayOlder\nlevel 1 start (older)"))
        << r.out;
    EXPECT_THAT(r.out, Not(HasSubstr("level 3 start")));
    // 25 coins per level number: 25 + 50 + 75.
    EXPECT_THAT(r.out, HasSubstr("coins 150,")) << r.out;

    const Result prefs = RunStdoutOnly("prefs --data " + data.Path().string());
    EXPECT_EQ(prefs.exitCode, 0);
    EXPECT_THAT(prefs.out, HasSubstr("UnlockedLevelsCount\tint\t4")) << prefs.out;
    EXPECT_THAT(prefs.out, HasSubstr("LEVEL_COMPLETE\tint\t1")) << prefs.out;
}

}  // namespace
