/*
 * Opens a waves level and decides when it ends. Loading runs from OnStart through LoadLevel and
 * its routine to OpenLevel, which sets up the scene from a copy of the table entry. Each reported
 * kill raises a static counter and goes through UpdateKillingStatus, which refreshes the HUD texts
 * and calls LevelComplete once the targets are met. LevelComplete and LevelFailed share one flag,
 * so only the first of them has any effect.
 */
#include "game/waves/LevelManagerWaves.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/packages/UiParticleEffect.h"
#include "engine/ui/Text.h"
#include "game/foundation/FadeUIImage.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/GoalType.h"
#include "game/foundation/PrefKeys.h"
#include "game/waves/DestinationPointsManager.h"
#include "game/waves/EnemyControllerWaves.h"
#include "game/waves/EnemySpawnManager.h"
#include "game/waves/GameplayUIManagerWaves.h"
#include "game/waves/StaticFPSController.h"
#include "game/waves/Stone.h"

namespace game {

namespace {

void Activate(engine::SceneObject* object) {
    if (object) object->SetActive(true);
}

std::string CountText(int count, int target) {
    return std::to_string(count) + " / " + std::to_string(target);
}

}  // namespace

int LevelManagerWaves::CurrentLevelId() {
    return keys::Get(keys::LevelWavesMode);
}

void LevelManagerWaves::SetCurrentLevelId(int value) {
    keys::Set(keys::LevelWavesMode, value);
}

void LevelManagerWaves::OnStart() {
    Instance = this;
    // Looked up before the level loads, because OpenLevel needs the controller to follow the
    // turret's move.
    if (playerTransform) _staticFPSController = playerTransform->GetComponent<StaticFPSController>();
    LoadLevel(isTesting ? testingLevelId : CurrentLevelId());
    _levelEndTriggered = false;
}

void LevelManagerWaves::LoadLevel(int levelId) {
    // The counters are static and would otherwise keep their values from a level played earlier.
    _killCount = 0;
    _killCountBoss = 0;
    StartRoutine(LoadLevelRoutine(levelId));
}

engine::Routine LevelManagerWaves::LoadLevelRoutine(int levelId) {
    if (const std::optional<int> index = FindLevelIndexById(levelId)) {
        // Works on a copy, so sorting or editing the table later does not change the level being
        // played.
        _currentLevel = levels[*index];
        OpenLevel(_currentLevel);
    } else {
        engine::Log::Warning("LevelManagerWaves: no waves level with id {}; nothing opens", levelId);
    }
    // No work follows this wait, but the co_await is what makes the function a coroutine that can
    // return a Routine.
    co_await engine::NextFrame();
}

void LevelManagerWaves::OpenLevel(const LevelStr& level) {
    // Both the start point and the turret are needed; if either is missing, the turret stays where
    // it stands.
    if (engine::Transform* start = level.playerInitialTransform.Get(); start && playerTransform) {
        playerTransform->SetPositionAndRotation(start->Position(), start->Rotation());
    }
    // Called after the move, since an earlier call would work from the place the turret is
    // leaving.
    if (StaticFPSController* turret = _staticFPSController.Get()) turret->UpdateOriginalPosition();
    Activate(level.associatedObject.Get());
    if (destinationPointsManager) Activate(&destinationPointsManager->Object());
    if (enemySpawnManager) Activate(&enemySpawnManager->Object());
    // The targets first, so that the boss count shown by the spawner's switch-on is this level's.
    _killingTarget = level.killingTarget;
    _killingTargetBoss = level.killingTargetBoss;
    SwitchSpawnerOn(level);
    Stone::SetDamage(level.stoneDamageAmount);
    // Covers the regular count only; on a boss level SwitchSpawnerOn has already written the boss
    // count.
    UpdateKillCountText();
    if (GameplayUIManagerWaves* ui = uiManager.Get(); ui && ui->fadeUi) ui->fadeUi->FadeOut(kFadeSeconds, 0.0f);
}

void LevelManagerWaves::SwitchSpawnerOn(const LevelStr& level) {
    EnemySpawnManager* spawner = enemySpawnManager.Get();
    if (!spawner) {
        engine::Log::Warning("LevelManagerWaves on {}: no enemy spawner; nothing spawns", Object().Path());
        return;
    }
    spawner->_canSpawnEnemies = true;
    spawner->maxEnemiesInScene = level.maxEnemiesInOneTime;
    // On a level without bosses the spawner's boss fields and the boss counter are left untouched.
    if (!level.isBossAddition) return;
    spawner->_canSpawnBossEnemies = true;
    spawner->maxbossInScene = level.maxBossesInOneTime;
    spawner->ChooseAllBossesToSpawn();
    engine::Log::Info("StartSpawningBosses");
    // The text's parent is activated rather than the text itself, so whatever is grouped with the
    // count appears too.
    if (GameplayUIManagerWaves* ui = uiManager.Get(); ui && ui->killCountTextBoss) {
        if (engine::SceneObject* parent = ui->killCountTextBoss->Object().Parent()) parent->SetActive(true);
    }
    UpdateKillCountTextBoss();
}

// Searches in table order, so the table need not be sorted and the first of two equal ids wins.
// With ids 1, 3 and 4, id 3 gives index 1 and id 2 gives nothing.
std::optional<int> LevelManagerWaves::FindLevelIndexById(int id) const {
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        if (levels[i].id == id) return i;
    return std::nullopt;
}

// The counter goes up before the test, so the kill that reaches the target also ends the level.
void LevelManagerWaves::AddKillCount() {
    ++_killCount;
    GameSettings::UpdateQuestAmount(GoalType::Kill25EnemiesWaveMode);
    UpdateKillingStatus();
}

void LevelManagerWaves::AddKillCountBoss() {
    ++_killCountBoss;
    GameSettings::UpdateQuestAmount(GoalType::Kill2BossWaveMode);
    UpdateKillingStatus();
}

// Runs only after a kill, so even a target of 0 needs one kill to win. A boss level needs both
// targets: with 10 regular enemies and 2 bosses, 10 and 1 plays on, and the second boss wins. The
// comparisons use >=, because the counts can pass their targets while the other kind is still
// short.
void LevelManagerWaves::UpdateKillingStatus() {
    engine::Log::Info("{}_killCountBoss", _killCountBoss);
    engine::Log::Info("{}_killingTargetBoss", _killingTargetBoss);
    engine::Log::Info("{}_killCount", _killCount);
    engine::Log::Info("{}_killingTarget", _killingTarget);
    if (_currentLevel.isBossAddition) {
        if (_killCount >= _killingTarget && _killCountBoss >= _killingTargetBoss) {
            // The texts are written before the level ends, so the HUD shows the final count, such
            // as "10 / 10".
            UpdateKillCountText();
            UpdateKillCountTextBoss();
            LevelComplete();
            return;
        }
    } else if (_killCount >= _killingTarget) {
        UpdateKillCountText();
        LevelComplete();
        return;
    }
    UpdateKillCountText();
    if (_currentLevel.isBossAddition) UpdateKillCountTextBoss();
}

void LevelManagerWaves::UpdateKillCountText() {
    if (GameplayUIManagerWaves* ui = uiManager.Get(); ui && ui->killCountText)
        ui->killCountText->text = CountText(_killCount, _killingTarget);
}

void LevelManagerWaves::UpdateKillCountTextBoss() {
    if (GameplayUIManagerWaves* ui = uiManager.Get(); ui && ui->killCountTextBoss)
        ui->killCountTextBoss->text = CountText(_killCountBoss, _killingTargetBoss);
}

void LevelManagerWaves::LevelComplete() {
    if (_levelEndTriggered) return;
    // Set before any of the steps below, so that a further kill reported while they run, or later,
    // cannot start the ending again.
    _levelEndTriggered = true;
    engine::Log::Info("LevelManagerWaves: level {} won", _currentLevel.id);
    if (noAudio) noAudio->Play();
    if (confetiFX) confetiFX->Play();
    if (musicAudioSource) musicAudioSource->Stop();
    // Both kinds of spawning stop before DefeatLivingEnemies goes through the scene; an enemy
    // spawned after that pass would be left standing.
    if (EnemySpawnManager* spawner = enemySpawnManager.Get()) {
        spawner->StopSpawning();
        spawner->StopSpawningBosses();
    }
    if (StaticFPSController* turret = _staticFPSController.Get()) turret->StopFiring();
    DefeatLivingEnemies();
    if (uiManager) uiManager->EnableLevelCompletePanel(kPanelDelay);
}

void LevelManagerWaves::DefeatLivingEnemies() {
    for (EnemyControllerWaves* enemy : GetEngine().FindObjectsOfType<EnemyControllerWaves>()) {
        // Enemies already dead are passed over, so they are not defeated a second time.
        if (!enemy->IsDead()) enemy->Defeated();
    }
}

// Uses the same flag as LevelComplete, but leaves the spawner, the turret's firing and the living
// enemies alone.
void LevelManagerWaves::LevelFailed() {
    if (_levelEndTriggered) return;
    _levelEndTriggered = true;
    engine::Log::Info("LevelManagerWaves: level {} lost", _currentLevel.id);
    if (yeahAudio) yeahAudio->Play();
    if (musicAudioSource) musicAudioSource->Stop();
    if (SmokeParticles) SmokeParticles->SetActive(true);
    if (uiManager) uiManager->EnableLevelFailedPanel(kPanelDelay);
}

void LevelManagerWaves::SortLevelList() {
    // The sort is stable: entries with equal ids keep their order, so FindLevelIndexById still
    // finds the same one of them.
    std::stable_sort(levels.begin(), levels.end(), [](const LevelStr& a, const LevelStr& b) { return a.id < b.id; });
}

REFLECT_RECORD(LevelManagerWaves::LevelStr,
               FIELDS(name, id, associatedObject, playerInitialTransform, maxEnemiesInOneTime, stoneDamageAmount,
                      killingTarget, isBossAddition, killingTargetBoss, maxBossesInOneTime, selectBoss,
                      aboveSelectedBosses),
               RULES(AtLeast(id, 1), AtLeast(maxEnemiesInOneTime, 0), AtLeast(stoneDamageAmount, 0),
                     AtLeast(killingTarget, 0), AtLeast(killingTargetBoss, 0), AtLeast(maxBossesInOneTime, 0)));
REFLECT_COMPONENT(LevelManagerWaves,
                  FIELDS(levels, playerTransform, enemySpawnManager, destinationPointsManager, uiManager, isTesting,
                         testingLevelId, yeahAudio, noAudio, musicAudioSource, confetiFX, SmokeParticles),
                  OPERATIONS(LoadLevel, AddKillCount, AddKillCountBoss, LevelComplete, LevelFailed, UpdateKillCountText,
                             UpdateKillCountTextBoss, SortLevelList));

}  // namespace game
