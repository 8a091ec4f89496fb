// Chests, keys and loot: chest progress per completed level, the key wallet, the overlay, and the weighted draw.

#include <gtest/gtest.h>

#include <memory>

#include "engine/content/AssetRegistry.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/Chest.h"
#include "game/frontend/ChestManager.h"
#include "game/frontend/KeyManager.h"
#include "game/frontend/LootTable.h"
#include "game/frontend/PersistantUIManager.h"
#include "tests/common/GameFixture.h"

namespace {

using engine::Prefs;
using game::Chest;
using game::ChestManager;
using game::LootItem;
using game::LootTable;
using game::LootType;
namespace keys = game::keys;

constexpr const char* kPanel = "/PersistantUI/PersistentCanvas/ChestPanel";

// Ownership is stored under the prefix followed by the id: "playerLocked" with id 2 becomes
// "playerLocked2". The tests write that same key to mark an entry as already owned.
LootItem Unlock(LootType type, const char* prefix, int id, float weight) {
    LootItem item;
    item.lootType = type;
    item.lootPrefKey = prefix;
    item.id = id;
    item.dropChance = weight;
    return item;
}
// Coins have an amount and are never treated as owned, so they can be drawn again and again. The
// id keeps its default here; a test that tells entries apart by id must set it itself.
LootItem Coins(int amount, float weight) {
    LootItem item(LootType::Coins, amount);
    item.lootPrefKey = "Coins";
    item.dropChance = weight;
    return item;
}

// Runs the key wallet and the chest overlay together. A completed level raises the chest level,
// which may add a key, and the panel offer then looks at the wallet; opening a chest draws from
// its loot table, takes keys and grants the loot. Levels, keys and coins live in the preferences,
// so tests set them directly.
class ChestTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        LoadScene(R"({"objects": [{"name": "Keys", "template": "KeyWallet"}, {"name": "PersistantUI",
                                   "template": "ChestPanel"}]})");
        Step(2);
    }
    // The registry takes ownership of the table, and chests find it by name through an AssetRef. A
    // test that registers the same name again assigns a new reference afterwards.
    void RegisterTable(const std::string& name, std::vector<LootItem> items) {
        auto table = std::make_unique<LootTable>();
        table->lootItems = std::move(items);
        engine().Assets().RegisterAsset<LootTable>(name, std::move(table));
    }
    Chest& ChestNo(int n) { return Get<Chest>(std::string(kPanel) + "/Chests/Chest" + std::to_string(n)); }
    bool Active(const std::string& path) { return Object(path).ActiveInHierarchy(); }
    /// Level ends as every mode runs them: chest level first, then the panel offer.
    void CompleteLevel() {
        // This order matters: the key earned by this level has to be in the wallet before the
        // offer counts keys. The other way round, level 6 would be offered with one key and the
        // panel would stay shut.
        ChestManager::Instance->IncreaseLevel();
        game::PersistantUIManager::instance->ShowChestRewardPanel();
    }
};

TEST_F(ChestTest, EveryThirdCompletedLevelGrantsAKeyAndTheSixthOpensThePanel) {
    for (int level = 1; level <= 6; ++level) {
        CompleteLevel();
        EXPECT_EQ(keys::Get(keys::ChestLevel), level);
        // Integer division gives 0, 0, 1, 1, 1, 2 over the six levels. The panel opens when the
        // wallet reaches 2, which is also what one chest costs.
        EXPECT_EQ(keys::Get(keys::Keys), level / 3) << level;
        EXPECT_TRUE(log.Contains("Chest Level Inscreased" + std::to_string(level)));
        EXPECT_EQ(Active(kPanel), level == 6) << level;
    }
    EXPECT_TRUE(log.Contains("Added 1 keys. Total Keys: 2"));
    EXPECT_EQ(Get<engine::Text>("/PersistantUI/PersistentCanvas/KeyCounter/Count").text, "2");
    // The key pop-up shows for 2.5 s of real time, also with time stopped.
    EXPECT_TRUE(Active("/PersistantUI/PersistentCanvas/KeyRewardPanel"));
    Advance(2.6);
    EXPECT_FALSE(Active("/PersistantUI/PersistentCanvas/KeyRewardPanel"));
}

