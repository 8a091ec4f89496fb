#pragma once
// CoverHandler: one cover of a level's chain. When it is enabled it becomes the level manager's current cover and,
// 0.01 s later (scaled), spawns its enemies, sends the player to its reach point with the first enemy as target and
// raises OnCoverEnemyChanged with the camera of that enemy's side. Every enemy death retargets the player; when the
// list is empty the cover hands over to `nextCover` (0.5 s: next cover on, 1 s more: obstacle hidden, player runs)
// or, as the last cover, completes the level (0.5 s: victory, level complete after 4 s).
//
// A cover none of whose enemies could be spawned counts as cleared at once (logged), so the chain goes on.
// Group behaviour (enemies call it when they become alert): the group alert (once per cover start) and the random
// fire cycle (every 5 s the cover calms down and one randomly picked living enemy becomes alert).
// Disabling the cover (the level object going off) shows its obstacle again and stops its routines; the next
// enabling starts the cover from scratch.

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/cover/EnemyDefaultBehaviour.h"
#include "game/cover/EnemyManager.h"
#include "game/cover/EnemyVictoryBehaviour.h"
#include "game/cover/ShootDirection.h"

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class EnemyCoverController;
class PlayerCoverController;

class CoverHandler final : public engine::Component {
    SOAK_COMPONENT(CoverHandler)
public:
    /// One enemy the cover spawns.
    struct EnemySpawnStr {
        SOAK_RECORD(EnemySpawnStr)
        /// Which enemy character; looked up with `specie` in the enemy table.
        int enemyGenreId = 0;
        EnemyManager::EnemySpecies specie = EnemyManager::EnemySpecies::Seek;
        /// Where the enemy is placed.
        engine::Ref<engine::Transform> spawnPos;
        /// Also take `spawnPos`'s rotation.
        bool changeRotation = false;
        /// Idle pose before the alert.
        EnemyDefaultBehaviour enemyDefaultBehaviour = EnemyDefaultBehaviour::Idle1;
        /// Celebration when the player dies.
        EnemyVictoryBehaviour enemyVictoryBehaviour = EnemyVictoryBehaviour::None;
        /// Starting health; 0 or less means 300.
        float enemyHealth = 0.0f;
        /// Added to each axis of the enemy's local scale (0, 0.1, 0.2 or 0.3).
        float enemySize = 0.0f;
        /// Side from which the player shoots at this enemy.
        ShootDirection shootDirection = ShootDirection::Right;
        /// This enemy ends the level (its death is shown by the kill camera).
        bool IsLastOnLastCover = false;
        /// Seekers: turn to the right while searching (rotation direction -1), else to the left (+1).
        bool shouldRotateTowardsRight = false;
        /// Seekers: search by sweeping back and forth instead of turning round.
        bool shouldRotateHalf = false;
        /// Seekers: turn toward the player when hit.
        bool shouldFindPlayerOnHit = false;

        /// The species is Seek.
        bool IsSeekType() const { return specie == EnemyManager::EnemySpecies::Seek; }
        /// Sweeping and turning toward the player on a hit exclude each other: with `shouldRotateHalf` set the
        /// option is cleared and the answer is false; else whether the species is Seek.
        bool CanFindPlayerOnHit() {
            if (shouldRotateHalf) {
                shouldFindPlayerOnHit = false;
                return false;
            }
            return IsSeekType();
        }
    };

    /// Health of an enemy whose entry gives 0 or less.
    static constexpr float kDefaultEnemyHealth = 300.0f;

    /// The living enemies in spawn order; the first is the player's target. New at every cover start.
    std::vector<engine::Ref<EnemyCoverController>> enemiesList;
    /// A cover follows this one.
    bool hasNextCover = false;
    /// That cover; its object stays inactive until this cover is emptied.
    engine::Ref<CoverHandler> nextCover;
    /// The cover object; its first child is the obstacle hidden once the cover has been left.
    engine::Ref<engine::Transform> currentCoverTarget;
    /// The spot behind the cover where the player stops.
    engine::Ref<engine::Transform> coverReachPosition;
    /// The enemies this cover spawns, in order.
    std::vector<EnemySpawnStr> coverEnemies;
    /// Group alert: when one enemy becomes alert, the others follow.
    bool canInformEachOther = false;
    /// Random-fire cycle.
    bool canRandomFire = false;
    /// Carried for scenes; the random-fire period is the constant 5 s.
    float _timeAfterStopRandom = 5.0f;
    /// A random-fire pick is in force.
    bool _randomFired = false;
    /// The index picked last.
    int _randomNum = 0;
    /// Set at the first random-fire call; not read.
    bool _startRandomFire = false;
    bool _stopRandomFire = false;
    /// Not used.
    bool _iscompleted = false;
    /// Completion has started.
    bool _coverCompleted = false;
    /// The player sent to this cover.
    engine::Ref<PlayerCoverController> _player;
    /// The group alert has been given since the cover started.
    bool _informedEachOther = false;
    /// Where the leave effect is placed.
    engine::Ref<engine::Transform> coverFxPosition;
    /// Effect instantiated when the player leaves the cover (no parent).
    engine::TemplateRef coverFxPrefab;
    /// Enemies are spawned and the player has been sent.
    bool _started = false;
    /// Camera used while the player shoots to the right of the cover.
    engine::Ref<engine::VirtualCamera> coverRightCamera;
    /// Camera used while the player shoots to the left.
    engine::Ref<engine::VirtualCamera> coverLeftCamera;

    /// Raised with the camera that suits the current target's side whenever the player is sent to a target.
    static inline engine::Event<engine::VirtualCamera*> OnCoverEnemyChanged;

    /// Sends the registry's current player to this cover again (after the player was re-created).
    void SetCover();
    /// After an enemy died and left the list: the next target, its side's camera.
    void AssignNextEnemy();
    void RemoveFromCoverList(EnemyCoverController* enemy);
    /// Transform of the first enemy of the list; null when the list is empty.
    engine::Transform* GetTargetedEnemy() const;
    /// -1 for a first enemy on the Left, +1 for Right, raising OnCoverEnemyChanged with that side's camera;
    /// +1 without raising when there is no living first enemy.
    int GetTargetEnemyShootDirection();
    engine::Transform* GetCover() const { return currentCoverTarget.Get(); }
    /// Configured enemies (not living ones); the HUD's progress dots add these up along the chain.
    int GetCoverEnimesCount() const { return static_cast<int>(coverEnemies.size()); }
    /// Hides the obstacle and places the leave effect.
    void DisableCoverCollider();
    /// Group alert: the enemies at positions 1, 2, ... up to the first dead one become alert. Once per start.
    void InformEachOther();
    /// The random-fire cycle (see the top of this file).
    void StartRandomFireEnemyCover();
    /// Does nothing.
    void StopRandomFireEnemyCover() {}

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    engine::Routine CoverStart();
    engine::Routine CoverCompletion();
    engine::Routine RandomFireCalmDown();
    /// Spawns and configures every entry of `coverEnemies`.
    void AllotEnemies();
    /// Sends `_player` to this cover with the current first enemy.
    void SendPlayer();
    /// Drops handles of destroyed enemies.
    void PruneGone();
    void SetCameraActive(const engine::Ref<engine::VirtualCamera>& camera, bool active);
    static bool IsAlive(const engine::Ref<EnemyCoverController>& enemy);
};

}  // namespace game
