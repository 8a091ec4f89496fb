// Home as a player sees it on a phone held in landscape: on every screen (the main menu, and each panel opened
// through its button) no two interactive widgets that are on show overlap, and each lies inside the screen. Taps by
// path reach a widget whatever covers it, so only the computed rectangles show a layout a finger cannot use.
// A finger's tap by position lands on the top-most widget: a panel shown over the menu must take every such tap.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/services/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/KeyManager.h"
#include "game/frontend/PersistantUIManager.h"
#include "tests/common/GameFixture.h"
#include "tests/common/LayoutChecks.h"

namespace game {
namespace {

using engine::test::Widget;

class HomeLayoutTest : public engine::test::GameFixture, public ::testing::WithParamInterface<engine::Vec2> {
protected:
    void BootToHome() {
        engine::Screen::SetResolution(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
        StepFromBootToHome();
        Advance(2.0);  // the menu's entrance is over
    }
    void Open(const std::string& path) {
        ASSERT_TRUE(engine::UiInput::Tap(path).Ok()) << path;
        Advance(2.0);  // the panel's entrance is over
    }

    /// Every widget a finger could use now, on any canvas (a panel shown over the menu leaves the menu's buttons
    /// live), or only those of a panel whose backdrop covers the screen.
    std::vector<Widget> Interactive(const std::string& modalPanel) {
        return engine::test::UsableWidgets(modalPanel.empty()
                                               ? engine().FindObjectsOfType<engine::Selectable>()
                                               : Object(modalPanel).GetComponentsInChildren<engine::Selectable>());
    }

    /// `screen` is on show, and no widget overlaps another or leaves the screen.
    void ExpectLaidOut(const std::string& screen, bool modal = false) {
        EXPECT_TRUE(Object(screen).ActiveInHierarchy()) << screen;
        engine::test::ExpectApartAndOnScreen(Interactive(modal ? screen : std::string()));
    }
};

TEST_P(HomeLayoutTest, TheMainMenuAndEachPanelOpenedFromItKeepTheirWidgetsApartAndOnScreen) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ExpectLaidOut("/Canvas/MainMenu");

    struct Panel {
        const char* button;
        const char* screen;
        const char* back;
    };
    const Panel panels[] = {
        {"/Canvas/MainMenu/Characters", "/Canvas/PlayerSelection", "/Canvas/PlayerSelection/Back"},
        {"/Canvas/MainMenu/Weapons", "/Canvas/WeaponSelection", "/Canvas/WeaponSelection/Back"},
        {"/Canvas/MainMenu/Levels", "/Canvas/LevelSelection", "/Canvas/LevelSelection/ModeSelector/Back"},
        {"/Canvas/MainMenu/Quests", "/Canvas/QuestPanel", "/Canvas/QuestPanel/Close"},
        {"/Canvas/MainMenu/DailyRewards", "/Canvas/DailyRewards", "/Canvas/DailyRewards/Close"},
        {"/Canvas/MainMenu/Settings", "/SettingsCanvas/Settings", "/SettingsCanvas/Settings/Close"},
    };
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.screen);
        ASSERT_NO_FATAL_FAILURE(Open(panel.button));
        ExpectLaidOut(panel.screen);
        ASSERT_NO_FATAL_FAILURE(Open(panel.back));
    }
}

TEST_P(HomeLayoutTest, TheAddOnTabsAndTheLevelListsKeepTheirWidgetsApartAndOnScreen) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    constexpr const char* kCharacters = "/Canvas/PlayerSelection";
    ASSERT_NO_FATAL_FAILURE(Open("/Canvas/MainMenu/Characters"));
    for (const char* tab : {"GlassesTab", "HairTab", "EyesTab"}) {
        SCOPED_TRACE(tab);
        ASSERT_NO_FATAL_FAILURE(Open(std::string(kCharacters) + "/CharacterShopPanel/Tabs/" + tab));
        ExpectLaidOut(kCharacters);
    }
    ASSERT_NO_FATAL_FAILURE(Open(std::string(kCharacters) + "/Back"));

    constexpr const char* kModes = "/Canvas/LevelSelection/ModeSelector";
    const std::pair<const char*, const char*> lists[] = {{"StoryCard", "StoryBack"}, {"CasualCard", "CoverBack"}};
    for (const auto& [card, back] : lists) {
        SCOPED_TRACE(card);
        ASSERT_NO_FATAL_FAILURE(Open("/Canvas/MainMenu/Levels"));
        ASSERT_NO_FATAL_FAILURE(Open(std::string(kModes) + "/" + card));
        ASSERT_NO_FATAL_FAILURE(Open(std::string(kModes) + "/Select"));
        ExpectLaidOut("/Canvas/LevelSelection");
        ASSERT_NO_FATAL_FAILURE(Open(std::string("/Canvas/LevelSelection/LevelLists/") + back));
        ASSERT_NO_FATAL_FAILURE(Open(std::string(kModes) + "/Back"));
    }
}

TEST_P(HomeLayoutTest, TheChestPanelOverTheMenuKeepsItsWidgetsApartAndOnScreen) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ASSERT_NE(KeyManager::Instance.Get(), nullptr);
    KeyManager::Instance->AddKeys(2);  // enough for a chest: the panel shows as after a level
    Get<PersistantUIManager>("/PersistantUI").ShowChestRewardPanel();
    Advance(1.0);
    ExpectLaidOut("/PersistantUI/PersistentCanvas/ChestPanel", true);
}

