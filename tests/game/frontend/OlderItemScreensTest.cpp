// The shipped older character ("Garage") and weapon ("WeaponSelection") screens: buying behind the dialogs, Play
// refused on a locked item, the water-colour marks, indexes without an item; and the older gameplay scenes' keeping
// of the chosen character.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/older/PlayerSelection.h"
#include "game/frontend/older/WeaponSelection.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::Prefs;
using engine::UiInput;

// Drives the shipped character and weapon screens by tapping object paths, then reads the result
// from stored keys, label texts and active flags. Keys are mostly written before a screen is
// opened, because the screen picks them up as it starts; later changes need another tap to be
// noticed. Screen methods are called directly for indexes that no button offers. The last test
// leaves the shipped content and builds a small stage to see which character survives the start of
// gameplay.
class OlderItemScreensTest : public engine::test::GameFixture {
protected:
    // Loads a shipped scene, gives it two frames and makes sure it really became the active one. A
    // failed ASSERT in a helper leaves just the helper, so the test body still runs on after it.
    void Open(const char* scene) {
        engine::Scenes::Load(scene);
        Step(2);
        ASSERT_EQ(ActiveScene(), scene);
    }
    std::string ActiveScene() {
        engine::Scene* scene = engine::Scenes::Active();
        return scene ? scene->Name() : std::string("(none)");
    }
    void Tap(const std::string& path) { ASSERT_TRUE(UiInput::Tap(path).Ok()) << path; }
    bool Active(const std::string& path) { return Object(path).ActiveInHierarchy(); }
    // Reads the marks by their own active flag in colour order, so position i of the result
    // belongs to colour i.
    std::vector<bool> ColourMarks() {
        std::vector<bool> marks;
        for (int i = 0; i < 6; ++i)
            marks.push_back(Object("/Canvas/Colours/Colour" + std::to_string(i) + "/Mark").ActiveSelf());
        return marks;
    }
};

TEST_F(OlderItemScreensTest, GarageSellsTheShownCharacterBehindTheConfirmation) {
    // 400 lies between the two prices used below: too little for 500, enough for 300.
    keys::Set(keys::TotalCoins, 400);
    Open("Garage");
    EXPECT_EQ(Prefs::GetInt("GaragePlayer0", 0), 1) << "the first character is free";
    EXPECT_EQ(Get<engine::Text>("/Canvas/Coins").text, "400");
    Tap("/Canvas/Characters/Character2");  // 500 coins
    EXPECT_EQ(Get<engine::Text>("/Canvas/Name").text, "Leo");
    EXPECT_TRUE(Active("/Stage/Character2"));
    EXPECT_FALSE(Active("/Stage/Character0"));
    Tap("/Canvas/LockedLook/BuyButton");
    EXPECT_TRUE(Active("/Canvas/NotEnoughCoins"));
    EXPECT_FALSE(Active("/Canvas/AreYouSure"));
    Tap("/Canvas/NotEnoughCoins/Ok");
    EXPECT_FALSE(Active("/Canvas/NotEnoughCoins"));

    Tap("/Canvas/Characters/Character1");  // 300 coins
    Tap("/Canvas/LockedLook/BuyButton");
    ASSERT_TRUE(Active("/Canvas/AreYouSure"));
    // Answering No must cost nothing and must leave the item for sale, so the same button is used
    // again right after.
    Tap("/Canvas/AreYouSure/No");
    EXPECT_EQ(keys::Get(keys::TotalCoins), 400);
    Tap("/Canvas/LockedLook/BuyButton");
    Tap("/Canvas/AreYouSure/Yes");
    // 400 - 300 = 100, and the label has to follow the stored balance without the screen being
    // opened again.
    EXPECT_EQ(keys::Get(keys::TotalCoins), 100);
    EXPECT_EQ(Get<engine::Text>("/Canvas/Coins").text, "100");
    EXPECT_EQ(Prefs::GetInt("GaragePlayer1", 0), 1);
    EXPECT_FALSE(Active("/Canvas/AreYouSure"));
    EXPECT_FALSE(Active("/Canvas/LockedLook/BuyButton"));
}

