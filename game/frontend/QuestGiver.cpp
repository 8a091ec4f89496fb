/*
 * Builds the rows of the quest panel from stored counters and flags, pays out claims and sends the
 * player to the place where a goal can be advanced. Each enabling runs a chain of passes over the
 * rows: reset, rewarded, claimed, claimable, sort. Later passes override earlier ones, and the
 * sort reads a row's state back from which of its objects are shown, so the order matters. The
 * passes find rows by the ids 1 to the row count and skip a row numbered outside that range. A
 * counter event repeats only the reset and claimable passes, while a claim updates its own row and
 * sorts again.
 */
#include "game/frontend/QuestGiver.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/GameplayEvents.h"
#include "game/foundation/LoadingBarScript.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SceneShortcuts.h"
#include "game/frontend/FrontendSounds.h"
#include "game/frontend/GameModeSelector.h"
#include "game/frontend/MenuManager.h"
#include "game/frontend/RewardText.h"
#include "game/frontend/StorePurchasesSound.h"

namespace game {

namespace {

using Row = QuestGiver::QuestStr;
using Route = std::function<void(QuestGiver&, const Row&)>;

/// Where each goal's go button sends the player: one line per goal that some mode advances.
const std::vector<std::pair<GoalType, Route>>& QuestRoutes() {
    // Built on the first call and kept from then on. The Kill8, Kill20 and Kill30 routes pass on
    // the row's required amount; the others need nothing from the row. A goal without a line, such
    // as UnlockById, ends in the warning of `GoToQuest`.
    static const std::vector<std::pair<GoalType, Route>> routes = {
        {GoalType::Levels3, [](QuestGiver& g, const Row&) { g.MoveToLevelSelectionStory(); }},
        {GoalType::Levels6, [](QuestGiver& g, const Row&) { g.MoveToLevelSelectionStory(); }},
        {GoalType::Levels9, [](QuestGiver& g, const Row&) { g.MoveToLevelSelectionCausal(); }},
        {GoalType::Kill7EnemiesCoverMode, [](QuestGiver& g, const Row&) { g.SelectCoverModeKill7Enimes(); }},
        {GoalType::Kill20EnemiesCoverMode, [](QuestGiver& g, const Row&) { g.SelectCoverModeKill20Enimes(); }},
        {GoalType::Kill50EnemiesCoverMode, [](QuestGiver& g, const Row&) { g.SelectCoverModeKill50Enimes(); }},
        {GoalType::Kill8, [](QuestGiver& g, const Row& r) { g.SelectWave8(r.quest.questGoal.requiredAmount); }},
        {GoalType::Kill20, [](QuestGiver& g, const Row& r) { g.SelectWave20(r.quest.questGoal.requiredAmount); }},
        {GoalType::Kill30, [](QuestGiver& g, const Row& r) { g.SelectWave30(r.quest.questGoal.requiredAmount); }},
        {GoalType::Kill2BossWaveMode, [](QuestGiver& g, const Row&) { g.SelectWaveMode(); }},
        {GoalType::Kill25EnemiesWaveMode, [](QuestGiver& g, const Row&) { g.SelectWaveMode(); }},
        {GoalType::Shoot500TimesWaveMode, [](QuestGiver& g, const Row&) { g.SelectWaveModeShoot500Times(); }},
        {GoalType::Shoot1000TimesWaveMode, [](QuestGiver& g, const Row&) { g.SelectWaveModeShoot1000Times(); }},
        {GoalType::WatchAd, [](QuestGiver& g, const Row&) { g.MoveToWatchAd(); }},
    };
    return routes;
}

/// The item id a quest's go button asks the character and weapon screens to point at.
constexpr int kQuestUnlockId = 4;

// Asks for the object's own flag, so a row's state does not depend on whether the panel around it
// is shown. A missing object counts as hidden.
bool Shown(const engine::Ref<engine::SceneObject>& object) {
    return object && object->ActiveSelf();
}
void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}
void Fill(const engine::Ref<engine::Image>& bar, float amount) {
    if (bar) bar->SetFillAmount(amount);
}

/// 0 claimable, 1 in progress, 2 claimed, 3 none of these; read back from the row's objects.
int StateRank(const Row& row) {
    // Two flags give four cases. A claimable row must have both objects hidden, which is why
    // whoever makes a row claimable also has to hide its go button; with both shown the row sorts
    // last.
    const bool go = Shown(row.goBtn);
    const bool claimed = Shown(row.claimedImage);
    if (!go && !claimed) return 0;
    if (go && !claimed) return 1;
    if (claimed && !go) return 2;
    return 3;
}

// Leaves the go button to the caller: if it stayed visible, `StateRank` would still read the row
// as in progress.
void MakeClaimable(Row& row) {
    SetInteractable(row.claimedBtn, true);
    Show(row.shine, true);
    row.quest.isActive = true;
}

// Any nonzero lock key counts as owned. Levels and modes have no key here and are never owned.
bool ItemOwned(const QuestGoal& goal) {
    switch (goal.unlockType) {
        case UnlockType::Player: return engine::Prefs::GetInt(keys::PlayerLocked(goal.unlockId)) != 0;
        case UnlockType::Weapon: return engine::Prefs::GetInt(keys::WeaponLocked(goal.unlockId)) != 0;
        default: return false;
    }
}

}  // namespace

