// The unlock-all-levels offer on the shipped older level screen: when it shows, what buying it takes and opens,
// and the success dialog.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/older/LevelSelectionButton.h"
#include "game/frontend/older/UnlockAllManager.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::UiInput;

// The path is also the prefix for the offer's own buttons, so "/NotNow" and "/Buy" are appended to
// it.
constexpr const char* kOffer = "/Canvas/UnlockAllOffer";
// Must equal what the shipped screen charges, because the balances below are built from it: 2600
// leaves 100 after buying, and 2499 is one coin short.
constexpr int kPrice = 2500;

// SetUp walks the real LevelSelection scene into story mode, and its Play press already uses one
// request. Every test therefore starts with the counter at 1, and the offer comes two counted
// requests later.
class UnlockAllOfferTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        engine::Scenes::Load("LevelSelection");
        Step(2);
        Tap("/Canvas/ModeSelection/StoryMode");
        Tap("/Canvas/ModeSelection/PlayButton");  // the first request of the run
    }
    // A failed ASSERT leaves this helper but not the calling test, so the path is printed to tell
    // which tap went wrong.
    void Tap(const std::string& path) { ASSERT_TRUE(UiInput::Tap(path).Ok()) << path; }
    // Shown is judged by position: the offer counts as open when its anchored position is exactly
    // (0, 0), and its active flag is not consulted.
    bool OfferShown() { return Get<engine::RectTransform>(kOffer).AnchoredPosition() == engine::Vec2(0, 0); }
    UnlockAllManager& Manager() { return Get<UnlockAllManager>("/Levels"); }
    int Tries() { return Manager().unlockAllSettings->unlockAllLevelsDialogShownTry; }
    // Counts over all plays recorded so far, so a test compares the values before and after an
    // action instead of expecting an absolute number.
    int Clicks() {
        int n = 0;
        for (const auto& play : engine::AudioSystem::Current().Plays())
            if (play.clip == "ui_click") ++n;
        return n;
    }
    engine::SceneObject* SuccessDialog() { return engine().Find("/UnlockAllSuccess(Clone)", true); }
};

// The counter goes 1 (SetUp), 2, then the third request opens the offer and resets it to 0. The
// next round needs three requests again: two stay hidden and the sixth overall shows.
TEST_F(UnlockAllOfferTest, EveryThirdRequestShowsTheOffer) {
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(Tries(), 1);
    Manager().ShowUnlockAllLevelsDialog(false);
    EXPECT_FALSE(OfferShown());
    Manager().ShowUnlockAllLevelsDialog(false);
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(Tries(), 0);
    Tap(std::string(kOffer) + "/NotNow");
    EXPECT_FALSE(OfferShown());
    for (int i = 0; i < 2; ++i) Manager().ShowUnlockAllLevelsDialog(false);
    EXPECT_FALSE(OfferShown());
    Manager().ShowUnlockAllLevelsDialog(false);
    EXPECT_TRUE(OfferShown()) << "the sixth request";
}

TEST_F(UnlockAllOfferTest, AnInstantRequestShowsAtOnceWithAClickAndCountsNothing) {
    const int clicks = Clicks();
    Tap("/Canvas/StoryLevels/UnlockAll");
    EXPECT_TRUE(OfferShown());
    // Still the 1 left by SetUp: the button's request neither advances nor resets the count
    // towards the third request.
    EXPECT_EQ(Tries(), 1);
    EXPECT_EQ(Clicks() - clicks, 1) << "the offer's own click";
}

TEST_F(UnlockAllOfferTest, BuyingChargesThePriceOnceAndOpensEveryLevel) {
    // The spare 100 makes the charge exact: 2600 - 2500 leaves 100 in both the stored balance and
    // the coin label.
    keys::Set(keys::TotalCoins, kPrice + 100);
    Tap("/Canvas/StoryLevels/UnlockAll");
    Tap(std::string(kOffer) + "/Buy");
    EXPECT_EQ(keys::Get(keys::TotalCoins), 100);
    EXPECT_EQ(Get<engine::Text>("/Canvas/Coins").text, "100");
    EXPECT_EQ(keys::Get(keys::UnlockedAllLevels), 1);
    EXPECT_EQ(keys::Get(keys::UnlockedLevelsCount), 1000);
    EXPECT_EQ(keys::Get(keys::CasualModeUnlockedLevelsCount), 1000);
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(Object("/Canvas/StoryLevels/UnlockAll").ActiveSelf());
    EXPECT_FALSE(Object("/Canvas/CoverLevels/UnlockAll").ActiveSelf());
    Tap("/Canvas/StoryLevels/Pick8");
    EXPECT_TRUE(Object("/Canvas/StoryLevels/Cards/Card8/Unlocked").ActiveSelf());

    engine::SceneObject* dialog = SuccessDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Get<engine::Text>("/UnlockAllSuccess(Clone)/Panel/Body/Description").text,
              "All levels\nunlocked successfully!");
    Tap("/UnlockAllSuccess(Clone)/Panel/Ok");
    Step();
    EXPECT_EQ(SuccessDialog(), nullptr);

    Manager().ShowUnlockAllLevelsDialog(true);
    // Three counted requests in a row would reach a third one from any starting count, so a hidden
    // offer here shows that the purchase itself suppresses it.
    for (int i = 0; i < 3; ++i) Manager().ShowUnlockAllLevelsDialog(false);
    EXPECT_FALSE(OfferShown()) << "nothing is offered once every level is open";
    EXPECT_EQ(keys::Get(keys::TotalCoins), 100);
}

TEST_F(UnlockAllOfferTest, ABalanceShortOfThePriceBuysNothing) {
    // The closest failing balance, 2499 against 2500. It must stay untouched, with the unlock keys
    // unchanged and the shortage message shown in place of the success dialog.
    keys::Set(keys::TotalCoins, kPrice - 1);
    Tap("/Canvas/StoryLevels/UnlockAll");
    Tap(std::string(kOffer) + "/Buy");
    EXPECT_EQ(keys::Get(keys::TotalCoins), kPrice - 1);
    EXPECT_EQ(keys::Get(keys::UnlockedAllLevels), 0);
    EXPECT_EQ(keys::Get(keys::UnlockedLevelsCount), 1);
    EXPECT_TRUE(Object("/Canvas/NotEnoughCoins").ActiveSelf());
    EXPECT_EQ(SuccessDialog(), nullptr);
    EXPECT_FALSE(LevelSelectionButton::IsLevelUnlocked(1));
    Tap("/Canvas/NotEnoughCoins/Ok");
    EXPECT_FALSE(Object("/Canvas/NotEnoughCoins").ActiveSelf());
}

}  // namespace
}  // namespace game
