#pragma once
// LevelManagerWaves: runs one level of the waves mode in scene "Waves". When it starts it loads the saved level
// ("Level-Waves-Mode", or `testingLevelId` while testing) from its table: the turret is placed, the level's scenery,
// the spot registry and the spawner are activated in that order (each collects the markers of what is already
// active when it wakes), the spawner is switched on with the level's caps and boss list, the stone damage and the
// kill targets are set and the screen fades in. A saved id missing from the table opens nothing.
//
// Kills are counted here (with the waves quest goals); the level is won once the targets are met, tested after each
// kill, and lost when the turret's health runs out. Whichever end comes first wins, the other is then ignored: a
// win stops all spawning and firing and puts every living enemy in its defeat pose; both hand the panels to the HUD.
// The saved level moves on only through the win panel (LevelCompletePanelWaves).

#include <optional>
#include <string>
#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class AudioSource;
class SceneObject;
class Transform;
class UiParticleEffect;
}  // namespace engine

namespace game {

class DestinationPointsManager;
class EnemySpawnManager;
class GameplayUIManagerWaves;
class StaticFPSController;

class LevelManagerWaves final : public engine::Component {
    SOAK_COMPONENT(LevelManagerWaves)
public:
    /// One waves level, copied whole into the current level when it loads.
    struct LevelStr {
        SOAK_RECORD(LevelStr)
        enum class AllBosses { Boss_0 = 0, Boss_1 = 1, Boss_2 = 2, Boss_3 = 3, Boss_4 = 4 };

        std::string name;
        /// The search key. [>= 1]
        int id = 1;
        /// The level's scenery and its spots; activated when the level loads.
        engine::Ref<engine::SceneObject> associatedObject;
        /// Where the turret stands and faces.
        engine::Ref<engine::Transform> playerInitialTransform;
        /// Most regular enemies alive at once; also the size of the first wave. [>= 0]
        int maxEnemiesInOneTime = 4;
        /// Damage of one stone on the turret. [>= 0]
        float stoneDamageAmount = 10.0f;
        /// Regular enemies to soak to win. [>= 0]
        int killingTarget = 10;
        bool isBossAddition = false;
        /// Bosses to soak to win (boss levels). [>= 0]
        int killingTargetBoss = 0;
        /// Most bosses alive at once. [>= 0]
        int maxBossesInOneTime = 1;
        AllBosses selectBoss = AllBosses::Boss_0;
        /// Boss template indexes of this level, in spawn order.
        std::vector<int> aboveSelectedBosses;

        /// Editor action: appends `selectBoss` to the boss list.
        void AddSelectedCustomBoss() { aboveSelectedBosses.push_back(static_cast<int>(selectBoss)); }
    };

    /// Seconds of the fade-in when a level opens.
    static constexpr float kFadeSeconds = 2.2f;
    /// Seconds from a level's end to its panel.
    static constexpr float kPanelDelay = 4.0f;

    static inline engine::Ref<LevelManagerWaves> Instance;

    std::vector<LevelStr> levels;
    /// The turret's root, carrying StaticFPSController.
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<EnemySpawnManager> enemySpawnManager;
    engine::Ref<DestinationPointsManager> destinationPointsManager;
    engine::Ref<GameplayUIManagerWaves> uiManager;
    LevelStr _currentLevel;
    bool isTesting = false;
    int testingLevelId = 1;
    static inline int _killCount = 0;
    static inline int _killingTarget = 0;
    static inline int _killCountBoss = 0;
    static inline int _killingTargetBoss = 0;
    engine::Ref<StaticFPSController> _staticFPSController;
    engine::Ref<engine::AudioSource> yeahAudio;
    engine::Ref<engine::AudioSource> noAudio;
    engine::Ref<engine::AudioSource> musicAudioSource;
    engine::Ref<engine::UiParticleEffect> confetiFX;
    engine::Ref<engine::SceneObject> SmokeParticles;
    bool _levelEndTriggered = false;

    /// The saved id of the waves level to load ("Level-Waves-Mode", default 1).
    static int CurrentLevelId();
    static void SetCurrentLevelId(int value);

    const LevelStr& CurrentLevel() const { return _currentLevel; }
    bool LevelEnded() const { return _levelEndTriggered; }

    void LoadLevel(int levelId);
    std::optional<int> FindLevelIndexById(int id) const;
    void AddKillCount();
    void AddKillCountBoss();
    void LevelComplete();
    void LevelFailed();
    void UpdateKillCountText();
    void UpdateKillCountTextBoss();
    int GetTotalLevels() const { return static_cast<int>(levels.size()); }
    void SortLevelList();

protected:
    void OnStart() override;

private:
    engine::Routine LoadLevelRoutine(int levelId);
    void OpenLevel(const LevelStr& level);
    void SwitchSpawnerOn(const LevelStr& level);
    void UpdateKillingStatus();
    void DefeatLivingEnemies();
};

REFLECT_ENUM(LevelManagerWaves::LevelStr::AllBosses, Boss_0, Boss_1, Boss_2, Boss_3, Boss_4);

}  // namespace game