void QuestGiver::OnStart() {
    if (!GameSettings::Instance) return;
    // Pairs each row's id with its goal type in the settings; without a settings instance nothing
    // is registered.
    for (const QuestStr& row : questStr) GameSettings::Instance->AddQuestInfo(row.id, row.quest.questGoal.goalType);
}

void QuestGiver::OnEnable() {
    if (GameplayEvents::Instance) {
        GameplayEvents::Instance->OnUpdateQuestAmount.Add(this, &QuestGiver::UpdateQuestAmount);
        GameplayEvents::Instance->OnQuestInIt.Add(this, &QuestGiver::OnQuestInIt);
    }
    // Shown means built: a quest-init raised while the panel was still hidden reached no one.
    InIt();
}

// Mirrors the two subscriptions of `OnEnable`, so a hidden panel does not go on handling events.
// If the hub is already gone there is nothing to leave.
void QuestGiver::OnDisable() {
    if (!GameplayEvents::Instance) return;
    GameplayEvents::Instance->OnUpdateQuestAmount.Remove(this, &QuestGiver::UpdateQuestAmount);
    GameplayEvents::Instance->OnQuestInIt.Remove(this, &QuestGiver::OnQuestInIt);
}

// The first row with the id wins. The pointer leads into `questStr`, so after a sort it may
// address a different row; look the row up again or copy it first.
QuestGiver::QuestStr* QuestGiver::RowById(int id) {
    auto it = std::find_if(questStr.begin(), questStr.end(), [id](const QuestStr& r) { return r.id == id; });
    return it == questStr.end() ? nullptr : &*it;
}

void QuestGiver::InIt() {
    if (keys::Get(keys::FirstTimeQuest) == 0) {
        RefreshTextsAndBars();
        // On the first run, the claimed flag of each row's goal type is written as 0 before
        // `ApplyClaimedStatus` reads it; the key set below keeps later openings from wiping real
        // claims.
        for (const QuestStr& row : questStr) GameSettings::SetQuestClaimedStatus(row.quest.questGoal.goalType, 0);
        keys::Set(keys::FirstTimeQuest, 1);
    }
    // `ShowRewardedRows` turns the go button on for each unrewarded row, finished or not, and
    // `MarkClaimable` then hides it on the finished ones. Swapped, a claimable row would show its
    // go button and sort as in progress. Sorting comes last because it reads these results.
    RefreshTextsAndBars();
    ShowRewardedRows();
    ApplyClaimedStatus();
    MarkClaimable();
    SetQuestHierarchy();
}

// Takes the claim button, shine and bar of every row back to nothing, so a claimable row stays
// unclaimable until `MarkClaimable` has run again. The go button and the claimed image are not
// touched.
void QuestGiver::RefreshTextsAndBars() {
    for (QuestStr& row : questStr) {
        SetInteractable(row.claimedBtn, false);
        Show(row.shine, false);
        Fill(row.bar, 0.0f);
    }
    const int n = static_cast<int>(questStr.size());
    for (int id = 1; id <= n; ++id) {
        QuestStr* row = RowById(id);
        if (!row) continue;
        if (row->goldRewardText) row->goldRewardText->text = row->quest.GetGoldRewardValue();
        QuestGoal& goal = row->quest.questGoal;
        // The copy feeds the bar just below: a counter of 5 with 8 required fills 0.625.
        goal.currentAmount = GameSettings::GetCurrentQuestAmount(goal.goalType);
        Fill(row->bar, goal.Progress(goal.currentAmount));
    }
}

