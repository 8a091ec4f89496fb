// The level lists on the real panel template: first run, locked levels, coin purchases, buy-all, rewarded unlocks.

#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/services/testing/ServiceFakes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/ads/AdmobManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/GameModes.h"
#include "game/frontend/LevelPurchases.h"
#include "game/frontend/LevelSelection.h"
#include "tests/common/GameFixture.h"

namespace {

using engine::Prefs;
using game::GameModes;
using game::LevelPurchases;
using game::LevelSelection;
namespace keys = game::keys;

constexpr const char* kPanel = "/Canvas/LevelSelectionPanel";
// The cover list stores its progress under GameModes::CasualMode and the story list under
// GameModes::StoryMode, which is why the checks on this path read CasualMode keys.
constexpr const char* kCover = "/Canvas/LevelSelectionPanel/CoverLevelList";
constexpr const char* kStory = "/Canvas/LevelSelectionPanel/StoryLevelList";

// A small scene around the real panel template: an ad manager that loads rewarded ads, and a shop
// canvas for the notice. CoinsText starts inactive, so finding it active later shows that a
// refused purchase turned it on.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdmobManager", "isTestMode": true, "isLoadAdmobRewarded": true,
                                  "_admobRewardedIdTest": "test-rewarded", "_admobRewardedIdReal": "live-rewarded"}]},
  {"name": "Shop", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
     {"type": "IAPCanvasHandler", "coinsDonorText": "@/Shop/CoinsText"}],
   "children": [{"name": "CoinsText", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text"},
                 {"type": "AnimateText", "alphaValue": 1}]}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [{"template": "LevelSelectionPanel", "name": "LevelSelectionPanel"}]}
]})";

class LevelListTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        LoadScene(kScene);
        Step(2);
        // Only the cover list is open, as after the mode picker chose the cover mode.
        Object(kStory).SetActive(false);
        // Switching the cover list off and on again, once the story list is off, makes it the list
        // enabled last. LevelPurchases takes no list argument and works on the current one, so
        // this order decides which list the tests buy from.
        Object(kCover).SetActive(false);
        Object(kCover).SetActive(true);
        Step();
    }
    LevelSelection& Cover() { return Get<LevelSelection>(kCover); }
    LevelSelection& Story() { return Get<LevelSelection>(kStory); }
    LevelPurchases& Purchases() { return Get<LevelPurchases>(kPanel); }
    bool Active(const std::string& path) { return Object(path).ActiveInHierarchy(); }
    std::string Text(const std::string& path) { return Get<engine::Text>(path).text; }
    // Loading an ad takes frames, so this polls for it, giving up after 600 so that an ad which
    // never arrives fails the test instead of hanging it. As in any void helper, the failed
    // assertion does not stop the calling test.
    void WaitForRewardedAd() {
        for (int i = 0; i < 600 && !game::AdmobManager::Instance->IsRewardedAdReady(); ++i) Step();
        ASSERT_TRUE(game::AdmobManager::Instance->IsRewardedAdReady());
    }
    // Runs a whole coin purchase: select, ask, confirm, wait. Selecting comes first because the
    // purchase call takes no level id, and the list passed in must be the open one. The 0.2 s
    // cover the short delay before the list shows the level as unlocked.
    void Buy(LevelSelection& list, int levelId) {
        list.SelectLevel(levelId);
        Purchases().PurchaseLevelWithCoins();
        Purchases().AgreedForPurchasing();
        AdvanceScaled(0.2);
    }

    // Being a member, this is constructed before SetUp loads the scene, so the fakes exist by the
    // time the ad manager in it is created.
    engine::test::ServiceFakes fakes;
};

TEST_F(LevelListTest, FirstStartUnlocksLevelOneAndShowsIt) {
    EXPECT_EQ(Prefs::GetInt(keys::LevelSelectionFirstTime(GameModes::CasualMode)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::LastSelectedLevelId(GameModes::CasualMode)), 1);
    // The stored value reads opposite to the key's name: 1 means unlocked and 0 means locked.
    EXPECT_EQ(Prefs::GetInt(keys::LevelLocked(GameModes::CasualMode, 1)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::LevelLocked(GameModes::CasualMode, 2)), 0);
    EXPECT_TRUE(Active(std::string(kCover) + "/Cards/Level1"));
    EXPECT_TRUE(Active(std::string(kCover) + "/UnlockedUI"));
    EXPECT_FALSE(Active(std::string(kCover) + "/LockedUI"));
}

