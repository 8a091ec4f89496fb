// The character and weapon shops on the real panel templates: first run, prices and the bulk discount, coin and
// advert purchases, buy-all, commits, the quest path and the in-level shop's closing.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Prefs.h"
#include "engine/services/testing/ServiceFakes.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInput.h"
#include "game/ads/AdmobManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/CoverShopLink.h"
#include "game/frontend/PlayerPurchases.h"
#include "game/frontend/PlayersSelection.h"
#include "game/frontend/WeaponPurchases.h"
#include "game/frontend/WeaponSelector.h"
#include "tests/common/GameFixture.h"

namespace {

using engine::Prefs;
using engine::UiInput;
using game::PlayerPurchases;
using game::PlayersSelection;
using game::WeaponPurchases;
using game::WeaponSelector;
namespace keys = game::keys;

// Runs the character and weapon shops through the taps a player makes, then compares the stored
// keys, the coins and the visible controls. Most cases open a scene with both panel templates,
// show an item by its toggle, press a button and read the preferences back. Showing, owning and
// committing an item are separate states kept under separate keys, and the two shops differ in
// when a shown item becomes the one in use. The last cases replace the templates with a bare
// selector and purchases pair, to reach gun ids and preview spawners the panels do not offer.
constexpr const char* kChars = "/Canvas/CharacterShopPanel";
constexpr const char* kGuns = "/Canvas/WeaponShopPanel";

// The Shop object is here for its coins text, where a refused purchase shows its notice. The two
// panels sit under a canvas of their own, which gives the paths above.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdmobManager", "isTestMode": true, "isLoadAdmobRewarded": true,
                                  "_admobRewardedIdTest": "test-rewarded", "_admobRewardedIdReal": "live-rewarded"}]},
  {"name": "Shop", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
     {"type": "IAPCanvasHandler", "coinsDonorText": "@/Shop/CoinsText"}],
   "children": [{"name": "CoinsText", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text"},
                 {"type": "AnimateText", "alphaValue": 1}]}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [{"template": "CharacterShopPanel", "name": "CharacterShopPanel"},
                {"template": "WeaponShopPanel", "name": "WeaponShopPanel"}]}
]})";

std::string Path(const char* panel, const std::string& rest) {
    return std::string(panel) + "/" + rest;
}

class ShopTest : public engine::test::GameFixture {
protected:
    void SetUp() override { Open(); }
    void Open() {
        LoadScene(kScene);
        // The first-run test reads its keys straight after this, so the panels must have written
        // their defaults by the end of these two frames.
        Step(2);
    }
    PlayersSelection& Chars() { return Get<PlayersSelection>(kChars); }
    WeaponSelector& Guns() { return Get<WeaponSelector>(kGuns); }
    bool Active(const std::string& path) { return Object(path).ActiveInHierarchy(); }
    std::string Text(const std::string& path) { return Get<engine::Text>(path).text; }
    // A fatal assertion leaves only the function it stands in, so after a failed tap the calling
    // test still runs on; the path in the message tells which tap it was.
    void Tap(const std::string& path) { ASSERT_TRUE(UiInput::Tap(path)) << path; }
    void WaitForRewardedAd() {
        for (int i = 0; i < 600 && !game::AdmobManager::Instance->IsRewardedAdReady(); ++i) Step();
        // Checked again after the loop, because the loop also ends when its 600 frames run out.
        ASSERT_TRUE(game::AdmobManager::Instance->IsRewardedAdReady());
    }
    /// Taps through the buy button and the popup's yes, then lets the unlock show.
    void BuyShown(const char* panel, bool all) {
        // The buy button only opens the popup; the yes button is what carries the purchase out, so
        // both taps are needed in this order.
        Tap(Path(panel, all ? "BuyAllBar/BuyAllButton" : "LockedUI/BuyButton"));
        Tap(Path(panel, "AreYouSurePopUp/YesButton"));
        AdvanceScaled(0.2);
    }

