// The waves road of the autoplay bot on the real content: a fresh player goes through Home and the mode picker into
// "Waves", plays three levels with the turret (Next between them) and the saved waves level ends on the fourth.

#include <gmock/gmock.h>

#include <string>

#include "tests/app/RunSoakSquad.h"
#include "tests/common/EngineFixture.h"

namespace {

using soak::test::Result;
using soak::test::RunStdoutOnly;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(WavesAutoplay, AFreshPlayerCompletesThreeWavesLevelsAndIsSavedOnTheFourth) {
    engine::test::TempDir data;
    const Result r = RunStdoutOnly("autoplay --mode waves --levels 3 --data " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scene Home\nscene Waves\nlevel 1 start (Waves)\n"));
    for (const std::string line : {"level 1 complete", "level 2 start (Waves)", "level 2 complete",
                                   "level 3 start (Waves)", "level 3 complete", "levels completed 3 of 3"})
        EXPECT_THAT(r.out, HasSubstr(line)) << r.out;
    EXPECT_THAT(r.out, Not(HasSubstr("level 4 start")));
    EXPECT_THAT(r.out, Not(HasSubstr("coins 0,"))) << "soaked enemies drop coins";

    const Result prefs = RunStdoutOnly("prefs --data " + data.Path().string());
    EXPECT_EQ(prefs.exitCode, 0);
    EXPECT_THAT(prefs.out, HasSubstr("Level-Waves-Mode\tint\t4\n"));
}

TEST(WavesAutoplay, AnUnknownModeIsRefused) {
    engine::test::TempDir data;
    const Result r = RunStdoutOnly("autoplay --mode wave --levels 1 --data " + data.Path().string());
    EXPECT_NE(r.exitCode, 0);
}

}  // namespace