TEST_F(LevelListTest, LockedLevelIsShownThenForgottenWhenThePanelCloses) {
    Cover().SelectLevel(3);
    // Merely looking at a locked level already writes its id as the selected one. Closing the list
    // must therefore put back the last confirmed level, here 1.
    EXPECT_EQ(keys::Get(keys::SelectedLevelId), 3);
    EXPECT_TRUE(Active(std::string(kCover) + "/LockedUI"));
    // A cover level costs 250 times its id, so level 3 costs 3 x 250 = 750.
    EXPECT_EQ(Text(std::string(kCover) + "/LockedUI/Price"), "750");
    EXPECT_FALSE(Active(std::string(kCover) + "/Cards/Level1"));
    Object(kCover).SetActive(false);
    EXPECT_EQ(keys::Get(keys::SelectedLevelId), 1);
}

TEST_F(LevelListTest, UnknownLevelIdLogsAndHidesEveryCard) {
    // The ids run from 1 to 10. Level 1 was showing before this call, so the loop below also
    // proves that the old card is hidden even when no new one is found.
    Cover().SelectLevel(42);
    EXPECT_TRUE(log.Contains("No level Found With Id: 42"));
    for (int id = 1; id <= 10; ++id) EXPECT_FALSE(Active(std::string(kCover) + "/Cards/Level" + std::to_string(id)));
}

TEST_F(LevelListTest, ShortOfCoinsShowsTheNoticeAndChangesNothing) {
    // One coin below the price of 750, the closest balance that must still be refused.
    keys::Set(keys::TotalCoins, 749);
    Buy(Cover(), 3);
    EXPECT_EQ(keys::Get(keys::TotalCoins), 749);
    EXPECT_EQ(Prefs::GetInt(keys::LevelLocked(GameModes::CasualMode, 3)), 0);
    EXPECT_TRUE(Active("/Shop/CoinsText"));
    EXPECT_EQ(Text("/Shop/CoinsText"), " Not Enough Coins!");
    EXPECT_TRUE(Active(std::string(kCover) + "/LockedUI"));
}

TEST_F(LevelListTest, ExactBalanceBuysTheLevelAndShowsItUnlockedAfterATenthOfASecond) {
    // The balance equals the price, so this fails if the affordability check demands more than the
    // price; 750 - 750 leaves 0.
    keys::Set(keys::TotalCoins, 750);
    Cover().SelectLevel(3);
    Purchases().PurchaseLevelWithCoins();
    EXPECT_EQ(Text(std::string(kPanel) + "/AreYouSurePopUp/Price"), "750");
    Purchases().AgreedForPurchasing();
    EXPECT_EQ(keys::Get(keys::TotalCoins), 0);
    EXPECT_EQ(Prefs::GetInt(keys::LevelLocked(GameModes::CasualMode, 3)), 1);
    // Coins and lock key change at once, while the view still shows the level as locked. Only
    // after the short delay does it switch, so code reading the saved data must not wait for the
    // view.
    EXPECT_TRUE(Active(std::string(kCover) + "/LockedUI"));
    AdvanceScaled(0.2);
    EXPECT_TRUE(Active(std::string(kCover) + "/UnlockedUI"));
    EXPECT_FALSE(Active("/Shop/CoinsText"));
}

TEST_F(LevelListTest, BuyAllChargesEveryLockedLevelOfBothListsAndUnlocksThemAll) {
    // Cover levels 2..10 cost 250 * id, story levels 2..10 cost 500 * id; level 1 of the story list is still locked
    // because the story list has never started (it is free: price 0).
    const int coverPrice = 250 * (2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10);
    const int storyPrice = 500 * (2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10);
    EXPECT_EQ(Purchases().AllLockedLevelsPrice(), coverPrice + storyPrice);

    // With 40499 coins the offer is refused as a whole: neither the flag nor the balance changes,
    // and no part of the levels is sold.
    keys::Set(keys::TotalCoins, coverPrice + storyPrice - 1);
    Purchases().PurchaseAllLevelsWithCoins();
    EXPECT_EQ(Text(std::string(kPanel) + "/AreYouSurePopUp/Price"), std::to_string(coverPrice + storyPrice));
    Purchases().AgreedForPurchasing();
    EXPECT_EQ(keys::Get(keys::AllLevelsUnlocked), 0);
    EXPECT_EQ(keys::Get(keys::TotalCoins), coverPrice + storyPrice - 1);

    keys::Set(keys::TotalCoins, coverPrice + storyPrice + 5);
    // The refused purchase is still pending, so confirming again with 40505 coins completes it
    // without asking anew, and 5 coins remain.
    Purchases().AgreedForPurchasing();
    EXPECT_EQ(keys::Get(keys::TotalCoins), 5);
    EXPECT_EQ(keys::Get(keys::AllLevelsUnlocked), 1);
    // Both lists are checked although only the cover list is open; buying all has to write the
    // story keys as well.
    for (GameModes mode : {GameModes::CasualMode, GameModes::StoryMode})
        for (int id = 1; id <= 10; ++id) EXPECT_EQ(Prefs::GetInt(keys::LevelLocked(mode, id)), 1) << id;
    EXPECT_EQ(Purchases().AllLockedLevelsPrice(), 0);

    // The story list gets two frames to start before a level is selected in it. It must then pick
    // up the unlocks that were saved while it was closed.
    Object(kStory).SetActive(true);
    Step(2);
    Story().SelectLevel(7);
    EXPECT_TRUE(Active(std::string(kStory) + "/UnlockedUI"));
}

