// The shop canvas: the coin video, the refusal notice, the key label of the store panel.

#include <gtest/gtest.h>

#include "engine/services/testing/ServiceFakes.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/IAPCanvasHandler.h"
#include "game/frontend/IAPStore.h"
#include "game/frontend/KeyManager.h"
#include "game/frontend/WatchVideo.h"
#include "tests/common/GameFixture.h"

namespace {

namespace keys = game::keys;

// Drives the shop canvas through its handler in a small hand-written scene and checks the stored
// coins, the label texts and which objects are active. The store, the dialog and the notice start
// inactive, and the handler opens them through the paths wired in the scene. The video cases first
// wait for a loaded advert, then script how it ends, then press play. The key wallet and the
// advert manager are reached as shared instances, so the scene has to be loaded first.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdmobManager", "isTestMode": true, "isLoadAdmobRewarded": true,
                                  "_admobRewardedIdTest": "test-rewarded"}]},
  {"name": "Keys", "template": "KeyWallet"},
  {"name": "Shop", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
     {"type": "IAPCanvasHandler", "store": "@/Shop/Store", "coinsDonorText": "@/Shop/CoinsText",
      "watchVideoDialogue": "@/Shop/WatchVideoDialogue"}],
   "children": [
     {"name": "CoinsText", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text"},
       {"type": "AnimateText", "alphaValue": 1}]},
     {"name": "Store", "active": false, "components": [{"type": "RectTransform"},
       {"type": "IAPStore", "keysText": "@/Shop/Store/Keys:Text"}],
      "children": [{"name": "Keys", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "?"}]}]},
     {"name": "WatchVideoDialogue", "active": false, "components": [{"type": "RectTransform"},
       {"type": "WatchVideo", "iapCanvasHandler": "@/Shop:IAPCanvasHandler"}]}]}
]})";

class ShopNoticeTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        LoadScene(kScene);
        Step(2);
    }
    // True only when the object and its parents are active, so a closed parent also counts as
    // closed.
    bool Active(const char* path) { return Object(path).ActiveInHierarchy(); }
    game::IAPCanvasHandler& Canvas() { return Get<game::IAPCanvasHandler>("/Shop"); }
    // Built as a member, so the fake services exist before SetUp loads the scene that uses them.
    engine::test::ServiceFakes fakes;
};

TEST_F(ShopNoticeTest, CoinVideoWatchedToTheRewardGrantsAThousandAndCloses) {
    Canvas().EnableWatchVideoDialogue();
    Step();
    // The wait is capped at 600 frames, so an advert that never loads ends in failed expectations
    // instead of a hang.
    for (int i = 0; i < 600 && !game::AdmobManager::Instance->IsRewardedAdReady(); ++i) Step();
    // The outcome is scripted before play is pressed, because the show that follows uses it.
    fakes.ScriptRewarded(engine::ads::ShowResult::RewardedThenClosed);
    Get<game::WatchVideo>("/Shop/WatchVideoDialogue").PlayWatchVideo();
    Advance(0.5);
    EXPECT_EQ(keys::Get(keys::TotalCoins), 1000);
    EXPECT_EQ(Get<engine::Text>("/Shop/CoinsText").text, "+ 1000");
    EXPECT_FALSE(Active("/Shop/WatchVideoDialogue"));
}

TEST_F(ShopNoticeTest, CoinVideoClosedEarlyOrNotReadyGrantsNothing) {
    Canvas().EnableWatchVideoDialogue();
    Get<game::WatchVideo>("/Shop/WatchVideoDialogue").PlayWatchVideo();  // nothing loaded yet
    Advance(0.5);
    for (int i = 0; i < 600 && !game::AdmobManager::Instance->IsRewardedAdReady(); ++i) Step();
    fakes.ScriptRewarded(engine::ads::ShowResult::Closed);
    Get<game::WatchVideo>("/Shop/WatchVideoDialogue").PlayWatchVideo();
    Advance(0.5);
    EXPECT_EQ(keys::Get(keys::TotalCoins), 0);
    // Neither failed attempt closes the dialog, so the player can try again.
    EXPECT_TRUE(Active("/Shop/WatchVideoDialogue"));
}

TEST_F(ShopNoticeTest, StoreKeyLabelFollowsTheWalletWhileOpen) {
    // The count is stored before the store opens, so the first check covers the label's fill on
    // opening: 4, then 4 + 1 = 5, then 5 - 2 = 3. No frame is stepped between a change and its
    // check, so the label has to change within the call itself.
    keys::Set(keys::Keys, 4);
    Canvas().EnableStore();
    EXPECT_EQ(Get<engine::Text>("/Shop/Store/Keys").text, "4");
    game::KeyManager::Instance->AddKeys(1);
    EXPECT_EQ(Get<engine::Text>("/Shop/Store/Keys").text, "5");
    game::KeyManager::Instance->UseKey(2);
    EXPECT_EQ(Get<engine::Text>("/Shop/Store/Keys").text, "3");
}

TEST_F(ShopNoticeTest, BackClosesStoreDialogAndNotice) {
    Canvas().EnableStore();
    Canvas().EnableWatchVideoDialogue();
    Canvas().NotEnoughCoins();
    Step();
    EXPECT_EQ(Get<engine::Text>("/Shop/CoinsText").text, " Not Enough Coins!");
    // One call on the store has to close all three, including the dialog and the notice, which are
    // its siblings and not its children.
    Get<game::IAPStore>("/Shop/Store").Back();
    EXPECT_FALSE(Active("/Shop/Store"));
    EXPECT_FALSE(Active("/Shop/WatchVideoDialogue"));
    EXPECT_FALSE(Active("/Shop/CoinsText"));
}

}  // namespace