TEST_P(HomeLayoutTest, EachPurchaseConfirmationCoversItsPanelAndKeepsItsButtonsApart) {
    const std::string c = "/Canvas/PlayerSelection/CharacterShopPanel/";
    const std::string w = "/Canvas/WeaponSelection/WeaponShopPanel/";
    const std::string l = "/Canvas/LevelSelection/LevelLists/";
    struct Confirmation {
        std::vector<std::string> taps;  // from the main menu to the confirmation
        std::string popup;
    };
    const Confirmation cases[] = {
        {{"/Canvas/MainMenu/Characters", c + "Content/PlayerToggle2", c + "LockedUI/BuyButton"}, c + "AreYouSurePopUp"},
        {{"/Canvas/MainMenu/Characters", c + "Tabs/GlassesTab", c + "Addons/Glasses/Items/Item2",
          c + "Addons/Glasses/LockedUI/BuyButton"},
         c + "Addons/AddonPopUp"},
        {{"/Canvas/MainMenu/Weapons", w + "Content/WeaponToggle3", w + "LockedUI/BuyButton"}, w + "AreYouSurePopUp"},
        {{"/Canvas/MainMenu/Levels", "/Canvas/LevelSelection/ModeSelector/CasualCard",
          "/Canvas/LevelSelection/ModeSelector/Select", l + "CoverLevelList/LevelContent/LevelToggle2",
          l + "CoverLevelList/LockedUI/BuyButton"},
         l + "AreYouSurePopUp"},
    };
    for (const Confirmation& confirmation : cases) {
        SCOPED_TRACE(confirmation.popup);
        Restart(false);
        ASSERT_NO_FATAL_FAILURE(BootToHome());
        for (const std::string& tap : confirmation.taps) ASSERT_NO_FATAL_FAILURE(Open(tap));
        ExpectLaidOut(confirmation.popup, true);
        // Its backdrop takes every tap meant for the panel under it.
        const engine::Rect r = engine::RectTransform::Of(Object(confirmation.popup))->ScreenRect();
        EXPECT_EQ(r, (engine::Rect{0.0f, 0.0f, static_cast<float>(engine::Screen::Width()),
                                   static_cast<float>(engine::Screen::Height())}));
    }
}

TEST_P(HomeLayoutTest, EveryMenuButtonIsLabelledInEachLanguageAndTheBalanceShowsTheCoins) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    keys::Set(keys::TotalCoins, 250);
    Advance(0.1);
    EXPECT_EQ(Get<engine::Text>("/Canvas/MainMenu/Coins/Count").text, "250");

    ASSERT_NE(LocalizationManager::Instance.Get(), nullptr);
    LocalizationManager& strings = *LocalizationManager::Instance;
    for (const char* table : {"localizedText_en", "localizedText_chinese_simplified", "localizedText_vietnamese"}) {
        SCOPED_TRACE(table);
        strings.LoadLocalizedText(table);
        for (const Widget& button : Interactive("/Canvas/MainMenu")) {
            const std::vector<engine::Text*> texts = Object(button.path).GetComponentsInChildren<engine::Text>();
            EXPECT_TRUE(std::ranges::any_of(
                texts, [&](const engine::Text* t) { return !t->text.empty() && t->text != strings.missingTextString; }))
                << button.path << " has no label";
        }
    }
}

TEST_P(HomeLayoutTest, APanelOverTheMenuTakesEveryTapOnTheMenuButtonsUnderIt) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    const std::vector<Widget> menuButtons = Interactive("/Canvas/MainMenu");
    ASSERT_FALSE(menuButtons.empty());
    const auto tapAt = [this](const std::string& path) {
        return engine::UiInput::TapAt(engine::EventSystem::AimPoint(Object(path)));
    };
    struct Panel {
        const char* button;
        std::string screen;
        const char* close;
    };
    const Panel panels[] = {
        {"/Canvas/MainMenu/Quests", "/Canvas/QuestPanel", "/Canvas/QuestPanel/Close"},
        {"/Canvas/MainMenu/DailyRewards", "/Canvas/DailyRewards", "/Canvas/DailyRewards/Close"},
        {"/Canvas/MainMenu/Settings", "/SettingsCanvas/Settings", "/SettingsCanvas/Settings/Close"},
    };
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.screen);
        ASSERT_NO_FATAL_FAILURE(Open(panel.button));
        for (const Widget& button : menuButtons) {
            const engine::UiResult tap = tapAt(button.path);
            ASSERT_NE(tap.target.Get(), nullptr) << button.path << ": the tap reached nothing";
            EXPECT_EQ(tap.target->Path().rfind(panel.screen + "/", 0), 0u)
                << button.path << ": the tap reached " << tap.target->Path();
            Advance(0.5);
            ASSERT_TRUE(Object(panel.screen).ActiveInHierarchy()) << button.path << " closed the panel";
        }
        // Its own controls lie above its backdrop.
        EXPECT_TRUE(tapAt(panel.close).Ok());
        Advance(2.0);
        EXPECT_FALSE(Object(panel.screen).ActiveInHierarchy());
    }
}

INSTANTIATE_TEST_SUITE_P(Landscape, HomeLayoutTest, ::testing::ValuesIn(engine::test::LandscapePhones()),
                         engine::test::PhoneName);

}  // namespace
}  // namespace game