TEST_F(LevelListTest, BuyingTheLastLockedLevelSetsTheAllUnlockedFlagOnlyWhenTheOtherListIsFree) {
    keys::Set(keys::TotalCoins, 1000000);
    // Levels 2 to 9 are unlocked directly in the saved data, and level 1 was unlocked at first
    // start, so level 10 is the last locked one in this list.
    for (int id = 2; id <= 9; ++id) Prefs::SetInt(keys::LevelLocked(GameModes::CasualMode, id), 1);
    Buy(Cover(), 10);
    EXPECT_EQ(keys::Get(keys::AllLevelsUnlocked), 0);  // the story list still has locked levels

    // Level 1 is included here because the story list has not started and so has not unlocked it
    // itself. Writing the keys triggers no check, hence the explicit call afterwards.
    for (int id = 1; id <= 10; ++id) Prefs::SetInt(keys::LevelLocked(GameModes::StoryMode, id), 1);
    Cover().AllUnlockedChecker();
    EXPECT_EQ(keys::Get(keys::AllLevelsUnlocked), 1);
}

TEST_F(LevelListTest, RewardedAdUnlocksOnlyWhenTheRewardIsEarned) {
    WaitForRewardedAd();
    // An ad closed early ends without a reward, so level 4 must stay locked. The level id goes
    // straight to the call, with no need to select it first.
    fakes.ScriptRewarded(engine::ads::ShowResult::Closed);
    Purchases().LevelWithWatchAd(4);
    Advance(1.0);
    EXPECT_EQ(Prefs::GetInt(keys::LevelLocked(GameModes::CasualMode, 4)), 0);

    // The first ad has been used up by now, so another has to be ready before the second attempt.
    WaitForRewardedAd();
    fakes.ScriptRewarded(engine::ads::ShowResult::RewardedThenClosed);
    Purchases().LevelWithWatchAd(4);
    Advance(1.0);
    EXPECT_EQ(Prefs::GetInt(keys::LevelLocked(GameModes::CasualMode, 4)), 1);
    // Watching an ad neither costs nor pays coins.
    EXPECT_EQ(keys::Get(keys::TotalCoins), 0);
}

TEST_F(LevelListTest, LateRewardUnlocksTheLevelInTheListThatAskedForIt) {
    WaitForRewardedAd();
    engine::ads::ShowOutcome slow;
    slow.result = engine::ads::ShowResult::RewardedThenClosed;
    // The reward arrives 2 s after the request, leaving time to switch lists in between; the 3 s
    // advanced below cover it. The list has to be remembered when the ad is requested, because
    // looking up the current one on arrival would unlock story level 5 instead.
    slow.latencySeconds = 2.0;
    fakes.Ads().QueueShow(engine::ads::AdFormat::Rewarded, slow);
    Purchases().LevelWithWatchAd(5);

    Object(kCover).SetActive(false);
    Object(kStory).SetActive(true);  // the story list is current now
    Advance(3.0);
    EXPECT_EQ(Prefs::GetInt(keys::LevelLocked(GameModes::CasualMode, 5)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::LevelLocked(GameModes::StoryMode, 5)), 0);
}

TEST_F(LevelListTest, NoRewardedAdReadyDoesNothing) {
    // The request must be dropped, not kept for later: a whole second passes afterwards and level
    // 6 is still locked.
    Purchases().LevelWithWatchAd(6);  // nothing loaded yet
    Advance(1.0);
    EXPECT_EQ(Prefs::GetInt(keys::LevelLocked(GameModes::CasualMode, 6)), 0);
}

TEST_F(LevelListTest, PlayConfirmsTheShownLevel) {
    // PlayButton belongs to UnlockedUI, so level 2 has to be unlocked before it is selected.
    Prefs::SetInt(keys::LevelLocked(GameModes::CasualMode, 2), 1);
    Cover().SelectLevel(2);
    EXPECT_TRUE(engine::UiInput::Tap(std::string(kCover) + "/UnlockedUI/PlayButton").Ok());
    EXPECT_EQ(Prefs::GetInt(keys::LastSelectedLevelId(GameModes::CasualMode)), 2);
    // SelectedLevel counts from zero while the level ids count from one, so level 2 is stored as
    // 1.
    EXPECT_EQ(keys::Get(keys::SelectedLevel), 1);
    EXPECT_FALSE(Active(std::string(kCover) + "/Cards/Level2"));
}

}  // namespace
