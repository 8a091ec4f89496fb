// The key table: every key's exact text and the value it reads on a fresh store, and how families are formed.

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Prefs.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/GoalType.h"
#include "game/foundation/PrefKeys.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::Prefs;

// Adds nothing to the base fixture. These tests need its fresh store for each test but load no
// scene.
class PrefKeysTest : public engine::test::GameFixture {};

// The variants let int, float and string keys share one table. The text is written out by hand and
// not taken from the key, so a changed key name fails here before it can cut players off from
// their saved values.
struct FixedKeyCase {
    std::variant<keys::IntKey, keys::FloatKey, keys::StringKey> key;
    std::string text;
    // Must hold the type that belongs to the key, because std::get throws when it does not. A
    // float key therefore needs 0.0f and not 0.
    std::variant<int, float, std::string> freshValue;
};

TEST_F(PrefKeysTest, EveryFixedKeyHasItsExactTextAndReadsItsDefaultOnAFreshStore) {
    using namespace keys;
    // Neither texts nor defaults can be derived from the names: WaterColor is stored as
    // "WATER_COLOR", RewardsPanelOpened as "0". Most flags and counters start at 0, while Sound
    // and Music start at 1 and TotalLevels at 10.
    const std::vector<FixedKeyCase> table = {
        // Selections and player choices.
        {SelectedLevelId, "SelectedLevelId", 1},
        {SelectedPlayerId, "SelectedPlayerId", 1},
        {SelectedWeaponId, "SelectedWeaponId", 1},
        {SelectedBulletId, "SelectedBulletId", 1},
        {SelectedGlassesId, "SelectedGlassesId", 0},
        {SelectedEyeMaterial, "SelectedEyeMaterial", 1},
        {SelectedHairColor, "SelectedHairColor", 1},
        {SelectedLevelIdCoverMode, "SelectedLevelIdCoverMode", 1},
        {SelectedLevel, "SelectedLevel", 0},
        {SelectedPlayer, "SelectedPlayer", 0},
        {SelectedWeapon, "SelectedWeapon", 0},
        {WaterColor, "WATER_COLOR", 0},
        {LastSelectedPlayerId, "LastSelectedPlayerId", 0},
        {LastSelectedWeaponId, "LastSelectedWeaponId", 0},
        {LastSelectedEyesId, "LastSelectedEyesId", 0},
        {LastSelectedGlassesId, "LastSelectedGlassesId", 0},
        {LastSelectedHairId, "LastSelectedHairId", 0},
        {ModeSelection, "Mode_Selection", 0},
        {CoverModeSelectedLevel, "Cover_Mode_Selected_Level", 0},
        // Unlock state.
        {AllWeaponsUnlocked, "AllWeaponsUnlocked", 0},
        {AllPlayersUnlocked, "AllPlayersUnlocked", 0},
        {AllGlassesUnlocked, "AllGlassesUnlocked", 0},
        {AllHairUnlocked, "AllHairUnlocked", 0},
        {AllEyesUnlocked, "AllEyesUnlocked", 0},
        {AllLevelsUnlocked, "AllLevelsUnlocked", 0},
        {UnlockedAllWeapons, "UnlockedAllWeapons", 0},
        {UnlockedAllLevels, "UnlockedAllLevels", 0},
        {UnlockedLevelsCount, "UnlockedLevelsCount", 1},
        {CasualModeUnlockedLevelsCount, "CasualMode_UnlockedLevelsCount", 1},
        // Economy.
        {TotalCoins, "TotalCoins", 0},
        {Keys, "Keys", 0},
        {ChestLevel, "ChestLevel", 0},
        {BossChallengeLevel, "BossChallengeLevel", 1},
        {LevelsPlayedCount, "LevelsPlayedCount", 1},
        {LevelCoins, "LevelCoins", 0},
        {TotalScore, "TotalScore", 0},
        // Quests.
        {IsComesFromQuest, "IsComesFromQuest", 0},
        {QuestUnlockId, "QuestUnlockId", 0},
        {OpenQuest, "OpenQuest", 0},
        {QuestKillValue, "QuestKillValue", 0},
        {EnemyWaveCounter, "EnemyWaveCounter", 0},
        {FirstTimeQuest, "FirstTimeQuest", 0},
        // Daily reward calendar.
        {FirstTimeDailyRewardSystem, "FirstTimeDailyRewardSystem", 0},
        {LastSuccessfulRewardClaimTicks, "LastSuccessfulRewardClaimTicks", std::string()},
        // Settings and first-run flags.
        {Sound, "Sound", 1},
        {Music, "Music", 1},
        {SoundVolume, "soundVolume", 0.0f},
        {MusicVolume, "musicVolume", 0.0f},
        {FirstTimeSoundManager, "FirstTimeSoundManager", 0},
        {SelectedLanguage, "SelectedLanguage", 0},
        {FirstTimeLanguage, "FirstTimeLanguage", 0},
        {LocalizedFileName, "LocalizedFileName", std::string("localizedText_en")},
        {CustomGameStartChecker, "customGameStartChecker", 0},
        // Mode progress and help flags.
        {TutFirstTime, "TutFirstTime", 0},
        {FirstTimeShopOpen, "FirstTimeShopOpen", 0},
        {LevelComplete, "LEVEL_COMPLETE", 0},
        {LevelEvent, "LevelEvent", 0},
        {TotalLevels, "TotalLevels", 10},
        {GroundTexture, "GROUND_TEXTURE", 1},
        {NewTimeLinePlayed, "NewTimeLinePlayed", 0},
        {ShootingHelp, "ShootingHelp", 0},
        {SlideHelp, "SlideHelp", 0},
        {RccHelp, "RccHelp", 0},
        {RccDialogCanvas, "RccDialogCanvas", 0},
        {RccControlsHelp, "RCC_CONTROLS_HELP", 0},
        {SlideControlsHelp, "SLIDE_CONTROLS_HELP", 0},
        {SlideLevelHelp, "slide_level_HELP", 0},
        {FirstTimeGrenadeHelp, "FIRST_TIME_GRENADE_HELP", 0},
        {LevelWavesMode, "Level-Waves-Mode", 1},
        {LevelTeamBattleMode, "Level-TeamBattle-Mode", 1},
        {LastSelectedUnlockedGunIndex, "lastSelectedUnlockedGunIndex", 0},
        {WaveModeHelp, "wave_mode_help", 0},
        // Home, selection screens and dialogs.
        {PlayerSelectionFirstTime, "playerSelectionFirstTime", 0},
        {WeaponSelectionFirstTime, "weaponSelectionFirstTime", 0},
        {EyesSelectionFirstTime, "eyesSelectionFirstTime", 0},
        {GlassesSelectionFirstTime, "GlassesSelectionFirstTime", 0},
        {HairSelectionFirstTime, "HairSelectionFirstTime", 0},
        {FirstTimeAllWeapon, "FirstTimeAllWeapon", 0},
        {ShowFirstTimeDiag, "showFirstTimeDiag", 0},
        {RewardsPanelOpened, "0", 0},
        {RateUsDialogueStart, "RATE_US_DIALOGUE_START", 0},
        {RateUsOn, "RateUsOn", 0},
        {RateUsCounter, "RateUsCounter", 0},
    };
    for (const FixedKeyCase& row : table) {
        SCOPED_TRACE(row.text);
        // Calls the lambda with the key's real type, so one body can serve all three kinds of key.
        std::visit(
            [&](const auto& key) {
                // Turned into a std::string so that the characters are compared, whatever type the
                // key uses for its name.
                EXPECT_EQ(std::string(key.name), row.text);
                // Checked before the read, so the value that follows can only be the key's default
                // and not something stored.
                EXPECT_FALSE(Prefs::HasKey(key.name));
                using Key = std::decay_t<decltype(key)>;
                // The choice is made at compile time because each kind of key is compared with a
                // different type. An ordinary if would have to compile all the branches for each
                // key, including a string compared with an int.
                if constexpr (std::is_same_v<Key, keys::IntKey>) {
                    EXPECT_EQ(keys::Get(key), std::get<int>(row.freshValue));
                } else if constexpr (std::is_same_v<Key, keys::FloatKey>) {
                    // Exact comparison is fine for floats here: the default is returned as it is,
                    // without any arithmetic.
                    EXPECT_EQ(keys::Get(key), std::get<float>(row.freshValue));
                } else {
                    EXPECT_EQ(keys::Get(key), std::get<std::string>(row.freshValue));
                }
            },
            row.key);
    }
}