void QuestGiver::ShowRewardedRows() {
    const int n = static_cast<int>(questStr.size());
    for (int id = 1; id <= n; ++id) {
        QuestStr* row = RowById(id);
        if (!row) continue;
        const bool rewarded = GameSettings::IsQuestCompleted(id);
        if (rewarded) {
            Show(row->claimedImage, true);
            SetInteractable(row->claimedBtn, false);
            Show(row->shine, false);
        }
        // An unrewarded row gets its go button here even when its goal is met. The claimed image
        // is only ever switched on, so an unrewarded row keeps the state it had.
        Show(row->goBtn, !rewarded);
    }
}

// The claimed flag is stored per goal type, not per row id: rows that share a goal type all become
// inactive together.
void QuestGiver::ApplyClaimedStatus() {
    const int n = static_cast<int>(questStr.size());
    for (int id = 1; id <= n; ++id) {
        QuestStr* row = RowById(id);
        if (row && GameSettings::GetQuestClaimedStatus(row->quest.questGoal.goalType) == 1) row->quest.isActive = false;
    }
}

void QuestGiver::MarkClaimable() {
    const int n = static_cast<int>(questStr.size());
    for (int id = 1; id <= n; ++id) {
        QuestStr* row = RowById(id);
        if (!row) continue;
        const bool rewarded = GameSettings::IsQuestCompleted(id);
        const QuestGoal& goal = row->quest.questGoal;
        if (goal.IsUnlockById()) {
            // Unlock goals for levels and modes are left as the earlier passes set them, with the
            // go button showing until the row is rewarded.
            if (goal.unlockType == UnlockType::Level || goal.unlockType == UnlockType::Mode) continue;
            // An unlock goal is judged by ownership, not by its counter, so the bar computed from
            // the counter is overwritten with a full one.
            if (!rewarded && ItemOwned(goal)) {
                MakeClaimable(*row);
                Show(row->goBtn, false);
                Fill(row->bar, 1.0f);
            } else if (rewarded) {
                // The reset pass has just drawn this bar from the counter; a rewarded row has to
                // be filled again.
                Fill(row->bar, 1.0f);
            }
        } else if (goal.IsCompleted() && !rewarded) {
            MakeClaimable(*row);
            // Claimable reads "go hidden, claimed image hidden": the go button goes with the claim.
            Show(row->goBtn, false);
        }
    }
}

// Claimable rows come first, then those in progress, then claimed ones, with higher ids first
// inside each group. If 3 is claimable, 2 and 4 are in progress and 1 is claimed, the order
// becomes 3, 4, 2, 1.
void QuestGiver::SortQuests(std::vector<QuestStr>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const QuestStr& x, const QuestStr& y) {
        const int rx = StateRank(x), ry = StateRank(y);
        if (rx != ry) return rx < ry;
        return x.id > y.id;
    });
}

// Sorts the rows even without a parent; only the scene objects then stay where they are. A row's
// object is found by its name, which must be the row's id in decimal, such as "3".
void QuestGiver::SetQuestHierarchy() {
    SortQuests(questStr);
    engine::Transform* parent = questsParent.Get();
    if (!parent) return;
    engine::SceneObject& parentObject = parent->Object();
    for (size_t i = 0; i < questStr.size(); ++i) {
        const std::string name = std::to_string(questStr[i].id);
        for (const auto& child : parentObject.Children()) {
            if (child->Name() != name) continue;
            // Indices are handed out in ascending order, so placing a row does not push those
            // already placed before it. The loop is left right after the move because moving a
            // child can reorder the list being walked.
            child->SetSiblingIndex(static_cast<int>(i));
            break;
        }
    }
}

// Searches in the current sorted order, so among rows sharing a goal the one highest on the panel
// is returned; 0 means no row has it.
int QuestGiver::GetQuestIdByQuestGoal(GoalType goalType) const {
    for (const QuestStr& row : questStr)
        if (row.quest.questGoal.goalType == goalType) return row.id;
    return 0;
}

