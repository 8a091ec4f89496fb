/*
 * Enters each waves component class into the registry handed in by the caller, by its C++ type.
 * The registry is the one thing this code changes.
 */
#include "game/waves/WavesComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/waves/BallLauncher.h"
#include "game/waves/DestinationPointsManager.h"
#include "game/waves/EnemyControllerWaves.h"
#include "game/waves/EnemySpawnManager.h"
#include "game/waves/EnemySpawnManagerHelper.h"
#include "game/waves/GameplayUIManagerWaves.h"
#include "game/waves/KidOutfitRandomizer.h"
#include "game/waves/LevelManagerWaves.h"
#include "game/waves/MachineGunBullet.h"
#include "game/waves/SmoothCamTransition.h"
#include "game/waves/StaticFPSController.h"
#include "game/waves/StaticFPSMobileController.h"
#include "game/waves/Stone.h"
#include "game/waves/WaveEnemeySetterHelper.h"
#include "game/waves/WavesEndPanels.h"
#include "game/waves/WavesSpots.h"
#include "game/waves/rotationSimple.h"

namespace game {

// A component class left out here is not entered by this function, even if it has a
// REFLECT_COMPONENT block of its own, so a new waves component needs an Add line as well.
void RegisterWavesComponents(engine::ComponentRegistry& registry) {
    registry.Add<LevelManagerWaves>();
    registry.Add<GameplayUIManagerWaves>();
    // Both end panels are declared in WavesEndPanels.h, so they have no includes under their own
    // names.
    registry.Add<LevelCompletePanelWaves>();
    registry.Add<LevelFailedPanelWaves>();
    registry.Add<rotationSimple>();
    registry.Add<EnemySpawnManager>();
    registry.Add<EnemySpawnManagerHelper>();
    registry.Add<DestinationPointsManager>();
    // The two kinds of standing spot and the spawn point share the header WavesSpots.h.
    registry.Add<DestinationPoint>();
    registry.Add<BossDestinationPoint>();
    registry.Add<SpawnPoint>();
    registry.Add<EnemyControllerWaves>();
    registry.Add<BallLauncher>();
    registry.Add<Stone>();
    registry.Add<KidOutfitRandomizer>();
    registry.Add<StaticFPSController>();
    registry.Add<StaticFPSMobileController>();
    registry.Add<MachineGunBullet>();
    registry.Add<SmoothCamTransition>();
    registry.Add<WaveEnemeySetterHelper>();
}

}  // namespace game