TEST_F(OlderItemScreensTest, WithoutAnAdvertTheWatchVideoDialogPaysNothing) {
    Open("Garage");
    Tap("/Canvas/FreeCoins");
    Tap("/Canvas/WatchVideo/Watch");
    Step(5);
    // The balance starts at 0 here, so a coin paid without an advert would show at once.
    EXPECT_EQ(keys::Get(keys::TotalCoins), 0);
    EXPECT_TRUE(log.Contains("No rewarded video to show"));
}

TEST_F(OlderItemScreensTest, PlayOnALockedCharacterOpensThePurchaseInsteadOfCommitting) {
    // With 1000 coins the purchase gets as far as the confirmation; too small a balance would
    // bring up the other dialog.
    keys::Set(keys::TotalCoins, 1000);
    Open("Garage");
    Tap("/Canvas/Characters/Character3");
    Tap("/Canvas/PlayButton");
    EXPECT_TRUE(Active("/Canvas/AreYouSure"));
    EXPECT_EQ(keys::Get(keys::SelectedPlayer), 0);
    // A stored 0 and a missing value can look alike when read with a default, so this asks whether
    // the key exists at all.
    EXPECT_FALSE(Prefs::HasKey("SelectedPlayerId"));
    // Longer than the 2.5 s wave that comes before the scene change after an accepted Play, so a
    // change wrongly under way would have happened by now.
    AdvanceScaled(3.0);
    EXPECT_EQ(ActiveScene(), "Garage");
}

TEST_F(OlderItemScreensTest, ACharacterIndexWithoutACharacterIsLoggedAndIgnored) {
    Open("Garage");
    Tap("/Canvas/Characters/Character0");
    auto& screen = Get<PlayerSelection>("/Screen");
    // The indexes run from 0 to 5, so 6 is the first past the end and -1 the first before the
    // start. Both calls must leave the chosen index and the shown character alone.
    screen.PlayerSelected(6);
    screen.PlayerSelected(-1);
    EXPECT_TRUE(log.Contains("PlayerSelection: no character 6 (there are 6)"));
    EXPECT_EQ(screen.currentIndex, 0);
    EXPECT_TRUE(Active("/Stage/Character0"));
}

TEST_F(OlderItemScreensTest, WeaponScreenCommitsOnlyOwnedWeaponsAndStays) {
    Open("WeaponSelection");
    Tap("/Canvas/Weapons/Weapon4");
    Tap("/Canvas/PlayButton");
    EXPECT_TRUE(Active("/Canvas/NotEnoughCoins")) << "a locked weapon opens the purchase";
    EXPECT_EQ(keys::Get(keys::SelectedWeapon), 0);
    Tap("/Canvas/NotEnoughCoins/Ok");

    keys::Set(keys::UnlockedAllWeapons, 1);
    // Unlock-all was written while the screen was open; picking the weapon again is what makes the
    // buy button go.
    Tap("/Canvas/Weapons/Weapon4");
    EXPECT_FALSE(Active("/Canvas/LockedLook/BuyButton"));
    Tap("/Canvas/PlayButton");
    EXPECT_EQ(keys::Get(keys::SelectedWeapon), 4);
    // The key holds the index from 0 while this id counts from 1, so weapon 4 reads as 5.
    EXPECT_EQ(GameSettings::SelectedWeaponId(), 5);
    // Play on this screen stores the weapon and starts no scene change, unlike Play on the
    // character screen.
    AdvanceScaled(3.0);
    EXPECT_EQ(ActiveScene(), "WeaponSelection");

    Get<WeaponSelection>("/Screen").WeaponSelected(6);
    EXPECT_TRUE(log.Contains("WeaponSelection: no weapon 6 (there are 6)"));
    EXPECT_EQ(Get<WeaponSelection>("/Screen").currentIndex, 4);
}