void QuestGiver::UpdateQuestAmount(GoalType goalType) {
    // The counter is stored first because the passes below read it back. The reset switches claim
    // buttons off and `MarkClaimable` switches the finished ones on again; the rows keep their
    // places until the next sort.
    GameSettings::UpdateQuestAmount(goalType);
    engine::Log::Info("Quest amount {0}: {1}", engine::EnumName(goalType),
                      GameSettings::GetCurrentQuestAmount(goalType));
    RefreshTextsAndBars();
    MarkClaimable();
}

void QuestGiver::GetReward(int id) {
    if (StorePurchasesSound::Instance) StorePurchasesSound::Instance->PlayPurchaseSound();
    QuestStr* row = RowById(id);
    // The rewarded flag is kept per id. Clearing the pointer skips the payout, while the sort at
    // the end still runs.
    if (row && GameSettings::IsQuestCompleted(id)) {
        engine::Log::Warning("Quest {0} has already been rewarded", id);
        row = nullptr;
    }
    if (row) {
        // A copy, because the sort below moves the rows around.
        _currentQuest = *row;
        GameSettings::SetQuestClaimedStatus(row->quest.questGoal.goalType, 1);
        Show(row->claimedImage, true);
        SetInteractable(row->claimedBtn, false);
        Show(row->shine, false);
        // Worded before the grant: with 50 coins as its substitute, a new weapon reads "Unlocked
        // Weapon" here but would read "+50 Gold" once unlocked.
        if (rewardText && rewardText->text) rewardText->text->text = row->quest.GetRewardText();
        // The rewarded flag goes to the store with the rewards and is flushed with them: a claim is never repeated.
        GameSettings::SetQuestCompleted(id, 1);
        row->quest.GrantRewards();
        // `GrantRewards` flushes once per reward, so with an empty reward list this is the call
        // that stores the flags.
        engine::Prefs::Save();
        if (rewardText) rewardText->Object().SetActive(true);
        ApplyClaimedStatus();
    }
    // The claimed image is now shown and the go button was hidden when the row became claimable,
    // so the row's rank goes from 0 to 2 and it drops to the claimed group. `row` must not be used
    // after this.
    SetQuestHierarchy();
}

// ---- Go buttons ----

void QuestGiver::GoToQuest(int id) {
    QuestStr* row = RowById(id);
    if (!row) {
        engine::Log::Warning("No quest with id {0}", id);
        return;
    }
    // The route works on a copy, so it does not depend on the row staying in place in `questStr`.
    const QuestStr chosen = *row;
    for (const auto& [goal, route] : QuestRoutes()) {
        if (goal != chosen.quest.questGoal.goalType) continue;
        route(*this, chosen);
        return;
    }
    engine::Log::Warning("Quest {0} has no place to go", id);
}

// Marks the visit as coming from a quest but leaves `levelToPlayQuestSelection` as it was; the
// casual and story variants set it too.
void QuestGiver::MoveToLevelSelection() {
    if (menuManager) menuManager->OpenLevelSelection();
    GameSettings::SetIsComesFromQuest(1);
}

void QuestGiver::MoveToLevelSelectionCausal() {
    if (menuManager) menuManager->OpenLevelSelectionCasual();
    GameSettings::SetIsComesFromQuest(1);
    GameSettings::levelToPlayQuestSelection = GameSettings::LevelToPlayQuestSelection::Casual;
}

void QuestGiver::MoveToLevelSelectionStory() {
    if (menuManager) menuManager->OpenLevelSelectionStory();
    GameSettings::SetIsComesFromQuest(1);
    GameSettings::levelToPlayQuestSelection = GameSettings::LevelToPlayQuestSelection::StoryMode;
}

// Points at the fixed `kQuestUnlockId`, not at a row's own `unlockId`, since no row is passed in.
// `QuestRoutes` has no line leading here.
void QuestGiver::MoveToPlayerSelection() {
    if (menuManager) menuManager->OpenPlayerSelection();
    GameSettings::SetIsComesFromQuest(1);
    GameSettings::SetQuestUnlockId(kQuestUnlockId);
}

void QuestGiver::MoveToWeaponSelection() {
    if (menuManager) menuManager->OpenWeaponSelection();
    GameSettings::SetIsComesFromQuest(1);
    GameSettings::SetQuestUnlockId(kQuestUnlockId);
}

// Stays in the current scene: it opens the dialogue and sets no quest flag.
void QuestGiver::MoveToWatchAd() {
    Show(watchAdDialogue, true);
}

