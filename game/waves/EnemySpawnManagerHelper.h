#pragma once
// EnemySpawnManagerHelper: decides which enemy template comes next. The funny (unlockable) enemies unlock in turn
// over the level table: with n of them and L levels, the i-th unlocks at level floor(i / n * L). Each round of the
// queue brings every unlocked funny enemy once, newest first, then each plain enemy on its own 40 % draw; the
// queue is rebuilt with fresh draws whenever it runs empty. The level it compares against is the saved waves level,
// read when the spawner hands over its lists, so the order in which the two start does not matter.
//
// A round can come out empty only with no funny enemies and no plain one drawn; GetNextEnemy then draws again a few
// times and returns no template when every round stays empty (the spawner skips that tick).

#include <deque>
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace game {

class EnemySpawnManagerHelper final : public engine::Component {
    SOAK_COMPONENT(EnemySpawnManagerHelper)
public:
    struct Enemy {
        SOAK_RECORD(Enemy)
        /// The template's name.
        std::string name;
        engine::TemplateRef prefab;
        /// The first waves level id at which it may appear.
        int levelUnlock = 0;
    };

    /// Chance of each plain enemy joining a round.
    static constexpr float kPlainEnemyChance = 0.4f;
    /// Rounds drawn before GetNextEnemy gives up on an empty queue.
    static constexpr int kRefillAttempts = 8;

    static inline engine::Ref<EnemySpawnManagerHelper> Instance;

    std::vector<engine::TemplateRef> _newEnemiesPrefabs;
    std::vector<engine::TemplateRef> _oldEnemiesPrefabs;
    std::vector<Enemy> newEnemies;
    std::vector<Enemy> oldEnemies;
    int playerLevel = 0;
    std::vector<Enemy> availableEnemies;
    std::deque<Enemy> enemyQueue;

    /// The unlock level of funny enemy `index` of `count`, over `levels` levels (single precision, in [0, levels]).
    static int UnlockLevel(int index, int count, int levels);

    /// Takes the plain (`oldEnemies`) and unlockable (`newEnimes`) templates and builds the first queue.
    void Init(const std::vector<engine::TemplateRef>& oldEnemies, const std::vector<engine::TemplateRef>& newEnimes);
    void InitializeEnemies();
    void AssignUnlockLevels();
    void UpdateAvailableEnemies();
    void InitializeEnemyQueue();
    /// The next template; empty when no round yields any enemy.
    engine::TemplateRef GetNextEnemy();

protected:
    void OnWake() override;
    void OnStart() override;
};

}  // namespace game
