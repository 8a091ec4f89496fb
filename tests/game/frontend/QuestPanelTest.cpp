// The Home quest panel on a small panel of its own: row states and order, reward texts and grants, claims that
// survive a killed app, the panel built as it opens, and bars of a goal that asks for nothing.

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/Coins.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/QuestButton.h"
#include "game/frontend/QuestGiver.h"
#include "game/frontend/RewardText.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::Prefs;

/// A row of the test panel: its goal, required amount and rewards as JSON.
struct RowSpec {
    int id;
    const char* goal;
    int required;
    // Tests that are not about rewards get one entry of 100 gold, which is also the "100" expected
    // on the row's gold label.
    std::string rewards = R"([{"type": "Gold", "goldAmount": 100}])";
    // Goes into the JSON right after the required amount with nothing in between, so a text given
    // here has to begin with a comma.
    std::string unlock = "";
};

// Builds the scene object of one row in a state that no finished row should have: the bar half
// full, the claim button dead, shine and claimed mark hidden. What the tests read later therefore
// has to come from the panel. The id is used twice, in quotes as the object's name and bare as the
// number the claim button passes to GetReward.
std::string RowObject(int id) {
    const std::string n = std::to_string(id);
    return R"({"name": ")" + n + R"(", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Gold", "components": [{"type": "Text"}]},
        {"name": "Bar", "components": [{"type": "Image", "imageType": "Filled", "fillAmount": 0.5}]},
        {"name": "Claim", "components": [{"type": "Image"}, {"type": "Button", "interactable": false, "onClick": [
            {"target": "@/Panel:QuestGiver", "operation": "GetReward", "argument": )" +
           n + R"(}]}]},
        {"name": "Go", "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Shine", "active": false},
        {"name": "Claimed", "active": false}]})";
}

// Builds the matching table entry, which points at the row's parts by path. The paths use the id
// as the object's name, so this and RowObject have to agree on the names of the children.
std::string RowEntry(const RowSpec& r) {
    const std::string p = "@/Panel/Rows/" + std::to_string(r.id);
    return R"({"id": )" + std::to_string(r.id) + R"(, "quest": {"rewards": )" + r.rewards +
           R"(, "questGoal": {"goalType": ")" + r.goal + R"(", "requiredAmount": )" + std::to_string(r.required) +
           r.unlock + R"(}}, "goldRewardText": ")" + p + R"(/Gold", "bar": ")" + p + R"(/Bar", "claimedBtn": ")" + p +
           R"(/Claim", "goBtn": ")" + p + R"(/Go", "shine": ")" + p + R"(/Shine", "claimedImage": ")" + p +
           R"(/Claimed"})";
}

/// The panel (shown or hidden), its rows in table order, a reward label and a quest button.
std::string PanelScene(const std::vector<RowSpec>& rows, bool shown = true) {
    std::string objects, entries;
    for (const RowSpec& r : rows) {
        // The comma goes in front of each row but the first, which keeps both lists valid JSON
        // even when there are no rows.
        objects += (objects.empty() ? "" : ",") + RowObject(r.id);
        entries += (entries.empty() ? "" : ",") + RowEntry(r);
    }
    return R"({"objects": [
      {"name": "Panel", "active": )" +
           std::string(shown ? "true" : "false") + R"(, "components": [{"type": "RectTransform"},
        {"type": "QuestGiver", "questStr": [)" +
           entries + R"(], "rewardText": "@/Reward", "questsParent": "@/Panel/Rows"}],
       "children": [{"name": "Rows", "components": [{"type": "RectTransform"}], "children": [)" +
           objects + R"(]}]},
      {"name": "Reward", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text"},
        {"type": "RewardText", "text": "@/Reward"}]},
      {"name": "QuestBtn", "components": [{"type": "QuestButton", "questPanel": "@/Panel"}]}]})";
}

