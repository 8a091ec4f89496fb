// The add-on lists of the character panel (glasses, hair, eyes) on the real template, and the add-ons a model
// wears: first run, bulk prices, previews that are never stored, coin and advert unlocks, buy-all, defaults.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/services/testing/ServiceFakes.h"
#include "engine/ui/UiInput.h"
#include "game/ads/AdmobManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/AddonSelection.h"
#include "game/frontend/AddonsHandler.h"
#include "game/frontend/GlassesSelection.h"
#include "game/frontend/HairSelection.h"
#include "game/frontend/TabSelection.h"
#include "tests/common/GameFixture.h"

namespace {

using engine::Prefs;
namespace keys = game::keys;

// P() puts this in front of the paths the tests use, so they name objects relative to the panel.
// The TabSelection component sits on this object itself.
constexpr const char* kPanel = "/Canvas/CharacterShopPanel";

// The template instance is a child of Canvas and named CharacterShopPanel, which together give the
// path in kPanel; renaming either object breaks the lookups. The advert manager runs in test mode
// with rewarded adverts switched on, which the advert test depends on.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdmobManager", "isTestMode": true, "isLoadAdmobRewarded": true,
                                  "_admobRewardedIdTest": "test-rewarded", "_admobRewardedIdReal": "live-rewarded"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [{"template": "CharacterShopPanel", "name": "CharacterShopPanel"}]}
]})";

std::string P(const std::string& rest) {
    return std::string(kPanel) + "/" + rest;
}

// Loads the real panel and drives it mostly through taps, then compares three things: the stored
// preferences, which objects are active, and the log. Preferences are the state shared between
// shop, tabs and models, so a test arranges ownership or coins by writing keys before it opens a
// tab.
class AddonShopTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        LoadScene(kScene);
        Step(2);
    }
    // ASSERT_TRUE returns only from this helper. A failed tap is reported with its path, but the
    // calling test carries on, so later failures may just follow from the first.
    void Tap(const std::string& rest) { ASSERT_TRUE(engine::UiInput::Tap(P(rest)).Ok()) << rest; }
    // Parents count too: Glasses2 on model 3 is active only while model 3 itself is on stage.
    bool Active(const std::string& rest) { return Object(P(rest)).ActiveInHierarchy(); }
    game::GlassesSelection& Glasses() { return Get<game::GlassesSelection>(P("Addons/Glasses")); }
    void OpenTab(const std::string& tab) { Tap("Tabs/" + tab + "Tab"); }
    // Steps at most 600 frames and stops as soon as an advert is ready. The second check turns a
    // timeout into a failure here instead of a puzzling one later.
    void WaitForRewardedAd() {
        for (int i = 0; i < 600 && !game::AdmobManager::Instance->IsRewardedAdReady(); ++i) Step();
        ASSERT_TRUE(game::AdmobManager::Instance->IsRewardedAdReady());
    }
    int AdvertRequests() { return log.Count("Reward Ad Requested"); }
    // Slot 1 of the face renderer holds the eye material. An empty slot gives "(none)", so a
    // comparison fails with readable text instead of dereferencing null.
    std::string EyeMaterial(int model) {
        auto& face = Get<engine::SkinnedMeshRenderer>(P("Stage/Model" + std::to_string(model) + "/Head/Face"));
        return face.SharedMaterialAt(1) ? face.SharedMaterialAt(1)->name : "(none)";
    }

    // As a fixture member it is constructed before SetUp runs, so the fakes exist by the time the
    // scene loads.
    engine::test::ServiceFakes fakes;
};

// The discount applies only when the number of prices is strictly greater than the threshold.
// BulkPrice is called without an object, so no scene is needed.
TEST(AddonPrices, TwentyPercentOffAboveEachKindsThreshold) {
    struct Case {
        std::vector<int> prices;
        size_t above;
        int price;
    };
    // Two prices of 100 with threshold 1 give 200 less 20 %, so 160; with threshold 2 the count is
    // not above it and the full 200 stands. Three times 333 is 999, and 80 % of that is 799.2,
    // which must come out as 799. An empty list costs 0.
    for (const Case& c : {Case{{100, 100}, 1, 160}, Case{{100, 100}, 2, 200}, Case{{100, 100, 100}, 2, 240},
                          Case{{}, 1, 0}, Case{{333, 333, 333}, 2, 799}}) {
        EXPECT_EQ(game::AddonSelection::BulkPrice(c.prices, c.above), c.price) << c.prices.size();
    }
}

