#pragma once
// SceneResetManager: "Next" and "Restart" without a scene load. One routine tears the played level down behind the
// loading overlay and starts the next (or the same) level:
//   overlay on -> [restart: kill camera off] -> projectiles removed -> level (and boss level) deactivated ->
//   environment removed ->
//   enemies removed -> panels closed (time scale 1) -> player re-created -> [restart: player placed at the level's
//   start] -> LevelManager::NextLevel / RestartLevel to its end -> progress dots rebuilt -> 1.5 s -> follow camera
//   on, health shown unless on level 1 -> 2 s -> overlay off. All waits scaled; about 6.5 to 7.5 s in all.
//
// A manager missing from the registry (or no registry at all) is logged by name and its step skipped: the sequence
// always ends with the overlay off and, when a level manager exists, the level started.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}

namespace game {

class SceneResetManager final : public engine::Component {
    SOAK_COMPONENT(SceneResetManager)
public:
    /// Scaled seconds from the rebuilt dots to the follow camera, and from there to the overlay off.
    static constexpr float kSettleSeconds = 1.5f;
    static constexpr float kRevealSeconds = 2.0f;

    /// The loading overlay shown during a reset.
    engine::Ref<engine::SceneObject> loading;

    /// Starts the next-level sequence (the level-complete panel's "Next").
    void NextLevel();
    /// Starts the restart sequence (the panels' "Restart", the boss offer's acceptance).
    void RestartLevel();
    /// A reset sequence is running.
    bool IsResetting() const { return resetting_; }

private:
    engine::Routine ResetSequence(bool restart);
    void ShowLoading(bool show);

    bool resetting_ = false;
};

}  // namespace game