    /// A key as the game reads it (the selections read 1 until written).
    static int Read(const std::string& key) {
        // Without this default, a selection that was never written would read 0, which is no
        // item's id. The zero-based SelectedPlayer and SelectedWeapon keys are left out, since 0
        // there already means the first item.
        const bool selection = key == "SelectedPlayerId" || key == "SelectedWeaponId" || key == "SelectedBulletId";
        return Prefs::GetInt(key, selection ? 1 : 0);
    }

    engine::test::ServiceFakes fakes;
};

// The discount is 30 % of the sum and depends on how many prices are passed in. Five prices of
// 1000 cost 3500 as characters but the full 5000 as guns; six of 500 sum to 3000 and cost 2100 in
// both shops.
TEST(ShopPrices, BulkDiscountStartsAtFiveCharactersAndSixGuns) {
    struct Case {
        std::vector<int> prices;
        int characters;
        int guns;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{1000, 1000, 1000, 1000}, 4000, 4000},
        {{1000, 1000, 1000, 1000, 1000}, 3500, 5000},
        {{333, 333, 333, 333, 333}, 1165, 1665},  // 1665 less 499.5: truncated, not rounded
        {{500, 500, 500, 500, 500}, 1750, 2500},
        {{500, 500, 500, 500, 500, 500}, 2100, 2100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayersSelection::BulkPrice(c.prices), c.characters) << c.prices.size() << " prices";
        EXPECT_EQ(WeaponSelector::BulkPrice(c.prices), c.guns) << c.prices.size() << " prices";
    }
}

TEST_F(ShopTest, FirstRunFreesCharacterOneGunsOneAndTwoAndColourOne) {
    EXPECT_EQ(Prefs::GetInt(keys::PlayerLocked(1)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::PlayerLocked(2)), 0);
    EXPECT_EQ(keys::Get(keys::SelectedPlayerId), 1);
    EXPECT_EQ(keys::Get(keys::LastSelectedPlayerId), 1);
    EXPECT_TRUE(Get<engine::Toggle>(Path(kChars, "Content/PlayerToggle1")).IsOn());
    EXPECT_TRUE(Active(Path(kChars, "Stage/Model1")));
    EXPECT_EQ(Text(Path(kChars, "Name")), "Kid1");
    EXPECT_EQ(Prefs::GetInt(keys::WeaponLocked(1)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::WeaponLocked(2)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::WeaponLocked(3)), 0);
    EXPECT_EQ(keys::Get(keys::SelectedWeaponId), 1);
    EXPECT_EQ(keys::Get(keys::SelectedBulletId), 1);
    // The fallback of -1 proves that the key was really written. The stored value is the colour id
    // less one, so colour 1 gives 0.
    EXPECT_EQ(Prefs::GetInt("WATER_COLOR", -1), 0);
    EXPECT_TRUE(Active(Path(kGuns, "Colours/Colour1/Chosen")));
    // The shipped tables' bulk prices: characters 2..6 (4300 less 30 %), guns 3..6 (no discount with four).
    EXPECT_EQ(Chars().GetAllPlayerCoinsValue(), 3010);
    EXPECT_EQ(Guns().GetAllWeaponCoinsValue(), 2150);
}

