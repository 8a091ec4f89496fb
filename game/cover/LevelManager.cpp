/*
 * Takes a cover level from selection to result. The stored SelectedLevelId is the shared state:
 * the start methods, the unlock and the lookups all read it, and NextLevel moves it. A start
 * resolves the id to a table entry, awaits the environment look and a delay, activates player and
 * level object, and fades the cover image. A win or loss runs its immediate effects first and
 * opens the panel after a delay. Boss levels branch off to BossChallengeManager. The tutorial flag
 * and the health-icon pulse are separate helpers.
 */
#include "game/cover/LevelManager.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/LegacyTween.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AnalyticsManager.h"
#include "game/cover/BossChallengeManager.h"
#include "game/cover/CoverHandler.h"
#include "game/cover/EnvironmentManager.h"
#include "game/cover/LevelHandler.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/TimeManager.h"
#include "game/cover/UIManager.h"
#include "game/foundation/FadeUIImage.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/frontend/ChestManager.h"
#include "game/frontend/ConfetiPlay.h"
#include "game/frontend/GameModeSelector.h"
#include "game/frontend/GameModes.h"
#include "game/frontend/PersistantUIManager.h"

namespace game {

namespace {
/// The health-icon pulse: out to 1.2 in 0.1 s, hold 0.1 s, back in 0.1/3 s, hold 0.05 s (scaled seconds).
constexpr float kPulseScale = 1.2f;
constexpr float kPulseOutSeconds = 0.1f;
// Counted from the start of the scale-out, not from its end: the way back begins 0.1 s in, just as
// the icon reaches full size.
constexpr float kPulseHoldSeconds = 0.1f;
constexpr float kPulseBackSeconds = 0.1f / 3.0f;
// Longer than the way back (0.05 s against about 0.033 s), so the icon is at its normal size
// before the next pulse may start. The whole pulse takes 0.15 s.
constexpr float kPulseRestSeconds = 0.05f;

// Null when either the registry or its UIManager is missing; callers log what could not open.
UIManager* RegistryUi() {
    Managers* registry = Managers::Find();
    return registry ? registry->uiManager.Get() : nullptr;
}
}  // namespace

// ---- Scene start and level start ----

void LevelManager::OnStart() {
    // Sent before the mode is set, so it reports the mode selected when the scene was entered.
    TrackLevelStart();
    // Read before any pulse has run, since this scale is what every pulse returns to.
    RememberHealthScale();
    GameModeSelector::selectedMode = GameModes::CasualMode;
    if (BossChallengeManager::Instance && BossChallengeManager::IsBossLevel()) {
        BossChallengeManager::Instance->StartLevel();
        return;
    }
    // The test id is also stored as the selection, because GetCurrentLevelHandler, UnlockNextLevel
    // and NextLevel read the selection and not testingLevelId.
    if (isTesting) GameSettings::SetSelectedLevelId(testingLevelId);
    ResetLevelIndex();
    StartRoutine(StartLevel(LevelIdToStart()));
}

void LevelManager::OnDisable() {
    // A pulse cut short must not leave the icon large or the pulse marked as running.
    if (healthPulse_) StopRoutine(healthPulse_);
    healthPulse_ = {};
    if (_hitRoutineRunning) {
        if (health) {
            // The tween is stopped before the scale is written; a running one could overwrite the
            // restored value.
            engine::LegacyTween::Stop(*health);
            health->GetTransform().SetLocalScale(_defaultScale);
        }
        _hitRoutineRunning = false;
    }
}

int LevelManager::LevelIdToStart() const {
    return isTesting ? testingLevelId : GameSettings::SelectedLevelId();
}

void LevelManager::RememberHealthScale() {
    if (health) _defaultScale = health->GetTransform().LocalScale();
}

// A selection at or above the threshold is stored back as kResetLevelId; lower ones stay
// untouched.
void LevelManager::ResetLevelIndex() {
    if (GameSettings::SelectedLevelId() >= kResetLevelThreshold) GameSettings::SetSelectedLevelId(kResetLevelId);
}

// The in-place start shared by NextLevel and RestartLevel. It repeats the set-up of OnStart but
// awaits the level, so whoever awaits this routine continues only after the level object is active
// and the fade has been requested.
engine::Routine LevelManager::StartLevel() {
    RememberHealthScale();
    GameModeSelector::selectedMode = GameModes::CasualMode;
    if (BossChallengeManager* boss = BossChallengeManager::Instance.Get();
        boss && BossChallengeManager::IsBossLevel()) {
        // Awaited, so that a reset sequence reveals the boss level only once it stands.
        const engine::RoutineHandle bossStart = boss->StartLevel();
        co_await bossStart;
        co_return;
    }
    ResetLevelIndex();
    co_await StartLevel(LevelIdToStart());
}

// An id without a table entry ends the routine normally, so an awaiting caller goes on with no
// level opened.
engine::Routine LevelManager::StartLevel(int levelId) {
    const std::optional<int> index = LevelIndexFinder(levelId);
    if (!index) {
        engine::Log::Info("No Level Found With Id: {}", levelId);
        co_return;
    }
    co_await StartLevelEntry(levels[static_cast<size_t>(*index)]);
}

// The entry is taken by value: the routine suspends several times, and its own copy stays valid if
// the table is sorted or changed in between.
engine::Routine LevelManager::StartLevelEntry(LevelStr level) {
    const int levelId = level.levelId;
    Managers* registry = Managers::Find();
    EnvironmentManager* environment = registry ? registry->environmentManager.Get() : nullptr;
    if (environment) {
        const engine::RoutineHandle look =
            environment->StartRoutine(environment->EnableEnvironmentRoutine(level.associatedEnvironmentId));
        // Waits for the look to be in place, so the start delay counts from there and the level
        // never opens in the previous surroundings.
        co_await look;
    } else {
        engine::Log::Warning("LevelManager: no EnvironmentManager in the registry; level {} starts without its look",
                             levelId);
    }
    co_await engine::Wait(kStartDelaySeconds);

    // Fetched again because the routine has been suspended since the first lookup, and the old
    // pointer may no longer hold.
    registry = Managers::Find();
    if (PlayerManager* players = registry ? registry->playerManager.Get() : nullptr) {
        // The player comes before the level object: enabling that object starts LevelHandler's
        // Open, which looks for the current player at the end of the frame.
        players->Object().SetActive(true);
    } else {
        engine::Log::Warning("LevelManager: no PlayerManager in the registry; level {} starts without a player",
                             levelId);
    }
    if (engine::SceneObject* levelObject = level.levelObject.Get()) {
        levelObject->SetActive(true);
    } else {
        engine::Log::Warning("LevelManager: level {} has no level object", levelId);
    }
    // Last, so that the image starts to clear only when the level is already active behind it.
    FadeOut();
}

// Returns a position in the table, not an id. With duplicate ids the first entry wins; no match
// gives nullopt.
std::optional<int> LevelManager::LevelIndexFinder(int levelId) const {
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].levelId == levelId) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Finds the level through the selection, so it has to run before NextLevel moves that on;
// afterwards it would address the entry of the new level.
void LevelManager::DisableCurrentLevel() {
    const std::optional<int> index = LevelIndexFinder(GameSettings::SelectedLevelId());
    if (!index) return;
    if (engine::SceneObject* levelObject = levels[static_cast<size_t>(*index)].levelObject.Get()) {
        levelObject->SetActive(false);
    }
}

