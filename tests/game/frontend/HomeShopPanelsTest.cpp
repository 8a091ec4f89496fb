// The Home shop panels as shipped, through their widgets: the character and weapon panels' entrances, the weapon
// panel's preview volley in the colour just picked, the committed character's portrait on the main menu, and the
// "not enough coins" notice of a purchase the player cannot pay.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/PlayerSlectionAnimation.h"
#include "game/frontend/WeaponSelectionAnimations.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// Scene paths are absolute, and the tests append child names to them, so renaming an object in the
// Home scene breaks the lookups here at run time rather than at compile time.
constexpr const char* kCharacters = "/Canvas/PlayerSelection";
constexpr const char* kWeapons = "/Canvas/WeaponSelection";
constexpr const char* kNotice = "/Canvas/Shop/CoinsText";

class HomeShopPanelsTest : public engine::test::GameFixture {
protected:
    // Two more frames run after Home is reached, so the positions a test records afterwards are
    // not those of the arrival frame.
    void BootToHome() {
        StepFromBootToHome();
        Step(2);
    }
    // ASSERT_TRUE in a void helper returns from the helper alone. After a failed tap the test
    // carries on, so the first failure printed, with its path, is the one to read.
    void Tap(const std::string& path) { ASSERT_TRUE(engine::UiInput::Tap(path).Ok()) << path; }
    engine::Vec2 Pos(const std::string& path) { return Get<engine::RectTransform>(path).AnchoredPosition(); }
    // Reads x alone, standing for a uniform scale; a stage squashed in y or z would go unnoticed.
    float Scale(const std::string& path) { return Object(path).GetTransform().LocalScale().x; }

    /// The resting places of the elements an entrance moves, read while the panel is hidden.
    std::map<std::string, engine::Vec2> RestingPlaces(const std::vector<std::string>& paths) {
        // Call this before the panel is opened. Opening moves the elements to their starting
        // offsets, and those would then be recorded as the places to return to.
        std::map<std::string, engine::Vec2> places;
        for (const std::string& path : paths) places[path] = Pos(path);
        return places;
    }
    // Positions are compared exactly, so an entrance has to finish on the resting place itself and
    // not merely close to it. The stage is not in the map; its resting scale is taken to be 1.
    void ExpectAtRest(const std::map<std::string, engine::Vec2>& places, const std::string& stage) {
        for (const auto& [path, place] : places) EXPECT_EQ(Pos(path), place) << path;
        EXPECT_FLOAT_EQ(Scale(stage), 1.0f);
    }

    // Looks through every loaded scene, because a spawned object need not belong to the Home
    // scene. Objects already being destroyed can still be listed among the roots and are left out
    // of the count.
    int RootsNamed(std::string_view name) {
        int count = 0;
        for (engine::Scene* scene : engine().Scenes().Loaded())
            for (const auto& root : scene->Roots())
                if (root->Name() == name && !root->IsDestroying()) ++count;
        return count;
    }
    /// The preview projectiles in flight, with the material on the front of their blob.
    std::vector<std::string> PreviewFronts() {
        // One entry is added per projectile, so the size gives the number in flight and the
        // contents give the colours. A shot without a blob or without a front material still
        // counts, as "(none)", and then fails the colour comparison.
        std::vector<std::string> fronts;
        for (engine::Scene* scene : engine().Scenes().Loaded())
            for (const auto& root : scene->Roots()) {
                if (root->Name() != "MenuPreviewShot(Clone)" || root->IsDestroying()) continue;
                const engine::SceneObject* blob = root->FindChild("Blob");
                // Index 1 is the slot that holds the front material; the name found there is what
                // tells one colour from another.
                const engine::Material* front =
                    blob ? blob->GetComponent<engine::MeshRenderer>()->SharedMaterialAt(1) : nullptr;
                fronts.push_back(front ? front->name : "(none)");
            }
        return fronts;
    }
};

