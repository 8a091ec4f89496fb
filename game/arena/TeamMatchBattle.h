#pragma once
// TeamMatchBattle: the team battle. When enabled it spawns the player's own team and the opponents chosen on the
// team-selection screen, holds every fighter still through the start countdown and releases them all
// `timeAfterEnable` seconds later ("EnableTovekAi"). The battle clock runs from set-up. Each death reported through
// the scene's StoryGameplayEvents hub scores for the other side and respawns a fresh copy of that id's template at
// that id's spawn point. When the clock runs out the side with more kills wins; a tie is a win for the player's
// team (confetti, chest level, chest panel, win panel, "Level-TeamBattle-Mode" + 1). Time stops 0.5 s after the end.
//
// Copies respawned while the fighters are still held are held too and released with the rest; a respawn id outside
// the template arrays is logged and skipped. Rematch and Home set normal time themselves before they load, since
// the delayed resume cannot run while time stands still.

#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class SceneObject;
class Text;
class Transform;
class UiParticleEffect;
}  // namespace engine

namespace game {

class TovekAI;

class TeamMatchBattle final : public engine::Component {
    SOAK_COMPONENT(TeamMatchBattle)
public:
    static inline engine::Ref<TeamMatchBattle> Instance;

    /// Remaining battle time, seconds.
    float battleTime = 10.0f;
    /// Also show the start countdown as a number.
    bool useTimerText = false;
    /// Remaining start countdown, seconds.
    float startTimer = 3.0f;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> startTimeText;
    /// Countdown pictures: first (1 to 2 s left), second (2 to 3 s), third (3 to 4 s), go (below 1 s).
    engine::Ref<engine::SceneObject> firstImage;
    engine::Ref<engine::SceneObject> secondImage;
    engine::Ref<engine::SceneObject> thirdImage;
    engine::Ref<engine::SceneObject> goImage;
    engine::Ref<engine::Text> playerTeamCountText;
    engine::Ref<engine::Text> enemyTeamCountText;
    /// Opponent templates; the index is the opponent id (the fighter's Identifier id).
    std::vector<engine::TemplateRef> opTeamAI;
    std::vector<engine::Ref<engine::Transform>> opTeamAIPosition;
    /// Own-team templates; the index is the member id.
    std::vector<engine::TemplateRef> teamAI;
    std::vector<engine::Ref<engine::Transform>> teamAIPosition;
    /// The player's portrait (an object with an Image).
    engine::Ref<engine::SceneObject> characterIcon;
    /// One object per playable character; index = selected character id - 1.
    std::vector<engine::Ref<engine::SceneObject>> players;
    /// Portraits; index = "SelectedPlayer".
    std::vector<engine::AssetRef<engine::Sprite>> characterIconsImages;
    engine::Ref<engine::SceneObject> winBattlePanel;
    engine::Ref<engine::SceneObject> loseBattlePanel;
    engine::Ref<engine::SceneObject> loading;
    engine::Ref<engine::SceneObject> RateUsDialogue;
    /// Seconds between set-up and the release of the fighters.
    float timeAfterEnable = 3.0f;
    std::vector<engine::Ref<TovekAI>> opTeamTovekAi;
    std::vector<engine::Ref<TovekAI>> teamTovekAi;
    engine::Ref<engine::UiParticleEffect> conffetiParticle;
    int playerTeamCount = 0;
    int enemyTeamCount = 0;
    bool timerIsRunning = false;
    bool startTime = false;

    static constexpr float kGoImageSeconds = 1.0f;
    static constexpr float kTimeChangeDelay = 0.5f;

    /// The saved team-battle level number.
    static int TeamBattleLevelId();
    static void SetTeamBattleLevelId(int value);

    void InIt();
    void EnablePlayer();
    void SetPlayerIcon();
    void SetTeamAIPosition();
    void SetOpTeamAIPosition();
    void DisableOpTeamBehaviourTrees();
    void DisableTeamBehaviourTrees();
    void EnableTovekAi();
    void EnableOpTovekAi();
    void EnableTeamTovekAi();
    void RegenerateEnemy(int id);
    void RegenerateTeam(int id);
    void AddPlayerTeamCount();
    void AddEnemyTeamCount();
    void ResultStatus();
    void DisplayTime(float timeToDisplay);

    void EnableThirdImage();
    void EnableSecondImage();
    void EnableFirstImage();
    void EnableGoImage();
    void DisableThirdImage();
    void DisableSecondImage();
    void DisableFirstImage();
    void DisableGoImage();
    void DisableAllImage();
    void EnableStartTimerText();
    void DisableStartTimerText();

    void StopTime();
    void InvokeTimeStop();
    void ResumeTime();
    void InvokeTimeResume();

    void EnableWinBattlePanel();
    void EnableLoseBattlePanel();
    void DisableWinBattlePanel();
    void DisableLoseBattlePanel();
    void EnableRateUsDialoguePanel();
    void EnableLoading();
    void DisableLoading();
    void RematchButton();
    void HomeButton();
    void DummyBattleComplete();
    void DummyBattleFail();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void TickBattleClock();
    void TickStartCountdown();
    void ShowCountdownPicture(float remaining);
    /// A copy of `templates[id]` at `points[id]`; null (logged) when the id or its spawn point is missing.
    TovekAI* Spawn(const std::vector<engine::TemplateRef>& templates,
                   const std::vector<engine::Ref<engine::Transform>>& points, int id, const char* side);
    void Respawn(const std::vector<engine::TemplateRef>& templates,
                 const std::vector<engine::Ref<engine::Transform>>& points, std::vector<engine::Ref<TovekAI>>& held,
                 int id, const char* side);
    void LeaveTo(const std::string& scene);

    /// The fighters are still held (set-up done, "EnableTovekAi" not yet run).
    bool fightersHeld_ = false;
};

}  // namespace game