// (stored keys, action) -> (keys written, coins), through the panels' buttons.
TEST_F(ShopTest, PurchaseTable) {
    // The expected map lists only the keys that matter to a case; a key left out is not checked.
    // Since Read fills in defaults, an expected 0, or a 1 for a selection, also holds when the key
    // was never written.
    struct Case {
        const char* name;
        int coins;
        std::function<void()> action;
        std::map<std::string, int> expected;
        int coinsAfter;
    };
    auto showChar = [this](int id) { Tap(Path(kChars, "Content/PlayerToggle" + std::to_string(id))); };
    auto showGun = [this](int id) { Tap(Path(kGuns, "Content/WeaponToggle" + std::to_string(id))); };
    // The starting coins imply the prices: character 2 costs 300 (1000 to 700) and gun 3 costs 250
    // (300 to 50). Buying a character leaves SelectedPlayerId at 1 until the select button is
    // tapped, while buying a gun moves SelectedWeaponId at once and leaves only SelectedWeapon to
    // the commit. Weapon2 and SelectedWeapon count from zero, so both stand for gun 3 when they
    // carry a 2.
    const std::vector<Case> cases = {
        {"buy character 2",
         1000,
         [&] {
             showChar(2);
             BuyShown(kChars, false);
         },
         {{"playerLocked2", 1}, {"playerLocked3", 0}, {"SelectedPlayerId", 1}},
         700},
        {"character 3 short of coins",
         499,
         [&] {
             showChar(3);
             BuyShown(kChars, false);
         },
         {{"playerLocked3", 0}},
         499},
        {"buy and commit character 2",
         300,
         [&] {
             showChar(2);
             BuyShown(kChars, false);
             Tap(Path(kChars, "UnlockedUI/SelectButton"));
         },
         {{"playerLocked2", 1}, {"SelectedPlayerId", 2}, {"LastSelectedPlayerId", 2}, {"SelectedPlayer", 1}},
         0},
        {"buy all characters",
         3010,
         [&] {
             showChar(4);
             BuyShown(kChars, true);
         },
         {{"playerLocked2", 1}, {"playerLocked6", 1}, {"AllPlayersUnlocked", 1}, {"SelectedPlayerId", 1}},
         0},
        {"buy all characters short by one",
         3009,
         [&] {
             showChar(4);
             BuyShown(kChars, true);
         },
         {{"playerLocked2", 0}, {"AllPlayersUnlocked", 0}},
         3009},
        {"buy gun 3 makes it the gun in use",
         300,
         [&] {
             showGun(3);
             BuyShown(kGuns, false);
         },
         {{"weaponLocked3", 1}, {"Weapon2", 1}, {"SelectedWeaponId", 3}, {"SelectedWeapon", 0}},
         50},
        {"buy gun 3 and commit",
         250,
         [&] {
             showGun(3);
             BuyShown(kGuns, false);
             Tap(Path(kGuns, "UnlockedUI/SelectButton"));
         },
         {{"SelectedWeaponId", 3}, {"SelectedWeapon", 2}, {"LastSelectedWeaponId", 3}},
         0},
        {"gun 6 short of coins",
         899,
         [&] {
             showGun(6);
             BuyShown(kGuns, false);
         },
         {{"weaponLocked6", 0}, {"SelectedWeaponId", 1}},
         899},
        {"buy all guns",
         2150,
         [&] {
             showGun(5);
             BuyShown(kGuns, true);
         },
         {{"weaponLocked3", 1},
          {"weaponLocked6", 1},
          {"AllWeaponsUnlocked", 1},
          {"UnlockedAllWeapons", 1},
          {"SelectedWeaponId", 5}},
         0},
        {"tapping a free gun uses it without a commit",
         0,
         [&] { showGun(2); },
         {{"SelectedWeaponId", 2}, {"SelectedWeapon", 0}},
         0},
        {"colour 4", 0, [&] { Tap(Path(kGuns, "Colours/Colour4")); }, {{"SelectedBulletId", 4}, {"WATER_COLOR", 3}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preferences outlive a scene, so they are wiped before the reopening; each case then
        // starts from first-run defaults and not from what the case before it bought.
        Prefs::DeleteAll();
        Restart(false);
        Open();
        // Set after the wipe, which would otherwise remove the coins too.
        keys::Set(keys::TotalCoins, c.coins);
        c.action();
        for (const auto& [key, value] : c.expected) EXPECT_EQ(Read(key), value) << key;
        EXPECT_EQ(keys::Get(keys::TotalCoins), c.coinsAfter);
    }
}

// With 10 coins against a price of 1200 the refusal must leave the panel usable: the locked
// controls stay up, and the same popup can be opened again, now with the bulk price of 3010.
TEST_F(ShopTest, ShortOfCoinsShowsTheNoticeAndKeepsTheLockedControls) {
    keys::Set(keys::TotalCoins, 10);
    Tap(Path(kChars, "Content/PlayerToggle5"));
    Tap(Path(kChars, "LockedUI/BuyButton"));
    EXPECT_EQ(Text(Path(kChars, "AreYouSurePopUp/Price")), "1200");
    Tap(Path(kChars, "AreYouSurePopUp/YesButton"));
    EXPECT_EQ(Text("/Shop/CoinsText"), " Not Enough Coins!");
    EXPECT_TRUE(Active(Path(kChars, "LockedUI")));
    EXPECT_TRUE(Active(Path(kChars, "BuyAllBar")));
    Tap(Path(kChars, "BuyAllBar/BuyAllButton"));
    EXPECT_EQ(Text(Path(kChars, "AreYouSurePopUp/Price")), "3010");
}

// No outcome is scripted, so the case relies on the fake service paying the reward by default. The
// unlock must go to character 4 alone, cost no coins and leave the committed character at 1.
TEST_F(ShopTest, RewardedAdvertUnlocksTheCharacterItWasAskedForOnce) {
    WaitForRewardedAd();
    Tap(Path(kChars, "Content/PlayerToggle4"));
    Tap(Path(kChars, "Stage/Model4/WatchAdButton"));
    // The reward arrives some frames after the tap, so this steps until the lock opens, for at
    // most 120 frames. The scaled time after it lets the panel swap to its unlocked controls.
    for (int i = 0; i < 120 && PlayersSelection::IsLocked(4); ++i) Step();
    AdvanceScaled(0.2);
    EXPECT_FALSE(PlayersSelection::IsLocked(4));
    EXPECT_TRUE(PlayersSelection::IsLocked(3));
    EXPECT_TRUE(Active(Path(kChars, "UnlockedUI")));
    EXPECT_EQ(keys::Get(keys::SelectedPlayerId), 1);
    EXPECT_EQ(keys::Get(keys::TotalCoins), 0);
}

TEST_F(ShopTest, RewardedAdvertUnlocksAGunAndMakesItTheGunInUse) {
    WaitForRewardedAd();
    Tap(Path(kGuns, "Content/WeaponToggle6"));
    Tap(Path(kGuns, "Stage/Model6/WatchAdButton"));
    for (int i = 0; i < 120 && WeaponSelector::IsLocked(6); ++i) Step();
    AdvanceScaled(0.2);
    EXPECT_EQ(Prefs::GetInt(keys::WeaponLocked(6)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::Weapon(5)), 1);
    EXPECT_EQ(keys::Get(keys::SelectedWeaponId), 6);
    // The Weapon key of gun 6 is numbered 5, so this makes sure that index was not taken for the
    // id of gun 5.
    EXPECT_TRUE(WeaponSelector::IsLocked(5));
}

// After one commit the select button does nothing more until the panel is reopened, so character 3
// is ignored at first and character 2 stays. Hiding and showing the panel allows the next commit,
// which stores 3 - 1 = 2 in SelectedPlayer.
TEST_F(ShopTest, SelectCommitsOncePerOpeningOfThePanel) {
    // Written straight to the preferences, so both characters are owned without going through a
    // purchase.
    Prefs::SetInt(keys::PlayerLocked(2), 1);
    Prefs::SetInt(keys::PlayerLocked(3), 1);
    Tap(Path(kChars, "Content/PlayerToggle2"));
    Tap(Path(kChars, "UnlockedUI/SelectButton"));
    EXPECT_EQ(keys::Get(keys::SelectedPlayerId), 2);
    Tap(Path(kChars, "Content/PlayerToggle3"));
    Tap(Path(kChars, "UnlockedUI/SelectButton"));
    EXPECT_EQ(keys::Get(keys::SelectedPlayerId), 2);
    Object(kChars).SetActive(false);
    Object(kChars).SetActive(true);
    Tap(Path(kChars, "Content/PlayerToggle3"));
    Tap(Path(kChars, "UnlockedUI/SelectButton"));
    EXPECT_EQ(keys::Get(keys::SelectedPlayer), 2);
}

TEST_F(ShopTest, ClosingTheInLevelShopCommitsTheShownCharacterButNeverALockedOne) {
    Prefs::SetInt(keys::PlayerLocked(3), 1);
    Tap(Path(kChars, "Content/PlayerToggle2"));
    // Character 2 is on show but still locked, so closing must leave the committed id at 1.
    game::CoverShopLink::OnShopClosed.Raise();
    EXPECT_EQ(keys::Get(keys::SelectedPlayerId), 1);
    Tap(Path(kChars, "Content/PlayerToggle3"));
    game::CoverShopLink::OnShopClosed.Raise();
    EXPECT_EQ(keys::Get(keys::SelectedPlayerId), 3);
    EXPECT_EQ(keys::Get(keys::SelectedPlayer), 2);
    Object(kChars).SetActive(false);
    Prefs::SetInt(keys::PlayerLocked(2), 1);
    // Called directly because the panel is now inactive. Character 2 is unlocked and chosen here,
    // so the only thing that can keep the id at 3 is the panel ignoring the event.
    Chars().SelectPlayer(2);
    game::CoverShopLink::OnShopClosed.Raise();
    EXPECT_EQ(keys::Get(keys::SelectedPlayerId), 3) << "a hidden panel does not listen";
}

// After the restart the panel has to take its toggle from the stored choice. If it opened on
// character 1 instead, closing the in-level shop would commit that one over character 3.
TEST_F(ShopTest, ALaterStartKeepsTheCommittedCharacter) {
    Prefs::SetInt(keys::PlayerLocked(3), 1);
    Tap(Path(kChars, "Content/PlayerToggle3"));
    Tap(Path(kChars, "UnlockedUI/SelectButton"));
    Restart();
    Open();
    EXPECT_EQ(keys::Get(keys::LastSelectedPlayerId), 3);
    EXPECT_EQ(keys::Get(keys::SelectedPlayerId), 3);
    EXPECT_TRUE(Get<engine::Toggle>(Path(kChars, "Content/PlayerToggle3")).IsOn());
    // Closing the in-level shop before anything else is shown keeps character 3.
    game::CoverShopLink::OnShopClosed.Raise();
    EXPECT_EQ(keys::Get(keys::SelectedPlayerId), 3);
}

TEST_F(ShopTest, AQuestOpensThePanelOnItsCharacterAndGunAndClearsTheQuestKeys) {
    Restart(false);
    // The quest keys go in between the restart and the opening, because the panel reads and clears
    // them as it starts.
    keys::Set(keys::IsComesFromQuest, 1);
    keys::Set(keys::QuestUnlockId, 4);
    Open();
    EXPECT_TRUE(Active(Path(kChars, "Stage/Model4")));
    EXPECT_EQ(Text(Path(kChars, "Name2")), "Kid4");
    EXPECT_EQ(keys::Get(keys::IsComesFromQuest), 0);
    EXPECT_EQ(keys::Get(keys::QuestUnlockId), 0);
    EXPECT_EQ(keys::Get(keys::LastSelectedPlayerId), 4);
    // The quest only puts character 4 on show and remembers it as last selected; the committed
    // character does not change.
    EXPECT_EQ(keys::Get(keys::SelectedPlayerId), 1);
}

// An unknown id is logged and leaves no model on the stage, not even the one shown before.
TEST_F(ShopTest, UnknownIdsLogAndHideEveryModel) {
    Chars().SelectPlayer(42);
    Guns().SelectWeapon(43);
    EXPECT_TRUE(log.Contains("No player Found With Id: 42"));
    EXPECT_TRUE(log.Contains("No weapon Found With Id: 43"));
    for (int id = 1; id <= 6; ++id) {
        EXPECT_FALSE(Active(Path(kChars, "Stage/Model" + std::to_string(id))));
        EXPECT_FALSE(Active(Path(kGuns, "Stage/Model" + std::to_string(id))));
    }
    Guns().SelectBullet(9);
    // An unknown colour keeps the stored id but still takes the chosen mark off colour 1, so the
    // mark and the key differ here.
    EXPECT_EQ(keys::Get(keys::SelectedBulletId), 1);
    EXPECT_FALSE(Active(Path(kGuns, "Colours/Colour1/Chosen")));
}

// A stand-in preview spawner counting its volleys.
class CountingSpawner final : public engine::Component {
    SOAK_COMPONENT(CountingSpawner)
public:
    int volleys = 0;
    void SpawnThreeBullets() { ++volleys; }
};
// Listing the method as an operation lets the selector call it on whatever component the scene's
// bulletSpawners refer to, without knowing this type.
REFLECT_COMPONENT(CountingSpawner, OPERATIONS(SpawnThreeBullets));

class WeaponFixtureTest : public engine::test::GameFixture {
protected:
    WeaponFixtureTest() {
        // Registered in the constructor, before a test body loads the scene, because the scene
        // names this component type and the loader must be able to create it.
        AddRegistration([](engine::ComponentRegistry& registry) { registry.Add<CountingSpawner>(); });
    }
    engine::test::ServiceFakes fakes;
};

// A small table with a gun id above the settings' fixed unlock range, and two preview spawners (one hidden).
constexpr const char* kSmallGunScene = R"({"objects": [
  {"name": "Spawner", "components": [{"type": "CountingSpawner"}]},
  {"name": "HiddenSpawner", "active": false, "components": [{"type": "CountingSpawner"}]},
  {"name": "Guns", "components": [
     {"type": "WeaponSelector", "weaponPurchases": "@/Guns:WeaponPurchases",
      "weapons": [{"name": "Starter", "id": 1, "coinValue": 0}, {"name": "Big", "id": 20, "coinValue": 100}],
      "bullets": [{"name": "Blue", "id": 1}, {"name": "Red", "id": 2}],
      "bulletSpawners": ["@/Spawner:CountingSpawner", "@/HiddenSpawner:CountingSpawner"]},
     {"type": "WeaponPurchases", "weaponSelector": "@/Guns:WeaponSelector"}]}
]})";

