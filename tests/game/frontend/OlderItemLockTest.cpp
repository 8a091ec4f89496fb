// The lock controller of the older character and weapon screens on a one-item stage: which look the stored keys
// give, what a purchase takes and writes, and the free first item.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/older/ItemLockController.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::Prefs;

// Checks one lock controller against stored preferences on a stage built from inline JSON. The
// stage holds the item under test, with id 1 and its two looks wired up, and a second controller
// with id 0 and no UI references. The tests write keys and fields, call CheckItem so that the
// controller reads them again, and then compare its flag, the look on screen, the coins and the
// stored key.
constexpr const char* kStage = R"({"objects": [
  {"name": "Item", "components": [{"type": "ItemLockController", "prefix": "TestItem", "id": 1,
     "ItemPriceText": "@/Canvas/Locked/Price:Text", "purchaseButton": "@/Canvas/Locked/Buy",
     "ItemUnlockedUI": "@/Canvas/Unlocked:RectTransform", "ItemLockedUI": "@/Canvas/Locked:RectTransform"}]},
  {"name": "Free", "components": [{"type": "ItemLockController", "prefix": "TestItem", "id": 0}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Unlocked", "components": [{"type": "RectTransform"}]},
    {"name": "Locked", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Price", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"name": "Buy", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}]}
]})";

class OlderItemLockTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        LoadScene(kStage);
        Step(2);
    }
    ItemLockController& Item() { return Get<ItemLockController>("/Item"); }
    // A look counts as shown when its anchored position is (0, 0), so the looks are told apart by
    // where they sit, not by an active flag. The price and the buy button, however, are switched
    // on and off together with the locked look. A failed check in here is recorded against the
    // running test, which still carries on with the returned value.
    bool LockedLookShown() {
        const bool locked = Get<engine::RectTransform>("/Canvas/Locked").AnchoredPosition() == engine::Vec2(0, 0);
        const bool unlocked = Get<engine::RectTransform>("/Canvas/Unlocked").AnchoredPosition() == engine::Vec2(0, 0);
        EXPECT_NE(locked, unlocked) << "exactly one look sits on screen";
        EXPECT_EQ(Object("/Canvas/Locked/Buy").ActiveSelf(), locked);
        EXPECT_EQ(Object("/Canvas/Locked/Price").ActiveSelf(), locked);
        return locked;
    }
};

TEST_F(OlderItemLockTest, StoredKeysPickTheLook) {
    struct Case {
        ItemType type;
        int ownKey;
        int allWeapons;
        bool locked;
    };
    const std::vector<Case> cases = {
        {ItemType::PLAYER, 0, 0, true},  {ItemType::PLAYER, 1, 0, false},
        {ItemType::PLAYER, 0, 1, true},  // the weapons' unlock-all never opens a character
        {ItemType::WEAPON, 0, 0, true},  {ItemType::WEAPON, 1, 0, false},
        {ItemType::WEAPON, 0, 1, false},  // every weapon open, whatever its own key holds
        {ItemType::PLAYER, 2, 0, true},   // only 1 means unlocked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " key " << c.ownKey << " all "
                                        << c.allWeapons);
        Item().itemType = c.type;
        Item().price = 300;
        Prefs::SetInt("TestItem1", c.ownKey);
        keys::Set(keys::UnlockedAllWeapons, c.allWeapons);
        // The keys and fields were changed behind the controller's back, so it has to look at them
        // again before anything is compared.
        Item().CheckItem();
        EXPECT_EQ(Item().isLocked, c.locked);
        EXPECT_EQ(LockedLookShown(), c.locked);
        if (c.locked) {
            EXPECT_EQ(Get<engine::Text>("/Canvas/Locked/Price").text, "300");
        }
    }
}

TEST_F(OlderItemLockTest, PurchaseTakesThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int price;
        int coins;
        bool bought;
        int coinsAfter;
    };
    // The third row misses by one coin: 299 against 300 leaves both the balance and the key as
    // they were. The second row spends the balance down to 0, and the last shows that a price of 0
    // is still a real purchase that writes the key.
    const std::vector<Case> cases = {
        {300, 1000, true, 700}, {300, 300, true, 0}, {300, 299, false, 299}, {0, 0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "price " << c.price << " coins " << c.coins);
        // A bought row leaves 1 under this key, and the next row has to start locked again.
        Prefs::DeleteKey("TestItem1");
        keys::Set(keys::TotalCoins, c.coins);
        Item().price = c.price;
        Item().CheckItem();
        EXPECT_EQ(Item().Purchase(), c.bought);
        EXPECT_EQ(keys::Get(keys::TotalCoins), c.coinsAfter);
        EXPECT_EQ(Prefs::GetInt("TestItem1", 0), c.bought ? 1 : 0);
        EXPECT_EQ(LockedLookShown(), !c.bought);
    }
}

TEST_F(OlderItemLockTest, TheFirstItemIsFreeAndWrittenAtStart) {
    // Nothing is called here: the two frames in SetUp are enough for the controller with id 0 to
    // store its 1.
    EXPECT_EQ(Prefs::GetInt("TestItem0", 0), 1);
    EXPECT_FALSE(Get<ItemLockController>("/Free").isLocked);
    EXPECT_EQ(Prefs::GetInt("TestItem1", 0), 0) << "other items are not touched";
}

}  // namespace
}  // namespace game
