// The story's on-foot characters wear the glasses, eye and hair colours bought in Home: chosen through Home's
// character panel by a player and found on the character of a story level (one of the later characters of the Home
// roster, which the story has as well); and each of the six characters of "Gameplay" wears the saved selection (no
// glasses for the free pair, the first colours for a fresh player).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/UiInput.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

constexpr const char* kPanel = "/Canvas/PlayerSelection/CharacterShopPanel";
constexpr const char* kStoryList = "/Canvas/LevelSelection/LevelLists/StoryLevelList";

class StoryAddonsTest : public engine::test::GameFixture {
protected:
    bool UntilScene(std::string_view scene, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (engine::Scene* s = engine().Scenes().Active(); s && s->Name() == scene) return true;
            Step();
        }
        return false;
    }
    bool Shown(const std::string& path) {
        engine::SceneObject* o = engine().Find(path, true);
        return o && o->ActiveInHierarchy();
    }
    void Tap(const std::string& path) {
        const engine::UiResult r = engine::UiInput::Tap(path);
        ASSERT_EQ(r.status, engine::UiResult::Status::Ok) << path << ": " << r.message;
        Step();
    }
    /// Buys add-on `item` of the open tab `kind` ("Glasses", "Eyes", "Hair") with coins; it is worn and committed.
    void BuyAddon(const std::string& kind, int item) {
        const std::string addons = std::string(kPanel) + "/Addons/";
        Tap(std::string(kPanel) + "/Tabs/" + kind + "Tab");
        Tap(addons + kind + "/Items/Item" + std::to_string(item));
        Tap(addons + kind + "/LockedUI/BuyButton");
        Tap(addons + "AddonPopUp/YesButton");
        Step(15);
    }
    /// What the head at `head` wears: the pair of glasses switched on (0 for none, -1 for more than one), the eye and
    /// the hair material's names.
    struct Worn {
        int glasses = 0;
        std::string eyes;
        std::string hair;
    };
    Worn WornBy(const std::string& head) {
        Worn worn;
        for (int pair = 1; pair <= 4; ++pair) {
            engine::SceneObject* glasses = engine().Find(head + "/Glasses" + std::to_string(pair), true);
            if (glasses && glasses->ActiveSelf()) worn.glasses = worn.glasses ? -1 : pair;
        }
        auto* face = engine().Find(head + "/Face", true);
        auto* hair = engine().Find(head + "/Hair", true);
        if (!face || !hair) return worn;
        const engine::Material* eyes = face->GetComponent<engine::SkinnedMeshRenderer>()->SharedMaterialAt(1);
        const engine::Material* hairs = hair->GetComponent<engine::MeshRenderer>()->SharedMaterial();
        worn.eyes = eyes ? eyes->name : "(none)";
        worn.hair = hairs ? hairs->name : "(none)";
        return worn;
    }
};

TEST_F(StoryAddonsTest, WhatHomeSoldIsWornByTheStoryCharacter) {
    engine().Scenes().Load(0);
    ASSERT_TRUE(UntilScene("Home", 30));
    Step(2);
    Tap("/Canvas/MainMenu/DevCoins");
    Tap("/Canvas/MainMenu/Characters");
    // The fifth character, bought and committed: neither the default one nor one of the first three.
    Tap(std::string(kPanel) + "/Content/PlayerToggle5");
    Tap(std::string(kPanel) + "/LockedUI/BuyButton");
    Tap(std::string(kPanel) + "/AreYouSurePopUp/YesButton");
    Step(15);
    Tap(std::string(kPanel) + "/UnlockedUI/SelectButton");
    BuyAddon("Glasses", 3);
    BuyAddon("Eyes", 2);
    BuyAddon("Hair", 4);
    Tap(std::string(kPanel) + "/Tabs/CharactersTab");
    Tap("/Canvas/PlayerSelection/Back");
    ASSERT_EQ(engine::Prefs::GetInt("LastSelectedGlassesId"), 3);
    ASSERT_EQ(engine::Prefs::GetInt("LastSelectedEyesId"), 2);
    ASSERT_EQ(engine::Prefs::GetInt("LastSelectedHairId"), 4);

    Tap("/Canvas/MainMenu/Levels");
    Tap("/Canvas/LevelSelection/ModeSelector/StoryCard");
    Tap("/Canvas/LevelSelection/ModeSelector/Select");
    Step();
    Tap(std::string(kStoryList) + "/LevelContent/LevelToggle1");
    Tap(std::string(kStoryList) + "/UnlockedUI/PlayButton");
    ASSERT_TRUE(UntilScene("Gameplay", 20));
    // The opening film and the level's help come first; the character stands once the level plays.
    for (int i = 0; i < 60 * 30 && !Shown("/Players/Kid5"); ++i) {
        if (Shown("/LevelHelp")) engine::UiInput::Tap("/LevelHelp/Ok");
        Step();
    }
    ASSERT_TRUE(Shown("/Players/Kid5"));
    EXPECT_FALSE(Shown("/Players/Kid1"));
    const Worn worn = WornBy("/Players/Kid5/Look/Head");
    EXPECT_EQ(worn.glasses, 3);
    EXPECT_EQ(worn.eyes, "addon_eyes_2");
    EXPECT_EQ(worn.hair, "addon_hair_4");
}

TEST_F(StoryAddonsTest, EveryStoryCharacterWearsTheSavedSelection) {
    struct Case {
        const char* what;
        int glasses, eyes, hair;
        Worn expected;
    };
    const Case cases[] = {
        {"a fresh player's free items", 0, 1, 1, {0, "addon_eyes_1", "addon_hair_1"}},
        {"a bought selection", 4, 3, 2, {4, "addon_eyes_3", "addon_hair_2"}},
        // Ids the heads do not carry leave the first colours on and no glasses.
        {"unknown ids", 9, 7, 8, {0, "addon_eyes_1", "addon_hair_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::SetInt("SelectedGlassesId", c.glasses);
        engine::Prefs::SetInt("SelectedEyeMaterial", c.eyes);
        engine::Prefs::SetInt("SelectedHairColor", c.hair);
        engine().Scenes().Load("Gameplay");
        ASSERT_TRUE(UntilScene("Gameplay", 5));
        Step();
        for (int kid = 1; kid <= 6; ++kid) {
            const std::string root = "/Players/Kid" + std::to_string(kid);
            SCOPED_TRACE(root);
            engine().Find("/Players", true)->SetActive(true);
            engine().Find(root, true)->SetActive(true);
            Step();
            const Worn worn = WornBy(root + "/Look/Head");
            EXPECT_EQ(worn.glasses, c.expected.glasses);
            EXPECT_EQ(worn.eyes, c.expected.eyes);
            EXPECT_EQ(worn.hair, c.expected.hair);
        }
    }
}

}  // namespace
}  // namespace game
