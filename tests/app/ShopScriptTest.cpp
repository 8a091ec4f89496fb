// The shipped shop-visit script, run by the real executable on a fresh data folder: every `expect pref` holds, and
// what it bought and committed is in the store afterwards.

#include <gmock/gmock.h>

#include <string>

#include "tests/app/RunSoakSquad.h"
#include "tests/common/EngineFixture.h"

namespace {

using ::testing::HasSubstr;

TEST(ShopScriptTest, TheShopVisitPassesOnAFreshPlayerAndIsStored) {
    engine::test::TempDir data;
    const auto script = engine::test::ProjectContentDir() / "scripts" / "shop_visit.script";
    const soak::test::Result run =
        soak::test::RunSoakSquad("script " + script.string() + " --data " + data.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_THAT(run.out, HasSubstr("script passed"));

    const soak::test::Result prefs = soak::test::RunSoakSquad("prefs --data " + data.Path().string());
    EXPECT_THAT(prefs.out, HasSubstr("SelectedPlayerId\tint\t2"));
    EXPECT_THAT(prefs.out, HasSubstr("SelectedWeaponId\tint\t3"));
    EXPECT_THAT(prefs.out, HasSubstr("WATER_COLOR\tint\t2"));
    EXPECT_THAT(prefs.out, HasSubstr("playerLocked4\tint\t1"));
}

}  // namespace