TEST_F(ChestTest, OpeningWithThreeKeysSpendsTwoDrawsAndGrantsThenASecondChestIsRefused) {
    RegisterTable("coins_only", {Coins(300, 1.0f)});
    keys::Set(keys::Keys, 3);
    keys::Set(keys::TotalCoins, 10);
    // Both chests get the same coin table, so a second chest opened by mistake would show as 610
    // coins instead of 310.
    ChestNo(1).lootTable = engine::AssetRef<LootTable>("coins_only");
    ChestNo(2).lootTable = engine::AssetRef<LootTable>("coins_only");
    CompleteLevel();  // ChestLevel 1: no key; 3 keys open the panel
    ASSERT_TRUE(Active(kPanel));

    // One opening takes 3 - 2 = 1 keys and adds 300 to the 10 coins. The opened chest can no
    // longer be pressed, though the panel stays open.
    ChestNo(1).OpenChest();
    EXPECT_EQ(keys::Get(keys::Keys), 1);
    EXPECT_EQ(keys::Get(keys::TotalCoins), 310);
    EXPECT_TRUE(log.Contains("Used 2 key(s). Remaining Keys: 1"));
    EXPECT_TRUE(log.Contains("Granted 300 Coins."));
    EXPECT_EQ(Get<engine::Text>(std::string(kPanel) + "/CoinRewardText").text, "+300");
    EXPECT_FALSE(Get<engine::Button>(std::string(kPanel) + "/Chests/Chest1").Interactable());
    EXPECT_FALSE(Active(std::string(kPanel) + "/QuestionMark"));
    Advance(1.2);  // the lid tween runs in real time and lights the shine when done
    EXPECT_TRUE(Active(std::string(kPanel) + "/Chests/Chest1/Shine"));
    EXPECT_TRUE(Active(kPanel));

    // The single key left is below the cost of 2, so the chest refuses with a message and leaves
    // both keys and coins as they were.
    ChestNo(2).OpenChest();
    EXPECT_TRUE(log.Contains("Not enough keys!"));
    EXPECT_EQ(keys::Get(keys::Keys), 1);
    EXPECT_EQ(keys::Get(keys::TotalCoins), 310);

    // Resetting makes an opened chest pressable again and puts out its shine, so the same objects
    // can serve the next offer.
    ChestManager::Instance->ResetChests();
    EXPECT_TRUE(Get<engine::Button>(std::string(kPanel) + "/Chests/Chest1").Interactable());
    EXPECT_FALSE(Active(std::string(kPanel) + "/Chests/Chest1/Shine"));
}

// When the draw finds nothing, OpenChest logs an error and must leave the keys and the button
// untouched; a player does not pay for an empty chest.
TEST_F(ChestTest, NothingLeftToWinKeepsTheKeys) {
    RegisterTable("all_owned", {Unlock(LootType::Character, "playerLocked", 2, 1.0f),
                                Unlock(LootType::Weapon, "weaponLocked", 3, 1.0f)});
    Prefs::SetInt("playerLocked2", 1);
    Prefs::SetInt("weaponLocked3", 1);
    keys::Set(keys::Keys, 2);
    ChestNo(1).lootTable = engine::AssetRef<LootTable>("all_owned");
    ChestNo(1).OpenChest();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Chest HX_Reward Not Found"));
    EXPECT_EQ(keys::Get(keys::Keys), 2);
    EXPECT_TRUE(Get<engine::Button>(std::string(kPanel) + "/Chests/Chest1").Interactable());
}

TEST_F(ChestTest, UnlockLootWritesItsKeyOnce) {
    RegisterTable("glasses", {Unlock(LootType::Glasses, "GlassesLocked", 3, 1.0f), Coins(50, 1.0f)});
    keys::Set(keys::Keys, 2);
    ChestNo(1).lootTable = engine::AssetRef<LootTable>("glasses");
    // The weights total 2, so the draw lands at 0.1 * 2 = 0.2, within the first entry's share of
    // 1, and the glasses are taken rather than the coins.
    engine::Random::Script({0.1f});
    ChestNo(1).OpenChest();
    EXPECT_EQ(Prefs::GetInt("GlassesLocked3"), 1);
    EXPECT_TRUE(log.Contains("Loot granted: Glasses (ID: 3)"));
}

