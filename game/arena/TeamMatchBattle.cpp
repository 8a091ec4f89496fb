/*
 * Runs a timed team battle from spawning to the result panel. Enabling the component shows the
 * chosen player, spawns both teams switched off and schedules their release, while OnUpdate drives
 * the battle clock and the start countdown. Deaths reach it through the StoryGameplayEvents hub,
 * which calls back to respawn fighters and raise the two scores. When the clock runs out,
 * ResultStatus compares the scores, opens a panel and schedules a time stop, which the exit
 * buttons undo before loading another scene.
 */
#include "game/arena/TeamMatchBattle.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/packages/UiParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fighters/TovekAI.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SceneShortcuts.h"
#include "game/foundation/StoryGameplayEvents.h"
#include "game/frontend/ChestManager.h"
#include "game/frontend/PersistantUIManager.h"

namespace game {

namespace {

void SetEnabledAll(const std::vector<engine::Ref<TovekAI>>& agents, bool enabled) {
    for (const auto& agent : agents) {
        // A fighter may have been destroyed since it was put in the list, so empty references are
        // skipped.
        if (agent) agent->SetEnabled(enabled);
    }
}

}  // namespace

int TeamMatchBattle::TeamBattleLevelId() {
    return keys::Get(keys::LevelTeamBattleMode);
}

void TeamMatchBattle::SetTeamBattleLevelId(int value) {
    keys::Set(keys::LevelTeamBattleMode, value);
}

void TeamMatchBattle::OnEnable() {
    Instance = this;
    // The teams are set up before the hub is looked up, so without a hub the battle still starts
    // and its clock still runs, but nobody respawns and both scores stay where they are.
    InIt();
    StoryGameplayEvents* hub = StoryGameplayEvents::Instance.Get();
    if (!hub) {
        engine::Log::Warning("TeamMatchBattle on {}: no StoryGameplayEvents hub; deaths will not score",
                             Object().Path());
        return;
    }
    hub->OnRegenerateEnemy.Add(this, &TeamMatchBattle::RegenerateEnemy);
    hub->OnRegenerateTeam.Add(this, &TeamMatchBattle::RegenerateTeam);
    hub->OnAddPlayerTeamCount.Add(this, &TeamMatchBattle::AddPlayerTeamCount);
    hub->OnAddEnemyTeamCount.Add(this, &TeamMatchBattle::AddEnemyTeamCount);
}

void TeamMatchBattle::OnDisable() {
    StoryGameplayEvents* hub = StoryGameplayEvents::Instance.Get();
    // The hub can already be gone when a scene is torn down. While it exists, each Add from
    // OnEnable needs its matching Remove here, or the hub would go on calling a disabled battle.
    if (!hub) return;
    hub->OnRegenerateEnemy.Remove(this, &TeamMatchBattle::RegenerateEnemy);
    hub->OnRegenerateTeam.Remove(this, &TeamMatchBattle::RegenerateTeam);
    hub->OnAddPlayerTeamCount.Remove(this, &TeamMatchBattle::AddPlayerTeamCount);
    hub->OnAddEnemyTeamCount.Remove(this, &TeamMatchBattle::AddEnemyTeamCount);
}

void TeamMatchBattle::InIt() {
    timerIsRunning = true;
    EnablePlayer();
    SetPlayerIcon();
    // Spawning fills the two fighter lists that the disable calls below walk through, so it has to
    // come before them.
    SetTeamAIPosition();
    SetOpTeamAIPosition();
    DisableOpTeamBehaviourTrees();
    DisableTeamBehaviourTrees();
    // Tells Respawn that the teams are still waiting, so a copy made during the countdown is held
    // back as well.
    fightersHeld_ = true;
}

void TeamMatchBattle::EnablePlayer() {
    // The selected id counts from 1 and the list from 0: id 3 shows players[2] and hides the rest.
    // An id outside the list hides them all.
    const int selected = GameSettings::SelectedPlayerId() - 1;
    for (int i = 0; i < static_cast<int>(players.size()); ++i) Show(players[i], i == selected);
    startTime = true;
    if (useTimerText) EnableStartTimerText();
    // The release follows timeAfterEnable, not the startTimer shown on screen. The two are
    // separate settings, so changing one does not move the other.
    Invoke(&TeamMatchBattle::EnableTovekAi, timeAfterEnable);
}

void TeamMatchBattle::SetPlayerIcon() {
    if (!characterIcon) return;
    auto* image = characterIcon->GetComponent<engine::Image>();
    // Unlike the id in EnablePlayer, this stored value is used directly as a zero-based index.
    const int index = keys::Get(keys::SelectedPlayer);
    if (!image || index < 0 || index >= static_cast<int>(characterIconsImages.size())) {
        engine::Log::Warning("TeamMatchBattle: no portrait {} for the player's icon", index);
        return;
    }
    image->SetSprite(characterIconsImages[index]);
}

void TeamMatchBattle::SetTeamAIPosition() {
    for (int i = 0; i < static_cast<int>(teamAI.size()); ++i) {
        // Template i belongs to spawn point i, so the two lists must be kept in the same order.
        if (TovekAI* agent = Spawn(teamAI, teamAIPosition, i, "team")) teamTovekAi.emplace_back(agent);
    }
}

void TeamMatchBattle::SetOpTeamAIPosition() {
    for (int i = 0; i < static_cast<int>(opTeamAI.size()); ++i) {
        // A skipped opponent does not shift the others: i still advances, so each keeps its own
        // template and spawn point.
        if (GameSettings::IsLockedSelectedOpTeamAI(i)) continue;
        if (TovekAI* agent = Spawn(opTeamAI, opTeamAIPosition, i, "opponent")) opTeamTovekAi.emplace_back(agent);
    }
}

void TeamMatchBattle::DisableOpTeamBehaviourTrees() {
    SetEnabledAll(opTeamTovekAi, false);
}

void TeamMatchBattle::DisableTeamBehaviourTrees() {
    SetEnabledAll(teamTovekAi, false);
}

void TeamMatchBattle::EnableTovekAi() {
    // From here on, respawned fighters start fighting at once instead of joining the held lists.
    fightersHeld_ = false;
    EnableOpTovekAi();
    EnableTeamTovekAi();
    Invoke(&TeamMatchBattle::DisableGoImage, kGoImageSeconds);
}

void TeamMatchBattle::EnableOpTovekAi() {
    SetEnabledAll(opTeamTovekAi, true);
}

void TeamMatchBattle::EnableTeamTovekAi() {
    SetEnabledAll(teamTovekAi, true);
}

// Returns null for an id outside either list, an empty spawn point or a failed copy. It also
// returns null when the copy has no TovekAI, but that copy stays in the scene, outside the control
// of the hold and release calls.
TovekAI* TeamMatchBattle::Spawn(const std::vector<engine::TemplateRef>& templates,
                                const std::vector<engine::Ref<engine::Transform>>& points, int id, const char* side) {
    if (id < 0 || id >= static_cast<int>(templates.size()) || id >= static_cast<int>(points.size()) || !points[id]) {
        engine::Log::Error("TeamMatchBattle: no {} template or spawn point for id {}; nothing spawned", side, id);
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(templates[id], points[id]->Position(), points[id]->Rotation());
    if (!copy) return nullptr;
    auto* agent = copy->GetComponent<TovekAI>();
    if (!agent) engine::Log::Warning("TeamMatchBattle: {} template {} has no TovekAI", side, templates[id].name);
    return agent;
}

void TeamMatchBattle::Respawn(const std::vector<engine::TemplateRef>& templates,
                              const std::vector<engine::Ref<engine::Transform>>& points,
                              std::vector<engine::Ref<TovekAI>>& held, int id, const char* side) {
    TovekAI* agent = Spawn(templates, points, id, side);
    // After the release a copy keeps its enabled state and is not listed, since the lists serve
    // here only to hold and release the teams together.
    if (!agent || !fightersHeld_) return;
    // Still counting down: the copy waits with the others and is released with them.
    agent->SetEnabled(false);
    held.emplace_back(agent);
}

void TeamMatchBattle::RegenerateEnemy(int id) {
    Respawn(opTeamAI, opTeamAIPosition, opTeamTovekAi, id, "opponent");
}

void TeamMatchBattle::RegenerateTeam(int id) {
    Respawn(teamAI, teamAIPosition, teamTovekAi, id, "team");
}

void TeamMatchBattle::AddPlayerTeamCount() {
    // The score counts even when no text is assigned, because ResultStatus reads the number and
    // not the label.
    ++playerTeamCount;
    if (playerTeamCountText) playerTeamCountText->text = std::to_string(playerTeamCount);
}

void TeamMatchBattle::AddEnemyTeamCount() {
    ++enemyTeamCount;
    if (enemyTeamCountText) enemyTeamCountText->text = std::to_string(enemyTeamCount);
}

void TeamMatchBattle::OnUpdate() {
    // Both timers run side by side: InIt starts the battle clock too, so battle time already
    // passes during the start countdown.
    if (timerIsRunning) TickBattleClock();
    if (startTime) TickStartCountdown();
}

void TeamMatchBattle::TickBattleClock() {
    // The frame that takes the clock to zero or below still only updates the display; the result
    // follows on the next frame.
    if (battleTime > 0.0f) {
        battleTime -= engine::Time::DeltaTime();
        DisplayTime(battleTime);
        return;
    }
    engine::Log::Info("TimeEnd");
    ResultStatus();
    battleTime = 0.0f;
    // Stops the clock so that the result is decided once and not again on every later frame.
    timerIsRunning = false;
}

void TeamMatchBattle::TickStartCountdown() {
    // As with the battle clock, the countdown ends on the frame after it reaches zero, and
    // startTime is cleared so it does not run again.
    if (startTimer <= 0.0f) {
        startTime = false;
        if (useTimerText) DisableStartTimerText();
        return;
    }
    startTimer -= engine::Time::DeltaTime();
    if (useTimerText && startTimeText) startTimeText->text = fmt::format("{:.1f}", startTimer);
    ShowCountdownPicture(startTimer);
}

void TeamMatchBattle::ShowCountdownPicture(float remaining) {
    const engine::Ref<engine::SceneObject>* picture = nullptr;
    // The bounds are strict: 3.4 picks thirdImage, 2.5 secondImage, 1.2 firstImage and 0.4
    // goImage. Above 4, or exactly on a whole number, nothing is picked and the current picture
    // stays.
    if (remaining > 3.0f && remaining < 4.0f) picture = &thirdImage;
    if (remaining > 2.0f && remaining < 3.0f) picture = &secondImage;
    if (remaining > 1.0f && remaining < 2.0f) picture = &firstImage;
    if (remaining > 0.0f && remaining < 1.0f) picture = &goImage;
    if (!picture) return;
    // Hiding all four first leaves just one visible. The last one, goImage, outlives the countdown
    // and is hidden by the call that EnableTovekAi schedules.
    DisableAllImage();
    Show(*picture, true);
}

void TeamMatchBattle::DisplayTime(float timeToDisplay) {
    // The added second makes the display round up: 59.5 s left becomes 60.5 and reads 01:00, and
    // 0.4 s reads 00:01. Once the clock has slipped just below zero, for example to -0.01, it
    // reads 00:00.
    const float shown = timeToDisplay + 1.0f;
    const int minutes = static_cast<int>(std::floor(shown / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(shown, 60.0f)));
    if (timeText) timeText->text = fmt::format("{:02}:{:02}", minutes, seconds);
}

void TeamMatchBattle::ResultStatus() {
    // Only a strictly lower player score loses, so a draw such as 10 to 10 is a win.
    if (playerTeamCount < enemyTeamCount) {
        EnableLoseBattlePanel();
        StopTime();
        engine::Log::Info("Battle loss");
        return;
    }
    EnableWinBattlePanel();
    StopTime();
    engine::Log::Info("Battle Won");
    // Only a win moves the saved level on; a loss returns above and leaves the same level for the
    // next try.
    SetTeamBattleLevelId(TeamBattleLevelId() + 1);
}

void TeamMatchBattle::EnableThirdImage() {
    Show(thirdImage, true);
}
void TeamMatchBattle::EnableSecondImage() {
    Show(secondImage, true);
}
void TeamMatchBattle::EnableFirstImage() {
    Show(firstImage, true);
}
void TeamMatchBattle::EnableGoImage() {
    Show(goImage, true);
}
void TeamMatchBattle::DisableThirdImage() {
    Show(thirdImage, false);
}
void TeamMatchBattle::DisableSecondImage() {
    Show(secondImage, false);
}
void TeamMatchBattle::DisableFirstImage() {
    Show(firstImage, false);
}
void TeamMatchBattle::DisableGoImage() {
    Show(goImage, false);
}

void TeamMatchBattle::DisableAllImage() {
    DisableFirstImage();
    DisableSecondImage();
    DisableThirdImage();
    DisableGoImage();
}

void TeamMatchBattle::EnableStartTimerText() {
    if (startTimeText) startTimeText->Object().SetActive(true);
}

void TeamMatchBattle::DisableStartTimerText() {
    if (startTimeText) startTimeText->Object().SetActive(false);
}

void TeamMatchBattle::StopTime() {
    // The stop is scheduled, so the panel and particles started just before it still get
    // kTimeChangeDelay seconds of running time.
    Invoke(&TeamMatchBattle::InvokeTimeStop, kTimeChangeDelay);
}
void TeamMatchBattle::InvokeTimeStop() {
    engine::Time::SetTimeScale(0.0f);
}
void TeamMatchBattle::ResumeTime() {
    Invoke(&TeamMatchBattle::InvokeTimeResume, kTimeChangeDelay);
}
void TeamMatchBattle::InvokeTimeResume() {
    engine::Time::SetTimeScale(1.0f);
}

void TeamMatchBattle::EnableWinBattlePanel() {
    // The particles, the chest service and the shared UI are each optional; a missing one drops
    // its own part, and the win panel is shown regardless.
    if (conffetiParticle) conffetiParticle->Play();
    if (ChestManager::Instance) ChestManager::Instance->IncreaseLevel();
    if (PersistantUIManager::instance) PersistantUIManager::instance->ShowChestRewardPanel();
    Show(winBattlePanel, true);
}

void TeamMatchBattle::EnableLoseBattlePanel() {
    Show(loseBattlePanel, true);
}
void TeamMatchBattle::DisableWinBattlePanel() {
    Show(winBattlePanel, false);
}
void TeamMatchBattle::DisableLoseBattlePanel() {
    Show(loseBattlePanel, false);
}
void TeamMatchBattle::EnableRateUsDialoguePanel() {
    Show(RateUsDialogue, true);
}
void TeamMatchBattle::EnableLoading() {
    Show(loading, true);
}
void TeamMatchBattle::DisableLoading() {
    Show(loading, false);
}

// Shared by both exit buttons. The time scale is global, so the zero set after a result would
// otherwise stay in force beyond the scene load.
void TeamMatchBattle::LeaveTo(const std::string& scene) {
    ResumeTime();
    EnableLoading();
    // The delayed resume cannot run while time stands still: the next scene starts at normal time.
    engine::Time::SetTimeScale(1.0f);
    engine::Scenes::Load(scene, engine::LoadSceneMode::Single);
}

void TeamMatchBattle::RematchButton() {
    LeaveTo("TeamSelection");
}
void TeamMatchBattle::HomeButton() {
    LeaveTo("Home");
}

void TeamMatchBattle::DummyBattleComplete() {
    // High enough to beat an ordinary enemy score, after which the usual win path runs in full,
    // including the step to the next saved level.
    playerTeamCount = 10000;
    ResultStatus();
}

void TeamMatchBattle::DummyBattleFail() {
    // Forces the loss path in the same way, which leaves the saved level unchanged.
    enemyTeamCount = 10000;
    ResultStatus();
}

REFLECT_COMPONENT(TeamMatchBattle,
                  FIELDS(battleTime, useTimerText, startTimer, timeText, startTimeText, firstImage, secondImage,
                         thirdImage, goImage, playerTeamCountText, enemyTeamCountText, opTeamAI, opTeamAIPosition,
                         teamAI, teamAIPosition, characterIcon, players, characterIconsImages, winBattlePanel,
                         loseBattlePanel, loading, RateUsDialogue, timeAfterEnable, opTeamTovekAi, teamTovekAi,
                         conffetiParticle, playerTeamCount, enemyTeamCount, timerIsRunning, startTime),
                  OPERATIONS(InIt, EnablePlayer, SetPlayerIcon, SetTeamAIPosition, SetOpTeamAIPosition,
                             DisableOpTeamBehaviourTrees, DisableTeamBehaviourTrees, EnableTovekAi, EnableOpTovekAi,
                             EnableTeamTovekAi, RegenerateEnemy, RegenerateTeam, AddPlayerTeamCount, AddEnemyTeamCount,
                             ResultStatus, DisplayTime, EnableThirdImage, EnableSecondImage, EnableFirstImage,
                             EnableGoImage, DisableThirdImage, DisableSecondImage, DisableFirstImage, DisableGoImage,
                             DisableAllImage, EnableStartTimerText, DisableStartTimerText, StopTime, InvokeTimeStop,
                             ResumeTime, InvokeTimeResume, EnableWinBattlePanel, EnableLoseBattlePanel,
                             DisableWinBattlePanel, DisableLoseBattlePanel, EnableRateUsDialoguePanel, EnableLoading,
                             DisableLoading, RematchButton, HomeButton, DummyBattleComplete, DummyBattleFail));

}  // namespace game
