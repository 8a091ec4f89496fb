// The older level screen as shipped ("LevelSelection"): which cards the counters open, the mode choice, and what
// Play stores for a story card, a cover card and a locked card.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/older/LevelSelectionButton.h"
#include "game/frontend/older/LevelSelectionButtonsHandler.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::Prefs;
using engine::UiInput;

// Runs the shipped level screen through its two lists, story and cover, and checks the cards and
// what Play writes. The counters and the mode live in stored keys: a card opens when its index is
// below the count of the current mode's list, or when unlock-all is set. A test sets the keys,
// opens the scene, picks a mode and then a card, and Play either stores that card or refuses it.
// Both lists share one current index in the handler, which is why switching lists keeps the
// position.
class OlderLevelSelectionTest : public engine::test::GameFixture {
protected:
    void Open() {
        engine::Scenes::Load("LevelSelection");
        Step(2);
        ASSERT_EQ(ActiveScene(), "LevelSelection");
    }
    std::string ActiveScene() {
        engine::Scene* scene = engine::Scenes::Active();
        return scene ? scene->Name() : std::string("(none)");
    }
    void Tap(const std::string& path) { ASSERT_TRUE(UiInput::Tap(path).Ok()) << path; }
    bool Active(const std::string& path) { return Object(path).ActiveInHierarchy(); }
    LevelSelectionButtonsHandler& Handler() { return Get<LevelSelectionButtonsHandler>("/Levels"); }
    /// Mode panel → the mode's list.
    void OpenList(bool cover) {
        // The mode has to be picked before Play is pressed, because Play on this panel opens the
        // list of the mode chosen last.
        Tap(cover ? "/Canvas/ModeSelection/CoverMode" : "/Canvas/ModeSelection/StoryMode");
        Tap("/Canvas/ModeSelection/PlayButton");
    }
};

TEST_F(OlderLevelSelectionTest, CountersModeAndUnlockAllOpenTheCards) {
    Open();
    struct Case {
        int storyCount;
        int coverCount;
        int mode;
        int unlockedAll;
        int itemId;
        bool open;
    };
    const std::vector<Case> cases = {
        {1, 1, 0, 0, 0, true},  {1, 1, 0, 0, 1, false}, {1, 1, 1, 0, 1, false},  // a fresh install
        {3, 1, 0, 0, 2, true},  {3, 1, 0, 0, 3, false},                          // story count 3: cards 0-2
        {3, 1, 1, 0, 2, false},                                                  // the cover list reads its own
        {1, 5, 1, 0, 4, true},  {1, 5, 0, 0, 4, false}, {1, 1, 0, 1, 9, true},   // unlock-all opens every card
        {1, 1, 1, 1, 9, true},  {0, 0, 0, 0, 0, false},                          // a count of 0 opens nothing
        {9, 1, 0, 0, 9, false}, {10, 1, 0, 0, 9, true},                          // the tenth story card
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "counts " << c.storyCount << "/" << c.coverCount << " mode " << c.mode
                                        << " all " << c.unlockedAll << " card " << c.itemId);
        // All four keys are written for each row, so nothing carries over from the row before.
        keys::Set(keys::UnlockedLevelsCount, c.storyCount);
        keys::Set(keys::CasualModeUnlockedLevelsCount, c.coverCount);
        keys::Set(keys::ModeSelection, c.mode);
        keys::Set(keys::UnlockedAllLevels, c.unlockedAll);
        // The mode decides which list the card is taken from, and the card reads the same mode key
        // to choose its counter. With counts 3 and 1, card 2 is open in the story list (2 < 3) and
        // shut in the cover list (2 >= 1).
        const std::string card = std::string(c.mode == 1 ? "/Canvas/CoverLevels" : "/Canvas/StoryLevels") +
                                 "/Cards/Card" + std::to_string(c.itemId);
        // Asking the card directly works whichever panel is on screen, since ActiveSelf reads an
        // object's own flag and ignores hidden parents.
        Get<LevelSelectionButton>(card).CheckLevel();
        EXPECT_EQ(Object(card + "/Unlocked").ActiveSelf(), c.open);
        EXPECT_EQ(Object(card + "/Locked").ActiveSelf(), !c.open);
    }
}

TEST_F(OlderLevelSelectionTest, AFreshInstallOpensOnlyTheFirstCardOfEachList) {
    Open();
    EXPECT_EQ(keys::Get(keys::ModeSelection), 0);
    EXPECT_EQ(keys::Get(keys::SelectedLevel), 0);
    OpenList(false);
    EXPECT_TRUE(Active("/Canvas/StoryLevels/Cards/Card0/Unlocked"));
    Tap("/Canvas/StoryLevels/Pick1");
    // Picking card 1 takes card 0 away: the list shows one card at a time, and a locked card can
    // be looked at too.
    EXPECT_FALSE(Active("/Canvas/StoryLevels/Cards/Card0"));
    EXPECT_TRUE(Active("/Canvas/StoryLevels/Cards/Card1/Locked"));
    Tap("/Canvas/StoryLevels/Back");
    OpenList(true);
    EXPECT_TRUE(Active("/Canvas/CoverLevels"));
    EXPECT_FALSE(Active("/Canvas/StoryLevels"));
    EXPECT_TRUE(Active("/Canvas/CoverLevels/Cards/Card1/Locked")) << "the shown index follows into the other list";
    Tap("/Canvas/CoverLevels/Pick0");
    EXPECT_TRUE(Active("/Canvas/CoverLevels/Cards/Card0/Unlocked"));
}