class QuestPanelTest : public engine::test::GameFixture {
protected:
    QuestPanelTest() = default;
    // Lets a derived fixture choose its own options, such as the data folder used by the kill test
    // at the end.
    explicit QuestPanelTest(engine::test::FixtureOptions options) : GameFixture(std::move(options)) {}
    QuestGiver& Giver() { return Get<QuestGiver>("/Panel"); }
    std::string Row(int id) { return "/Panel/Rows/" + std::to_string(id); }
    // Claimable means that the claim button can be pressed; the button stays in the scene in the
    // other states.
    bool Claimable(int id) { return Get<engine::Button>(Row(id) + "/Claim").Interactable(); }
    bool Claimed(int id) { return Object(Row(id) + "/Claimed").ActiveSelf(); }
    float Fill(int id) { return Get<engine::Image>(Row(id) + "/Bar").FillAmount(); }
    // Gives the order of the panel's own table. ChildOrder gives the order of the objects on
    // screen, and the two are compared separately because sorting one does not move the other.
    std::vector<int> RowOrder() {
        std::vector<int> ids;
        for (const QuestGiver::QuestStr& r : Giver().Rows()) ids.push_back(r.id);
        return ids;
    }
    std::vector<std::string> ChildOrder() {
        std::vector<std::string> names;
        for (const auto& child : Object("/Panel/Rows").Children()) names.push_back(child->Name());
        return names;
    }
};

TEST_F(QuestPanelTest, RowsReadClaimableThenInProgressThenClaimedEachByDescendingId) {
    // Progress is kept per goal, not per row, so this one value finishes both rows that ask for
    // Levels3: 3 of 3 and 3 of 2.
    GameSettings::SetCurrentQuestAmount(GoalType::Levels3, 3);  // rows 2 and 5 finished
    GameSettings::SetCurrentQuestAmount(GoalType::Levels9, 5);  // row 3 finished and rewarded
    // Being rewarded is kept by quest id, apart from the progress. Without this line row 3 would
    // be claimable, since 5 of 5 is reached.
    GameSettings::SetQuestCompleted(3, 1);
    // The rows are given in ascending order on purpose, so the expected order cannot come about
    // without sorting.
    LoadScene(PanelScene({{1, "Kill7EnemiesCoverMode", 7},
                          {2, "Levels3", 3},
                          {3, "Levels9", 5},
                          {4, "Kill20EnemiesCoverMode", 20},
                          {5, "Levels3", 2}}));
    Step();
    // Rows 5 and 2 are claimable, 4 and 1 in progress, 3 claimed, and within each group the higher
    // id comes first.
    EXPECT_THAT(RowOrder(), ::testing::ElementsAre(5, 2, 4, 1, 3));
    EXPECT_THAT(ChildOrder(), ::testing::ElementsAre("5", "2", "4", "1", "3"));
    EXPECT_TRUE(Claimable(2));
    EXPECT_TRUE(Claimable(5));
    EXPECT_TRUE(Object(Row(5) + "/Shine").ActiveSelf());
    EXPECT_FALSE(Object(Row(5) + "/Go").ActiveSelf());
    EXPECT_FALSE(Claimable(1));
    EXPECT_TRUE(Object(Row(1) + "/Go").ActiveSelf());
    EXPECT_TRUE(Claimed(3));
    EXPECT_FALSE(Claimable(3));
    EXPECT_FALSE(Object(Row(3) + "/Go").ActiveSelf());
    EXPECT_EQ(keys::Get(keys::FirstTimeQuest), 1);
    EXPECT_FLOAT_EQ(Fill(1), 0.0f);
    EXPECT_FLOAT_EQ(Fill(5), 1.0f);  // 3 of 2: the bar stops full
    EXPECT_EQ(Get<engine::Text>(Row(1) + "/Gold").text, "100");

    // Claiming moves the row to the claimed group, ahead of the older claimed one.
    ASSERT_TRUE(Get<engine::Button>(Row(5) + "/Claim").Click());
    // Row 5 joins row 3 in the claimed group, and 5 comes before 3 by descending id. No frame is
    // stepped in between, so the click itself has to sort the rows again.
    EXPECT_THAT(RowOrder(), ::testing::ElementsAre(2, 4, 1, 5, 3));
}

