#pragma once
// BossChallengeManager: the boss challenge of the cover mode. After every fourth completed ordinary level the level
// flow opens the offer instead of the level-complete panel: the player's character faces the next boss on a small
// stage seen by `challengeCamera`, with both names. Accepting restarts the scene in place with the boss level (a
// cover level of its own, from `levels`); refusing skips that boss and opens the level-complete panel. Boss levels
// come in a fixed cycle: "BossChallengeLevel" goes 1, 2, ..., N, 1, ...
//
// Sections: the offer; boss level start and end; the cycle and the counters.
//
// `IsBossLevel` is held for the whole run (not saved): set when the offer is accepted, cleared when the boss level is
// won or an offer is refused. While it is set, every entry into the cover scene and every restart starts the boss
// level. "BossChallengeLevel" (next boss level id, read default 1) and "LevelsPlayedCount" (completed ordinary levels
// plus 1, read default 1) are saved at once on every write.
//
// Closing the offer (accept or refuse) switches the stage camera off and removes the two models. A boss without an
// entry in `bossesLevelDatas` is logged and skipped: the offer shows the next boss that has one. A character without
// an entry in `playersLevelDatas` shows an empty name and no model, with a log line. A boss level id missing from
// `levels` logs "No Level Found With Id: <id>" and starts nothing.
//
// Singleton: the last manager woken is `Instance`.

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/content/AssetRef.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/cover/BossChallengeLevelData.h"
#include "game/cover/LevelManager.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CoverHandler;

class BossChallengeManager final : public engine::Component {
    SOAK_COMPONENT(BossChallengeManager)
public:
    static inline engine::Ref<BossChallengeManager> Instance;

    static constexpr const char* BossChallengeLevelKey = "BossChallengeLevel";
    static constexpr const char* LevelsPlayedKey = "LevelsPlayedCount";
    /// Where the models enter and where they stand (local to `characterSpawnParent`), and how long the walk-in takes.
    static constexpr float kPlayerEnterX = 6.0f;
    static constexpr float kPlayerStandX = 2.0f;
    static constexpr float kBossEnterX = -6.0f;
    static constexpr float kBossStandX = -1.5f;
    static constexpr float kEnterSeconds = 0.5f;
    static constexpr float kPlayerYaw = -45.0f;
    static constexpr float kRingScale = 0.15f;
    /// The first boss is shown larger than the later ones.
    static constexpr float kFirstBossScale = 0.85f;
    static constexpr float kBossScale = 0.68f;

    /// Where the two models of the offer are placed.
    engine::Ref<engine::Transform> characterSpawnParent;
    /// The camera of the offer's stage; off except while the offer is open.
    engine::Ref<engine::SceneObject> challengeCamera;
    /// Poses of both models; one of its clips, chosen at random, is played on each.
    engine::AssetRef<engine::AnimatorController> challengeAnimatorController;
    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Text> bossNameText;
    /// The offer panel (accept and refuse buttons).
    engine::Ref<engine::SceneObject> bossChallengePanel;
    /// Played when the offer opens.
    engine::Ref<engine::AudioSource> bossPanelAudioSource;
    /// The bosses, by boss level id.
    std::vector<BossChallengeLevelData> bossesLevelDatas;
    /// The player's characters, by character id.
    std::vector<BossChallengeLevelData> playersLevelDatas;
    /// The boss level table: ids 1..N in order.
    std::vector<LevelManager::LevelStr> levels;
    /// Ring effect under each model.
    engine::TemplateRef blueCircleParticlePrefab;
    engine::Ref<engine::SceneObject> _playerGameObject;
    engine::Ref<engine::SceneObject> _bossGameObject;

    /// A boss level is pending or running (the whole run, not saved).
    static bool IsBossLevel() { return isBossLevel_; }
    static void SetIsBossLevel(bool value) { isBossLevel_ = value; }

    // ---- The offer ----
    /// Clears the stage, shows camera and panel, plays the sound, names and places both models.
    void OpenChallengePanel();
    /// Accept: the boss level becomes pending and the scene restarts in place with it.
    void RestartLevel();
    /// Refuse: that boss is skipped and the level-complete panel opens.
    void RejectBossChallenge();
    /// Closes the panel, switches the stage camera off and removes the models.
    void CloseBossChallengePanel();
    /// Destroys the two models of the stage.
    void RemoveCharacters();

    // ---- Boss level start and end ----
    /// Starts the boss level "BossChallengeLevel" (the routine runs on this component).
    engine::RoutineHandle StartLevel();
    /// Deactivates the boss level started last and the one of "BossChallengeLevel"; nothing when there is none.
    void DisableCurrentLevel();
    /// The CoverHandler of the first start object of the level handler of entry "BossChallengeLevel" - 1, or null.
    game::CoverHandler* GetCurrentLevelFirstCoverHandler();
    /// Index of the first entry with `levelId`, or none.
    std::optional<int> LevelIndexFinder(int levelId) const;

    // ---- The cycle and the counters ----
    /// "BossChallengeLevel" = (id modulo the number of boss levels) + 1; `IsBossLevel` cleared.
    void IncreaseBossChallengeLevel();
    static int BossChallengeLevelId();
    static int LevelsPlayedCount();
    static void SetLevelsPlayedCount(int value);

protected:
    void OnWake() override;

private:
    engine::Routine StartLevelRoutine(int levelId);
    static void SetBossChallengeLevelId(int value);
    /// Moves "BossChallengeLevel" past boss levels that have no entry in `bossesLevelDatas`, with a line each.
    void SkipBossesWithoutEntry();
    /// The first entry of `table` with `id`, or null.
    static const BossChallengeLevelData* FindEntry(const std::vector<BossChallengeLevelData>& table, int id);
    /// Instantiates `entry`'s model under the stage, posed and ringed; null without an entry or template.
    engine::SceneObject* PlaceModel(const BossChallengeLevelData* entry, float enterX, float standX, bool player);
    void Pose(engine::SceneObject& model, bool player);

    static inline bool isBossLevel_ = false;
    /// The boss level object activated last, deactivated by DisableCurrentLevel even after the cycle moved on.
    engine::Ref<engine::SceneObject> startedLevel_;
};

}  // namespace game