TEST_F(HomeShopPanelsTest, TheCharacterPanelEntersAtEachOpeningAndEndsInPlaceEvenWhenLeftMidway) {
    BootToHome();
    const std::string panel = std::string(kCharacters) + "/CharacterShopPanel";
    const std::string stage = panel + "/Stage";
    const auto places =
        RestingPlaces({panel + "/Tabs", panel + "/Name", panel + "/Content", std::string(kCharacters) + "/Back"});

    Tap("/Canvas/MainMenu/Characters");
    // The test steps no frame between the tap and these checks. Opening the panel must itself put
    // the elements at their starting offsets, or they would be seen at rest before jumping away.
    EXPECT_TRUE(Get<PlayerSlectionAnimation>(kCharacters).EntranceRunning());
    EXPECT_FLOAT_EQ(Scale(stage), 0.0f);
    EXPECT_EQ(Pos(panel + "/Tabs").x, -900.0f);
    EXPECT_EQ(Pos(panel + "/Name").x, 1500.0f);
    EXPECT_EQ(Pos(panel + "/Content").y, -250.0f);
    // One second has to outlast the whole entrance. Lengthening the animation beyond that fails
    // the next two checks.
    AdvanceScaled(1.0);
    EXPECT_FALSE(Get<PlayerSlectionAnimation>(kCharacters).EntranceRunning());
    ExpectAtRest(places, stage);

    // Back out mid-entrance and in again: the entrance replays and still ends where the layout puts things.
    Tap(std::string(kCharacters) + "/Back");
    Tap("/Canvas/MainMenu/Characters");
    // Leaving after 0.3 s interrupts the entrance. The places must be right as soon as Back is
    // tapped, with no time allowed for settling, since an offset left behind could pass for a
    // resting place at the next opening.
    AdvanceScaled(0.3);
    Tap(std::string(kCharacters) + "/Back");
    ExpectAtRest(places, stage);
    Tap("/Canvas/MainMenu/Characters");
    EXPECT_TRUE(Get<PlayerSlectionAnimation>(kCharacters).EntranceRunning());
    AdvanceScaled(1.0);
    ExpectAtRest(places, stage);
}

TEST_F(HomeShopPanelsTest, TheWeaponPanelEntersOnceAndEachColourPickedFiresAPreviewInThatColour) {
    BootToHome();
    const std::string panel = std::string(kWeapons) + "/WeaponShopPanel";
    const std::string stage = panel + "/Stage";
    const auto places = RestingPlaces({panel + "/Colours", panel + "/Content", std::string(kWeapons) + "/Back"});

    Tap("/Canvas/MainMenu/Weapons");
    Step();
    EXPECT_TRUE(Get<WeaponSelectionAnimations>(kWeapons).EntranceRunning());
    // After one frame the stage has only begun to grow, so a loose upper bound is used instead of
    // an exact scale.
    EXPECT_LT(Scale(stage), 0.5f);
    EXPECT_TRUE(PreviewFronts().empty()) << "restoring the saved colour at start fires nothing";
    AdvanceScaled(1.0);
    ExpectAtRest(places, stage);

    Tap(panel + "/Colours/Colour3");
    Step();
    // Comparing with a vector of three equal names checks the number of shots and their colour
    // together.
    EXPECT_EQ(PreviewFronts(), std::vector<std::string>(3, "cover_water_green_front"));  // one volley at one muzzle
    // Volleys leave at about 0, 0.4 and 0.8 s, so 3 x 3 = 9 shots exist at 1.0 s. At 1.3 s only
    // the first three are gone, which puts a shot's lifetime between 1.0 and 1.3 s and also shows
    // that no fourth volley left at 1.2 s.
    AdvanceScaled(1.0);
    EXPECT_EQ(PreviewFronts().size(), 9u);  // three volleys, 0.4 s apart, all in flight
    AdvanceScaled(0.3);
    EXPECT_EQ(PreviewFronts().size(), 6u);  // the first volley's lifetime is over: it bursts
    EXPECT_GT(RootsNamed("WaterBurst(Clone)"), 0);
    // By 3.0 s the last volley, fired at 0.8 s, has ended as well, since it lives less than 1.3 s.
    // The remaining time is for its bursts to disappear.
    AdvanceScaled(1.7);
    EXPECT_TRUE(PreviewFronts().empty());
    EXPECT_EQ(RootsNamed("WaterBurst(Clone)"), 0) << "the bursts clear away too";

    // Opened again: at rest at once, and the next colour previews in its own colour.
    Tap(std::string(kWeapons) + "/Back");
    Tap("/Canvas/MainMenu/Weapons");
    Step();
    EXPECT_FALSE(Get<WeaponSelectionAnimations>(kWeapons).EntranceRunning());
    ExpectAtRest(places, stage);
    // The exact comparison below works because no green shot is left from the first half of the
    // test; one still flying would appear in the same list.
    Tap(panel + "/Colours/Colour5");
    Step();
    EXPECT_EQ(PreviewFronts(), std::vector<std::string>(3, "cover_water_purple_front"));
}