// The draw: r = unit * total over the weights [1, 2, 3] (total 6), walking on past owned non-coin entries.
TEST_F(ChestTest, WeightedDrawPicksTheFirstEntryAtOrAfterTheDrawnPosition) {
    struct Case {
        const char* name;
        std::vector<LootItem> table;
        std::vector<const char*> owned;
        std::vector<float> units;  // scripted draws in [0, 1)
        int expectedId;            // -1: nothing
    };
    // In the order a, b, coin the running sums are 1, 3 and 6. A unit of 0.1 lands at 0.6 and
    // takes a, 0.4 lands at 2.4 and takes b, and 0.9 lands at 5.4 and takes the coins.
    const LootItem a = Unlock(LootType::Character, "playerLocked", 1, 1.0f);
    const LootItem b = Unlock(LootType::Weapon, "weaponLocked", 2, 2.0f);
    LootItem coin = Coins(100, 3.0f);
    // Gives the coins an id distinct from 1 and 2, since the cases compare only ids.
    coin.id = 9;
    // With the coins first the sums are 3, 4 and 6. A unit of 0.9 lands at 5.4 on b; b is owned
    // and nothing follows it, so the draw is repeated, and 0.2 lands at 1.2 on the coins. In the
    // last case all ten scripted units end that way and the result is empty.
    const std::vector<Case> cases = {
        {"low draw takes the first", {a, b, coin}, {}, {0.1f}, 1},
        {"middle draw takes the second", {a, b, coin}, {}, {0.4f}, 2},
        {"high draw takes the coins", {a, b, coin}, {}, {0.9f}, 9},
        {"owned first walks on to the next", {a, b, coin}, {"playerLocked1"}, {0.05f}, 2},
        {"owned items walk on to trailing coins", {a, b, coin}, {"playerLocked1", "weaponLocked2"}, {0.0f}, 9},
        {"coins first, owned tail retries", {coin, a, b}, {"playerLocked1", "weaponLocked2"}, {0.9f, 0.2f}, 9},
        {"every attempt runs off the end",
         {coin, a, b},
         {"playerLocked1", "weaponLocked2"},
         {0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the ownership keys of the previous case; without this, later cases would start
        // with items already owned and walk past them.
        Prefs::DeleteAll();
        for (const char* key : c.owned) Prefs::SetInt(key, 1);
        RegisterTable("case", c.table);
        ChestNo(1).lootTable = engine::AssetRef<LootTable>("case");
        engine::Random::Script(c.units);
        std::optional<LootItem> drawn = ChestNo(1).GetRandomLoot();
        if (c.expectedId < 0) {
            EXPECT_FALSE(drawn.has_value());
        } else {
            ASSERT_TRUE(drawn.has_value());
            EXPECT_EQ(drawn->id, c.expectedId);
        }
    }
}

// The comparison with the running sum is inclusive. Both 0.5 and 1.0 are exact in floating point,
// so this really tests equality; a strict comparison would pick the second entry.
TEST_F(ChestTest, ADrawExactlyOnARunningSumTakesThatEntry) {
    const LootItem a = Unlock(LootType::Character, "playerLocked", 1, 1.0f);
    const LootItem b = Unlock(LootType::Weapon, "weaponLocked", 2, 1.0f);
    RegisterTable("edge", {a, b});
    ChestNo(1).lootTable = engine::AssetRef<LootTable>("edge");
    engine::Random::Script({0.5f});  // r = 1.0 = the first running sum
    std::optional<LootItem> drawn = ChestNo(1).GetRandomLoot();
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->id, 1);
}

TEST_F(ChestTest, SeededDrawsFollowTheWeights) {
    RegisterTable("weights", {Coins(1, 1.0f), Coins(2, 3.0f)});
    ChestNo(1).lootTable = engine::AssetRef<LootTable>("weights");
    // A fixed seed makes the run repeatable. The expected share is 3 / 4, and with 4000 draws the
    // standard deviation is about 0.007, so the tolerance of 0.03 leaves ample room.
    engine::Random::Seed(77);
    int heavy = 0;
    // Drawing directly spends no keys, so the empty wallet does not matter. The result is
    // dereferenced unchecked because a table holding only coins always has something to give. Each
    // comparison adds 0 or 1.
    for (int i = 0; i < 4000; ++i) heavy += ChestNo(1).GetRandomLoot()->amount == 2;
    EXPECT_NEAR(heavy / 4000.0, 0.75, 0.03);
}

// Checks whatever loot tables are registered, so new content is covered without changing the test.
// It is stricter than the loader: a weight of 0 loads without error but fails here, as do eye and
// hair entries.
TEST_F(ChestTest, ShippedLootTablesLoadAndHoldOnlyDisplayableKinds) {
    for (const std::string& name : engine().Assets().Names<LootTable>()) {
        SCOPED_TRACE(name);
        const LootTable* table = engine().Assets().Get<LootTable>(name);
        ASSERT_NE(table, nullptr);
        EXPECT_FALSE(table->lootItems.empty());
        for (const LootItem& item : table->lootItems) {
            EXPECT_NE(item.lootType, LootType::Eyes);
            EXPECT_NE(item.lootType, LootType::Hair);
            EXPECT_GT(item.dropChance, 0.0f);
        }
    }
    EXPECT_TRUE(engine().Assets().LoadErrors().empty());
}

// Loads a second scene that brings its own overlay under the same name. The shared instance must
// still be the manager found at that path, and it must go on counting levels, here from 0 to 1.
TEST_F(ChestTest, ASecondOverlayIsDiscardedAndTheChestManagerStays) {
    LoadScene(R"({"objects": [{"name": "PersistantUI", "template": "ChestPanel"}]})", "Again");
    Step(2);
    ASSERT_TRUE(ChestManager::Instance);
    EXPECT_EQ(ChestManager::Instance.Get(), &Get<ChestManager>("/PersistantUI"));
    CompleteLevel();
    EXPECT_EQ(keys::Get(keys::ChestLevel), 1);
}

}  // namespace
