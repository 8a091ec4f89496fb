#pragma once
// WaveController: the enemy-wave challenge (scene "EnemyWave") that the Home quest panel starts. The quest panel
// chooses the challenge (Wave8, Wave20 or Wave30) and writes its kill target ("QuestKillValue"); when enabled, the
// controller shows the player's character and portrait, spawns every opponent template at its spawn point and
// shows the saved kills of the challenge over the target ("3/8").
//
// Every opponent's death reported through the scene's StoryGameplayEvents hub counts one step of the challenge's
// quest (Kill8, Kill20 or Kill30) and one saved kill ("EnemyWaveKill" + wave name); the hub's respawn request that
// follows puts a fresh copy of that opponent at its own spawn point, so the number of opponents stays the same.
// The saved count is never reset here: a challenge may be finished over several visits. Once it is at or above the
// target, the kill shows the completion panel and time stops 0.5 s later ("InvokeTimeStop"), log "QuestCompleted".
//
// Claim (the panel's button) sets normal time at once (the delayed resume could never run at time scale 0), asks
// Home to open its quest panel ("OpenQuest" = 1), flushes the store so the kills and the request survive a killed
// app, and has the loading bar load "Home". A second Claim while the load runs does nothing. A respawn id outside
// the opponent tables is logged and skipped.

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/foundation/GameSettings.h"

namespace engine {
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class WaveController final : public engine::Component {
    SOAK_COMPONENT(WaveController)
public:
    /// Saved kills, "/" and the target.
    engine::Ref<engine::Text> enemyCounterText;
    /// Opponent templates; the index is the opponent id (the fighter's Identifier id).
    std::vector<engine::TemplateRef> opTeamAI;
    /// Spawn point per opponent, same index.
    std::vector<engine::Ref<engine::Transform>> opTeamAIPosition;
    /// The player's portrait (an object with an Image).
    engine::Ref<engine::SceneObject> characterIcon;
    /// One object per playable character; index = selected character id - 1.
    std::vector<engine::Ref<engine::SceneObject>> players;
    /// Portraits; index = "SelectedPlayer".
    std::vector<engine::AssetRef<engine::Sprite>> characterIconsImages;
    engine::Ref<engine::SceneObject> questCompletePanel;
    /// Kills the challenge asks for.
    int targetQuest = 0;
    /// The chosen challenge.
    GameSettings::EnemyWave enemyWave = GameSettings::EnemyWave::Wave8;

    static constexpr float kTimeChangeDelay = 0.5f;
    /// The scene Claim goes back to.
    static constexpr const char* kHomeScene = "Home";

    void InIt();
    void EnablePlayer();
    void SetPlayerIcon();
    void SetOpTeamAIPosition();
    void RegenerateEnemy(int id);
    /// One opponent's death: the quest step, the saved kill, the counter, the completion test.
    void UpdateCounter();
    void CheckStatus();
    void StopTime();
    void InvokeTimeStop();
    void ResumeTime();
    void InvokeTimeResume();
    void EnableQuestCompletedPanel();
    void DisableQuestCompletedPanel();
    void Claim();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCounter(int kills);
    void Spawn(int id);

    /// Claim has started the way back; a second one is ignored.
    bool claimed_ = false;
};

}  // namespace game
