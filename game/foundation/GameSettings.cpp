/*
 * Gives the game one settings object that outlives scene loads, and one place to read and write
 * saved choices, unlocks and quest progress. The getters and setters keep no copy: each call goes
 * straight to the preference store, so other code using the same keys sees the same values. The
 * quest list and the pending quest selection live in memory instead. The unlock-all operations
 * build on the stored flags and play the purchase sound only when a flag changes to 1.
 */
#include "game/foundation/GameSettings.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/foundation/Coins.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"

namespace game {

namespace {

/// The coins the development preset writes.
constexpr int kTestingCoins = 999999;

void PlayStorePurchaseSound() {
    // Without a sound controller the unlock still happens, just silently.
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayStoreItemPurchaseSound();
}

/// The shared rule of the five flag-only unlock-alls.
void UnlockAllByFlag(const keys::IntKey& flag) {
    // A repeated unlock stops here, so it neither writes nor plays the sound again.
    if (keys::Get(flag) == 1) return;
    keys::Set(flag, 1);
    PlayStorePurchaseSound();
}

}  // namespace

void GameSettings::OnWake() {
    // The first object to wake claims Instance. Later ones, such as the copy in a scene loaded
    // again, find it taken and remove themselves.
    if (!Instance) {
        Instance = SelfRef<GameSettings>();
        KeepAcrossSceneLoads();
        // Cleared only by the instance that stays, so a duplicate waking later does not wipe a
        // pending selection.
        levelToPlayQuestSelection = LevelToPlayQuestSelection::None;
    } else {
        // This destroys the whole object, so other components placed on it go as well.
        engine::Destroy(Object());
    }
    // Sits outside the branch, so with isTesting set a duplicate also puts the balance back to
    // 999999, replacing whatever was earned or spent.
    if (isTesting) coins::Set(kTestingCoins);
}

// ---- Persisted properties ----

int GameSettings::SelectedLevelIdCoverMode() {
    // The plain properties from here on pass through a fixed key and neither check nor clamp the
    // value.
    return keys::Get(keys::SelectedLevelIdCoverMode);
}
void GameSettings::SetSelectedLevelIdCoverMode(int value) {
    keys::Set(keys::SelectedLevelIdCoverMode, value);
}
int GameSettings::SelectedLevelId() {
    return keys::Get(keys::SelectedLevelId);
}
void GameSettings::SetSelectedLevelId(int value) {
    keys::Set(keys::SelectedLevelId, value);
}
int GameSettings::SelectedPlayerId() {
    return keys::Get(keys::SelectedPlayerId);
}
void GameSettings::SetSelectedPlayerId(int value) {
    keys::Set(keys::SelectedPlayerId, value);
}
int GameSettings::SelectedWeaponId() {
    return keys::Get(keys::SelectedWeaponId);
}
void GameSettings::SetSelectedWeaponId(int value) {
    keys::Set(keys::SelectedWeaponId, value);
}
int GameSettings::SelectedBulletId() {
    return keys::Get(keys::SelectedBulletId);
}
void GameSettings::SetSelectedBulletId(int value) {
    keys::Set(keys::SelectedBulletId, value);
}
int GameSettings::SelectedGlasses() {
    return keys::Get(keys::SelectedGlassesId);
}
void GameSettings::SetSelectedGlasses(int value) {
    keys::Set(keys::SelectedGlassesId, value);
}
int GameSettings::SelectedEyesMaterial() {
    return keys::Get(keys::SelectedEyeMaterial);
}
void GameSettings::SetSelectedEyesMaterial(int value) {
    keys::Set(keys::SelectedEyeMaterial, value);
}
int GameSettings::SelectedHairColor() {
    return keys::Get(keys::SelectedHairColor);
}
void GameSettings::SetSelectedHairColor(int value) {
    keys::Set(keys::SelectedHairColor, value);
}
int GameSettings::AllWeaponsUnlocked() {
    return keys::Get(keys::AllWeaponsUnlocked);
}
void GameSettings::SetAllWeaponsUnlocked(int value) {
    keys::Set(keys::AllWeaponsUnlocked, value);
}
int GameSettings::AllPlayersUnlocked() {
    return keys::Get(keys::AllPlayersUnlocked);
}
void GameSettings::SetAllPlayersUnlocked(int value) {
    keys::Set(keys::AllPlayersUnlocked, value);
}
int GameSettings::AllGlassesUnlocked() {
    return keys::Get(keys::AllGlassesUnlocked);
}
void GameSettings::SetAllGlassesUnlocked(int value) {
    keys::Set(keys::AllGlassesUnlocked, value);
}
int GameSettings::AllHairUnlocked() {
    return keys::Get(keys::AllHairUnlocked);
}
void GameSettings::SetAllHairUnlocked(int value) {
    keys::Set(keys::AllHairUnlocked, value);
}
int GameSettings::AllEyesUnlocked() {
    return keys::Get(keys::AllEyesUnlocked);
}
void GameSettings::SetAllEyesUnlocked(int value) {
    keys::Set(keys::AllEyesUnlocked, value);
}
int GameSettings::AllLevelsUnlocked() {
    return keys::Get(keys::AllLevelsUnlocked);
}
void GameSettings::SetAllLevelsUnlocked(int value) {
    keys::Set(keys::AllLevelsUnlocked, value);
}
int GameSettings::IsComesFromQuest() {
    return keys::Get(keys::IsComesFromQuest);
}
void GameSettings::SetIsComesFromQuest(int value) {
    keys::Set(keys::IsComesFromQuest, value);
}
int GameSettings::OpenQuest() {
    return keys::Get(keys::OpenQuest);
}
void GameSettings::SetOpenQuest(int value) {
    keys::Set(keys::OpenQuest, value);
}
int GameSettings::QuestUnlockId() {
    return keys::Get(keys::QuestUnlockId);
}
void GameSettings::SetQuestUnlockId(int value) {
    keys::Set(keys::QuestUnlockId, value);
}
int GameSettings::EnemyWaveCounter() {
    return keys::Get(keys::EnemyWaveCounter);
}
void GameSettings::SetEnemyWaveCounter(int value) {
    keys::Set(keys::EnemyWaveCounter, value);
}
int GameSettings::QuestKillValue() {
    return keys::Get(keys::QuestKillValue);
}
void GameSettings::SetQuestKillValue(int value) {
    keys::Set(keys::QuestKillValue, value);
}
int GameSettings::customGameStartChecker() {
    return keys::Get(keys::CustomGameStartChecker);
}
void GameSettings::SetCustomGameStartChecker(int value) {
    keys::Set(keys::CustomGameStartChecker, value);
}

// ---- Keyed operations ----

void GameSettings::SetSelectedOpTeamAI(int id, int val) {
    // The keyed operations build the key from an id or enum value at run time, so they call Prefs
    // directly with it.
    engine::Prefs::SetInt(keys::SelectedOpTeamAI(id), val);
}
int GameSettings::GetSelectedOpTeamAI(int id) {
    return engine::Prefs::GetInt(keys::SelectedOpTeamAI(id));
}
bool GameSettings::IsLockedSelectedOpTeamAI(int id) {
    // A stored 0 means locked; other values count as unlocked.
    return GetSelectedOpTeamAI(id) == 0;
}

void GameSettings::SetCurrentQuestAmount(GoalType gt, int val) {
    engine::Prefs::SetInt(keys::SetCurrentQuestAmount(gt), val);
}
int GameSettings::GetCurrentQuestAmount(GoalType gt) {
    // The key builder is named after the setter but serves both directions. Reader and writer must
    // share it, or progress would be written under one key and read under another. The claimed and
    // completed pairs below work the same way.
    return engine::Prefs::GetInt(keys::SetCurrentQuestAmount(gt));
}
void GameSettings::SetQuestClaimedStatus(GoalType gt, int val) {
    engine::Prefs::SetInt(keys::SetQuestClaimedStatus(gt), val);
}
int GameSettings::GetQuestClaimedStatus(GoalType gt) {
    return engine::Prefs::GetInt(keys::SetQuestClaimedStatus(gt));
}
void GameSettings::SetQuestCompleted(int id, int val) {
    engine::Prefs::SetInt(keys::SetQuestCompleted(id), val);
}
int GameSettings::GetQuestCompleted(int id) {
    return engine::Prefs::GetInt(keys::SetQuestCompleted(id));
}
bool GameSettings::IsQuestCompleted(int id) {
    // Any nonzero value counts as completed, not just 1.
    return GetQuestCompleted(id) != 0;
}
void GameSettings::SetEnemyWaveKill(EnemyWave w, int val) {
    engine::Prefs::SetInt(keys::EnemyWaveKill(w), val);
}
int GameSettings::GetEnemyWaveKill(EnemyWave w) {
    return engine::Prefs::GetInt(keys::EnemyWaveKill(w));
}

// ---- Run quest state ----

void GameSettings::AddQuestInfo(int id, GoalType goalType) {
    // Ids must be unique in the list, so a second entry with a known id is logged and dropped,
    // even if its goal differs. Goals are not checked and may repeat.
    const bool known = std::any_of(QuestInfo.begin(), QuestInfo.end(), [id](const auto& q) { return q.first == id; });
    if (known) {
        engine::Log::Info("Duplicate quest ID: {0}", id);
        return;
    }
    QuestInfo.emplace_back(id, goalType);
}

bool GameSettings::IsQuestCompleted(GoalType goalType) const {
    // Maps the goal to the first listed quest that has it, then reads that quest's stored flag.
    // With (3, A), (5, B) and (6, B) listed, asking for B reads quest 5 and ignores 6.
    const auto it =
        std::find_if(QuestInfo.begin(), QuestInfo.end(), [goalType](const auto& q) { return q.second == goalType; });
    // With no quest of that goal the answer is quest id 0's key, which no quest writes (ids start at 1).
    return IsQuestCompleted(it == QuestInfo.end() ? 0 : it->first);
}

void GameSettings::UpdateQuestAmount(GoalType gt) {
    // Adds one to the stored amount, so 4 becomes 5. It does not compare the result with a target
    // or mark the quest completed.
    SetCurrentQuestAmount(gt, GetCurrentQuestAmount(gt) + 1);
}

void GameSettings::ResetQuestValues() {
    // Clears just the link to the quest the player came from. Amounts, claimed states, completed
    // flags and the QuestInfo list stay as they are.
    SetIsComesFromQuest(0);
    SetQuestUnlockId(0);
}

// ---- Unlock-all operations ----

void GameSettings::UnlockAllWeapons() {
    // The flag alone decides. If SetAllWeaponsUnlocked(1) was called earlier, this returns before
    // the per-weapon keys are written.
    if (AllWeaponsUnlocked() == 1) return;
    SetAllWeaponsUnlocked(1);
    // A second flag under another key, kept in step with the first for code that reads that one.
    keys::Set(keys::UnlockedAllWeapons, 1);
    // Here 1 is the unlocked value, despite the key's name. Ids run from 0 to
    // kUnlockAllWeaponCount - 1, so a weapon with a higher id is not touched.
    for (int id = 0; id < kUnlockAllWeaponCount; ++id) engine::Prefs::SetInt(keys::WeaponLocked(id), 1);
    // One save after the loop covers both flags and all the weapon keys, instead of one save per
    // weapon.
    engine::Prefs::Save();
    PlayStorePurchaseSound();
}

void GameSettings::UnlockAllPlayers() {
    // This and the four below set only their own flag and write no per-item keys, so code that
    // checks a single item must look at the flag too.
    UnlockAllByFlag(keys::AllPlayersUnlocked);
}
void GameSettings::UnlockAllGlasses() {
    UnlockAllByFlag(keys::AllGlassesUnlocked);
}
void GameSettings::UnlockAllHair() {
    UnlockAllByFlag(keys::AllHairUnlocked);
}
void GameSettings::UnlockAllEyes() {
    UnlockAllByFlag(keys::AllEyesUnlocked);
}
void GameSettings::UnlockAllLevels() {
    UnlockAllByFlag(keys::AllLevelsUnlocked);
}

// Only these two fields are exposed to content; the saved values are reached through the
// accessors.
REFLECT_COMPONENT(GameSettings, FIELDS(platform, isTesting));

}  // namespace game