TEST_F(AddonShopTest, FirstRunOwnsNoGlassesAndTheFirstHairAndEyes) {
    for (const char* tab : {"Glasses", "Hair", "Eyes"}) OpenTab(tab);
    // A stored 1 means owned, although the key names say locked. Glasses have an id 0 that is
    // owned from the start and stands for wearing none; hair and eyes begin at id 1 instead.
    EXPECT_EQ(Prefs::GetInt(keys::GlassesLocked(0)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::HairLocked(1)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::EyesLocked(1)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::GlassesLocked(1)), 0);
    EXPECT_EQ(keys::Get(keys::SelectedGlassesId), 0);
    EXPECT_EQ(keys::Get(keys::LastSelectedGlassesId), 0);
    EXPECT_EQ(keys::Get(keys::SelectedHairColor), 1);
    EXPECT_EQ(Glasses().GetAllGlassesCoinsValue(), 1120);  // 150 + 250 + 400 + 600, less 20 %
}

TEST_F(AddonShopTest, ALockedItemIsPreviewedOnTheModelButNeverStored) {
    OpenTab("Glasses");
    Tap("Addons/Glasses/Items/Item2");
    EXPECT_TRUE(Active("Stage/Model1/Head/Glasses2"));
    EXPECT_TRUE(Active("Addons/Glasses/LockedUI"));
    EXPECT_EQ(keys::Get(keys::SelectedGlassesId), 0) << "an unpaid item is not the stored choice";
    // Leaving the tab must drop the preview: the model goes back to the stored choice, which is
    // still 0.
    OpenTab("Characters");
    EXPECT_FALSE(Active("Stage/Model1/Head/Glasses2"));
    EXPECT_EQ(keys::Get(keys::SelectedGlassesId), 0);
}

TEST_F(AddonShopTest, CoinPurchaseUnlocksAndCommitsTheItemWornByEveryModel) {
    keys::Set(keys::TotalCoins, 300);
    OpenTab("Glasses");
    Tap("Addons/Glasses/Items/Item2");
    Tap("Addons/Glasses/LockedUI/BuyButton");
    // The pop-up is shared by the add-on kinds, so its price has to be that of the item just
    // previewed.
    EXPECT_EQ(Get<engine::Text>(P("Addons/AddonPopUp/Price")).text, "250");
    Tap("Addons/AddonPopUp/YesButton");
    // The outcome is read after a short stretch of game time, not directly after the tap. The
    // purchase leaves 300 - 250 = 50 coins.
    AdvanceScaled(0.2);
    EXPECT_EQ(keys::Get(keys::TotalCoins), 50);
    EXPECT_EQ(Prefs::GetInt(keys::GlassesLocked(2)), 1);
    EXPECT_EQ(keys::Get(keys::SelectedGlassesId), 2);
    EXPECT_EQ(keys::Get(keys::LastSelectedGlassesId), 2);
    EXPECT_TRUE(Active("Addons/Glasses/UnlockedUI"));
    OpenTab("Characters");
    // Model 3 is made owned by writing its key, then picked with its toggle. The glasses were
    // bought while another model was shown, so seeing them here proves the choice belongs to the
    // player, not to one model.
    Prefs::SetInt(keys::PlayerLocked(3), 1);
    Tap("Content/PlayerToggle3");
    EXPECT_TRUE(Active("Stage/Model3/Head/Glasses2"));
}

TEST_F(AddonShopTest, ShortOfCoinsNothingChanges) {
    // One coin less than the 600 that item 4 costs. The pop-up can still be confirmed, but the
    // purchase must then neither take coins nor unlock anything.
    keys::Set(keys::TotalCoins, 599);
    OpenTab("Glasses");
    Tap("Addons/Glasses/Items/Item4");
    Tap("Addons/Glasses/LockedUI/BuyButton");
    Tap("Addons/AddonPopUp/YesButton");
    AdvanceScaled(0.2);
    EXPECT_EQ(keys::Get(keys::TotalCoins), 599);
    EXPECT_EQ(Prefs::GetInt(keys::GlassesLocked(4)), 0);
}

TEST_F(AddonShopTest, BuyAllUnlocksTheKindAndCommitsTheFirstItem) {
    // Exactly the discounted price, so this also covers the boundary: a balance equal to the price
    // is enough and ends at 0.
    keys::Set(keys::TotalCoins, 480);
    OpenTab("Hair");
    // Item 3 is previewed first so that the final selection of 1 shows buy-all commits the first
    // item and not the one on display.
    Tap("Addons/Hair/Items/Item3");
    Tap("Addons/Hair/BuyAllButton");
    EXPECT_EQ(Get<engine::Text>(P("Addons/AddonPopUp/Price")).text, "480");  // 600 less 20 %
    Tap("Addons/AddonPopUp/YesButton");
    AdvanceScaled(0.2);
    EXPECT_EQ(keys::Get(keys::TotalCoins), 0);
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(Prefs::GetInt(keys::HairLocked(id)), 1) << id;
    // Buy-all sets a flag for the whole kind besides the key of each item. The buy-all button
    // hides on a flag of this sort, not shown by the item keys alone.
    EXPECT_EQ(keys::Get(keys::AllHairUnlocked), 1);
    EXPECT_EQ(keys::Get(keys::SelectedHairColor), 1);
}

