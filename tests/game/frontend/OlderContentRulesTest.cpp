// The limits the older screens' content must keep: prices and indexes from 0, and an offer interval from 0.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/content/ReadContext.h"
#include "game/frontend/older/UnlockAllSettings.h"
#include "tests/common/ContentRuleCases.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// Feeds wrong values to the content reader and compares the exact messages it reports. One test
// runs small component snippets through a shared rule checker; the other reads a settings object
// directly, so that the value left in the field can be checked as well.
class OlderContentRulesTest : public engine::test::GameFixture {};

TEST_F(OlderContentRulesTest, PricesAndIndexesKeepTheirLimits) {
    // The first snippet holds price 0 and id 0, the lowest values the limits allow, while -1 is
    // the nearest value below them.
    const engine::test::ContentRuleCase cases[] = {
        {R"({"type": "ItemLockController", "itemType": "WEAPON", "price": 0, "id": 0})", ""},
        {R"({"type": "ItemLockController", "price": -300})", "price: must be at least 0, got -300"},
        {R"({"type": "ItemLockController", "id": -1})", "id: must be at least 0, got -1"},
        {R"({"type": "ItemLockController", "itemType": "CAR"})",
         "itemType: unknown ItemType value \"CAR\" (one of WEAPON, PLAYER)"},
        {R"({"type": "LevelSelectionButton", "ItemId": -1})", "ItemId: must be at least 0, got -1"},
        {R"({"type": "LevelSelectionButtonsHandler", "UnlockPrice": -1})", "UnlockPrice: must be at least 0, got -1"},
    };
    engine::test::ExpectContentRuleErrors(engine(), cases);
}

TEST_F(OlderContentRulesTest, ANegativeOfferIntervalKeepsTheDefault) {
    engine::ReadContext context(engine(), "content/assets/unlockoffers.json");
    const auto settings = UnlockAllSettings::FromJson(
        nlohmann::json::parse(R"({"unlockAllLevelsDialogRegenarationInterval": -3})"), context);
    // A bad value does not make the read fail: the object still comes back, with the field at 3
    // and the problem in the context's list.
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->unlockAllLevelsDialogRegenarationInterval, 3);
    // ElementsAre matches the whole list, so a second message would fail the test too.
    EXPECT_THAT(context.Errors(),
                ElementsAre("content/assets/unlockoffers.json: "
                            "/unlockAllLevelsDialogRegenarationInterval: must be at least 0, got -3"));
}

}  // namespace
}  // namespace game
