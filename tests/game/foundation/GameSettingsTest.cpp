// The settings and progress store: properties over their keys, keyed families, quest state, unlock-alls, and the
// run-long singleton.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/prefs/PrefStore.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/GoalType.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::Prefs;

constexpr const char* kSettingsScene = R"({ "objects": [ { "name": "Settings", "components": [
    { "type": "GameSettings", "platform": "IOS" } ] } ] })";

class GameSettingsTest : public engine::test::GameFixture {
protected:
    // Counts flushes of the store. Tests compare it before and after an action to tell a plain
    // write from a write that is also saved.
    int Saves() { return engine().Store().SaveCount(); }
};

// One row for each static property. Plain function pointers are enough because the accessors need
// no GameSettings object, so the table test loads no scene.
struct PropertyCase {
    const char* key;
    int (*get)();
    void (*set)(int);
    int freshValue;
};

TEST_F(GameSettingsTest, PropertiesReadAndWriteTheirOwnKeys) {
    using G = GameSettings;
    // Key texts do not always match the accessor names: SelectedGlasses is stored under
    // "SelectedGlassesId" and SelectedEyesMaterial under "SelectedEyeMaterial". The selections
    // start at 1, except for glasses, which start at 0.
    const std::vector<PropertyCase> table = {
        {"SelectedLevelIdCoverMode", G::SelectedLevelIdCoverMode, G::SetSelectedLevelIdCoverMode, 1},
        {"SelectedLevelId", G::SelectedLevelId, G::SetSelectedLevelId, 1},
        {"SelectedPlayerId", G::SelectedPlayerId, G::SetSelectedPlayerId, 1},
        {"SelectedWeaponId", G::SelectedWeaponId, G::SetSelectedWeaponId, 1},
        {"SelectedBulletId", G::SelectedBulletId, G::SetSelectedBulletId, 1},
        {"SelectedGlassesId", G::SelectedGlasses, G::SetSelectedGlasses, 0},
        {"SelectedEyeMaterial", G::SelectedEyesMaterial, G::SetSelectedEyesMaterial, 1},
        {"SelectedHairColor", G::SelectedHairColor, G::SetSelectedHairColor, 1},
        {"AllWeaponsUnlocked", G::AllWeaponsUnlocked, G::SetAllWeaponsUnlocked, 0},
        {"AllPlayersUnlocked", G::AllPlayersUnlocked, G::SetAllPlayersUnlocked, 0},
        {"AllGlassesUnlocked", G::AllGlassesUnlocked, G::SetAllGlassesUnlocked, 0},
        {"AllHairUnlocked", G::AllHairUnlocked, G::SetAllHairUnlocked, 0},
        {"AllEyesUnlocked", G::AllEyesUnlocked, G::SetAllEyesUnlocked, 0},
        {"AllLevelsUnlocked", G::AllLevelsUnlocked, G::SetAllLevelsUnlocked, 0},
        {"IsComesFromQuest", G::IsComesFromQuest, G::SetIsComesFromQuest, 0},
        {"OpenQuest", G::OpenQuest, G::SetOpenQuest, 0},
        {"QuestUnlockId", G::QuestUnlockId, G::SetQuestUnlockId, 0},
        {"EnemyWaveCounter", G::EnemyWaveCounter, G::SetEnemyWaveCounter, 0},
        {"QuestKillValue", G::QuestKillValue, G::SetQuestKillValue, 0},
        {"customGameStartChecker", G::customGameStartChecker, G::SetCustomGameStartChecker, 0},
    };
    const int savesBefore = Saves();
    // Each row is checked in both directions: a write through the setter must show up under the
    // raw key, and a raw write must show up through the getter.
    for (const PropertyCase& row : table) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.get(), row.freshValue);
        row.set(42);
        // The fallback of -1 sets a key that was never written apart from one that holds a wrong
        // value.
        EXPECT_EQ(Prefs::GetInt(row.key, -1), 42);
        Prefs::SetInt(row.key, 7);
        EXPECT_EQ(row.get(), 7);  // no cached copy
    }
    EXPECT_EQ(Saves(), savesBefore) << "property writes are not flushed";
}

TEST_F(GameSettingsTest, KeyedOperationsUseTheFamilyKeys) {
    GameSettings::SetCurrentQuestAmount(GoalType::Kill8, 3);
    EXPECT_EQ(Prefs::GetInt("SetCurrentQuestAmount Kill8"), 3);
    GameSettings::SetQuestClaimedStatus(GoalType::Levels3, 1);
    EXPECT_EQ(Prefs::GetInt("SetQuestClaimedStatus Levels3"), 1);
    GameSettings::SetEnemyWaveKill(GameSettings::EnemyWave::Wave8, 5);
    EXPECT_EQ(Prefs::GetInt("EnemyWaveKillWave8"), 5);
    // Wave20 was never written, so reading 0 shows that the kills of Wave8 went to a key of their
    // own.
    EXPECT_EQ(GameSettings::GetEnemyWaveKill(GameSettings::EnemyWave::Wave20), 0);

    // An absent key counts as locked. Storing 1 under the id's key unlocks it.
    EXPECT_TRUE(GameSettings::IsLockedSelectedOpTeamAI(2));
    GameSettings::SetSelectedOpTeamAI(2, 1);
    EXPECT_EQ(Prefs::GetInt("SelectedOpTeamAI2"), 1);
    EXPECT_FALSE(GameSettings::IsLockedSelectedOpTeamAI(2));

    EXPECT_FALSE(GameSettings::IsQuestCompleted(4));
    GameSettings::SetQuestCompleted(4, 1);
    EXPECT_EQ(Prefs::GetInt("SetQuestCompleted4"), 1);
    EXPECT_TRUE(GameSettings::IsQuestCompleted(4));
}