TEST_F(AddonShopTest, AnAdvertUnlocksTheItemShownOnceAndAMissingIdAsksForNone) {
    // An advert must be ready before the first check; otherwise zero requests could simply mean
    // that none had loaded.
    WaitForRewardedAd();
    OpenTab("Glasses");
    // After a selection that matches no item there is nothing to unlock, so asking for an advert
    // must not reach the advert service.
    Glasses().SelectGlasses(9);
    EXPECT_TRUE(log.Contains("No Glasses Found With Id: 9"));
    Glasses().WatchAdToGlasses();
    EXPECT_EQ(AdvertRequests(), 0);

    Tap("Addons/Glasses/Items/Item3");
    Tap("Addons/Glasses/LockedUI/WatchAdButton");
    EXPECT_EQ(AdvertRequests(), 1);
    // The reward arrives some frames after the tap. The loop ends once the key turns 1 or after
    // 120 frames, and the expectation below catches a timeout.
    for (int i = 0; i < 120 && Prefs::GetInt(keys::GlassesLocked(3)) == 0; ++i) Step();
    AdvanceScaled(0.2);
    EXPECT_EQ(Prefs::GetInt(keys::GlassesLocked(3)), 1);
    EXPECT_EQ(keys::Get(keys::SelectedGlassesId), 3);
    Glasses().WatchAdToGlasses();
    EXPECT_EQ(AdvertRequests(), 1) << "nothing left to unlock: no second advert";
}

// A model already wearing eye colour 3 when it is first enabled keeps its own eyes as the default.
TEST_F(AddonShopTest, AModelKeepsItsOwnEyesAsTheDefault) {
    // Both keys must be written before the toggle enables the model for the first time, because
    // that is when it puts on the stored colour and settles its default.
    keys::Set(keys::SelectedEyeMaterial, 3);
    Prefs::SetInt(keys::PlayerLocked(2), 1);
    Tap("Content/PlayerToggle2");
    EXPECT_EQ(EyeMaterial(2), "addon_eyes_3");
    // Enabling the model again while it wears colour 3 must not make 3 the new default; the
    // fallback below is still colour 1.
    Object(P("Stage/Model2")).SetActive(false);
    Object(P("Stage/Model2")).SetActive(true);
    keys::Set(keys::SelectedEyeMaterial, 7);  // an id this model does not carry
    // Writing the key does not go through the model, so the test asks it to apply the stored
    // choices again. Id 7 matches nothing it carries, and it falls back to its default eyes.
    Get<game::AddonsHandler>(P("Stage/Model2")).CheckAllAddons();
    EXPECT_EQ(EyeMaterial(2), "addon_eyes_1");
}

}  // namespace

namespace {

// The buy-all button of a kind disappears 0.3 s after its kind is all unlocked, and stays while it is not.
TEST_F(AddonShopTest, TheBuyAllButtonOfAnUnlockedKindHidesItself) {
    OpenTab("Eyes");
    // Longer than the 0.3 s delay, so a button still visible here is staying because the kind is
    // not fully owned, not because its time has yet to run out.
    AdvanceScaled(0.5);
    EXPECT_TRUE(Active("Addons/Eyes/BuyAllButton"));
    keys::Set(keys::AllEyesUnlocked, 1);
    // 0.2 s after the flag is set the button must still show; the next 0.2 s bring the total to
    // 0.4 s, past the delay.
    AdvanceScaled(0.2);
    EXPECT_TRUE(Active("Addons/Eyes/BuyAllButton"));
    AdvanceScaled(0.2);
    EXPECT_FALSE(Active("Addons/Eyes/BuyAllButton"));
    // The eyes flag must not affect another kind: hair keeps its button even after waiting longer
    // than the delay.
    OpenTab("Hair");
    AdvanceScaled(0.5);
    EXPECT_TRUE(Active("Addons/Hair/BuyAllButton"));
}

}  // namespace

namespace {

TEST_F(AddonShopTest, TabsMarkTheOpenOneAndShowOnlyWhatTheModelCanWear) {
    AdvanceScaled(0.1);
    EXPECT_TRUE(Active("Tabs/CharactersTab/Marker"));
    OpenTab("Hair");
    EXPECT_TRUE(Active("Tabs/HairTab/Marker"));
    EXPECT_TRUE(Active("Addons/Hair"));
    OpenTab("Eyes");
    EXPECT_FALSE(Active("Tabs/HairTab/Marker"));
    EXPECT_FALSE(Active("Addons/Hair"));
    // Changing the field alone is not expected to update the tabs; CheckAddonsOnPlayer reads the
    // model on stage and hides the tab of a kind it cannot wear, leaving the others.
    Get<game::AddonsHandler>(P("Stage/Model1")).hasGlasses = false;
    Get<game::TabSelection>(kPanel).CheckAddonsOnPlayer();
    EXPECT_FALSE(Active("Tabs/GlassesTab"));
    EXPECT_TRUE(Active("Tabs/HairTab"));
}

}  // namespace