// Without a loading bar no scene is loaded, yet the callers still store their choices.
void QuestGiver::LoadScene(const std::string& sceneName) {
    if (loadingBarScript) loadingBarScript->LoadSceneAsync(sceneName);
}

// The wave belongs to the settings instance and is skipped without one; the kill count is written
// either way.
static void ChooseWave(GameSettings::EnemyWave wave, int count) {
    if (GameSettings::Instance) GameSettings::Instance->SetEnemyWave(wave);
    GameSettings::SetQuestKillValue(count);
}

// The choice is written after the load is requested, so it reaches the new scene only if that
// scene starts after this call has returned.
void QuestGiver::SelectWave8(int count) {
    LoadScene("EnemyWave");
    ChooseWave(GameSettings::EnemyWave::Wave8, count);
}

void QuestGiver::SelectWave20(int count) {
    LoadScene("EnemyWave");
    ChooseWave(GameSettings::EnemyWave::Wave20, count);
}

void QuestGiver::SelectWave30(int count) {
    LoadScene("EnemyWave");
    ChooseWave(GameSettings::EnemyWave::Wave30, count);
}

// Sets only the kill count; the enemy wave stays as last chosen.
void QuestGiver::MoveToEnemyWave(int count) {
    LoadScene("EnemyWave");
    GameSettings::SetQuestKillValue(count);
}

// Leaves `CurrentWaveModeShootQuest` alone, unlike the two shooting variants, which set it before
// asking for the same scene.
void QuestGiver::SelectWaveMode() {
    LoadScene("Waves");
}

void QuestGiver::SelectWaveModeShoot500Times() {
    if (GameSettings::Instance)
        GameSettings::Instance->CurrentWaveModeShootQuest = GameSettings::WaveModeShootQuest::Shoot500Times;
    LoadScene("Waves");
}

void QuestGiver::SelectWaveModeShoot1000Times() {
    if (GameSettings::Instance)
        GameSettings::Instance->CurrentWaveModeShootQuest = GameSettings::WaveModeShootQuest::Shoot1000Times;
    LoadScene("Waves");
}

// The number is cast to the enum unchecked, so it has to be a `CoverModeQuest` value; the three
// callers below pass the enum's own constants. Quest and mode are both set before the load is
// requested.
void QuestGiver::SelectCoverStage(int stage) {
    if (GameSettings::Instance)
        GameSettings::Instance->CurrentCoverModeQuest = static_cast<GameSettings::CoverModeQuest>(stage);
    GameModeSelector::selectedMode = GameModes::CasualMode;
    LoadScene("CoverSceneUpdate");
}

void QuestGiver::SelectCoverModeKill7Enimes() {
    SelectCoverStage(static_cast<int>(GameSettings::CoverModeQuest::Kill7Enimes));
}

void QuestGiver::SelectCoverModeKill20Enimes() {
    SelectCoverStage(static_cast<int>(GameSettings::CoverModeQuest::Kill20Enimes));
}

void QuestGiver::SelectCoverModeKill50Enimes() {
    SelectCoverStage(static_cast<int>(GameSettings::CoverModeQuest::Kill50Enimes));
}

void QuestGiver::ButtonClickSound() {
    PlayFrontendClick();
}

REFLECT_RECORD(QuestGiver::QuestStr, FIELDS(id, quest, goldRewardText, bar, claimedBtn, goBtn, shine, claimedImage));
// The operation names have to match the methods letter for letter, including spellings such as
// "Causal" and "Enimes".
REFLECT_COMPONENT(QuestGiver,
                  FIELDS(questStr, rewardText, watchAdDialogue, questsParent, menuManager, loadingBarScript, indication,
                         isOpened),
                  OPERATIONS(InitButton, UpdateQuestAmount, GetReward, SetQuestHierarchy, GoToQuest,
                             MoveToLevelSelection, MoveToLevelSelectionCausal, MoveToLevelSelectionStory,
                             MoveToPlayerSelection, MoveToWeaponSelection, MoveToWatchAd, SelectWave8, SelectWave20,
                             SelectWave30, MoveToEnemyWave, SelectWaveMode, SelectWaveModeShoot500Times,
                             SelectWaveModeShoot1000Times, SelectCoverModeKill7Enimes, SelectCoverModeKill20Enimes,
                             SelectCoverModeKill50Enimes, ButtonClickSound, ShowIndication, HideIndication));

}  // namespace game