// One row of the reward text table: the rewards as JSON, the ownership keys set to 1 beforehand,
// and the sentence expected from them.
struct TextCase {
    const char* name;
    std::string rewards;
    std::vector<std::string> owned;
    std::string text;
};

TEST_F(QuestPanelTest, RewardTextsJoinEachEntrysOwnPart) {
    // An item not owned yet reads as unlocked, and an owned one as the gold it pays instead. Two
    // parts are joined with "and"; with three, a comma separates the first two. In the last row
    // weapon 5 is owned and weapon 2 is not, so the entries must be judged one by one although
    // their type is the same.
    const std::vector<TextCase> cases = {
        {"none", "[]", {}, ""},
        {"gold", R"([{"type": "Gold", "goldAmount": 100}])", {}, "+100 Gold"},
        {"gold and new weapon",
         R"([{"type": "Gold", "goldAmount": 100}, {"type": "WeaponNormal", "itemId": 2}])",
         {},
         "+100 Gold and Unlocked Weapon"},
        {"owned weapon pays",
         R"([{"type": "WeaponNormal", "goldAmount": 300, "itemId": 2}])",
         {"weaponLocked2"},
         "+300 Gold"},
        {"three parts",
         R"([{"type": "Gold", "goldAmount": 50}, {"type": "Character", "itemId": 1},
            {"type": "WeaponWaveMode", "goldAmount": 70, "itemId": 3}])",
         {"waveModeWpn3"},
         "+50 Gold, Unlocked Character and +70 Gold"},
        {"two weapons, each its own",
         R"([{"type": "WeaponNormal", "goldAmount": 10, "itemId": 2},
            {"type": "WeaponNormal", "goldAmount": 20, "itemId": 5}])",
         {"weaponLocked5"},
         "Unlocked Weapon and +20 Gold"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the ownership left by the row before; weapon 2, owned in one row, has to count as
        // new in another.
        Prefs::DeleteAll();
        for (const std::string& key : c.owned) Prefs::SetInt(key, 1);
        // Takes the case's name as the scene name, so the scenes of the table can be told apart.
        LoadScene(PanelScene({{1, "Levels3", 1, c.rewards}}), c.name, true);
        Step();
        EXPECT_EQ(Giver().Rows()[0].quest.GetRewardText(), c.text);
    }
}

