#pragma once
// LevelManager: the level table of the cover mode and its flow.
//
// Sections: scene start and level start; complete and failed; unlock and next; tutorial; health-icon pulse.
//
// Scene start (OnStart): the analytics level-start event (skipped with a line when the service is absent), the
// health icon's scale remembered, the mode set to CasualMode, the testing preset, a stored "SelectedLevelId" of 11
// or more set to 2, then the routine StartLevel(id).
// StartLevel(id): the table entry by id (a miss logs "No Level Found With Id: <id>" and ends, nothing activated);
// the environment routine to its end (2 s, or 3 s with a lighting switch); 1 s scaled; the player manager's object
// activated, then the level object; FadeOut.
//
// The table is sorted by ascending id with ids consecutive from 1 (id k is entry k - 1).
//
// Boss challenge (with a BossChallengeManager in the scene): while a boss level is pending, the scene start and
// StartLevel() start the boss level instead of the selected one. At a completion of an ordinary level the boss offer
// opens in place of the level-complete panel when "LevelsPlayedCount" read a multiple of 4, and the count then grows
// by 1; a won boss level advances the boss cycle and opens the panel ("LevelsPlayedCount" unchanged).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/AssetReference.h"

namespace engine {
class SceneObject;
}

namespace game {

class FadeUIImage;
class ConfetiPlay;
class CoverHandler;
class LevelHandler;

class LevelManager final : public engine::Component {
    SOAK_COMPONENT(LevelManager)
public:
    /// One cover level; a value record, copied when read.
    struct LevelStr {
        SOAK_RECORD(LevelStr)
        /// Editor note.
        std::string description;
        /// The level's id, 1-based.
        int levelId = 0;
        /// The level's object (inactive until the level starts); it carries a LevelHandler.
        engine::Ref<engine::SceneObject> levelObject;
        /// Id of the environment applied before the level.
        int associatedEnvironmentId = 0;
        /// Name of that environment, filled by SetEnvironmentNames.
        std::string environmentName;
    };

    /// Scaled seconds between the environment and the activation of player and level.
    static constexpr float kStartDelaySeconds = 1.0f;
    /// A stored "SelectedLevelId" at or above this becomes kResetLevelId on scene entry.
    static constexpr int kResetLevelThreshold = 11;
    static constexpr int kResetLevelId = 2;

    /// The level table: ascending ids, consecutive from 1.
    std::vector<LevelStr> levels;
    /// Full-screen image faded out when a level is shown.
    engine::Ref<game::FadeUIImage> fadeImage;
    /// The fade's speed: opacity units per real second (not a duration). [> 0]
    float timeToFade = 1.0f;
    /// Real seconds before the fade starts. [>= 0]
    float delayBeforeFading = 0.0f;
    /// Development preset: start `testingLevelId`.
    bool isTesting = false;
    int testingLevelId = 1;
    /// This scene offers the first-time tutorial.
    bool hasTutorial = false;
    /// The tutorial overlay (a component with the operations GreenEnable and EndTutorial); optional.
    engine::Ref<engine::Component> tutorial;
    /// The HUD's health icon, pulsed when the player is hit.
    engine::Ref<engine::SceneObject> health;
    /// Confetti burst played when a level completes.
    engine::Ref<game::ConfetiPlay> confettiFx;
    /// Carried for scenes; not used.
    engine::Ref<engine::SceneObject> loading;
    /// The health icon's local scale, remembered at scene start and at every level start.
    engine::Vec3 _defaultScale{1.0f, 1.0f, 1.0f};
    /// The cover being played: every cover writes itself here when it is enabled.
    engine::Ref<game::CoverHandler> currentCoverHandler;
    /// Carried for scenes; not used.
    AssetReference causalAssetReference;
    /// A health-icon pulse is running.
    bool _hitRoutineRunning = false;

    // ---- Level start ----
    /// The start of the selected level as at scene start, without the analytics event and the testing preset.
    engine::Routine StartLevel();
    /// The start steps of one level: its environment to the end, 1 s, the player and the level object activated,
    /// the fade. The boss levels start through it too.
    engine::Routine StartLevelEntry(LevelStr level);
    /// Index of the first entry with `levelId`, or none.
    std::optional<int> LevelIndexFinder(int levelId) const;
    /// Deactivates the level object of the entry with id "SelectedLevelId"; nothing when there is none.
    void DisableCurrentLevel();
    /// The LevelHandler of entry "SelectedLevelId" - 1; null (with a log line) when that is outside the table or the
    /// entry has no handler.
    game::LevelHandler* GetCurrentLevelHandler();
    /// The CoverHandler of the first `enableObjectsOnStart` object of the current level's handler, or null.
    game::CoverHandler* GetCurrentLevelFirstCoverHandler();
    void SetCurrentCoverHandler(game::CoverHandler* coverHandler);
    game::CoverHandler* GetCurrentCoverHandler() const;
    /// Activates `fadeImage` and fades it out with speed `timeToFade` after `delayBeforeFading` real seconds.
    void FadeOut();

    // ---- Complete and failed ----
    /// Confetti, tutorial end, chest level, interstitial; after `delay` scaled seconds the chest reward panel and
    /// the level-complete panel. The last cover passes 4.
    void LevelComplete(float delay);
    /// Interstitial; after `delay` scaled seconds the level-failed panel. The player's death passes 5 or 1.5.
    void LevelFailed(float delay);

    // ---- Unlock and next ----
    /// Writes 1 to the unlock key of level "SelectedLevelId" + 1 unless it reads 1 already or the id is the last.
    void UnlockNextLevel();
    /// Time normal, click sound, "SelectedLevelId" advanced (the last wraps to the first; unlock key written unless
    /// every level is unlocked), then StartLevel() to its end.
    engine::Routine NextLevel();
    /// StartLevel() to its end; "SelectedLevelId" unchanged.
    engine::Routine RestartLevel();

    // ---- Tutorial ----
    /// With `hasTutorial` and "TutFirstTime" 0: activates the tutorial and shows its press hint.
    void EnableTutorial();
    /// Writes "TutFirstTime" = 1.
    void CompleteTutorial();
    bool IsTutorialCompleted() const;

    // ---- Health-icon pulse ----
    /// Pulses the health icon unless a pulse is running.
    void PlayHealthEffect();

    // ---- Editor operations ----
    /// Sorts `levels` by ascending id.
    void SortLevels();
    /// Fills each entry's `environmentName` from the environment table (empty for an unknown id).
    void SetEnvironmentNames();

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    /// The id the start routines use: `testingLevelId` with the testing preset, else "SelectedLevelId".
    int LevelIdToStart() const;
    /// A stored "SelectedLevelId" of 11 or more becomes 2.
    static void ResetLevelIndex();
    void RememberHealthScale();
    /// The analytics level-start event for the selected level (skipped with a line when analytics is not running).
    static void TrackLevelStart();
    engine::Routine StartLevel(int levelId);
    engine::Routine CompleteRoutine(float delay);
    void OpenCompletePanel();
    engine::Routine FailedRoutine(float delay);
    engine::Routine HealthPulse();

    engine::RoutineHandle healthPulse_;
};

}  // namespace game