TEST_F(OlderItemScreensTest, ExactlyOneWaterColourMarkIsShown) {
    keys::Set(keys::WaterColor, 2);
    Open("WeaponSelection");
    EXPECT_EQ(ColourMarks(), (std::vector<bool>{false, false, true, false, false, false}));
    Tap("/Canvas/Colours/Colour5");
    EXPECT_EQ(ColourMarks(), (std::vector<bool>{false, false, false, false, false, true}));
    // Going from colour 5 down to colour 1 forces the very last mark to be cleared; a clearing
    // loop that stopped one short would leave two marks lit.
    Tap("/Canvas/Colours/Colour1");
    EXPECT_EQ(ColourMarks(), (std::vector<bool>{false, true, false, false, false, false}))
        << "the last colour's mark goes too";
    EXPECT_EQ(keys::Get(keys::WaterColor), 1);
    EXPECT_EQ(GameSettings::SelectedBulletId(), 2);
}

TEST_F(OlderItemScreensTest, AStoredColourWithoutAButtonFallsBackToTheFirst) {
    keys::Set(keys::WaterColor, 9);
    Open("WeaponSelection");
    EXPECT_TRUE(log.Contains("WeaponSelection: no water colour 9 (there are 6); colour 0 is used"));
    EXPECT_EQ(ColourMarks(), (std::vector<bool>{true, false, false, false, false, false}));
    // The fallback is written back as well, so the stored 9 is gone after the screen has opened
    // once.
    EXPECT_EQ(keys::Get(keys::WaterColor), 0);
    // An index below the range also ends as colour 0, which reads as bullet id 1.
    Get<WeaponSelection>("/Screen").selectWaterColor(-1);
    EXPECT_EQ(GameSettings::SelectedBulletId(), 1);
}

// Character B starts inactive, so keeping it also means switching it on. The avatar names stand in
// the same order as the players, and one index picks from both lists.
constexpr const char* kGameplayStage = R"({"objects": [
  {"name": "Rig", "components": [{"type": "Animator"},
     {"type": "PlayerSelectionGameplay", "players": ["@/Kids/A", "@/Kids/B", "@/Kids/C"], "animator": "@/Rig:Animator",
      "avatar": ["AvatarA", "AvatarB", "AvatarC"]}]},
  {"name": "Kids", "children": [{"name": "A"}, {"name": "B", "active": false}, {"name": "C"}]}
]})";

TEST_F(OlderItemScreensTest, GameplayKeepsOnlyTheChosenCharacter) {
    struct Case {
        int stored;
        std::string kept;
        std::string avatar;
    };
    // With three characters, 7 lies past the end and -2 before the start; both end as character 0
    // with AvatarA.
    for (const Case& c : std::vector<Case>{{1, "B", "AvatarB"}, {7, "A", "AvatarA"}, {-2, "A", "AvatarA"}}) {
        SCOPED_TRACE(c.stored);
        keys::Set(keys::SelectedPlayer, c.stored);
        // The key is written before the stage is loaded because the choice is made while the stage
        // starts. The stored value also goes into the scene's name, so the three stages are named
        // apart.
        engine::Scene& scene = LoadScene(kGameplayStage, "Stage" + std::to_string(c.stored));
        Step(2);
        int left = 0;
        for (const char* name : {"A", "B", "C"}) {
            const engine::SceneObject* kid = engine().Find(std::string("/Kids/") + name, true);
            // Characters that were not chosen are removed, not just hidden, so looking one up
            // gives null. Counting the ones still found proves that exactly one is left.
            if (!kid) continue;
            ++left;
            EXPECT_EQ(kid->Name(), c.kept);
            EXPECT_TRUE(kid->ActiveSelf());
        }
        EXPECT_EQ(left, 1);
        EXPECT_EQ(Get<engine::Animator>("/Rig").avatar, c.avatar);
        // The next stage uses the same paths, /Rig and /Kids, so this one has to be gone before
        // they are looked up again.
        engine::Scenes::UnloadAsync(scene);
        Step();
    }
    EXPECT_TRUE(log.Contains("PlayerSelectionGameplay: no character 7 (there are 3); character 0 is used"));
}

}  // namespace
}  // namespace game
