#pragma once
// GameSettings: the run-long service through which the game reads and writes the player's selections and progress.
//
// It keeps no copy of the persisted state: every property reads or writes its key of the preference store at the
// moment it is used (keys and read defaults: PrefKeys.h). Those accessors are static, so they work the same with or
// without a live settings object; `GameSettings::Instance->SelectedLevelId()` and `GameSettings::SelectedLevelId()`
// are the same call. Writes are not flushed; UnlockAllWeapons is the one flush point here.
//
// Besides the store it holds the run's quest state (quest id -> goal, in registration order; the quest stages; the
// chosen enemy wave), which starts empty in every run, and the platform the build targets.
//
// Singleton: the first instance of a run becomes `Instance` and survives scene loads; a later copy destroys its own
// object (at the end of the frame). Either way a copy with `isTesting` set writes 999999 coins when it wakes.

#include <string>
#include <utility>
#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/GoalType.h"

namespace game {

class GameSettings final : public engine::Component {
    SOAK_COMPONENT(GameSettings)
public:
    enum class PlatformType { Android = 0, IOS = 1, WebGL = 2 };
    /// The enemy-wave challenge; the value names are part of the "EnemyWaveKill" keys.
    enum class EnemyWave { Wave8 = 0, Wave20 = 1, Wave30 = 2 };
    enum class LevelToPlayQuestSelection { None = 0, Casual = 1, StoryMode = 2 };
    enum class CoverModeQuest { None = 0, Kill7Enimes = 1, Kill20Enimes = 2, Kill50Enimes = 3 };
    enum class WaveModeShootQuest { None = 0, Shoot500Times = 1, Shoot1000Times = 2 };

    /// The live settings of the run (the first one woken).
    static inline engine::Ref<GameSettings> Instance;

    /// The platform this build targets; components compare it to hide themselves.
    PlatformType platform = PlatformType::Android;
    /// Development preset: every wake-up writes 999999 coins to the wallet. Off in shipped content.
    bool isTesting = false;

    /// The enemy-wave challenge the player chose in the quest panel.
    EnemyWave _enemyWave = EnemyWave::Wave8;
    /// The level list a quest last sent the player to. Reset when the run's first settings object wakes.
    static inline LevelToPlayQuestSelection levelToPlayQuestSelection = LevelToPlayQuestSelection::None;
    CoverModeQuest CurrentCoverModeQuest = CoverModeQuest::None;
    WaveModeShootQuest CurrentWaveModeShootQuest = WaveModeShootQuest::None;
    /// The quests of the quest panel by id, in registration order (the first registration of an id stays).
    std::vector<std::pair<int, GoalType>> QuestInfo;

    // ---- Persisted properties (int): the getter reads the key, the setter writes it (not flushed) ----
    static int SelectedLevelIdCoverMode();
    static void SetSelectedLevelIdCoverMode(int value);
    static int SelectedLevelId();
    static void SetSelectedLevelId(int value);
    static int SelectedPlayerId();
    static void SetSelectedPlayerId(int value);
    static int SelectedWeaponId();
    static void SetSelectedWeaponId(int value);
    static int SelectedBulletId();
    static void SetSelectedBulletId(int value);
    static int SelectedGlasses();
    static void SetSelectedGlasses(int value);
    static int SelectedEyesMaterial();
    static void SetSelectedEyesMaterial(int value);
    static int SelectedHairColor();
    static void SetSelectedHairColor(int value);
    static int AllWeaponsUnlocked();
    static void SetAllWeaponsUnlocked(int value);
    static int AllPlayersUnlocked();
    static void SetAllPlayersUnlocked(int value);
    static int AllGlassesUnlocked();
    static void SetAllGlassesUnlocked(int value);
    static int AllHairUnlocked();
    static void SetAllHairUnlocked(int value);
    static int AllEyesUnlocked();
    static void SetAllEyesUnlocked(int value);
    static int AllLevelsUnlocked();
    static void SetAllLevelsUnlocked(int value);
    static int IsComesFromQuest();
    static void SetIsComesFromQuest(int value);
    static int OpenQuest();
    static void SetOpenQuest(int value);
    static int QuestUnlockId();
    static void SetQuestUnlockId(int value);
    static int EnemyWaveCounter();
    static void SetEnemyWaveCounter(int value);
    static int QuestKillValue();
    static void SetQuestKillValue(int value);
    static int customGameStartChecker();
    static void SetCustomGameStartChecker(int value);

    // ---- Keyed operations (prefix + id, or prefix + value name; read default 0) ----
    static void SetSelectedOpTeamAI(int id, int val);
    static int GetSelectedOpTeamAI(int id);
    /// True while the fighter has not been won (the stored value is 0).
    static bool IsLockedSelectedOpTeamAI(int id);
    static void SetCurrentQuestAmount(GoalType gt, int val);
    static int GetCurrentQuestAmount(GoalType gt);
    static void SetQuestClaimedStatus(GoalType gt, int val);
    static int GetQuestClaimedStatus(GoalType gt);
    static void SetQuestCompleted(int id, int val);
    static int GetQuestCompleted(int id);
    static bool IsQuestCompleted(int id);
    static void SetEnemyWaveKill(EnemyWave w, int val);
    static int GetEnemyWaveKill(EnemyWave w);

    // ---- Run quest state ----
    void SetEnemyWave(EnemyWave e) { _enemyWave = e; }
    EnemyWave GetCurrentEnemyWave() const { return _enemyWave; }
    /// Registers quest `id`; a second registration of an id is logged ("Duplicate quest ID: 3") and ignored.
    void AddQuestInfo(int id, GoalType goalType);
    /// Whether the first registered quest with this goal has been rewarded; with no such quest, quest id 0's key.
    bool IsQuestCompleted(GoalType goalType) const;
    /// Counts one step of a goal's progress (not flushed). The one way gameplay advances quests.
    static void UpdateQuestAmount(GoalType gt);
    /// Clears the quest panel's request once a character or weapon screen has acted on it.
    static void ResetQuestValues();

    // ---- Unlock-all operations: each does nothing when its flag is already 1 ----
    /// Weapon ids 0 .. kUnlockAllWeaponCount - 1 whose "weaponLocked" keys UnlockAllWeapons writes.
    static constexpr int kUnlockAllWeaponCount = 18;
    /// Sets both all-weapons flags and every weapon's lock key, flushes, plays the purchase sound.
    static void UnlockAllWeapons();
    /// These set their flag alone and play the purchase sound; screens treat the flag as "every item unlocked".
    static void UnlockAllPlayers();
    static void UnlockAllGlasses();
    static void UnlockAllHair();
    static void UnlockAllEyes();
    static void UnlockAllLevels();

protected:
    void OnWake() override;
};

REFLECT_ENUM(GameSettings::PlatformType, Android, IOS, WebGL);
REFLECT_ENUM(GameSettings::EnemyWave, Wave8, Wave20, Wave30);
REFLECT_ENUM(GameSettings::LevelToPlayQuestSelection, None, Casual, StoryMode);
REFLECT_ENUM(GameSettings::CoverModeQuest, None, Kill7Enimes, Kill20Enimes, Kill50Enimes);
REFLECT_ENUM(GameSettings::WaveModeShootQuest, None, Shoot500Times, Shoot1000Times);

}  // namespace game
