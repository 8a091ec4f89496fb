// The executable's command line: option placement, bad input, and the prefs listing.

#include <gmock/gmock.h>

#include <string>

#include "engine/prefs/PrefStore.h"
#include "tests/app/RunSoakSquad.h"
#include "tests/common/EngineFixture.h"

namespace {

using soak::test::Result;
using soak::test::RunSoakSquad;

TEST(App, PrefsListsEveryKeySortedWithTypeAndValueEitherSideOfTheSubcommand) {
    engine::test::TempDir data;
    {
        auto store = engine::PrefStore::Open(data.Path() / "prefs.db");
        store->SetInt("TotalCoins", 250);
        store->SetFloat("musicVolume", 0.5f);
        store->SetString("LocalizedFileName", "localizedText_en");
        store->Save();
    }
    const std::string expected =
        "LocalizedFileName\tstring\tlocalizedText_en\nTotalCoins\tint\t250\nmusicVolume\tfloat\t0.5\n";
    Result before = RunSoakSquad("--data " + data.Path().string() + " prefs");
    Result after = RunSoakSquad("prefs --data " + data.Path().string());
    EXPECT_EQ(before.exitCode, 0);
    EXPECT_EQ(before.out, expected);
    EXPECT_EQ(after.out, expected);
}

TEST(App, BadOptionsAndUnknownScenesExitNonZero) {
    engine::test::TempDir data;
    for (const std::string args : {"", "--bogus prefs", "run-scene", "run-scene Boot --seconds abc", "fly"}) {
        Result r = RunSoakSquad(args);
        EXPECT_NE(r.exitCode, 0) << args;
        EXPECT_THAT(r.out, ::testing::HasSubstr("Usage")) << args;
    }
    Result r = RunSoakSquad("--data " + data.Path().string() + " run-scene Nowhere --seconds 1");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_THAT(r.out, ::testing::HasSubstr("\"Nowhere\""));
}

TEST(App, RunsTheBootSceneAndChecksContent) {
    engine::test::TempDir data;
    Result run = RunSoakSquad("--data " + data.Path().string() + " run-scene Boot --seconds 1");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_THAT(run.out, ::testing::HasSubstr("ran Boot for 1 s (60 frames)"));
    Result check = RunSoakSquad("check-content");
    EXPECT_EQ(check.exitCode, 0) << check.out;
}

TEST(App, AutoplayWithAFreshPlayerBootsThroughHomeAndPlaysCoverLevelOne) {
    engine::test::TempDir data;
    Result r = RunSoakSquad("autoplay --levels 1 --data " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_THAT(r.out, ::testing::HasSubstr("scene Home\nscene CoverSceneUpdate\nlevel 1 start (CasualMode)\n"));
    EXPECT_THAT(r.out, ::testing::HasSubstr("level 1 complete"));
}

}  // namespace