TEST_F(GameSettingsTest, UpdateQuestAmountCountsOneStepWithoutFlushing) {
    const int savesBefore = Saves();
    // Each call adds one to the stored amount, so two calls take this goal from 0 to 2 while the
    // other cover mode goal keeps its 0.
    GameSettings::UpdateQuestAmount(GoalType::Kill7EnemiesCoverMode);
    GameSettings::UpdateQuestAmount(GoalType::Kill7EnemiesCoverMode);
    EXPECT_EQ(GameSettings::GetCurrentQuestAmount(GoalType::Kill7EnemiesCoverMode), 2);
    EXPECT_EQ(GameSettings::GetCurrentQuestAmount(GoalType::Kill20EnemiesCoverMode), 0);
    EXPECT_EQ(Saves(), savesBefore);
}

TEST_F(GameSettingsTest, ResetQuestValuesClearsTheQuestRequest) {
    GameSettings::SetIsComesFromQuest(1);
    GameSettings::SetQuestUnlockId(4);
    GameSettings::SetOpenQuest(1);
    // Clears the origin flag and the unlock id only. OpenQuest was set to 1 above and must still
    // be 1 afterwards.
    GameSettings::ResetQuestValues();
    EXPECT_EQ(GameSettings::IsComesFromQuest(), 0);
    EXPECT_EQ(GameSettings::QuestUnlockId(), 0);
    EXPECT_EQ(GameSettings::OpenQuest(), 1);
}

TEST_F(GameSettingsTest, DuplicateQuestIdIsLoggedAndTheFirstRegistrationStays) {
    // Registered quests live in the component and not in the store, so these tests need a scene
    // with a live GameSettings.
    LoadScene(kSettingsScene);
    GameSettings& settings = Get<GameSettings>("/Settings");
    settings.AddQuestInfo(3, GoalType::Kill8);
    settings.AddQuestInfo(1, GoalType::Levels3);
    // The goal differs from the first entry with id 3, so it is the id alone that makes this a
    // duplicate. The call is logged and leaves the list at two entries.
    settings.AddQuestInfo(3, GoalType::WatchAd);
    EXPECT_EQ(log.Count("Duplicate quest ID: 3"), 1);
    ASSERT_EQ(settings.QuestInfo.size(), 2u);
    // Entries keep the order in which they were added: id 3 stays ahead of id 1.
    EXPECT_EQ(settings.QuestInfo[0], std::make_pair(3, GoalType::Kill8));
    EXPECT_EQ(settings.QuestInfo[1], std::make_pair(1, GoalType::Levels3));
}

TEST_F(GameSettingsTest, IsQuestCompletedByGoalUsesTheFirstRegisteredQuestOfThatGoal) {
    LoadScene(kSettingsScene);
    GameSettings& settings = Get<GameSettings>("/Settings");
    // Registration order decides, not id order.
    settings.AddQuestInfo(5, GoalType::Levels6);
    settings.AddQuestInfo(2, GoalType::Levels6);
    // Completes the quest that was registered second. The goal is looked up through quest 5, so it
    // still reads as not completed; picking the lowest id would have found quest 2 and answered
    // true.
    GameSettings::SetQuestCompleted(2, 1);
    EXPECT_FALSE(settings.IsQuestCompleted(GoalType::Levels6));
    GameSettings::SetQuestCompleted(5, 1);
    EXPECT_TRUE(settings.IsQuestCompleted(GoalType::Levels6));

    // A goal no quest has falls back on quest id 0's key.
    EXPECT_FALSE(settings.IsQuestCompleted(GoalType::Kill30));
    // Because of that fallback, a completed mark on id 0 makes Kill30 read as completed although
    // no quest has this goal.
    Prefs::SetInt("SetQuestCompleted0", 1);
    EXPECT_TRUE(settings.IsQuestCompleted(GoalType::Kill30));
}