LevelHandler* LevelManager::GetCurrentLevelHandler() {
    const int id = GameSettings::SelectedLevelId();
    // This takes the entry by position, unlike LevelIndexFinder, which compares ids: selection 3
    // reads entry 2. Both agree only while the table holds the ids 1, 2, 3 and so on in order.
    const int index = id - 1;
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        engine::Log::Warning(
            "LevelManager: SelectedLevelId {} is outside the level table ({} levels); no current "
            "level handler",
            id, levels.size());
        return nullptr;
    }
    engine::SceneObject* levelObject = levels[static_cast<size_t>(index)].levelObject.Get();
    LevelHandler* handler = levelObject ? levelObject->GetComponent<LevelHandler>() : nullptr;
    if (!handler) engine::Log::Warning("LevelManager: level entry {} has no LevelHandler", index);
    return handler;
}

// The first cover is by convention the front entry of enableObjectsOnStart. LevelDotsHandler
// starts its enemy count from it, so null here means a row without dots.
CoverHandler* LevelManager::GetCurrentLevelFirstCoverHandler() {
    LevelHandler* handler = GetCurrentLevelHandler();
    if (!handler || handler->enableObjectsOnStart.empty()) return nullptr;
    engine::SceneObject* first = handler->enableObjectsOnStart.front().Get();
    return first ? first->GetComponent<CoverHandler>() : nullptr;
}

void LevelManager::SetCurrentCoverHandler(CoverHandler* coverHandler) {
    currentCoverHandler = coverHandler;
}

CoverHandler* LevelManager::GetCurrentCoverHandler() const {
    return currentCoverHandler.Get();
}

void LevelManager::FadeOut() {
    if (!fadeImage) {
        engine::Log::Warning("LevelManager: no fadeImage; the level is shown without a fade");
        return;
    }
    fadeImage->Object().SetActive(true);
    fadeImage->FadeOut(timeToFade, delayBeforeFading);
}

// ---- Complete and failed ----