TEST_F(OlderLevelSelectionTest, ChoosingTheCoverModeStoresNoLevel) {
    Open();
    Tap("/Canvas/ModeSelection/CoverMode");
    EXPECT_EQ(keys::Get(keys::ModeSelection), 1);
    // Play on a cover card does write this key, so it must still be 0 when just the mode has been
    // chosen.
    EXPECT_EQ(keys::Get(keys::SelectedLevel), 0);
    EXPECT_TRUE(Active("/Canvas/ModeSelection/CoverMode/Mark"));
    EXPECT_FALSE(Active("/Canvas/ModeSelection/StoryMode/Mark"));
}

TEST_F(OlderLevelSelectionTest, PlayStoresTheShownCardForItsMode) {
    // Counts of 4 open cards 0 to 3 in both lists, which covers pick 2 and pick 3 below.
    keys::Set(keys::UnlockedLevelsCount, 4);
    keys::Set(keys::CasualModeUnlockedLevelsCount, 4);
    Open();
    OpenList(false);
    Tap("/Canvas/StoryLevels/Pick2");
    Handler().PlayButtonPressed();
    EXPECT_EQ(keys::Get(keys::SelectedLevel), 2);
    // A story Play must not even create the cover key, so its presence is tested instead of its
    // value.
    EXPECT_FALSE(Prefs::HasKey("Cover_Mode_Selected_Level"));

    Tap("/Canvas/StoryLevels/Back");
    OpenList(true);
    Tap("/Canvas/CoverLevels/Pick3");
    Handler().PlayButtonPressed();
    // The cover index is stored as it is, 3, and reads as level id 4. The story key, which held 2
    // from the first Play, is overwritten as well.
    EXPECT_EQ(keys::Get(keys::CoverModeSelectedLevel), 3);
    EXPECT_EQ(GameSettings::SelectedLevelId(), 4);
    EXPECT_EQ(keys::Get(keys::SelectedLevel), 5) << "the older controller's cover entry, written only on Play";
}

TEST_F(OlderLevelSelectionTest, PlayOnALockedCardIsRefused) {
    Open();
    OpenList(false);
    Tap("/Canvas/StoryLevels/Pick3");
    Object("/Canvas/StoryLevels/Cards/Card3/Locked").SetActive(false);  // a stale look must not matter
    Tap("/Canvas/StoryLevels/PlayButton");
    EXPECT_TRUE(log.Contains("LevelSelection: level 3 is locked"));
    // Play decides by the stored counter, not by what is on screen, and puts the locked look back
    // when it refuses.
    EXPECT_TRUE(Active("/Canvas/StoryLevels/Cards/Card3/Locked"));
    EXPECT_EQ(keys::Get(keys::SelectedLevel), 0);
    // Gives a scene change that was wrongly asked for enough time to show.
    AdvanceScaled(2.0);
    EXPECT_EQ(ActiveScene(), "LevelSelection");
}

TEST_F(OlderLevelSelectionTest, ACardIndexWithoutACardIsLoggedAndIgnored) {
    Open();
    OpenList(false);
    Tap("/Canvas/StoryLevels/Pick2");
    // Ten cards have the indexes 0 to 9, so 10 is the first past the end. The lists have separate
    // entry points with a message each, and neither call may move the shared index away from 2.
    Handler().LevelSelected(10);
    Handler().CasualModeLevelSelected(-1);
    EXPECT_TRUE(log.Contains("LevelSelection: no story level card 10 (there are 10)"));
    EXPECT_TRUE(log.Contains("LevelSelection: no cover level card -1 (there are 10)"));
    EXPECT_EQ(Handler().currentIndex, 2);
    EXPECT_TRUE(Active("/Canvas/StoryLevels/Cards/Card2"));
    Handler().currentIndex = 40;  // as a stale index would leave it
    Handler().PlayButtonPressed();
    // Storing the choice and loading the level are separate steps, and both are called because
    // neither may go on with an index of 40.
    Handler().loadGameplay();
    EXPECT_TRUE(log.Contains("LevelSelection: no level card 40 to play"));
    AdvanceScaled(2.0);
    EXPECT_EQ(ActiveScene(), "LevelSelection");
}

}  // namespace
}  // namespace game