// Gun 1 is free, so buying all comes to the price of gun 20 alone: 100 coins, with no discount for
// a single gun. The unlock has to follow the table's own ids, or gun 20 would stay locked after
// being paid for.
TEST_F(WeaponFixtureTest, BuyAllUnlocksAGunAboveTheFixedRangeAndItCanBeCommitted) {
    LoadScene(kSmallGunScene);
    Step(2);
    keys::Set(keys::TotalCoins, 100);
    auto& purchases = Get<WeaponPurchases>("/Guns");
    purchases.PurchaseAllWeaponsWithCoins();
    // The first call only makes the request; the coins are taken and the guns unlocked once it is
    // agreed to.
    purchases.AgreedForPurchasing();
    EXPECT_EQ(keys::Get(keys::TotalCoins), 0);
    EXPECT_EQ(Prefs::GetInt(keys::WeaponLocked(20)), 1);
    auto& selector = Get<WeaponSelector>("/Guns");
    selector.SelectWeapon(20);
    selector.SaveSelection();
    // The committed index is the id less one, even where the table has gaps: gun 20 is second in
    // the list but is stored as 19, not 1.
    EXPECT_EQ(keys::Get(keys::SelectedWeapon), 19);
    EXPECT_EQ(keys::Get(keys::LastSelectedWeaponId), 20);
}

// Restoring the stored colour at the start counts as the first choice and must stay silent. The
// two explicit choices then give one volley each, 2 in all, and the inactive spawner is passed
// over both times.
TEST_F(WeaponFixtureTest, TheFirstColourChoiceFiresNoPreviewAndLaterOnesFireOnActiveSpawners) {
    LoadScene(kSmallGunScene);
    Step(2);
    auto& selector = Get<WeaponSelector>("/Guns");
    EXPECT_EQ(Get<CountingSpawner>("/Spawner").volleys, 0) << "the start restores the colour silently";
    selector.SelectBullet(2);
    selector.SelectBullet(1);
    EXPECT_EQ(Get<CountingSpawner>("/Spawner").volleys, 2);
    EXPECT_EQ(Get<CountingSpawner>("/HiddenSpawner").volleys, 0);
    EXPECT_EQ(keys::Get(keys::SelectedBulletId), 1);
}

}  // namespace
