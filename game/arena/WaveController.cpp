/*
 * Runs a kill challenge from set-up to the return to the Home scene. Enabling subscribes to the
 * hub and then runs InIt, which reads the target and the chosen challenge before anything is shown
 * or spawned. From then on the hub drives the work: a reported death goes through UpdateCounter,
 * which saves the kill and lets CheckStatus compare the saved count with the target, while a
 * respawn request goes to Spawn. The count lives in GameSettings under the key of enemyWave, so
 * targetQuest and enemyWave must be set before a kill arrives.
 */
#include "game/arena/WaveController.h"

#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/GoalType.h"
#include "game/foundation/LoadingBarScript.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/StoryGameplayEvents.h"

namespace game {

namespace {

// The default case serves Wave8 and also catches a value without its own case, so a new challenge
// needs a case here or its kills go to Kill8.
GoalType QuestGoalOf(GameSettings::EnemyWave wave) {
    switch (wave) {
        case GameSettings::EnemyWave::Wave30: return GoalType::Kill30;
        case GameSettings::EnemyWave::Wave20: return GoalType::Kill20;
        default: return GoalType::Kill8;
    }
}

}  // namespace

void WaveController::OnEnable() {
    if (StoryGameplayEvents* hub = StoryGameplayEvents::Instance.Get()) {
        hub->OnUpdateWaveEnemy.Add(this, &WaveController::UpdateCounter);
        hub->OnRegenerateEnemy.Add(this, &WaveController::RegenerateEnemy);
    } else {
        engine::Log::Warning("WaveController on {}: no StoryGameplayEvents hub; kills will not count", Object().Path());
    }
    // Runs with or without a hub, so the opponents and the counter still appear when no kill can
    // be counted.
    InIt();
}

void WaveController::OnDisable() {
    // The hub may already be gone when this component is disabled, and then there is nothing to
    // unsubscribe from.
    StoryGameplayEvents* hub = StoryGameplayEvents::Instance.Get();
    if (!hub) return;
    hub->OnUpdateWaveEnemy.Remove(this, &WaveController::UpdateCounter);
    hub->OnRegenerateEnemy.Remove(this, &WaveController::RegenerateEnemy);
}

void WaveController::InIt() {
    targetQuest = GameSettings::QuestKillValue();
    engine::Log::Info("{}", targetQuest);
    // Without a GameSettings instance, enemyWave keeps the value already in the field.
    if (GameSettings::Instance) enemyWave = GameSettings::Instance->GetCurrentEnemyWave();
    ShowCounter(GameSettings::GetEnemyWaveKill(enemyWave));
    EnablePlayer();
    SetPlayerIcon();
    SetOpTeamAIPosition();
}

void WaveController::EnablePlayer() {
    // Ids count from 1 and the list from 0: id 3 turns on players[2] and turns off the rest. An id
    // outside the list leaves them all off.
    const int selected = GameSettings::SelectedPlayerId() - 1;
    for (int i = 0; i < static_cast<int>(players.size()); ++i) {
        if (players[i]) players[i]->SetActive(i == selected);
    }
}

void WaveController::SetPlayerIcon() {
    if (!characterIcon) return;
    auto* image = characterIcon->GetComponent<engine::Image>();
    // This value is used as the index just as stored, with no 1 taken off as in EnablePlayer.
    const int index = keys::Get(keys::SelectedPlayer);
    if (!image || index < 0 || index >= static_cast<int>(characterIconsImages.size())) {
        engine::Log::Warning("WaveController: no portrait {} for the player's icon", index);
        return;
    }
    image->SetSprite(characterIconsImages[index]);
}

void WaveController::SetOpTeamAIPosition() {
    // The templates set the loop's length; one without a spawn point is logged by Spawn and the
    // others still appear.
    for (int i = 0; i < static_cast<int>(opTeamAI.size()); ++i) Spawn(i);
}

void WaveController::RegenerateEnemy(int id) {
    Spawn(id);
}

void WaveController::Spawn(int id) {
    // The order matters: both size tests must pass before opTeamAIPosition[id] is read. With 3
    // templates and 2 points, id 2 passes the first size test and stops at the second.
    if (id < 0 || id >= static_cast<int>(opTeamAI.size()) || id >= static_cast<int>(opTeamAIPosition.size()) ||
        !opTeamAIPosition[id]) {
        engine::Log::Error("WaveController: no opponent template or spawn point for id {}; nothing spawned", id);
        return;
    }
    const engine::Transform& point = *opTeamAIPosition[id];
    engine::Instantiate(opTeamAI[id], point.Position(), point.Rotation());
}

void WaveController::UpdateCounter() {
    GameSettings::UpdateQuestAmount(QuestGoalOf(enemyWave));
    const int kills = GameSettings::GetEnemyWaveKill(enemyWave) + 1;
    // Must come before CheckStatus, which reads the saved count again instead of taking it as an
    // argument. With 7 saved and a target of 8, this stores 8, the text becomes "8/8" and the
    // challenge completes.
    GameSettings::SetEnemyWaveKill(enemyWave, kills);
    ShowCounter(kills);
    CheckStatus();
}

void WaveController::ShowCounter(int kills) {
    if (enemyCounterText) enemyCounterText->text = std::to_string(kills) + "/" + std::to_string(targetQuest);
}

void WaveController::CheckStatus() {
    // Kills beyond the target pass too, so one that lands before time has stopped shows the panel
    // and schedules the stop again.
    if (GameSettings::GetEnemyWaveKill(enemyWave) < targetQuest) return;
    StopTime();
    EnableQuestCompletedPanel();
    engine::Log::Info("QuestCompleted");
}

void WaveController::StopTime() {
    // Claim cancels this call by naming InvokeTimeStop, so the two must keep using the same
    // method.
    Invoke(&WaveController::InvokeTimeStop, kTimeChangeDelay);
}
void WaveController::InvokeTimeStop() {
    engine::Time::SetTimeScale(0.0f);
}
void WaveController::ResumeTime() {
    Invoke(&WaveController::InvokeTimeResume, kTimeChangeDelay);
}
void WaveController::InvokeTimeResume() {
    engine::Time::SetTimeScale(1.0f);
}

void WaveController::EnableQuestCompletedPanel() {
    if (questCompletePanel) questCompletePanel->SetActive(true);
}
void WaveController::DisableQuestCompletedPanel() {
    if (questCompletePanel) questCompletePanel->SetActive(false);
}

// The flag is set before any other work and is not cleared in this class, so one instance starts
// at most one load.
void WaveController::Claim() {
    if (claimed_) return;
    claimed_ = true;
    // A stop still pending would freeze the loading bar: normal time now, and no stop after it.
    CancelInvoke(&WaveController::InvokeTimeStop);
    InvokeTimeResume();
    GameSettings::SetOpenQuest(1);
    // Saving comes after SetOpenQuest so that the request is part of what is written, and before
    // either way of loading.
    engine::Prefs::Save();
    if (LoadingBarScript* loader = LoadingBarScript::Instance.Get()) {
        loader->LoadSceneAsync(kHomeScene);
        return;
    }
    engine::Log::Warning("WaveController: no loading bar in the scene; loading {} directly", kHomeScene);
    engine::Scenes::Load(kHomeScene, engine::LoadSceneMode::Single);
}

REFLECT_COMPONENT(WaveController,
                  FIELDS(enemyCounterText, opTeamAI, opTeamAIPosition, characterIcon, players, characterIconsImages,
                         questCompletePanel, targetQuest, enemyWave),
                  OPERATIONS(InIt, EnablePlayer, SetPlayerIcon, SetOpTeamAIPosition, RegenerateEnemy, UpdateCounter,
                             CheckStatus, StopTime, InvokeTimeStop, ResumeTime, InvokeTimeResume,
                             EnableQuestCompletedPanel, DisableQuestCompletedPanel, Claim));

}  // namespace game
