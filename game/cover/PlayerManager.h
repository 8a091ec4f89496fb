#pragma once
// PlayerManager: the playable characters of a cover scene. It shows the selected one and restarts its controller,
// `delayTime` seconds after it starts and whenever the level is reset or the in-level shop closes. The rest of the
// cover scene reaches the player through `CurrentPlayerScript()`.
//
// Restarting a character: its controller is disabled and its object deactivated at once, then both come back 0.05 s
// (scaled) later, so the controller's enable runs afresh every time (health, state and input restored), also when
// the same character was already active.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class SceneObject;
}

namespace game {

class PlayerCoverController;

/// One playable character of the scene.
struct PlayerStr {
    SOAK_RECORD(PlayerStr)
    /// Label for the level designer only.
    std::string playerName;
    /// Matches the selected character id of the settings (1-based).
    int playerId = 0;
    /// The character's scene object (carries a PlayerCoverController).
    engine::Ref<engine::SceneObject> associatedObject;
};

class PlayerManager final : public engine::Component {
    SOAK_COMPONENT(PlayerManager)
public:
    /// Seconds the character is off while it restarts.
    static constexpr float RestartDelay = 0.05f;

    /// The playable characters of the scene.
    std::vector<PlayerStr> players;
    /// Development switch: enable `testingId` instead of the saved selection.
    bool isTesting = false;
    /// Character id used when `isTesting` is set.
    int testingId = 1;
    /// Seconds between the component's start and the first Initiate (scaled). [>= 0]
    float delayTime = 0.0f;

    /// Enables the character of `testingId` (testing) or of the saved selection.
    void Initiate();
    /// Deactivates every character, then activates and restarts the one with `playerId` (logged when unknown).
    void EnablePlayer(int playerId);
    /// Index in `players` of the first record with `playerId`; none when absent.
    std::optional<int> FindPlayerIndex(int playerId) const;
    /// Deactivates the object of every record.
    void DisableAllPlayers();

    /// The active character's object; null before the first EnablePlayer or after an unknown id.
    engine::SceneObject* CurrentPlayer() const { return currentPlayer_.Get(); }
    /// The active character's cover controller; null as above.
    PlayerCoverController* CurrentPlayerScript() const;

protected:
    void OnStart() override;

private:
    engine::Routine RestartPlayer(engine::Ref<PlayerCoverController> controller);

    engine::Ref<engine::SceneObject> currentPlayer_;
    engine::Ref<PlayerCoverController> currentPlayerScript_;
    engine::RoutineHandle restartRoutine_;
};

}  // namespace game
