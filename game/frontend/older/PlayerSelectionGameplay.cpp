/*
 * Reduces the scene's characters to the stored one in a single pass at start, then matches the
 * shared animator to it.
 */
#include "game/frontend/older/PlayerSelectionGameplay.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/PrefKeys.h"

namespace game {

void PlayerSelectionGameplay::OnStart() {
    playerNo = keys::Get(keys::SelectedPlayer);
    // With three characters the valid indices are 0 to 2, so a stored 3 falls back to 0. The
    // fallback is not written back to the stored key.
    if (playerNo < 0 || static_cast<size_t>(playerNo) >= players.size()) {
        engine::Log::Error("PlayerSelectionGameplay: no character {} (there are {}); character 0 is used", playerNo,
                           players.size());
        playerNo = 0;
    }
    for (size_t i = 0; i < players.size(); ++i) {
        engine::SceneObject* character = players[i].Get();
        if (!character) continue;
        if (static_cast<int>(i) == playerNo) {
            character->SetActive(true);
        } else {
            // Destruction waits for the end of the frame, so switching off first keeps the
            // unwanted character from showing until then.
            character->SetActive(false);
            engine::Destroy(character);
        }
    }
    // A short avatar list leaves the animator's avatar as it was.
    if (animator && static_cast<size_t>(playerNo) < avatar.size())
        animator->avatar = avatar[static_cast<size_t>(playerNo)];
}

REFLECT_COMPONENT(PlayerSelectionGameplay, FIELDS(players, animator, avatar, playerNo));

}  // namespace game