TEST_F(GameSettingsTest, UnlockAllWeaponsWritesIdsZeroToSeventeenFlushesOnceAndOnlyOnce) {
    const int savesBefore = Saves();
    GameSettings::UnlockAllWeapons();
    EXPECT_EQ(GameSettings::AllWeaponsUnlocked(), 1);
    EXPECT_EQ(Prefs::GetInt("UnlockedAllWeapons"), 1);
    // A stored 1 means unlocked here, in spite of the word "Locked" in the key. The ids run from 0
    // to 17, which makes eighteen keys.
    for (int id = 0; id <= 17; ++id) EXPECT_EQ(Prefs::GetInt("weaponLocked" + std::to_string(id)), 1) << id;
    EXPECT_FALSE(Prefs::HasKey("weaponLocked18"));
    // The two flags and the eighteen weapon keys share one flush at the end, not one for each
    // write.
    EXPECT_EQ(Saves(), savesBefore + 1);

    // Already unlocked: nothing is written or flushed again.
    Prefs::SetInt("weaponLocked17", 0);
    // The stored flag stops the second call before it writes, so the weapon that was set back to 0
    // by hand stays at 0.
    GameSettings::UnlockAllWeapons();
    EXPECT_EQ(Prefs::GetInt("weaponLocked17"), 0);
    EXPECT_EQ(Saves(), savesBefore + 1);
}

TEST_F(GameSettingsTest, TheOtherUnlockAllsSetTheirFlagAloneWithoutFlushing) {
    struct Case {
        void (*unlock)();
        const char* flag;
    };
    const std::vector<Case> table = {
        {GameSettings::UnlockAllPlayers, "AllPlayersUnlocked"}, {GameSettings::UnlockAllGlasses, "AllGlassesUnlocked"},
        {GameSettings::UnlockAllHair, "AllHairUnlocked"},       {GameSettings::UnlockAllEyes, "AllEyesUnlocked"},
        {GameSettings::UnlockAllLevels, "AllLevelsUnlocked"},
    };
    const int savesBefore = Saves();
    for (const Case& row : table) {
        SCOPED_TRACE(row.flag);
        row.unlock();
        EXPECT_EQ(Prefs::GetInt(row.flag), 1);
    }
    // The store starts empty, so five keys after five calls leave no room for keys of single
    // items. Unlocking all weapons is the one case that also writes its ids.
    EXPECT_EQ(engine().Store().All().size(), table.size()) << "only the flags are written";
    EXPECT_EQ(Saves(), savesBefore);
}

TEST_F(GameSettingsTest, FirstInstanceSurvivesSceneLoadsAndALaterCopyDestroysItself) {
    LoadScene(kSettingsScene, "Boot");
    GameSettings* first = &Get<GameSettings>("/Settings");
    EXPECT_EQ(GameSettings::Instance.Get(), first);
    EXPECT_EQ(first->platform, GameSettings::PlatformType::IOS);
    EXPECT_FALSE(first->isTesting);
    // Without the testing preset, waking up leaves the coins alone and does not even create the
    // key.
    EXPECT_FALSE(Prefs::HasKey("TotalCoins"));

    // Gives the coins a value of their own, so that a write by the copy can be seen.
    Prefs::SetInt("TotalCoins", 40);
    LoadScene(
        R"({ "objects": [ { "name": "Copy", "components": [ { "type": "GameSettings", "isTesting": true } ] } ] })",
        "Home", true);
    // The copy is only marked for destruction while it wakes. The object is gone once a frame has
    // run.
    Step();
    EXPECT_EQ(engine().Find("Copy"), nullptr);
    ASSERT_NE(engine().Find("Settings"), nullptr) << "the first settings object survives the single load";
    EXPECT_EQ(GameSettings::Instance.Get(), first);
    // The copy's wake-up ran to its end before the deferred destroy: the testing preset still wrote the coins.
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 999999);
}

TEST_F(GameSettingsTest, RunQuestStateStartsEmptyInEveryRunWhileTheStoreCarriesOver) {
    LoadScene(kSettingsScene);
    // Moves each piece of run state away from its starting value, so that the checks after the
    // restart cannot pass by accident.
    GameSettings::Instance->AddQuestInfo(1, GoalType::Kill8);
    GameSettings::Instance->SetEnemyWave(GameSettings::EnemyWave::Wave30);
    GameSettings::Instance->CurrentCoverModeQuest = GameSettings::CoverModeQuest::Kill20Enimes;
    // A static member, so it does not disappear along with the component. The restart has to put
    // it back to None.
    GameSettings::levelToPlayQuestSelection = GameSettings::LevelToPlayQuestSelection::StoryMode;
    GameSettings::SetSelectedLevelId(6);

    // Ends the run but keeps the store, which is why the selected level 6 can still be read at the
    // end.
    Restart();
    // No instance exists until a scene with the component is loaded again.
    EXPECT_FALSE(GameSettings::Instance);
    LoadScene(kSettingsScene);
    ASSERT_TRUE(GameSettings::Instance);
    EXPECT_TRUE(GameSettings::Instance->QuestInfo.empty());
    EXPECT_EQ(GameSettings::Instance->GetCurrentEnemyWave(), GameSettings::EnemyWave::Wave8);
    EXPECT_EQ(GameSettings::Instance->CurrentCoverModeQuest, GameSettings::CoverModeQuest::None);
    EXPECT_EQ(GameSettings::levelToPlayQuestSelection, GameSettings::LevelToPlayQuestSelection::None);
    EXPECT_EQ(GameSettings::SelectedLevelId(), 6);
}

}  // namespace
}  // namespace game