TEST_F(HomeShopPanelsTest, TheCharactersButtonShowsThePortraitOfTheCommittedCharacter) {
    BootToHome();
    // Returns the ids of all visible portraits, so comparing with a one-element list also proves
    // that the other five are hidden. It checks the whole hierarchy, so the main menu has to be
    // showing when it is called.
    auto portraitsShown = [this] {
        std::vector<int> shown;
        for (int id = 1; id <= 6; ++id)
            if (Object("/Canvas/MainMenu/Characters/Portrait" + std::to_string(id)).ActiveInHierarchy())
                shown.push_back(id);
        return shown;
    };
    EXPECT_EQ(portraitsShown(), std::vector<int>{1});
    keys::Set(keys::TotalCoins, 1000);
    const std::string c = std::string(kCharacters) + "/CharacterShopPanel/";
    Tap("/Canvas/MainMenu/Characters");
    Tap(c + "Content/PlayerToggle2");
    Tap(c + "LockedUI/BuyButton");
    Tap(c + "AreYouSurePopUp/YesButton");
    // SelectButton lies under UnlockedUI while the purchase starts from LockedUI, so time must
    // pass for the panel to change over before the next tap.
    AdvanceScaled(0.2);
    Tap(c + "UnlockedUI/SelectButton");
    // Going back is part of the check: with the main menu hidden, no portrait would be active in
    // the hierarchy and the list would be empty.
    Tap(std::string(kCharacters) + "/Back");
    EXPECT_EQ(portraitsShown(), std::vector<int>{2});
}

// One row of the table below. The loop opens the shop, performs the taps in order and then expects
// the balance and the lock key to be untouched.
struct ShortPurchase {
    const char* name;
    const char* opener;             // main-menu button
    std::vector<std::string> taps;  // from the opened panel to the confirmation
    const char* lockKey;            // stays locked
};

TEST_F(HomeShopPanelsTest, APurchaseShortOfCoinsShowsTheNoticeAndChangesNothing) {
    const std::string c = std::string(kCharacters) + "/CharacterShopPanel/";
    const std::string w = std::string(kWeapons) + "/WeaponShopPanel/";
    // The rows cover single items and buy-all offers, for the main goods and for add-ons. Each tap
    // list must end on the YesButton of the right popup: add-ons are confirmed in AddonPopUp, the
    // others in AreYouSurePopUp.
    const std::vector<ShortPurchase> cases = {
        {"character",
         "Characters",
         {c + "Content/PlayerToggle2", c + "LockedUI/BuyButton", c + "AreYouSurePopUp/YesButton"},
         "playerLocked2"},
        {"every character",
         "Characters",
         {c + "Content/PlayerToggle2", c + "BuyAllBar/BuyAllButton", c + "AreYouSurePopUp/YesButton"},
         "AllPlayersUnlocked"},
        {"gun",
         "Weapons",
         {w + "Content/WeaponToggle3", w + "LockedUI/BuyButton", w + "AreYouSurePopUp/YesButton"},
         "weaponLocked3"},
        {"every gun", "Weapons", {w + "BuyAllBar/BuyAllButton", w + "AreYouSurePopUp/YesButton"}, "AllWeaponsUnlocked"},
        {"glasses",
         "Characters",
         {c + "Tabs/GlassesTab", c + "Addons/Glasses/Items/Item2", c + "Addons/Glasses/LockedUI/BuyButton",
          c + "Addons/AddonPopUp/YesButton"},
         "GlassesLocked2"},
        {"every eye colour",
         "Characters",
         {c + "Tabs/EyesTab", c + "Addons/Eyes/BuyAllButton", c + "Addons/AddonPopUp/YesButton"},
         "AllEyesUnlocked"},
    };
    for (const ShortPurchase& purchase : cases) {
        SCOPED_TRACE(purchase.name);
        // Each row begins again from boot, so a panel, popup or notice left open by the previous
        // row cannot influence it. The coins are set only after that, once Home is up.
        Restart(false);
        BootToHome();
        keys::Set(keys::TotalCoins, 90);  // less than any price in the shops
        Tap(std::string("/Canvas/MainMenu/") + purchase.opener);
        Step();
        // The notice has to be hidden first, otherwise finding it active after the taps would
        // prove nothing.
        EXPECT_FALSE(Object(kNotice).ActiveInHierarchy());
        for (const std::string& path : purchase.taps) Tap(path);
        EXPECT_TRUE(Object(kNotice).ActiveInHierarchy());
        EXPECT_EQ(Get<engine::Text>(kNotice).text, " Not Enough Coins!");
        EXPECT_EQ(keys::Get(keys::TotalCoins), 90);
        // These keys hold 0 while the item is locked, in spite of names such as playerLocked2. The
        // default of 0 makes a key that was never written count as locked too.
        EXPECT_EQ(engine::Prefs::GetInt(purchase.lockKey, 0), 0);
        AdvanceScaled(1.5);
        EXPECT_FALSE(Object(kNotice).ActiveInHierarchy()) << "the notice floats away by itself";
    }
}

}  // namespace
}  // namespace game