void LevelManager::LevelComplete(float delay) {
    // Confetti, tutorial end, chest progress and the advert happen at once; only the panels wait
    // for the delay in CompleteRoutine.
    if (confettiFx) confettiFx->PlayConfetti();
    if (engine::Component* overlay = tutorial.Get(); overlay && overlay->Object().ActiveInHierarchy()) {
        // An overlay without its own end operation still counts as done.
        if (!overlay->CallOperation("EndTutorial")) CompleteTutorial();
    }
    // Raised before CompleteRoutine shows the chest reward panel.
    if (ChestManager::Instance) ChestManager::Instance->IncreaseLevel();
    if (AdmobManager::Instance) {
        AdmobManager::Instance->ShowAdmobInterstitialAd();
    } else {
        engine::Log::Warning("LevelManager: no AdmobManager running; no interstitial after the level");
    }
    StartRoutine(CompleteRoutine(delay));
}

engine::Routine LevelManager::CompleteRoutine(float delay) {
    co_await engine::Wait(delay);
    // The chest reward panel is requested first, and the boss offer or the complete panel follows
    // without waiting for it.
    if (PersistantUIManager::instance) {
        PersistantUIManager::instance->ShowChestRewardPanel();
    } else {
        engine::Log::Warning("LevelManager: no PersistantUIManager running; no chest reward panel");
    }
    BossChallengeManager* boss = BossChallengeManager::Instance.Get();
    if (boss && !BossChallengeManager::IsBossLevel()) {
        // Every fourth completed ordinary level the boss offer opens in place of the panel.
        const int played = BossChallengeManager::LevelsPlayedCount();
        // The count is tested before it is raised. With 4 stored, 4 & 3 is 0, so the offer opens
        // and 5 is stored; 5, 6 and 7 give 1, 2 and 3 and open the normal panel.
        if ((played & 3) == 0) {
            boss->OpenChallengePanel();
        } else {
            OpenCompletePanel();
        }
        BossChallengeManager::SetLevelsPlayedCount(played + 1);
    } else if (boss) {
        // A boss level was won.
        boss->IncreaseBossChallengeLevel();
        OpenCompletePanel();
    } else {
        OpenCompletePanel();
    }
}

// The next level is not unlocked here: LevelCompletePanel does that when it is enabled.
void LevelManager::OpenCompletePanel() {
    if (UIManager* ui = RegistryUi()) {
        ui->LevelComplete();
    } else {
        engine::Log::Warning("LevelManager: no UIManager in the registry; the level-complete panel cannot open");
    }
}

// A loss requests the advert at once and the panel after the delay. The chest level and the count
// of played levels stay as they are.
void LevelManager::LevelFailed(float delay) {
    if (AdmobManager::Instance) {
        AdmobManager::Instance->ShowAdmobInterstitialAd();
    } else {
        engine::Log::Warning("LevelManager: no AdmobManager running; no interstitial after the level");
    }
    StartRoutine(FailedRoutine(delay));
}

engine::Routine LevelManager::FailedRoutine(float delay) {
    co_await engine::Wait(delay);
    if (UIManager* ui = RegistryUi()) {
        ui->LevelFailed();
    } else {
        engine::Log::Warning("LevelManager: no UIManager in the registry; the level-failed panel cannot open");
    }
}

// ---- Unlock and next ----

void LevelManager::UnlockNextLevel() {
    const int id = GameSettings::SelectedLevelId();
    const std::string key = keys::LevelLocked(GameModes::CasualMode, id + 1);
    // In this key 1 means unlocked, and a missing key reads as 0.
    if (engine::Prefs::GetInt(key, 0) == 1) return;
    // Nothing follows the last entry. If the table ends at id 12, selection 11 writes the key of
    // 12 and selection 12 writes nothing. This relies on the table being sorted by id.
    if (levels.empty() || id >= levels.back().levelId) return;
    engine::Prefs::SetInt(key, 1);
}

engine::Routine LevelManager::NextLevel() {
    // Time is set back to normal first. The waits of the level start run in scaled seconds and
    // would stretch under a slowed scale, or never end at 0.
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(TimeManager::kNormalFixedStep);
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayButtonClickSound();
    if (!levels.empty()) {
        const int lastId = levels.back().levelId;
        int id = GameSettings::SelectedLevelId();
        // With ids 1 to 12, a selection of 12 becomes 0 here and the common step below raises it
        // to 1. The last level is read from the end of the table, so the table must be sorted.
        if (id == lastId) {
            // After the last level the first one follows.
            id = levels.front().levelId - 1;
            GameSettings::SetSelectedLevelId(id);
        }
        // When everything is unlocked, only the selection moves. Otherwise the key of the next
        // level is written too, so the selected level is never a locked one.
        if (GameSettings::AllLevelsUnlocked() == 1) {
            if (id < lastId) GameSettings::SetSelectedLevelId(id + 1);
        } else if (id < lastId) {
            engine::Prefs::SetInt(keys::LevelLocked(GameModes::CasualMode, id + 1), 1);
            GameSettings::SetSelectedLevelId(id + 1);
        }
    }
    // Sent after the selection has moved, so the event falls under the level about to start.
    TrackLevelStart();
    co_await StartLevel();
}

