// The enemy-wave autoplay road on the real content: from a fresh player through the Home quest panel into the
// challenge, to its target, Claim back to Home with the quest panel open and the quest claimed there; what it
// stored; and the same player's next run taking the next enemy-wave quest.

#include <gmock/gmock.h>

#include <string>

#include "tests/app/RunSoakSquad.h"
#include "tests/common/EngineFixture.h"

namespace {

using soak::test::Result;
using soak::test::RunStdoutOnly;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(EnemyWaveAutoplay, AFreshPlayerFinishesTheFirstChallengeClaimsItAndTheStoreShowsTheCounters) {
    engine::test::TempDir data;
    const std::string dataArg = " --data " + data.Path().string();
    const Result r = RunStdoutOnly("autoplay --mode enemywave" + dataArg);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scene Home\nscene EnemyWave\nenemy wave start (Wave8, target 8)\n"
                                 "enemy wave 8/8 kills ("));
    EXPECT_THAT(r.out, HasSubstr("enemy wave claim\nscene Home\nquest panel open\nquest 5 claimed\n"
                                 "coins 150, keys 0\n"));

    const Result prefs = RunStdoutOnly("prefs" + dataArg);
    EXPECT_EQ(prefs.exitCode, 0);
    for (const char* line : {"EnemyWaveKillWave8\tint\t8\n", "SetCurrentQuestAmount Kill8\tint\t8\n",
                             "QuestKillValue\tint\t8\n", "SetQuestCompleted5\tint\t1\n", "TotalCoins\tint\t150\n"})
        EXPECT_THAT(prefs.out, HasSubstr(line)) << prefs.out;
    // Home has acted on the request to open the quest panel.
    EXPECT_THAT(prefs.out, HasSubstr("OpenQuest\tint\t0\n"));

    // The next run leaves the claimed quest alone and takes the next challenge.
    const Result again = RunStdoutOnly("autoplay --mode enemywave" + dataArg);
    EXPECT_EQ(again.exitCode, 0) << again.out;
    EXPECT_THAT(again.out, HasSubstr("enemy wave start (Wave20, target 20)\nenemy wave 20/20 kills ("));
    EXPECT_THAT(again.out, HasSubstr("quest 6 claimed\n"));
    EXPECT_THAT(again.out, Not(HasSubstr("quest 5 claimed")));
}

}  // namespace