TEST_F(PrefKeysTest, FamiliesJoinTheirPartWithNoSeparatorExceptTheTwoQuestFamilies) {
    struct Case {
        std::string key;
        std::string text;
    };
    // The two quest families with a space are SetCurrentQuestAmount and SetQuestClaimedStatus;
    // SetQuestCompleted joins its id directly, as in "SetQuestCompleted11". LevelLocked joins the
    // mode and then the number: "levelLocked", "CasualMode" and 3 give "levelLockedCasualMode3".
    // Upper and lower case also differ between families, as in "eyesLocked2" and "GlassesLocked2".
    const std::vector<Case> table = {
        {keys::LevelLocked("CasualMode", 3), "levelLockedCasualMode3"},
        {keys::LevelLocked("StoryMode", 12), "levelLockedStoryMode12"},
        {keys::LastSelectedLevelId("WavesMode"), "LastSelectedLevelIdWavesMode"},
        {keys::LevelSelectionFirstTime("TeamMatch"), "levelSelectionFirstTimeTeamMatch"},
        {keys::PlayerLocked(4), "playerLocked4"},
        {keys::WeaponLocked(0), "weaponLocked0"},
        {keys::EyesLocked(2), "eyesLocked2"},
        {keys::GlassesLocked(2), "GlassesLocked2"},
        {keys::HairLocked(2), "HairLocked2"},
        {keys::Weapon(5), "Weapon5"},
        {keys::WaveModeWpn(1), "waveModeWpn1"},
        {keys::SelectedOpTeamAI(7), "SelectedOpTeamAI7"},
        {keys::SetCurrentQuestAmount(GoalType::Kill8), "SetCurrentQuestAmount Kill8"},
        {keys::SetCurrentQuestAmount(GoalType::Kill50EnemiesCoverMode), "SetCurrentQuestAmount Kill50EnemiesCoverMode"},
        {keys::SetQuestClaimedStatus(GoalType::WatchAd), "SetQuestClaimedStatus WatchAd"},
        {keys::SetQuestCompleted(0), "SetQuestCompleted0"},
        {keys::SetQuestCompleted(11), "SetQuestCompleted11"},
        {keys::EnemyWaveKill(GameSettings::EnemyWave::Wave8), "EnemyWaveKillWave8"},
        {keys::EnemyWaveKill(GameSettings::EnemyWave::Wave30), "EnemyWaveKillWave30"},
        {keys::DayLocked(3), "DayLocked3"},
        {keys::RewardDayClaimed(7), "RewardDayClaimed7"},
        {keys::WithId("chestLoot", 9), "chestLoot9"},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.key, row.text);
        // Family keys are plain strings and carry no default of their own, so an unset one reads
        // as 0.
        EXPECT_EQ(Prefs::GetInt(row.key), 0);
    }
}

