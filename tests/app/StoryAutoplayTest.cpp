// The story road on the real content: a fresh player goes from Home through the story list into "Gameplay",
// plays five levels (arena, collect, slide, break, start cut-scene) through "level_complete" and its "Next", and
// the progress the result scene writes is there afterwards; a second run plays on through the cover section.

#include <gmock/gmock.h>

#include <string>

#include "tests/app/RunSoakSquad.h"
#include "tests/common/EngineFixture.h"

namespace {

using soak::test::Result;
using soak::test::RunStdoutOnly;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(StoryAutoplay, AFreshPlayerCompletesFiveStoryLevelsAndUnlocksTheSixth) {
    engine::test::TempDir data;
    const Result r = RunStdoutOnly("autoplay --mode story --levels 5 --data " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scene Home\nscene Gameplay\nlevel 1 start (StoryMode)\n"));
    for (int level = 1; level <= 5; ++level) {
        EXPECT_THAT(r.out, HasSubstr("level " + std::to_string(level) + " start (StoryMode)")) << r.out;
        EXPECT_THAT(r.out, HasSubstr("level " + std::to_string(level) + " complete")) << r.out;
    }
    EXPECT_THAT(r.out, HasSubstr("levels completed 5 of 5"));
    EXPECT_THAT(r.out, Not(HasSubstr("level 6 start")));
    // 25 coins per level number: 25 + 50 + 75 + 100 + 125.
    EXPECT_THAT(r.out, HasSubstr("coins 375,")) << r.out;

    const Result prefs = RunStdoutOnly("prefs --data " + data.Path().string());
    EXPECT_EQ(prefs.exitCode, 0);
    EXPECT_THAT(prefs.out, HasSubstr("levelLockedStoryMode6\tint\t1"));
    EXPECT_THAT(prefs.out, Not(HasSubstr("levelLockedStoryMode7")));
    EXPECT_THAT(prefs.out, HasSubstr("ChestLevel\tint\t5"));

    // The same player's next run starts from the unlocked sixth level and plays on to the last, the cover section.
    const Result again = RunStdoutOnly("autoplay --mode story --levels 5 --data " + data.Path().string());
    EXPECT_EQ(again.exitCode, 0) << again.out;
    EXPECT_THAT(again.out, HasSubstr("level 6 start (StoryMode)\n"));
    EXPECT_THAT(again.out, HasSubstr("level 6 complete"));
    EXPECT_THAT(again.out, HasSubstr("level 10 complete")) << again.out;
    EXPECT_THAT(again.out, HasSubstr("levels completed 5 of 5"));
}

TEST(StoryAutoplay, AModeNameThatIsNotARoadIsRefused) {
    engine::test::TempDir data;
    const Result r = soak::test::RunSoakSquad("autoplay --mode stroy --data " + data.Path().string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.out, HasSubstr("story"));
}

}  // namespace