TEST_F(QuestPanelTest, TwoEntriesOfOneTypeGrantEachTheirOwnItem) {
    // Only weapon 5 is owned at the start, so the three entries should give an item, 20 gold and
    // an item.
    Prefs::SetInt(keys::WeaponLocked(5), 1);
    GameSettings::SetCurrentQuestAmount(GoalType::Levels9, 1);
    LoadScene(PanelScene({{1, "Levels9", 1,
                           R"([{"type": "WeaponNormal", "goldAmount": 10, "itemId": 2},
                               {"type": "WeaponNormal", "goldAmount": 20, "itemId": 5},
                               {"type": "WeaponWaveMode", "goldAmount": 30, "itemId": 4}])"}}));
    Step();
    Giver().GetReward(1);
    // Ownership is stored under the same key that a locked check reads, and 1 means unlocked.
    EXPECT_EQ(Prefs::GetInt(keys::WeaponLocked(2)), 1);
    // Exactly 20: the 10 and 30 gold of the other two entries are paid just when their item is
    // already owned, so they must not be added.
    EXPECT_EQ(coins::Balance(), 20);  // weapon 5 was owned
    EXPECT_EQ(Prefs::GetInt(keys::WaveModeWpn(4)), 1);
    // The wave mode weapon also becomes the last selected gun, here item 4.
    EXPECT_EQ(keys::Get(keys::LastSelectedUnlockedGunIndex), 4);
    // The label must describe the state before the claim. Worked out after the grants, weapon 2
    // and wave weapon 4 would count as owned and read "+10 Gold" and "+30 Gold".
    EXPECT_EQ(Get<engine::Text>("/Reward").text, "Unlocked Weapon, +20 Gold and Unlocked Weapon");
    EXPECT_TRUE(Object("/Reward").ActiveSelf());
}

TEST_F(QuestPanelTest, AGoalThatAsksForNothingShowsAFullBarAndIsClaimable) {
    LoadScene(PanelScene({{1, "StayInGame", 0}, {2, "WatchAd", 3}}));
    Step();
    // 0 of 0 as a plain division gives NaN, which is neither full nor empty, so the finite check
    // comes before the comparison with 1.
    EXPECT_TRUE(std::isfinite(Fill(1)));
    EXPECT_FLOAT_EQ(Fill(1), 1.0f);
    EXPECT_TRUE(Claimable(1));
    // Row 2 has 0 of 3 and serves as the contrast: no progress counts as finished just when
    // nothing is asked for.
    EXPECT_FLOAT_EQ(Fill(2), 0.0f);
    EXPECT_FALSE(Claimable(2));
}

TEST_F(QuestPanelTest, OwnedItemQuestsAreClaimableAtOnceButLevelAndModeOnesNever) {
    // Player 3 is owned and row 1 asks for it. Weapon 3 is owned too, but row 2 asks for weapon 4,
    // so owning a neighbour must not count.
    Prefs::SetInt(keys::PlayerLocked(3), 1);
    Prefs::SetInt(keys::WeaponLocked(3), 1);
    LoadScene(PanelScene({{1, "UnlockById", 1, "[]", R"(, "unlockType": "Player", "unlockId": 3)"},
                          {2, "UnlockById", 1, "[]", R"(, "unlockType": "Weapon", "unlockId": 4)"},
                          {3, "UnlockById", 0, "[]", R"(, "unlockType": "Level", "unlockId": 3)"}}));
    Step();
    EXPECT_TRUE(Claimable(1));
    EXPECT_FLOAT_EQ(Fill(1), 1.0f);
    EXPECT_FALSE(Claimable(2));
    // This row asks for an amount of 0, which makes an ordinary goal claimable at once. For a
    // level unlock that shortcut must not apply.
    EXPECT_FALSE(Claimable(3));
}

TEST_F(QuestPanelTest, AHiddenPanelIsBuiltAsTheQuestButtonOpensIt) {
    // The hub scene is loaded before the panel's, so its GameplayEvents object is there when the
    // panel is opened.
    LoadScene(R"({"objects": [{"name": "Hub", "components": [{"type": "GameplayEvents"}]}]})", "Hub");
    LoadScene(PanelScene({{1, "Levels3", 3}, {2, "Levels6", 6}}, /*shown=*/false));
    Step();
    GameSettings::SetCurrentQuestAmount(GoalType::Levels3, 3);  // finished while the panel was hidden
    // Opening has to build the rows in the same call, since no frame is stepped before the checks.
    // Row 1 is finished with 3 of 3 and comes before row 2, which is still in progress.
    Get<QuestButton>("/QuestBtn").QuestBtn();
    EXPECT_TRUE(Object("/Panel").ActiveSelf());
    EXPECT_TRUE(Claimable(1));
    EXPECT_THAT(RowOrder(), ::testing::ElementsAre(1, 2));

    // Open again: the hub's rebuild picks up progress made while it was shown.
    GameSettings::SetCurrentQuestAmount(GoalType::Levels6, 6);
    // Both rows are now claimable, so descending id decides and the order turns from 1, 2 to 2, 1.
    Get<QuestButton>("/QuestBtn").QuestBtnCanvas();
    EXPECT_TRUE(Claimable(2));
    EXPECT_THAT(RowOrder(), ::testing::ElementsAre(2, 1));
    Get<QuestButton>("/QuestBtn").QuestDisableCanvas();
    EXPECT_FALSE(Object("/Panel").ActiveSelf());
}

TEST_F(QuestPanelTest, RewardLabelRisesFadesAndResetsAfterTwoSeconds) {
    LoadScene(PanelScene({{1, "Levels3", 1}}));
    Step();
    engine::Transform& label = Object("/Reward").GetTransform();
    // The starting height is kept because the rise is measured from it and the label has to return
    // to it at the end.
    const float startY = label.LocalPosition().y;
    Object("/Reward").SetActive(true);
    AdvanceScaled(0.5);
    // 2.5 units in half a second is a rise of about 5 units per second; the tolerance allows for
    // whole frames. The label must still be fully opaque here, so the fade starts later than the
    // rise.
    EXPECT_NEAR(label.LocalPosition().y - startY, 2.5f, 0.2f);
    EXPECT_FLOAT_EQ(Get<engine::Text>("/Reward").Alpha(), 1.0f);
    // The clock now stands at about 1.5 s, with the fade more than half done.
    AdvanceScaled(1.0);
    EXPECT_LT(Get<engine::Text>("/Reward").Alpha(), 0.5f);
    // This brings the total to 2.1 s, just past the end. The height and the alpha are put back as
    // the label hides, so that the next reward starts from the same place and can be seen.
    AdvanceScaled(0.6);
    EXPECT_FALSE(Object("/Reward").ActiveSelf());
    EXPECT_FLOAT_EQ(label.LocalPosition().y, startY);
    EXPECT_FLOAT_EQ(Get<engine::Text>("/Reward").Alpha(), 1.0f);
}

TEST_F(QuestPanelTest, HomeQuestPanelAsShipped) {
    // Finishes exactly one of the shipped quests before the scenes load, so the expected order has
    // a single claimable row at the top.
    GameSettings::SetCurrentQuestAmount(GoalType::Kill7EnemiesCoverMode, 7);
    engine::Scenes::Load("Boot");
    // Waits at most 600 frames for Home. The active scene is checked for null first, as there may
    // be none between two scenes.
    for (int i = 0; i < 60 * 10 && !(engine::Scenes::Active() && engine::Scenes::Active()->Name() == "Home"); ++i)
        Step();
    Step(2);
    const std::string panel = "/Canvas/QuestPanel";
    // The panel is opened with a real tap, so the shipped button's wiring is tested along with the
    // panel.
    ASSERT_TRUE(engine::UiInput::Tap("/Canvas/MainMenu/Quests").Ok());
    ASSERT_TRUE(Object(panel).ActiveSelf());
    const auto& rows = Object(panel + "/Rows").Children();
    ASSERT_EQ(rows.size(), 13u);
    // Thirteen rows with one finished: 2 leads, then 13 down to 1 without it, which puts 1 at
    // position 12.
    EXPECT_EQ(rows[0]->Name(), "2");  // the one finished quest first, then the rest by descending id
    EXPECT_EQ(rows[1]->Name(), "13");
    EXPECT_EQ(rows[12]->Name(), "1");
    EXPECT_EQ(Get<engine::Text>(panel + "/Rows/4/Gold").text, "200");
    // Every goal that a mode advances has a quest (the ad, stay and ownership goals have no counter in play).
    std::set<GoalType> goals;
    // Collects the goals in a set, so several rows may share a goal and their order does not
    // matter.
    for (const QuestGiver::QuestStr& row : Get<QuestGiver>(panel).Rows()) goals.insert(row.quest.questGoal.goalType);
    for (GoalType goal :
         {GoalType::Levels3, GoalType::Levels6, GoalType::Levels9, GoalType::Kill7EnemiesCoverMode,
          GoalType::Kill20EnemiesCoverMode, GoalType::Kill50EnemiesCoverMode, GoalType::Kill8, GoalType::Kill20,
          GoalType::Kill30, GoalType::Kill2BossWaveMode, GoalType::Kill25EnemiesWaveMode,
          GoalType::Shoot500TimesWaveMode, GoalType::Shoot1000TimesWaveMode})
        EXPECT_TRUE(goals.contains(goal)) << engine::EnumName(goal);

    ASSERT_TRUE(engine::UiInput::Tap(panel + "/Rows/2/Claim").Ok());
    EXPECT_EQ(coins::Balance(), 100);
    EXPECT_TRUE(Object(panel + "/RewardLabel").ActiveSelf());
    EXPECT_EQ(Get<engine::Text>(panel + "/RewardLabel").text, "+100 Gold");
    // The claimed row goes to the very end, behind quest 1, because claimed rows come after those
    // in progress whatever their id.
    EXPECT_EQ(Object(panel + "/Rows").Children().back()->Name(), "2");

    // Go of the cover-levels quest: the cover list, marked as sent by a quest.
    ASSERT_TRUE(engine::UiInput::Tap(panel + "/Rows/1/Go").Ok());
    EXPECT_TRUE(Object("/Canvas/LevelSelection").ActiveInHierarchy());
    EXPECT_EQ(GameSettings::IsComesFromQuest(), 1);
    // The stored mark tells that a quest sent the player, and this value tells which list to open.
    // Both are needed to arrive at the cover levels.
    EXPECT_EQ(GameSettings::levelToPlayQuestSelection, GameSettings::LevelToPlayQuestSelection::Casual);
}

// Holds the temporary folder in a base class of its own. Base classes are built in the order they
// are listed and before any member, so the folder already exists when its path is handed to the
// next base. As a plain member of the fixture it would be created too late.
struct DataFolder {
    engine::test::TempDir data;
};

// DataFolder has to stay first in the list of bases. The order also means that the folder is
// destroyed last, after the game fixture that uses it.
class QuestClaimDurabilityTest : private DataFolder, public QuestPanelTest {
protected:
    QuestClaimDurabilityTest() : QuestPanelTest(engine::test::FixtureOptions{.dataDir = data.Path()}) {}
};

TEST_F(QuestClaimDurabilityTest, AClaimIsNotRepeatedAfterTheAppIsKilledRightAfterIt) {
    const std::vector<RowSpec> rows = {{1, "Kill7EnemiesCoverMode", 7}};
    GameSettings::SetCurrentQuestAmount(GoalType::Kill7EnemiesCoverMode, 7);
    // Puts the quest progress on disk before the fork, so the new run after the kill still finds
    // the quest finished.
    Prefs::Save();
    // The child gets a copy of the whole process and does the claim. What it changes in memory is
    // invisible to the parent, so the data folder is the one thing that links the two runs.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log::SetConsoleEnabled(false);
        LoadScene(PanelScene(rows));
        Step();
        Giver().GetReward(1);  // no frame ends after the claim
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to save. The
        // claim survives only if GetReward itself has already written it.
        raise(SIGKILL);
        // Reached only if the signal could not be raised. The child then ends without running the
        // parent's cleanup, and the parent's check for a signal fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child really died by a signal and did not leave normally, as otherwise the
    // test would prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status));

    Restart();  // a new run on the same data folder
    // The parent never made a claim, so these 100 coins must have been read from what the child
    // left on disk.
    EXPECT_EQ(coins::Balance(), 100);
    LoadScene(PanelScene(rows));
    Step();
    EXPECT_TRUE(Claimed(1));
    EXPECT_FALSE(Claimable(1));
    // Claims once more by calling the method directly, past the disabled button. The balance must
    // stay at 100, so the stored claimed mark has to have survived together with the coins.
    Giver().GetReward(1);
    EXPECT_EQ(coins::Balance(), 100);
}

}  // namespace
}  // namespace game
