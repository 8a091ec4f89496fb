#pragma once
// Every key of the preference store, in one table: its exact text, its type and the default its readers pass.
// Game code names keys only through this file, never with string literals.
//
// Sections: key types and access; selections; unlock state; economy; quests; daily rewards; settings and first-run
// flags; mode progress and help flags; Home, selection screens and dialogs; key families.
//
// Conventions kept by the store and by every key below:
//  - Keys are case-sensitive and stored letter for letter (spaces, underscores, hyphens, odd case included).
//  - Values are ints unless the key is a FloatKey or StringKey. Flags are 0/1; lock keys read 1 when unlocked.
//  - A family key is a prefix followed, with no separator, by a decimal id or by an enum value's name
//    ("levelLocked" + "CasualMode" + "3"). The two quest families keep a blank at the end of their prefix.
//  - Every family reads with default 0.
//  - Writes are not flushed; the few explicit flush points call engine::Prefs::Save() themselves.

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/content/EnumInfo.h"
#include "engine/core/Prefs.h"
#include "game/foundation/GoalType.h"

namespace game::keys {

// ---- Key types and access ----

/// An int key and the value its readers get while it was never written.
struct IntKey {
    std::string_view name;
    int readDefault = 0;
    constexpr operator std::string_view() const { return name; }
};
/// A float key and the value its readers get while it was never written.
struct FloatKey {
    std::string_view name;
    float readDefault = 0.0f;
    constexpr operator std::string_view() const { return name; }
};
/// A string key and the value its readers get while it was never written.
struct StringKey {
    std::string_view name;
    std::string_view readDefault;
    constexpr operator std::string_view() const { return name; }
};

inline int Get(const IntKey& key) {
    return engine::Prefs::GetInt(key.name, key.readDefault);
}
inline float Get(const FloatKey& key) {
    return engine::Prefs::GetFloat(key.name, key.readDefault);
}
inline std::string Get(const StringKey& key) {
    return engine::Prefs::GetString(key.name, key.readDefault);
}
inline void Set(const IntKey& key, int value) {
    engine::Prefs::SetInt(key.name, value);
}
inline void Set(const FloatKey& key, float value) {
    engine::Prefs::SetFloat(key.name, value);
}
inline void Set(const StringKey& key, std::string_view value) {
    engine::Prefs::SetString(key.name, value);
}

// ---- Selections and player choices ----

inline constexpr IntKey SelectedLevelId{"SelectedLevelId", 1};          ///< level to play, 1-based (both lists)
inline constexpr IntKey SelectedPlayerId{"SelectedPlayerId", 1};        ///< selected character, 1-based
inline constexpr IntKey SelectedWeaponId{"SelectedWeaponId", 1};        ///< selected weapon, 1-based
inline constexpr IntKey SelectedBulletId{"SelectedBulletId", 1};        ///< selected water colour, 1-based
inline constexpr IntKey SelectedGlassesId{"SelectedGlassesId", 0};      ///< selected glasses; 0 = none
inline constexpr IntKey SelectedEyeMaterial{"SelectedEyeMaterial", 1};  ///< selected eye material
inline constexpr IntKey SelectedHairColor{"SelectedHairColor", 1};      ///< selected hair colour
inline constexpr IntKey SelectedLevelIdCoverMode{"SelectedLevelIdCoverMode", 1};  ///< carried by the settings; unused
inline constexpr IntKey SelectedLevel{"SelectedLevel", 0};    ///< 0-based story level index (level id - 1)
inline constexpr IntKey SelectedPlayer{"SelectedPlayer", 0};  ///< 0-based character index (id - 1)
inline constexpr IntKey SelectedWeapon{"SelectedWeapon", 0};  ///< 0-based weapon index (id - 1)
inline constexpr IntKey WaterColor{"WATER_COLOR", 0};         ///< 0-based water colour index (colour id - 1)
inline constexpr IntKey LastSelectedPlayerId{"LastSelectedPlayerId", 0};    ///< last owned character selected
inline constexpr IntKey LastSelectedWeaponId{"LastSelectedWeaponId", 0};    ///< last owned weapon selected
inline constexpr IntKey LastSelectedEyesId{"LastSelectedEyesId", 0};        ///< last owned eye material selected
inline constexpr IntKey LastSelectedGlassesId{"LastSelectedGlassesId", 0};  ///< last owned glasses selected
inline constexpr IntKey LastSelectedHairId{"LastSelectedHairId", 0};        ///< last owned hair colour selected
inline constexpr IntKey ModeSelection{"Mode_Selection", 0};  ///< older level list's mode: 0 story, 1 cover
inline constexpr IntKey CoverModeSelectedLevel{"Cover_Mode_Selected_Level", 0};  ///< older list's 0-based cover level

// ---- Unlock state (1 = unlocked) ----

inline constexpr IntKey AllWeaponsUnlocked{"AllWeaponsUnlocked", 0};
inline constexpr IntKey AllPlayersUnlocked{"AllPlayersUnlocked", 0};
inline constexpr IntKey AllGlassesUnlocked{"AllGlassesUnlocked", 0};
inline constexpr IntKey AllHairUnlocked{"AllHairUnlocked", 0};
inline constexpr IntKey AllEyesUnlocked{"AllEyesUnlocked", 0};
inline constexpr IntKey AllLevelsUnlocked{"AllLevelsUnlocked", 0};      ///< every level of both lists
inline constexpr IntKey UnlockedAllWeapons{"UnlockedAllWeapons", 0};    ///< older twin of AllWeaponsUnlocked
inline constexpr IntKey UnlockedAllLevels{"UnlockedAllLevels", 0};      ///< older flag: every level unlocked
inline constexpr IntKey UnlockedLevelsCount{"UnlockedLevelsCount", 1};  ///< older story list: unlocked levels
inline constexpr IntKey CasualModeUnlockedLevelsCount{"CasualMode_UnlockedLevelsCount", 1};  ///< older cover list

// ---- Economy ----

inline constexpr IntKey TotalCoins{"TotalCoins", 0};  ///< coin balance; changed only through Coins.h
inline constexpr IntKey Keys{"Keys", 0};              ///< chest keys
inline constexpr IntKey ChestLevel{"ChestLevel", 0};  ///< levels counted by the chests; every third grants a key
inline constexpr IntKey BossChallengeLevel{"BossChallengeLevel", 1};  ///< id of the next boss-challenge level
inline constexpr IntKey LevelsPlayedCount{"LevelsPlayedCount", 1};    ///< cover levels completed (boss offer)
inline constexpr IntKey LevelCoins{"LevelCoins", 0};  ///< coins of the last story level won; nothing reads it
inline constexpr IntKey TotalScore{"TotalScore", 0};  ///< older story score

// ---- Quests ----

inline constexpr IntKey IsComesFromQuest{"IsComesFromQuest", 0};  ///< 1 = the quest panel sent the player here
inline constexpr IntKey QuestUnlockId{"QuestUnlockId", 0};        ///< item id a quest asks to unlock
inline constexpr IntKey OpenQuest{"OpenQuest", 0};                ///< 1 = reopen the quest panel on Home
inline constexpr IntKey QuestKillValue{"QuestKillValue", 0};      ///< kills the chosen enemy-wave challenge asks for
inline constexpr IntKey EnemyWaveCounter{"EnemyWaveCounter", 0};  ///< carried by the settings; unused
inline constexpr IntKey FirstTimeQuest{"FirstTimeQuest", 0};      ///< 1 = the quest panel did its first-run set-up

// ---- Daily reward calendar ----

inline constexpr IntKey FirstTimeDailyRewardSystem{"FirstTimeDailyRewardSystem", 0};
/// UTC time of the last claim (or of the first run) in ticks of 100 ns, in decimal.
inline constexpr StringKey LastSuccessfulRewardClaimTicks{"LastSuccessfulRewardClaimTicks", ""};

// ---- Settings and first-run flags of the foundation ----

inline constexpr IntKey Sound{"Sound", 1};                                  ///< 1 = sound effects on
inline constexpr IntKey Music{"Music", 1};                                  ///< 1 = music on
inline constexpr FloatKey SoundVolume{"soundVolume", 0.0f};                 ///< effects volume factor [0, 1]
inline constexpr FloatKey MusicVolume{"musicVolume", 0.0f};                 ///< music volume factor [0, 1]
inline constexpr IntKey FirstTimeSoundManager{"FirstTimeSoundManager", 0};  ///< 1 = volumes set on the first run
inline constexpr IntKey SelectedLanguage{"SelectedLanguage", 0};    ///< 0 English, 1 simplified Chinese, 2 Vietnamese
inline constexpr IntKey FirstTimeLanguage{"FirstTimeLanguage", 0};  ///< 1 = the settings dialog set the language
inline constexpr StringKey LocalizedFileName{"LocalizedFileName", "localizedText_en"};  ///< last string table loaded
inline constexpr IntKey CustomGameStartChecker{"customGameStartChecker", 0};            ///< 1 = boot preset applied

// ---- Mode progress and help flags ----

inline constexpr IntKey TutFirstTime{"TutFirstTime", 0};  ///< 1 = the cover-mode tutorial is completed
/// Default name of the in-level shop hint flag (the scene may name another key).
inline constexpr IntKey FirstTimeShopOpen{"FirstTimeShopOpen", 0};
/// The story scene the result scene's Next and Restart return to; empty means the newer "Gameplay".
inline constexpr StringKey StoryResultScene{"STORY_RESULT_SCENE", ""};
inline constexpr IntKey LevelComplete{"LEVEL_COMPLETE", 0};         ///< last story result: 1 won, 0 failed, 2 time up
inline constexpr IntKey LevelEvent{"LevelEvent", 0};                ///< 1 won, 2 time up; nothing reads it
inline constexpr IntKey TotalLevels{"TotalLevels", 10};             ///< number of story levels; never written
inline constexpr IntKey GroundTexture{"GROUND_TEXTURE", 1};         ///< story scene's ground and sky theme
inline constexpr IntKey NewTimeLinePlayed{"NewTimeLinePlayed", 0};  ///< 1 = the opening timeline has played
inline constexpr IntKey ShootingHelp{"ShootingHelp", 0};
inline constexpr IntKey SlideHelp{"SlideHelp", 0};
inline constexpr IntKey RccHelp{"RccHelp", 0};
inline constexpr IntKey RccDialogCanvas{"RccDialogCanvas", 0};  ///< carried by the story controller; unused
inline constexpr IntKey RccControlsHelp{"RCC_CONTROLS_HELP", 0};
inline constexpr IntKey SlideControlsHelp{"SLIDE_CONTROLS_HELP", 0};
inline constexpr IntKey SlideLevelHelp{"slide_level_HELP", 0};
inline constexpr IntKey FirstTimeGrenadeHelp{"FIRST_TIME_GRENADE_HELP", 0};  ///< written only
inline constexpr IntKey LevelWavesMode{"Level-Waves-Mode", 1};               ///< current waves-mode level id
inline constexpr IntKey LevelTeamBattleMode{"Level-TeamBattle-Mode", 1};     ///< current team-battle level id
inline constexpr IntKey LastSelectedUnlockedGunIndex{"lastSelectedUnlockedGunIndex", 0};  ///< turret gun last chosen
inline constexpr IntKey WaveModeHelp{"wave_mode_help", 0};  ///< 1 = the turret drag help has been completed

// ---- Home, selection screens and dialogs ----

inline constexpr IntKey PlayerSelectionFirstTime{"playerSelectionFirstTime", 0};
inline constexpr IntKey WeaponSelectionFirstTime{"weaponSelectionFirstTime", 0};
inline constexpr IntKey EyesSelectionFirstTime{"eyesSelectionFirstTime", 0};
inline constexpr IntKey GlassesSelectionFirstTime{"GlassesSelectionFirstTime", 0};
inline constexpr IntKey HairSelectionFirstTime{"HairSelectionFirstTime", 0};
inline constexpr IntKey FirstTimeAllWeapon{"FirstTimeAllWeapon", 0};  ///< carried by the weapon screen; unused
inline constexpr IntKey ShowFirstTimeDiag{"showFirstTimeDiag", 0};    ///< 1 = Home's first-run language dialog shown
inline constexpr IntKey RewardsPanelOpened{"0", 0};  ///< the key is the single digit zero; set by Home's rewards button
inline constexpr IntKey RateUsDialogueStart{"RATE_US_DIALOGUE_START", 0};  ///< 1 = a story level was won once
inline constexpr IntKey RateUsOn{"RateUsOn", 0};                           ///< set on every story win; nothing reads it
inline constexpr IntKey RateUsCounter{"RateUsCounter", 0};                 ///< counter of the rate-us prompt

// ---- Key families (all read with default 0) ----

/// `prefix` followed by `id` in decimal: the form of every id family, and of the families whose prefix is editor
/// data (loot entries, day grants, the older item screens).
inline std::string WithId(std::string_view prefix, int id) {
    std::string key(prefix);
    key += std::to_string(id);
    return key;
}
/// `prefix` followed by a name (an enum value's name), with no separator.
inline std::string WithName(std::string_view prefix, std::string_view name) {
    std::string key(prefix);
    key += name;
    return key;
}
template <class E>
requires std::is_enum_v<E> std::string WithName(std::string_view prefix, E value) {
    return WithName(prefix, engine::EnumName(value));
}

/// Last level id selected successfully in a mode's list ("LastSelectedLevelId" + mode name).
inline std::string LastSelectedLevelId(std::string_view modeName) {
    return WithName("LastSelectedLevelId", modeName);
}
template <class Mode>
requires std::is_enum_v<Mode> std::string LastSelectedLevelId(Mode mode) {
    return LastSelectedLevelId(engine::EnumName(mode));
}
/// Level `id` of a mode's list is unlocked ("levelLocked" + mode name + id).
inline std::string LevelLocked(std::string_view modeName, int id) {
    return WithId(WithName("levelLocked", modeName), id);
}
template <class Mode>
requires std::is_enum_v<Mode> std::string LevelLocked(Mode mode, int id) {
    return LevelLocked(engine::EnumName(mode), id);
}
/// A mode's level list did its first-run set-up ("levelSelectionFirstTime" + mode name).
inline std::string LevelSelectionFirstTime(std::string_view modeName) {
    return WithName("levelSelectionFirstTime", modeName);
}
template <class Mode>
requires std::is_enum_v<Mode> std::string LevelSelectionFirstTime(Mode mode) {
    return LevelSelectionFirstTime(engine::EnumName(mode));
}

inline std::string PlayerLocked(int id) {
    return WithId("playerLocked", id);
}  ///< character unlocked
inline std::string WeaponLocked(int id) {
    return WithId("weaponLocked", id);
}  ///< weapon unlocked
inline std::string EyesLocked(int id) {
    return WithId("eyesLocked", id);
}  ///< eye material unlocked
inline std::string GlassesLocked(int id) {
    return WithId("GlassesLocked", id);
}  ///< glasses unlocked
inline std::string HairLocked(int id) {
    return WithId("HairLocked", id);
}  ///< hair colour unlocked
/// 0-based mirror of "weaponLocked": the weapon screen writes index id - 1; nothing reads it.
inline std::string Weapon(int index) {
    return WithId("Weapon", index);
}
inline std::string WaveModeWpn(int index) {
    return WithId("waveModeWpn", index);
}  ///< turret gun unlocked
/// Opponent-team fighter `id` has been won in the roulette.
inline std::string SelectedOpTeamAI(int id) {
    return WithId("SelectedOpTeamAI", id);
}

/// Progress counter of a quest goal ("SetCurrentQuestAmount " + goal name: one blank before the name).
inline std::string SetCurrentQuestAmount(GoalType goal) {
    return WithName("SetCurrentQuestAmount ", goal);
}
/// Claimed status of a quest goal ("SetQuestClaimedStatus " + goal name: one blank before the name).
inline std::string SetQuestClaimedStatus(GoalType goal) {
    return WithName("SetQuestClaimedStatus ", goal);
}
/// 1 = the reward of quest `id` has been given.
inline std::string SetQuestCompleted(int id) {
    return WithId("SetQuestCompleted", id);
}
/// Kills counted in an enemy-wave challenge ("EnemyWaveKill" + `Wave8`, `Wave20` or `Wave30`).
template <class Wave>
requires std::is_enum_v<Wave> std::string EnemyWaveKill(Wave wave) {
    return WithName("EnemyWaveKill", wave);
}

inline std::string DayLocked(int day) {
    return WithId("DayLocked", day);
}  ///< 1 = day open for claiming
inline std::string RewardDayClaimed(int day) {
    return WithId("RewardDayClaimed", day);
}  ///< 1 = day claimed

}  // namespace game::keys