// The selection stays as it is, so StartLevel resolves the same level again, or the boss level if
// one is pending.
engine::Routine LevelManager::RestartLevel() {
    TrackLevelStart();
    co_await StartLevel();
}

void LevelManager::TrackLevelStart() {
    // Levels started in place by "Next" and "Restart" are level starts too, not only the one the scene opens with.
    if (AnalyticsManager::Instance) {
        AnalyticsManager::Instance->TrackAnalytics();
    } else {
        engine::Log::Warning("LevelManager: no AnalyticsManager running; the level-start event is not sent");
    }
}

// ---- Tutorial ----

void LevelManager::EnableTutorial() {
    // Once the stored flag is set, the overlay is not opened again on later calls.
    if (!hasTutorial || IsTutorialCompleted()) return;
    engine::Component* overlay = tutorial.Get();
    if (!overlay) {
        engine::Log::Warning("LevelManager: hasTutorial is set but there is no tutorial overlay");
        return;
    }
    overlay->Object().SetActive(true);
    // The operation is called by name, so the overlay may be any component and this class needs no
    // knowledge of its type. Its object is activated first.
    overlay->CallOperation("GreenEnable");
}

// LevelComplete calls this itself only when the active overlay has no EndTutorial operation.
void LevelManager::CompleteTutorial() {
    keys::Set(keys::TutFirstTime, 1);
}

bool LevelManager::IsTutorialCompleted() const {
    return keys::Get(keys::TutFirstTime) != 0;
}

// ---- Health-icon pulse ----

void LevelManager::PlayHealthEffect() {
    // A hit during a running pulse is dropped, not queued, so two pulses never scale the icon
    // against each other.
    if (_hitRoutineRunning || !health) return;
    healthPulse_ = StartRoutine(HealthPulse());
}

engine::Routine LevelManager::HealthPulse() {
    _hitRoutineRunning = true;
    engine::LegacyTween::ScaleTo(*health, engine::Vec3(kPulseScale), kPulseOutSeconds);
    co_await engine::Wait(kPulseHoldSeconds);
    // Checked again because the icon may have been destroyed during the wait.
    if (health) engine::LegacyTween::ScaleTo(*health, _defaultScale, kPulseBackSeconds);
    co_await engine::Wait(kPulseRestSeconds);
    // Clearing flag and handle together allows the next pulse and leaves OnDisable nothing to
    // stop.
    _hitRoutineRunning = false;
    healthPulse_ = {};
}

// ---- Editor operations ----

void LevelManager::SortLevels() {
    // Ascending order makes the back entry the last level, as UnlockNextLevel and NextLevel
    // assume. Entries with equal ids keep their relative order.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const LevelStr& a, const LevelStr& b) { return a.levelId < b.levelId; });
}

// Derives each name from the entry's associatedEnvironmentId, so it has to be run again after
// those ids change. Without an EnvironmentManager the names already there are kept.
void LevelManager::SetEnvironmentNames() {
    Managers* registry = Managers::Find();
    EnvironmentManager* environment = registry ? registry->environmentManager.Get() : nullptr;
    if (!environment) {
        engine::Log::Warning("LevelManager: no EnvironmentManager in the registry; environment names not filled");
        return;
    }
    for (LevelStr& level : levels)
        level.environmentName = environment->GetEnvironmentName(level.associatedEnvironmentId);
}

// An id of at least 1 keeps the position id - 1 in GetCurrentLevelHandler from being negative; id
// 1 gives entry 0.
REFLECT_RECORD(LevelManager::LevelStr,
               FIELDS(description, levelId, levelObject, associatedEnvironmentId, environmentName),
               RULES(AtLeast(levelId, 1)));

REFLECT_COMPONENT(LevelManager,
                  FIELDS(levels, fadeImage, timeToFade, delayBeforeFading, isTesting, testingLevelId, hasTutorial,
                         tutorial, health, confettiFx, loading, _defaultScale, currentCoverHandler,
                         causalAssetReference, _hitRoutineRunning),
                  RULES(NonEmpty(levels), Above(timeToFade, 0), AtLeast(delayBeforeFading, 0),
                        AtLeast(testingLevelId, 1)),
                  OPERATIONS(DisableCurrentLevel, SetCurrentCoverHandler, FadeOut, LevelComplete, LevelFailed,
                             UnlockNextLevel, EnableTutorial, CompleteTutorial, IsTutorialCompleted, PlayHealthEffect,
                             SortLevels, SetEnvironmentNames));

}  // namespace game
