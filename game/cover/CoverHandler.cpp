/*
 * Runs one cover from the spawning of its enemies to the player's departure. Enabling registers it
 * with the level manager and starts CoverStart, which fills enemiesList, waits for the player and
 * sends it here. OnUpdate then watches the list and, once it is empty, starts CoverCompletion,
 * which either activates the next cover and sets the player running or ends the level. The front
 * of enemiesList is the current target, so the list's order decides aim, side and camera. _started
 * and _coverCompleted keep the completion from running too early or twice.
 */
#include "game/cover/CoverHandler.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "game/cover/CameraCoverController.h"
#include "game/cover/CoverStoryHooks.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/LevelManager.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerAnimationController.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/frontend/GameModeSelector.h"

namespace game {

namespace {
/// Scaled seconds between the cover's enabling and its spawn.
constexpr float kStartDelay = 0.01f;
/// Scaled seconds from the last death to the hand-over (the player is back in cover meanwhile).
constexpr float kCompletionDelay = 0.5f;
/// Scaled seconds from the next cover's activation to the run.
constexpr float kRunDelay = 1.0f;
/// Delay handed to the level manager's completion, scaled seconds.
constexpr float kLevelCompleteDelay = 4.0f;
/// Period of the random-fire calm-down, scaled seconds.
constexpr float kRandomFirePeriod = 5.0f;

// Null when any link is missing: the registry, its player manager or the player itself.
PlayerCoverController* CurrentPlayer() {
    Managers* managers = Managers::Find();
    if (!managers || !managers->playerManager) return nullptr;
    return managers->playerManager->CurrentPlayerScript();
}

/// The current player is there and not in the middle of its restart (its disable forgets the cover point).
bool PlayerReady() {
    PlayerCoverController* player = CurrentPlayer();
    return player && player->IsActiveAndEnabled();
}
}  // namespace

bool CoverHandler::IsAlive(const engine::Ref<EnemyCoverController>& enemy) {
    return enemy && !enemy->isDead;
}

// Drops only references that have become empty. An enemy marked dead but still present stays in
// the list and holds the completion back until RemoveFromCoverList takes it out or its object is
// gone.
void CoverHandler::PruneGone() {
    std::erase_if(enemiesList, [](const engine::Ref<EnemyCoverController>& e) { return !e; });
}

void CoverHandler::SetCameraActive(const engine::Ref<engine::VirtualCamera>& camera, bool active) {
    if (camera) camera->Object().SetActive(active);
}

// ---- Lifecycle ----

void CoverHandler::OnEnable() {
    Managers* managers = Managers::Find();
    if (managers && managers->levelManager) {
        // The cover enabled last is the current one; it replaces whatever was registered before.
        managers->levelManager->currentCoverHandler = SelfRef<CoverHandler>();
    } else {
        engine::Log::Warning("CoverHandler on {}: no Managers with a level manager in the scene", Object().Path());
    }
    // Both side cameras start off; AssignNextEnemy later switches on the one for its target's
    // side.
    SetCameraActive(coverRightCamera, false);
    SetCameraActive(coverLeftCamera, false);
    StartRoutine(CoverStart());
}

void CoverHandler::OnUpdate() {
    // Before the spawn the list is empty as well, and without _started that would pass for a
    // cleared cover.
    if (!_started || _coverCompleted) return;
    PruneGone();
    if (!enemiesList.empty()) return;
    // Set before the routine starts, since the list is still empty in the following updates and
    // each would start another completion.
    _coverCompleted = true;
    StartRoutine(CoverCompletion());
}

void CoverHandler::OnDisable() {
    // Routines stop with the object: a random-fire pick in force dies with them.
    _randomFired = false;
    // Undoes DisableCoverCollider, so the cover is whole again if it is enabled another time.
    if (currentCoverTarget && currentCoverTarget->ChildCount() > 0)
        currentCoverTarget->GetChild(0)->Object().SetActive(true);
}

// ---- Start and hand-over ----

engine::Routine CoverHandler::CoverStart() {
    // Reset on every enabling, so a reused cover can alert its group and start its random fire
    // afresh.
    _informedEachOther = false;
    _started = false;
    _randomFired = false;
    co_await engine::Wait(kStartDelay);
    enemiesList.clear();
    _coverCompleted = false;
    AllotEnemies();
    if (enemiesList.empty() && !coverEnemies.empty()) {
        engine::Log::Warning("CoverHandler on {}: none of its {} enemies could be spawned; the cover counts as cleared",
                             Object().Path(), coverEnemies.size());
    } else if (coverEnemies.empty()) {
        engine::Log::Warning("CoverHandler on {}: the cover has no enemies; it counts as cleared", Object().Path());
    }
    // The player manager enables the character after a delay of its own and restarts it (off, on 0.05 s later):
    // wait for it rather than hand the cover to a player that is not there or is about to forget it.
    if (!PlayerReady()) {
        engine::Log::Info("CoverHandler on {}: waiting for the player", Object().Path());
        co_await engine::Until(PlayerReady);
    }
    _player = CurrentPlayer();
    // With nobody to fight the player is not sent here; the next update goes straight to the
    // completion.
    if (!enemiesList.empty()) SendPlayer();
    // Comes last, so that the completion cannot begin while the routine is still waiting for the
    // player.
    _started = true;
}

// Spawns the entries in order and appends each success. An entry that fails is skipped without a
// gap, so the first enemy that could be spawned becomes the first target.
void CoverHandler::AllotEnemies() {
    Managers* managers = Managers::Find();
    EnemyManager* spawner = managers ? managers->enemyManager.Get() : nullptr;
    if (!spawner) {
        engine::Log::Error("CoverHandler on {}: no enemy manager in the registry; no enemy is spawned",
                           Object().Path());
        return;
    }
    for (const EnemySpawnStr& entry : coverEnemies) {
        engine::SceneObject* spawned =
            spawner->SpawnEnemy(entry.enemyGenreId, entry.specie, entry.spawnPos.Get(), entry.changeRotation);
        if (!spawned) continue;
        EnemyCoverController* enemy = spawned->GetComponent<EnemyCoverController>();
        if (!enemy) {
            engine::Log::Warning("CoverHandler on {}: the spawned {} has no EnemyCoverController; it is removed",
                                 Object().Path(), spawned->Name());
            engine::Destroy(spawned);
            continue;
        }
        enemy->AssignRespectiveCover(this);
        enemy->SetDefaultBehaviour(entry.enemyDefaultBehaviour);
        enemy->victoryBehaviour = entry.enemyVictoryBehaviour;
        // Zero or a negative health in the data stands for the default.
        enemy->SetEnemyHealth(entry.enemyHealth <= 0.0f ? kDefaultEnemyHealth : entry.enemyHealth);
        engine::Transform& transform = enemy->GetTransform();
        // The size is added to the template's scale, not multiplied: scale 1 with size 0.2 gives
        // 1.2 on each axis.
        transform.SetLocalScale(transform.LocalScale() + engine::Vec3(entry.enemySize));
        enemy->shootDirection = entry.shootDirection;
        enemiesList.emplace_back(enemy);
        // Only plain Seek enemies take the sweep settings from the entry; for the other species,
        // SeekWalk included, those fields have no effect.
        if (entry.specie == EnemyManager::EnemySpecies::Seek) {
            enemy->rotationDirection = entry.shouldRotateTowardsRight ? -1.0f : 1.0f;
            enemy->shouldRotateHalf = entry.shouldRotateHalf;
            enemy->SetupDynamicRotationRange();  // heads for the far end of the sweep first
            enemy->shouldFindPlayerOnHit = entry.shouldFindPlayerOnHit;
        }
        if (entry.IsLastOnLastCover) enemy->SetIsLastEnemyOnLastCover();
    }
}

void CoverHandler::SendPlayer() {
    if (!_player) return;
    // Fetched before the call because it does more than read: it raises OnCoverEnemyChanged, so
    // listeners get the side's camera before NewCover runs. Inside the argument list its order
    // against GetTargetedEnemy would be unspecified.
    const int side = GetTargetEnemyShootDirection();
    _player->NewCover(currentCoverTarget.Get(), coverReachPosition.Get(), GetTargetedEnemy(), side);
}

// Looks the player up again instead of using the stored one, so it also serves after the character
// has been replaced.
void CoverHandler::SetCover() {
    _player = CurrentPlayer();
    if (!_player) {
        engine::Log::Warning("CoverHandler on {}: SetCover found no current player", Object().Path());
        return;
    }
    SendPlayer();
}

// Points the player at whichever enemy is now at the front. Pruning comes first, because the lines
// below use the front entry directly and an empty reference there would hide the living ones
// behind it.
void CoverHandler::AssignNextEnemy() {
    PruneGone();
    if (enemiesList.empty()) return;  // the completion follows in the next update
    SendPlayer();
    const bool left = enemiesList.front()->shootDirection == ShootDirection::Left;
    // Exactly one side is switched on; any direction other than Left counts as right.
    SetCameraActive(coverRightCamera, !left);
    SetCameraActive(coverLeftCamera, left);
    if (CameraCoverController::Instance) CameraCoverController::Instance->ActivateCurrentCoverCamera();
    enemiesList.front()->ResetPlayerPositionForEnemy();
}

engine::Routine CoverHandler::CoverCompletion() {
    if (!_player) _player = CurrentPlayer();  // the in-level shop may have re-created the character
    if (_player) _player->OnInputRelease();
    co_await engine::Wait(kCompletionDelay);
    if (hasNextCover && !nextCover) {
        engine::Log::Warning("CoverHandler on {}: hasNextCover is set without a nextCover; the level ends here",
                             Object().Path());
    }
    if (hasNextCover && nextCover) {
        // Activation starts the next cover's own CoverStart, which spawns after 0.01 s. The run
        // begins 1 s later, which gives that cover time to set itself up first.
        nextCover->Object().SetActive(true);
        co_await engine::Wait(kRunDelay);
        DisableCoverCollider();
        if (_player)
            if (PlayerAnimationController* animation = _player->GetPlayerAnimationController())
                animation->ChangeState(animationStates::Run);
        co_return;
    }
    if (_player) {
        // No further cover: input goes off before the victory animation is chosen.
        _player->DisableInputControls();
        if (PlayerAnimationController* animation = _player->GetPlayerAnimationController())
            animation->RandomVictoryBehaviour(true);
    }
    // Story mode never reaches the level manager below, even when no hook is set; that case only
    // logs a warning.
    if (GameModeSelector::selectedMode == GameModes::StoryMode) {
        // The story level shows the result of its cover section.
        if (CoverStoryHooks::levelCompleted) {
            CoverStoryHooks::levelCompleted(kLevelCompleteDelay);
        } else {
            engine::Log::Warning("CoverHandler on {}: story mode cover cleared; no story HUD to show the result",
                                 Object().Path());
        }
        co_return;
    }
    Managers* managers = Managers::Find();
    if (managers && managers->levelManager) {
        managers->levelManager->LevelComplete(kLevelCompleteDelay);
    } else {
        engine::Log::Error("CoverHandler on {}: last cover cleared but no level manager to complete the level",
                           Object().Path());
    }
}

// ---- Queries ----

void CoverHandler::RemoveFromCoverList(EnemyCoverController* enemy) {
    // An enemy that is not in the list is ignored. Erasing keeps the order, so when the front
    // enemy leaves, the second becomes the target; when the last one leaves, the next update
    // starts the completion.
    auto it = std::find(enemiesList.begin(), enemiesList.end(), enemy);
    if (it != enemiesList.end()) enemiesList.erase(it);
}

// Does not prune, so a front enemy that is gone gives null even while others behind it live.
engine::Transform* CoverHandler::GetTargetedEnemy() const {
    if (enemiesList.empty() || !enemiesList.front()) return nullptr;
    return &enemiesList.front()->GetTransform();
}

// Gives -1 for left and 1 for right, and tells the listeners of OnCoverEnemyChanged which camera
// belongs to that side. Without a target it answers 1 and raises nothing.
int CoverHandler::GetTargetEnemyShootDirection() {
    if (enemiesList.empty() || !enemiesList.front()) return 1;
    if (enemiesList.front()->shootDirection == ShootDirection::Left) {
        OnCoverEnemyChanged.Raise(coverLeftCamera.Get());
        return -1;
    }
    OnCoverEnemyChanged.Raise(coverRightCamera.Get());
    return 1;
}

// Switches off the first child of the cover target, which OnDisable switches on again, and spawns
// the effect at its marker, or at the prefab's own placement when there is none.
void CoverHandler::DisableCoverCollider() {
    if (currentCoverTarget && currentCoverTarget->ChildCount() > 0)
        currentCoverTarget->GetChild(0)->Object().SetActive(false);
    if (!coverFxPrefab) return;
    if (coverFxPosition) {
        engine::Instantiate(coverFxPrefab, coverFxPosition->Position(), coverFxPosition->Rotation());
    } else {
        engine::Instantiate(coverFxPrefab);
    }
}

// ---- Group behaviour ----

void CoverHandler::InformEachOther() {
    if (_informedEachOther) return;
    _informedEachOther = true;  // before the alerts: each alerted enemy calls back here
    // A copy, because an alert may change enemiesList and so invalidate a loop running over it.
    const std::vector<engine::Ref<EnemyCoverController>> enemies = enemiesList;
    // Starts at 1: the front enemy, the current target, is left out of the alert.
    for (std::size_t i = 1; i < enemies.size(); ++i) {
        if (!IsAlive(enemies[i])) break;
        enemies[i]->FirstBulletHit();
        // Tested again because FirstBulletHit may have removed the enemy.
        if (enemies[i]) enemies[i]->ChangeAnimationState(EnemyAnimationStates::Seek);
    }
}

void CoverHandler::StartRandomFireEnemyCover() {
    // One cycle at a time: further calls do nothing until the calm-down clears the flag.
    if (_randomFired) return;
    if (!Object().ActiveInHierarchy()) return;  // the cycle lives while the cover is active
    _randomFired = true;
    _startRandomFire = true;
    _stopRandomFire = true;
    // The pick is among the living, so a dead or removed enemy does not end the cycle.
    std::vector<engine::Ref<EnemyCoverController>> living;
    for (const auto& enemy : enemiesList)
        if (IsAlive(enemy)) living.push_back(enemy);
    // The upper bound must be exclusive, as the result serves as an index. Index 0 means a round
    // without a pick: with three living, 0 alerts nobody and 1 or 2 alerts that enemy. With one or
    // none living nobody is ever picked.
    _randomNum = engine::Random::Range(0, static_cast<int>(living.size()));
    if (living.size() > 1 && _randomNum >= 1) {
        engine::Ref<EnemyCoverController> picked = living[static_cast<std::size_t>(_randomNum)];
        picked->FirstBulletHit();
        if (picked) picked->ChangeAnimationState(EnemyAnimationStates::Seek);
    }
    // Started even when nobody was picked, so that the next round still comes.
    StartRoutine(RandomFireCalmDown());
}

engine::Routine CoverHandler::RandomFireCalmDown() {
    co_await engine::Wait(kRandomFirePeriod);
    // Cleared before the restart at the end, which would otherwise return at once and end the
    // cycle.
    _randomFired = false;
    const std::vector<engine::Ref<EnemyCoverController>> enemies = enemiesList;
    for (const auto& enemy : enemies)
        if (enemy) enemy->StopRandomFire();
    // True only if a new cycle was started during the loop above. The call below then finds the
    // flag set and returns, so two cycles never run side by side.
    if (_randomFired) co_await engine::NextFrame();
    StartRandomFireEnemyCover();
}

REFLECT_RECORD(CoverHandler::EnemySpawnStr,
               FIELDS(enemyGenreId, specie, spawnPos, changeRotation, enemyDefaultBehaviour, enemyVictoryBehaviour,
                      enemyHealth, enemySize, shootDirection, IsLastOnLastCover, shouldRotateTowardsRight,
                      shouldRotateHalf, shouldFindPlayerOnHit));
REFLECT_COMPONENT(CoverHandler,
                  FIELDS(hasNextCover, nextCover, currentCoverTarget, coverReachPosition, coverEnemies,
                         canInformEachOther, canRandomFire, _timeAfterStopRandom, coverFxPosition, coverFxPrefab,
                         coverRightCamera, coverLeftCamera),
                  OPERATIONS(SetCover, AssignNextEnemy, DisableCoverCollider, InformEachOther,
                             StartRandomFireEnemyCover, StopRandomFireEnemyCover));

}  // namespace game
