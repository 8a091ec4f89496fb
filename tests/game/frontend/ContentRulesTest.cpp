// The limits content must keep in the front end: level ids from 1, prices, costs and rewards from 0, a level list
// with levels, and loot that grants no negative coins.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/content/ReadContext.h"
#include "game/frontend/AddonType.h"
#include "game/frontend/BundleUnlockChecker.h"
#include "game/frontend/LootTable.h"
#include "tests/common/ContentRuleCases.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// Adds nothing to the base fixture, which supplies the engine that the content readers need; the
// tests feed them JSON written inline.
class FrontendContentRulesTest : public engine::test::GameFixture {};

TEST_F(FrontendContentRulesTest, LevelListsPricesAndRewardsKeepTheirLimits) {
    // Each case pairs a component with the error it must produce, and an empty string means it is
    // accepted. The first one sits on the limits, id 1 and value 0. List positions in the messages
    // count from 0.
    const engine::test::ContentRuleCase cases[] = {
        {R"({"type": "LevelSelection", "levels": [{"id": 1, "coinValue": 0}, {"id": 2, "coinValue": 500}]})", ""},
        {R"({"type": "LevelSelection", "levels": [{"id": 0}]})", "levels/0/id: must be at least 1, got 0"},
        {R"({"type": "LevelSelection", "levels": [{"id": 1, "coinValue": -500}]})",
         "levels/0/coinValue: must be at least 0, got -500"},
        {R"({"type": "LevelSelection", "levels": []})", "levels: must not be empty"},
        {R"({"type": "ChestManager", "requiredKeysToOpenChest": -1})",
         "requiredKeysToOpenChest: must be at least 0, got -1"},
        {R"({"type": "WatchVideo", "coinsToAdd": -100})", "coinsToAdd: must be at least 0, got -100"},
    };
    engine::test::ExpectContentRuleErrors(engine(), cases);
}

// A bad value does not discard the entry or the table: the field keeps its default, amount 0 and
// weight 1, and the error is recorded.
TEST_F(FrontendContentRulesTest, LootWithNegativeCoinsOrWeightKeepsItsDefaults) {
    engine::ReadContext context(engine(), "content/assets/loots.json");
    const auto table = LootTable::FromJson(
        nlohmann::json::parse(R"({"lootItems": [{"lootType": "Coins", "amount": -5, "dropChance": -1}]})"), context);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->lootItems.size(), 1u);
    EXPECT_EQ(table->lootItems[0].amount, 0);
    EXPECT_FLOAT_EQ(table->lootItems[0].dropChance, 1.0f);
    // ElementsAre also fixes the number and order of the errors: both are reported in one pass,
    // amount first, each starting with the path given to the context.
    EXPECT_THAT(context.Errors(),
                ElementsAre("content/assets/loots.json: /lootItems/0/amount: must be at least 0, got -5",
                            "content/assets/loots.json: /lootItems/0/dropChance: must be at least 0, "
                            "got -1"));
}

// Content names enum values by their names: each enum a scene can name must know them.
TEST(FrontendEnumNamesTest, EnumsNamedByContentResolveTheirNames) {
    EXPECT_EQ(engine::EnumName(AddonType::Hair), "Hair");
    EXPECT_EQ(engine::EnumName(BundleUnlockChecker::BundleType::Eyes), "Eyes");
    // Looks up the other way, from name to number, and pins Weapon to 1; reordering the enum would
    // fail here.
    EXPECT_EQ(engine::EnumInfoOf<BundleUnlockChecker::BundleType>()->ValueOf("Weapon"), 1);
}

}  // namespace
}  // namespace game