// The list is ordered by enum value, so a name's position matters as much as its spelling: value 0
// must give "Kill8" and value 4 "WatchAd".
TEST_F(PrefKeysTest, GoalNamesInKeysFollowTheGoalValues) {
    // The value names are stored in keys: a rename or reorder would orphan the players' quest progress.
    const std::vector<std::string> names = {"Kill8",
                                            "Levels3",
                                            "UnlockById",
                                            "StayInGame",
                                            "WatchAd",
                                            "Levels6",
                                            "Levels9",
                                            "Kill20",
                                            "Kill30",
                                            "Kill2BossWaveMode",
                                            "Kill25EnemiesWaveMode",
                                            "Shoot500TimesWaveMode",
                                            "Shoot1000TimesWaveMode",
                                            "Kill7EnemiesCoverMode",
                                            "Kill20EnemiesCoverMode",
                                            "Kill50EnemiesCoverMode"};
    // Runs over the listed names only. A goal added after the last one is not noticed here until
    // its name is added to the list, while one inserted earlier shifts the values and fails.
    for (int value = 0; value < static_cast<int>(names.size()); ++value)
        EXPECT_EQ(keys::SetCurrentQuestAmount(static_cast<GoalType>(value)), "SetCurrentQuestAmount " + names[value]);
}

TEST_F(PrefKeysTest, AfterDeleteAllEveryKeyReadsItsDefaultAgain) {
    // Each value set here differs from the key's default, for example 5 against 1, so reading the
    // default later proves that the stored value is gone. Int, float and string keys are all
    // covered.
    keys::Set(keys::SelectedLevelId, 5);
    keys::Set(keys::SoundVolume, 1.0f);
    keys::Set(keys::LocalizedFileName, "localizedText_vietnamese");
    keys::Set(keys::FirstTimeSoundManager, 1);
    Prefs::DeleteAll();
    // The answer is 1 and not 0 because the default belongs to the key and is applied on reading.
    // Deleting everything needs no step that writes the defaults back.
    EXPECT_EQ(keys::Get(keys::SelectedLevelId), 1);
    EXPECT_EQ(keys::Get(keys::SoundVolume), 0.0f);
    EXPECT_EQ(keys::Get(keys::LocalizedFileName), "localizedText_en");
    // First-run flags go back to 0 as well, so code that checks them sees a first run again.
    EXPECT_EQ(keys::Get(keys::FirstTimeSoundManager), 0);
}

}  // namespace
}  // namespace game
