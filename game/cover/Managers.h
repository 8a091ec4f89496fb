#pragma once
// Managers: the registry of a cover scene. Every cover class reaches the scene's managers through
// `Managers::Instance` and reads the reference fields below.
//
// When it starts it becomes `Instance` if there is none (a registry of an earlier scene that was destroyed reads
// empty, so the new scene's registry replaces it); with `isTesting` it activates `testingObject`. The registry is
// never cleared: `RemoveInstance` leaves `Instance` as it is.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CameraController;
class SceneObject;
}  // namespace engine

namespace game {

class PlayerManager;
class PlayerCoverController;
class EnemyManager;
class LevelManager;
class EnvironmentManager;
class UIManager;
class TimeManager;
class CamerasManager;
class TextPopUpEffects;
class ParticleSequence;
class SpawendBulletManager;
class SceneResetManager;

class Managers final : public engine::Component {
    SOAK_COMPONENT(Managers)
public:
    /// The registry of the current cover scene; empty before the first one starts.
    static inline engine::Ref<Managers> Instance;

    /// Development preset: activates `testingObject` when the registry starts.
    bool isTesting = false;
    engine::Ref<engine::SceneObject> testingObject;
    engine::Ref<game::PlayerManager> playerManager;
    engine::Ref<game::EnemyManager> enemyManager;
    engine::Ref<game::LevelManager> levelManager;
    engine::Ref<game::EnvironmentManager> environmentManager;
    engine::Ref<game::UIManager> uiManager;
    engine::Ref<game::TimeManager> timeManager;
    /// The follow camera's controller; the player switches it on and off, the kill camera uses it.
    engine::Ref<engine::CameraController> cameraController;
    engine::Ref<game::CamerasManager> camerasManager;
    /// Floating text effects of the scene; carried for scenes, not read by the cover classes.
    engine::Ref<game::TextPopUpEffects> textPopUpEffects;
    /// Played where an enemy dies.
    engine::Ref<game::ParticleSequence> _deathParticleSequence;
    engine::Ref<game::SpawendBulletManager> spawendBulletManager;
    engine::Ref<game::SceneResetManager> sceneResetManager;

    // Read-only views of the references (null when unset or destroyed).
    game::PlayerManager* PlayerManager() const;
    game::EnemyManager* EnemyManager() const;
    game::LevelManager* LevelManager() const;
    game::EnvironmentManager* EnvironmentManager() const;
    game::UIManager* UIManager() const;
    game::TimeManager* TimeManager() const;
    engine::CameraController* CameraController() const;
    game::CamerasManager* CamerasManager() const;
    game::TextPopUpEffects* TextPopUpEffects() const;
    game::ParticleSequence* DeathParticleSequence() const;
    game::SpawendBulletManager* SpawendBulletManager() const;
    game::SceneResetManager* SceneResetManager() const;

    /// `Instance`, or before any registry has started (start order is scene data) the first registry of the loaded
    /// scenes; null when there is none.
    static Managers* Find();

    /// The current character's controller through `Instance`; null without a registry, player manager or player.
    static PlayerCoverController* CurrentPlayerScript();

    /// Leaves `Instance` as it is: a destroyed registry reads empty and the next scene's replaces it.
    void RemoveInstance() {}

protected:
    void OnStart() override;
};

}  // namespace game
