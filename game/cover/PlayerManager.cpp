/*
 * Switches the scene to one character and restarts it. After the start delay Initiate picks the id
 * and passes it to EnablePlayer, which turns all characters off, finds the record, remembers its
 * object and controller for callers, and gives the controller to the RestartPlayer routine. The
 * handle restartRoutine_ lets a newer request replace a restart that is still waiting.
 */
#include "game/cover/PlayerManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/cover/PlayerCoverController.h"
#include "game/foundation/GameSettings.h"

namespace game {

REFLECT_RECORD(PlayerStr, FIELDS(playerName, playerId, associatedObject), RULES(AtLeast(playerId, 1)));

void PlayerManager::OnStart() {
    Invoke(&PlayerManager::Initiate, delayTime);
}

void PlayerManager::Initiate() {
    EnablePlayer(isTesting ? testingId : GameSettings::SelectedPlayerId());
}

void PlayerManager::EnablePlayer(int playerId) {
    // Runs before the lookup, so the characters are switched off even when the id is unknown or
    // its record has no object.
    DisableAllPlayers();
    const std::optional<int> index = FindPlayerIndex(playerId);
    if (!index) {
        engine::Log::Info("No Player Found With Id: {}", playerId);
        return;
    }
    engine::SceneObject* object = players[static_cast<size_t>(*index)].associatedObject.Get();
    if (!object) {
        engine::Log::Warning("PlayerManager on {}: the character with id {} has no object", Object().Path(), playerId);
        return;
    }
    object->SetActive(true);
    currentPlayer_ = object;
    currentPlayerScript_ = object->GetComponent<PlayerCoverController>();
    // Without this stop, changing from character 1 to 2 at 0.03 s would let the older routine
    // switch character 1 back on at 0.05 s.
    if (restartRoutine_) StopRoutine(restartRoutine_);
    restartRoutine_ = StartRoutine(RestartPlayer(currentPlayerScript_));
}

std::optional<int> PlayerManager::FindPlayerIndex(int playerId) const {
    for (size_t i = 0; i < players.size(); ++i) {
        // Ids start at 1 but positions at 0: id 1 in the first record gives 0, a valid result,
        // which is why absence is an empty optional.
        if (players[i].playerId == playerId) return static_cast<int>(i);
    }
    return std::nullopt;
}

void PlayerManager::DisableAllPlayers() {
    for (const PlayerStr& record : players) {
        if (record.associatedObject) record.associatedObject->SetActive(false);
    }
}

PlayerCoverController* PlayerManager::CurrentPlayerScript() const {
    return currentPlayerScript_.Get();
}

engine::Routine PlayerManager::RestartPlayer(engine::Ref<PlayerCoverController> controller) {
    // Off at once and on again a little later, so the controller's enable runs afresh every time.
    if (controller) {
        controller->SetEnabled(false);
        controller->Object().SetActive(false);
    }
    co_await engine::Wait(RestartDelay);
    // Tested again because the character may have been destroyed during the wait.
    if (controller) {
        // Object first, controller second, the reverse of switching off, so the controller is
        // enabled on an object that is already active.
        controller->Object().SetActive(true);
        controller->SetEnabled(true);
    }
    restartRoutine_ = {};
}

REFLECT_COMPONENT(PlayerManager, FIELDS(players, isTesting, testingId, delayTime),
                  RULES(NonEmpty(players), AtLeast(testingId, 1), AtLeast(delayTime, 0)),
                  OPERATIONS(Initiate, EnablePlayer, DisableAllPlayers));

}  // namespace game
