// The in-level shop on the shipped cover scene: opened from the HUD's shop button, a character bought earlier is
// chosen on the character panel, the close button commits it, and the level is played to its end with it; a purchase
// short of coins there is refused with the shop's notice.

#include "engine/ui/Text.h"
#include "tests/game/cover/scenario/CoverScenarioFixture.h"

namespace game::scenario {
namespace {

constexpr const char* kShop = "/Canvas/Shop";

class InLevelShopTest : public CoverScenarioFixture {
protected:
    void Tap(const std::string& path) { ASSERT_TRUE(engine::UiInput::Tap(path).Ok()) << path; }
};

TEST_F(InLevelShopTest, TheShopChangesTheCharacterAndTheLevelGoesOnWithIt) {
    engine::Prefs::SetInt(keys::PlayerLocked(2), 1);
    EnterCoverScene(2);
    ASSERT_TRUE(StepUntil([&] { return Active("/Canvas/HUD/ShopButton"); }, 30.0));
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->Object().Name(), "Kid1");

    Tap("/Canvas/HUD/ShopButton");
    ASSERT_TRUE(StepUntil([&] { return Active(std::string(kShop) + "/CharacterShopPanel"); }, 5.0));
    EXPECT_TRUE(Active(std::string(kShop) + "/Tabs"));
    Tap(std::string(kShop) + "/CharacterShopPanel/Content/PlayerToggle2");
    Tap(std::string(kShop) + "/Tabs/Close");
    EXPECT_EQ(keys::Get(keys::SelectedPlayerId), 2);
    EXPECT_EQ(keys::Get(keys::SelectedPlayer), 1);
    ASSERT_TRUE(StepUntil([&] { return !Active(std::string(kShop) + "/CharacterShopPanel"); }, 5.0));
    EXPECT_FALSE(Active(std::string(kShop) + "/Tabs"));
    ASSERT_TRUE(StepUntil([&] { return Player() && Player()->Object().Name() == "Kid2"; }, 2.0));
    EXPECT_FALSE(Active("/PlayerManager/Kid1"));

    const LevelRecord level = PlayLevel();
    EXPECT_EQ(level.outcome, Outcome::Completed);
    EXPECT_EQ(Player()->Object().Name(), "Kid2");
}

TEST_F(InLevelShopTest, ALockedCharacterShownInTheShopIsNotTaken) {
    EnterCoverScene(2);
    ASSERT_TRUE(StepUntil([&] { return Active("/Canvas/HUD/ShopButton"); }, 30.0));
    // A new player: the first-time tutorial holds time at 0 at the first cover; the shop still opens and closes.
    ASSERT_TRUE(StepUntil([&] { return engine::Time::TimeScale() == 0.0f; }, 10.0));
    Tap("/Canvas/HUD/ShopButton");
    ASSERT_TRUE(StepUntil([&] { return Active(std::string(kShop) + "/CharacterShopPanel"); }, 5.0));
    Tap(std::string(kShop) + "/CharacterShopPanel/Content/PlayerToggle3");
    EXPECT_TRUE(Active(std::string(kShop) + "/CharacterShopPanel/LockedUI"));
    Tap(std::string(kShop) + "/Tabs/Close");
    ASSERT_TRUE(StepUntil([&] { return !Active(std::string(kShop) + "/CharacterShopPanel"); }, 5.0));
    EXPECT_EQ(keys::Get(keys::SelectedPlayerId), 1);
    ASSERT_TRUE(StepUntil([&] { return Player() != nullptr; }, 2.0));
    EXPECT_EQ(Player()->Object().Name(), "Kid1");
}

TEST_F(InLevelShopTest, APurchaseShortOfCoinsShowsTheNoticeAndChangesNothing) {
    const std::string notice = std::string(kShop) + "/CoinsText";
    const std::string panel = std::string(kShop) + "/CharacterShopPanel";
    keys::Set(keys::TotalCoins, 90);  // less than any character costs
    EnterCoverScene(2);
    ASSERT_TRUE(StepUntil([&] { return Active("/Canvas/HUD/ShopButton"); }, 30.0));
    Tap("/Canvas/HUD/ShopButton");
    ASSERT_TRUE(StepUntil([&] { return Active(panel); }, 5.0));
    EXPECT_FALSE(Active(notice));
    Tap(panel + "/Content/PlayerToggle3");
    Tap(panel + "/LockedUI/BuyButton");
    Tap(panel + "/AreYouSurePopUp/YesButton");
    EXPECT_TRUE(Active(notice));
    EXPECT_EQ(Get<engine::Text>(notice).text, " Not Enough Coins!");
    EXPECT_EQ(keys::Get(keys::TotalCoins), 90);
    EXPECT_EQ(engine::Prefs::GetInt(keys::PlayerLocked(3), 0), 0);
}

}  // namespace
}  // namespace game::scenario
