#pragma once
// QuestGiver: the Home quest panel. It lists a fixed quest table, one row object per quest (named by the quest id,
// a direct child of `questsParent`), shows each quest's coin reward and progress bar, lets a finished quest be
// claimed once, and sends the player where a quest is advanced ("Go").
//
// Every rebuild (InIt) derives the rows from the store: on the first one ever the goals' claimed status is cleared
// and "FirstTimeQuest" set; then the labels and bars, the rewarded rows (claimed image, no go button), the
// claimable rows (finished or item owned, not yet rewarded: claim button and shine), and the order: claimable,
// in progress, claimed, each by descending id. The panel rebuilds itself whenever it is shown, so it never opens
// stale, and on the hub's quest-init event while shown.
//
// A claim writes and flushes the rewarded flag together with the rewards, so it cannot be repeated, not even after
// the app is killed right after it. A claim of a rewarded quest grants nothing.
//
// Go buttons call GoToQuest(id): the row's goal picks the route in the route table of QuestGiver.cpp (one line
// per goal); the named Move/Select operations stay callable on their own.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/Quest.h"

namespace game {

class LoadingBarScript;
class MenuManager;
class RewardText;

class QuestGiver final : public engine::Component {
    SOAK_COMPONENT(QuestGiver)
public:
    /// One row of the panel.
    struct QuestStr {
        SOAK_RECORD(QuestStr)
        /// 1-based quest id, also the name of the row's object.
        int id = 0;
        Quest quest;
        engine::Ref<engine::Text> goldRewardText;
        /// Progress: a filled image.
        engine::Ref<engine::Image> bar;
        engine::Ref<engine::Button> claimedBtn;
        engine::Ref<engine::SceneObject> goBtn;
        /// Optional highlight of a claimable row.
        engine::Ref<engine::SceneObject> shine;
        engine::Ref<engine::SceneObject> claimedImage;
    };

    /// The quest table: ids 1..N, each once.
    std::vector<QuestStr> questStr;
    engine::Ref<RewardText> rewardText;
    engine::Ref<engine::SceneObject> watchAdDialogue;
    engine::Ref<engine::Transform> questsParent;
    engine::Ref<MenuManager> menuManager;
    engine::Ref<LoadingBarScript> loadingBarScript;
    /// Carried; nothing reads them.
    engine::Ref<engine::SceneObject> indication;
    bool isOpened = false;

    void InitButton() { InIt(); }
    /// Counts one step of a goal and refreshes the labels, bars and claimable rows.
    void UpdateQuestAmount(GoalType goalType);
    /// Claims the row with this id.
    void GetReward(int id);
    /// Orders the rows and their objects: claimable, in progress, claimed, each by descending id.
    void SetQuestHierarchy();
    static void SortQuests(std::vector<QuestStr>& rows);
    /// Id of the first row with this goal, 0 when none.
    int GetQuestIdByQuestGoal(GoalType goalType) const;

    /// The go button of row `id`: the route of its goal (nothing for an unknown id or a goal without a route).
    void GoToQuest(int id);
    void MoveToLevelSelection();
    void MoveToLevelSelectionCausal();
    void MoveToLevelSelectionStory();
    void MoveToPlayerSelection();
    void MoveToWeaponSelection();
    void MoveToWatchAd();
    void SelectWave8(int count);
    void SelectWave20(int count);
    void SelectWave30(int count);
    void MoveToEnemyWave(int count);
    void SelectWaveMode();
    void SelectWaveModeShoot500Times();
    void SelectWaveModeShoot1000Times();
    void SelectCoverModeKill7Enimes();
    void SelectCoverModeKill20Enimes();
    void SelectCoverModeKill50Enimes();
    void ButtonClickSound();
    void ShowIndication() {}
    void HideIndication() {}

    /// The rows as currently ordered (tests and tools).
    const std::vector<QuestStr>& Rows() const { return questStr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void InIt();
    void OnQuestInIt() { InIt(); }
    QuestStr* RowById(int id);
    void RefreshTextsAndBars();
    void ShowRewardedRows();
    void ApplyClaimedStatus();
    void MarkClaimable();
    void LoadScene(const std::string& sceneName);
    void SelectCoverStage(int stage);

    /// The row being processed.
    QuestStr _currentQuest;
};

}  // namespace game
