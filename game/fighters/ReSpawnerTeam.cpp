/*
 * Hides its own object and brings it back after a delay; health is reset before activation, so
 * code that runs on activation finds a full bar.
 */
#include "game/fighters/ReSpawnerTeam.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "game/fighters/AgentHealth.h"

namespace game {

void ReSpawnerTeam::ReSpawn() {
    Object().SetActive(false);
    Invoke(&ReSpawnerTeam::Check, kRespawnDelay);
}

void ReSpawnerTeam::Check() {
    if (agentHealth) agentHealth->ResetHealth();
    Object().SetActive(true);
}

REFLECT_COMPONENT(ReSpawnerTeam, FIELDS(agentHealth), OPERATIONS(ReSpawn, Check));

}  // namespace game
